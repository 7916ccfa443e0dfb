#include "tform1.h"

#include "keyhelp.h"

#include "ui/announcer.h"
#include "ui/editfield.h"
#include "ui/formbuilder.h"
#include "ui/graphiccontrol.h"
#include "ui/keyboardparts.h"
#include "ui/messagebox.h"
#include "ui/picture.h"
#include "ui/pushbutton.h"
#include "ui/readingorder.h"
#include "ui/textlabel.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QIcon>
#include <QPixmap>
#include <QStringList>

// The icon compiled in as XPM, which QtGui reads itself: no image format plugin is loaded.
#include "assets/aminoquiz.xpm"

TForm1 *Form1 = nullptr;

using quiz::Control;

// The window as the quiz sees it.
class TForm1::QuizWindow : public quiz::Window
{
public:
    explicit QuizWindow(TForm1 &form)
        : m_form(form)
    { }

    void setVisible(Control c, bool visible) override
    {
        w(c)->setVisible(visible);
        m_form.updateExtent();
    }
    int left(Control c) const override { return w(c)->x(); }
    int top(Control c) const override { return w(c)->y(); }
    void setLeft(Control c, int x) override
    {
        w(c)->move(x, w(c)->y());
        m_form.updateExtent();
    }
    void setTop(Control c, int y) override
    {
        w(c)->move(w(c)->x(), y);
        m_form.updateExtent();
    }
    int width(Control c) const override { return w(c)->width(); }
    int height(Control c) const override { return w(c)->height(); }
    QString text(Control c) const override
    {
        if (auto *label = qobject_cast<ui::TextLabel *>(w(c)))
            return label->text();
        if (auto *edit = qobject_cast<ui::EditField *>(w(c)))
            return edit->text();
        if (auto *button = qobject_cast<ui::PushButton *>(w(c)))
            return button->text();
        return {};
    }
    void setText(Control c, const QString &text) override
    {
        if (auto *label = qobject_cast<ui::TextLabel *>(w(c)))
            label->setText(text);
        else if (auto *edit = qobject_cast<ui::EditField *>(w(c)))
            edit->setText(text);
        else if (auto *button = qobject_cast<ui::PushButton *>(w(c)))
            button->setText(text);
        m_form.updateExtent();
    }
    int clientWidth() const override { return m_form.clientSize().width(); }
    int clientHeight() const override { return m_form.clientSize().height(); }
    QPoint viewFromContent(QPoint place) const override { return place - m_form.scrollPosition(); }
    void setCarried(Control c, bool carried) override
    {
        w(c)->setAttribute(Qt::WA_TransparentForMouseEvents, carried);
        if (auto *control = qobject_cast<ui::GraphicControl *>(w(c)))
            control->setSelected(carried);
    }
    void setCaption(const QString &caption) override { m_form.setWindowTitle(caption); }
    void close() override { m_form.close(); }
    void showMessage(const QString &text) override { ui::showMessage(&m_form, text); }

private:
    QWidget *w(Control c) const { return m_form.control(c); }
    TForm1 &m_form;
};

TForm1::TForm1(QWidget *parent)
    : ui::ScrollingForm(parent)
    , m_window(std::make_unique<QuizWindow>(*this))
    , m_quiz(*m_window)
{
    Form1 = this;
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}

