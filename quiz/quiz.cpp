#include "quiz.h"

#include <algorithm>

namespace quiz {

const QString Quiz::SuccessText = QStringLiteral("Вы все правильно угадали!Молодец!");
const QString Quiz::FailureText = QStringLiteral("К сожалению вы не угадали! Попытайтесь еще раз!");
const QString Quiz::NameRequiredText = QStringLiteral("Введите имя!");

namespace {
// Places on the content plane, as laid out at the design resolution.
constexpr std::array<QPoint, NameCount> StartPlaces = {
    QPoint(510, 187), QPoint(500, 250), QPoint(510, 71), QPoint(431, 131), QPoint(431, 312),
};
// The order is the answer key: name k scores only at entry k - 1.
constexpr std::array<QPoint, NameCount> Slots = {
    QPoint(240, 58), QPoint(307, 155), QPoint(240, 260), QPoint(307, 361), QPoint(240, 467),
};
} // namespace

Quiz::Quiz(Window &window, QObject *parent)
    : QObject(parent)
    , m_window(window)
{ }

QPoint Quiz::startPlace(int k)
{
    // k must be 1 to NameCount, since the index is not checked; k = 1 reads entry 0.
    return StartPlaces[std::size_t(k - 1)];
}

QPoint Quiz::slotPlace(int p)
{
    return Slots[std::size_t(p - 1)];
}

// Each edge from where the place lies in view as it is set: setting the left edge can change what
// the content reaches and so scroll the view (a scroll bar comes or goes), which moves the top's
// view place too.
void Quiz::place(Control label, QPoint contentPlace)
{
    m_window.setLeft(label, m_window.viewFromContent(contentPlace).x());
    m_window.setTop(label, m_window.viewFromContent(contentPlace).y());
}

int Quiz::slotOf(int k) const
{
    return m_at[std::size_t(k - 1)];
}

int Quiz::slotAt(int k) const
{
    const Control label = nameLabel(k);
    const QPoint at(m_window.left(label), m_window.top(label));
    for (int p = 1; p <= NameCount; ++p) {
        if (at == m_window.viewFromContent(slotPlace(p)))
            return p;
    }
    return 0;
}

// The score is where the names lie, so repeating a drop cannot raise it.
void Quiz::recount()
{
    int score = 0;
    // With name 1 in slot 1 and name 2 in slot 3, only the first adds a point.
    for (int k = 1; k <= NameCount; ++k)
        score += slotOf(k) == k ? 1 : 0;
    Score = score;
}

// A name taken up lies beside no formula; one let go lies where it was carried to, which is its
// slot again when it was taken up there and not moved.
void Quiz::select(int k)
{
    // The name carried already stays carried: nothing changes for the window to tell.
    if (k == SelectedName)
        return;
    if (SelectedName != 0) {
        m_window.setCarried(nameLabel(SelectedName), false);
        m_at[std::size_t(SelectedName - 1)] = slotAt(SelectedName);
    }
    SelectedName = k;
    if (k != 0) {
        m_window.setCarried(nameLabel(k), true);
        m_at[std::size_t(k - 1)] = 0;
    }
}

void Quiz::Button1Click()
{
    select(0);
    for (int k = 1; k <= NameCount; ++k)
        m_window.setVisible(nameLabel(k), true);
    for (Control c :
         { Control::Label6, Control::Label7, Control::Label8, Control::Label9, Control::Edit1 })
        m_window.setVisible(c, false);
    for (int p = 1; p <= NameCount; ++p)
        m_window.setVisible(formulaPicture(p), true);
    m_window.setVisible(Control::Button1, false);
    m_window.setVisible(Control::Button2, true);
    m_window.setVisible(Control::Button3, true);
    for (int k = 1; k <= NameCount; ++k)
        place(nameLabel(k), startPlace(k));
    m_at = {};
    recount();
    emit screenChanged(Screen::Matching);
}

void Quiz::Button2Click()
{
    m_window.close();
}

void Quiz::Button3Click()
{
    m_window.setVisible(Control::Label10, true);
    m_window.setVisible(Control::Label11, true);
    for (int k = 1; k <= NameCount; ++k)
        m_window.setVisible(nameLabel(k), false);
    for (int p = 1; p <= NameCount; ++p)
        m_window.setVisible(formulaPicture(p), false);
    m_window.setVisible(Control::Button3, false);
    m_window.setText(Control::Label10, m_window.text(Control::Edit1));
    if (Score == NameCount) {
        m_window.setText(Control::Label11, SuccessText);
    } else {
        m_window.setText(Control::Label11, FailureText);
        m_window.setVisible(Control::Button4, true);
    }
    emit screenChanged(Score == NameCount ? Screen::Passed : Screen::Failed);
}

void Quiz::Button4Click()
{
    Score = 0;
    select(0);
    m_at = {};
    m_window.setText(Control::Label10, QString());
    m_window.setText(Control::Label11, QString());
    for (int k = 1; k <= NameCount; ++k)
        m_window.setVisible(nameLabel(k), false);
    for (Control c : { Control::Label6, Control::Label7, Control::Label8, Control::Label9 })
        m_window.setVisible(c, true);
    m_window.setVisible(Control::Label10, false);
    m_window.setVisible(Control::Label11, false);
    m_window.setVisible(Control::Edit1, true);
    for (int p = 1; p <= NameCount; ++p)
        m_window.setVisible(formulaPicture(p), false);
    m_window.setVisible(Control::Button1, true);
    for (Control c : { Control::Button2, Control::Button3, Control::Button4 })
        m_window.setVisible(c, false);
    emit screenChanged(Screen::Start);
}

void Quiz::LabelClick(int k)
{
    if (k < 1 || k > NameCount || k == SelectedName)
        return;
    const int letGo = SelectedName;
    select(k);
    recount();
    emit namePickedUp(k, letGo, letGo ? slotOf(letGo) : 0);
}

void Quiz::ImageClick(int p)
{
    if (p < 1 || p > NameCount)
        return;
    const int j = SelectedName;
    if (j < 1 || j > NameCount) {
        emit nothingToPutDown(p);
        return;
    }
    place(nameLabel(j), slotPlace(p));
    select(0);
    m_at[std::size_t(j - 1)] = p;
    recount();
    emit namePutDown(j, p, int(std::count_if(m_at.begin(), m_at.end(), [](int at) { return at; })));
}

void Quiz::follow(int x, int y)
{
    if (SelectedName < 1 || SelectedName > NameCount)
        return;
    const Control label = nameLabel(SelectedName);
    // Each axis is tested alone, so a label stopped at the right edge still slides up and down.
    if (x <= m_window.clientWidth() - m_window.width(label))
        m_window.setLeft(label, x);
    if (y <= m_window.clientHeight() - m_window.height(label))
        m_window.setTop(label, y);
}

void Quiz::Image6MouseMove(int x, int y)
{
    // The background reports the pointer relative to itself; the name follows the pointer.
    follow(x + m_window.left(Control::Image6), y + m_window.top(Control::Image6));
}

void Quiz::FormMouseMove(int x, int y)
{
    m_window.setCaption(QStringLiteral("(%1;%2)").arg(x).arg(y));
    follow(x, y);
}

void Quiz::Edit1KeyPress(QChar &key)
{
    const char16_t c = key.unicode();
    // Backspace (8) and the lower-case letters а to я pass; ё, at U+0451, lies outside this range.
    if (c == 8 || (c >= u'\u0430' && c <= u'\u044F'))
        return;
    // The null character tells the caller, through the reference, that the key was refused.
    key = QChar(0);
    m_window.showMessage(NameRequiredText);
}

} // namespace quiz