QByteArray TForm1::embeddedDescription()
{
    QFile file(QStringLiteral(":/assets/form1.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString TForm1::load(ui::BuildAhead *ahead)
{
    return load(embeddedDescription(), ahead);
}

namespace {
template<typename T> QString take(const TForm1 *form, T *&field, Control c, QWidget **slot)
{
    const QString name = QString::fromLatin1(quiz::controlName(c));
    field = form->viewport()->findChild<T *>(name, Qt::FindDirectChildrenOnly);
    *slot = field;
    if (!field)
        return QStringLiteral("control %1 is missing from the window description").arg(name);
    return {};
}
} // namespace

QString TForm1::load(const QByteArray &description, ui::BuildAhead *ahead)
{
    QString error = ui::buildForm(this, description, ahead);
    if (!error.isEmpty())
        return error;
    // The program's icon, for every window it opens: the message box carries it too.
    QApplication::setWindowIcon(QIcon(QPixmap(aminoquiz)));
    auto slot = [this](Control c) {
        return &m_controls[std::size_t(c)];
    };
    const QString errors[] = {
        take(this, Image6, Control::Image6, slot(Control::Image6)),
        take(this, Image1, Control::Image1, slot(Control::Image1)),
        take(this, Image2, Control::Image2, slot(Control::Image2)),
        take(this, Image3, Control::Image3, slot(Control::Image3)),
        take(this, Image4, Control::Image4, slot(Control::Image4)),
        take(this, Image5, Control::Image5, slot(Control::Image5)),
        take(this, Label1, Control::Label1, slot(Control::Label1)),
        take(this, Label2, Control::Label2, slot(Control::Label2)),
        take(this, Label3, Control::Label3, slot(Control::Label3)),
        take(this, Label4, Control::Label4, slot(Control::Label4)),
        take(this, Label5, Control::Label5, slot(Control::Label5)),
        take(this, Label6, Control::Label6, slot(Control::Label6)),
        take(this, Label7, Control::Label7, slot(Control::Label7)),
        take(this, Label8, Control::Label8, slot(Control::Label8)),
        take(this, Label9, Control::Label9, slot(Control::Label9)),
        take(this, Label10, Control::Label10, slot(Control::Label10)),
        take(this, Label11, Control::Label11, slot(Control::Label11)),
        take(this, Button1, Control::Button1, slot(Control::Button1)),
        take(this, Edit1, Control::Edit1, slot(Control::Edit1)),
        take(this, Button2, Control::Button2, slot(Control::Button2)),
        take(this, Button3, Control::Button3, slot(Control::Button3)),
        take(this, Button4, Control::Button4, slot(Control::Button4)),
    };
    for (const QString &e : errors) {
        if (!e.isEmpty())
            return e;
    }
    for (int p = 1; p <= quiz::NameCount; ++p)
        m_formulaNames[std::size_t(p - 1)] = control(quiz::formulaPicture(p))->accessibleName();
    registerInReadingOrder();
    setUpKeyboard();
    return {};
}

void TForm1::setUpKeyboard()
{
    if (m_keys)
        return;
    m_keys = new ui::KeyboardParts(this);
    QList<ui::GraphicControl *> names;
    QList<ui::GraphicControl *> formulas;
    for (int k = 1; k <= quiz::NameCount; ++k) {
        names.append(static_cast<ui::GraphicControl *>(control(quiz::nameLabel(k))));
        formulas.append(static_cast<ui::GraphicControl *>(control(quiz::formulaPicture(k))));
    }
    const int namePart = m_keys->addPart(names);
    const int formulaPart = m_keys->addPart(formulas);
    m_keys->setCarriedOnClick(namePart, true);
    m_keys->setNextAfterClick(namePart, formulaPart);
    // Back to the names still to place.
    m_keys->setNextAfterClick(formulaPart, namePart, [this](const QWidget *name) {
        for (int k = 1; k <= quiz::NameCount; ++k) {
            if (control(quiz::nameLabel(k)) == name)
                return m_quiz.slotOf(k) != 0;
        }
        return false;
    });
    connect(m_keys, &ui::KeyboardParts::helpRequested, this, &TForm1::showKeyHelp);
}

void TForm1::showKeyHelp()
{
    ui::showMessage(this, keyHelpText(), spokenKeyHelpText());
}

// Assistive technology numbers the controls in the order it first meets them (their object paths
// on the bus); met in the order they are made or shown, the names would follow their formulas.
void TForm1::registerInReadingOrder()
{
    for (QWidget *w : ui::readingOrder(viewport()))
        QAccessible::queryAccessibleInterface(w);
}

namespace {
QString spokenName(QWidget *w)
{
    const QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name) : QString();
}

const QString PickedUpText = QStringLiteral("Взято: %1");
// "у формулы", not "к формуле": espeak-ng, the usual Russian voice, spells a lone "к" as a letter.
const QString DroppedText = QStringLiteral("%1 — у формулы %2");
const QString NothingCarriedText = QStringLiteral("Сначала возьмите название");
// Taking another name while one is carried lets the first go where it lies.
const QString LetGoText = QStringLiteral("%1 — у формулы %2");
const QString LetGoAtNoFormulaText = QStringLiteral("%1 — ни у одной формулы");
// A formula with no name beside it says so: flat review reads it on one line with a free name
// that lies next to it, which must not sound like that name placed there.
const QString EmptyFormulaText = QStringLiteral("%1: пусто");
// The task, said once as the names and formulas come: nothing of the answer; the keys in Russian
// words, which a Russian voice reads as Russian.
const QString TaskText = QStringLiteral(
        "Возьмите название и нажмите на его формулу, а когда все пять на месте — «Я готов!». "
        "С клавиатуры: эф шесть — переход на названия и формулы, пробел — взять и положить, "
        "эф один — справка.");
const QString CutOffText = QStringLiteral("Не всё помещается в окне: разверните его");
} // namespace

void TForm1::changeEvent(QEvent *event)
{
    ui::ScrollingForm::changeEvent(event);
    // A student who cannot see the window hears what it asks as soon as it is theirs.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_greeted) {
        m_greeted = true;
        announceShown({});
    }
}

// A screen reader hears of each change a sighted student sees, in the words on the screen.
TForm1::Shown TForm1::shownControls() const
{
    Shown shown;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (m_controls[i] && !m_controls[i]->isHidden())
            shown[i] = spokenName(m_controls[i]);
    }
    return shown;
}

// What a screen change brought into view, in the order it stands on the screen, and a word when
// the window cuts off something that only flat review, which reads what the screen shows, reaches.
void TForm1::announceShown(const Shown &before, const QString &ending)
{
    const Shown now = shownControls();
    QStringList names;
    bool cutOff = false;
    const QRect view(QPoint(0, 0), clientSize());
    for (QWidget *w : ui::readingOrder(viewport())) {
        const auto at = std::find(m_controls.begin(), m_controls.end(), w);
        if (at == m_controls.end())
            continue;
        const std::size_t i = std::size_t(at - m_controls.begin());
        if (now[i].isEmpty())
            continue;
        if (now[i] != before[i] && !names.contains(now[i]))
            names.append(now[i]);
        if (w->focusPolicy() == Qt::NoFocus && !view.contains(w->geometry()))
            cutOff = true;
    }
    if (cutOff)
        names.append(CutOffText);
    QString said = names.join(QStringLiteral(", "));
    if (!ending.isEmpty() && !said.isEmpty())
        said += QStringLiteral(". ") + ending;
    ui::announce(this, said);
}

// Each formula is named with the names lying beside it now, in the order they lie, the top one
// (the one a sighted student sees) first: never in an order that follows the answer. A hidden
// name lies nowhere.
void TForm1::updatePairing()
{
    std::array<QStringList, quiz::NameCount> beside;
    for (QWidget *w : ui::readingOrder(viewport())) {
        for (int k = 1; k <= quiz::NameCount; ++k) {
            if (w != control(quiz::nameLabel(k)) || w->isHidden())
                continue;
            if (const int p = m_quiz.slotOf(k))
                beside[std::size_t(p - 1)].append(spokenName(w));
        }
    }
    for (int p = 1; p <= quiz::NameCount; ++p) {
        const QStringList &names = beside[std::size_t(p - 1)];
        const QString &plain = m_formulaNames[std::size_t(p - 1)];
        QWidget *formula = control(quiz::formulaPicture(p));
        // Named as empty only while it shows: the description's own name stays until then.
        QString name = formula->isHidden() ? plain : EmptyFormulaText.arg(plain);
        if (!names.isEmpty())
            name = plain + QStringLiteral(": ") + names.join(QStringLiteral(", "));
        if (formula->accessibleName() != name)
            formula->setAccessibleName(name);
    }
}

void TForm1::nameClicked(int k)
{
    const int before = m_quiz.SelectedName;
    m_quiz.LabelClick(k);
    updatePairing();
    // A click on the name already carried (a screen reader's second try) is no new happening.
    if (m_quiz.SelectedName != k || before == k)
        return;
    m_quietFormula = 0;
    QString said = PickedUpText.arg(spokenName(control(quiz::nameLabel(k))));
    // The name carried before is let go where it lies: said, so that none goes without a word.
    if (before >= 1 && before <= quiz::NameCount) {
        const QString first = spokenName(control(quiz::nameLabel(before)));
        const int p = m_quiz.slotOf(before);
        said += QStringLiteral(". ")
                + (p ? LetGoText.arg(first).arg(p) : LetGoAtNoFormulaText.arg(first));
    }
    ui::announce(this, said);
}

void TForm1::formulaClicked(int p)
{
    const int j = m_quiz.SelectedName;
    m_quiz.ImageClick(p);
    updatePairing();
    if (j >= 1 && j <= quiz::NameCount) {
        ui::announce(this, DroppedText.arg(spokenName(control(quiz::nameLabel(j)))).arg(p));
    } else if (m_quietFormula == p && !m_quietUntil.hasExpired()) {
        // A screen reader trying the same click again after a drop or this hint.
        return;
    } else {
        ui::announce(this, NothingCarriedText);
    }
    m_quietFormula = p;
    m_quietUntil.setRemainingTime(m_retryWindowMs);
}

void TForm1::screenChange(void (quiz::Quiz::*handler)(), const QString &ending)
{
    const Shown before = shownControls();
    (m_quiz.*handler)();
    updatePairing();
    m_quietFormula = 0;
    announceShown(before, ending);
}

void TForm1::Button1Click(QObject *)
{
    screenChange(&quiz::Quiz::Button1Click, TaskText);
}

void TForm1::Button2Click(QObject *)
{
    m_quiz.Button2Click();
}

void TForm1::Button3Click(QObject *)
{
    screenChange(&quiz::Quiz::Button3Click);
}

void TForm1::Button4Click(QObject *)
{
    screenChange(&quiz::Quiz::Button4Click);
}

void TForm1::Label1Click(QObject *)
{
    nameClicked(1);
}

void TForm1::Label2Click(QObject *)
{
    nameClicked(2);
}

void TForm1::Label3Click(QObject *)
{
    nameClicked(3);
}

void TForm1::Label4Click(QObject *)
{
    nameClicked(4);
}

void TForm1::Label5Click(QObject *)
{
    nameClicked(5);
}

void TForm1::Image1Click(QObject *)
{
    formulaClicked(1);
}

void TForm1::Image2Click(QObject *)
{
    formulaClicked(2);
}

void TForm1::Image3Click(QObject *)
{
    formulaClicked(3);
}

void TForm1::Image4Click(QObject *)
{
    formulaClicked(4);
}

void TForm1::Image5Click(QObject *)
{
    formulaClicked(5);
}

void TForm1::Image6MouseMove(QObject *, Qt::KeyboardModifiers, int X, int Y)
{
    m_quiz.Image6MouseMove(X, Y);
}

void TForm1::FormMouseMove(QObject *, Qt::KeyboardModifiers, int X, int Y)
{
    m_quiz.FormMouseMove(X, Y);
}

void TForm1::Edit1KeyPress(QObject *, QChar &Key)
{
    m_quiz.Edit1KeyPress(Key);
}
