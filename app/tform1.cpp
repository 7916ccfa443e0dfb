#include "tform1.h"

#include "keyhelp.h"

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

#include <type_traits>

// The icon compiled in as XPM, which QtGui reads itself: no image format plugin is loaded.
#include "assets/aminoquiz.xpm"

TForm1 *Form1 = nullptr;

using quiz::Control;

namespace {
// What a carried name is, for a screen reader: said after its name on focus.
const QString CarriedDescription = QStringLiteral("взято, положите у формулы");
} // namespace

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
        const auto &get = m_form.m_texts[std::size_t(c)].get;
        return get ? get() : QString();
    }
    void setText(Control c, const QString &text) override
    {
        if (const auto &set = m_form.m_texts[std::size_t(c)].set)
            set(text);
        m_form.updateExtent();
    }
    int clientWidth() const override { return m_form.clientSize().width(); }
    int clientHeight() const override { return m_form.clientSize().height(); }
    QPoint viewFromContent(QPoint place) const override { return place - m_form.scrollPosition(); }
    void setCarried(Control c, bool carried) override
    {
        w(c)->setAttribute(Qt::WA_TransparentForMouseEvents, carried);
        if (ui::GraphicControl *control = m_form.m_graphics[std::size_t(c)]) {
            control->setSelected(carried);
            // Read with the name where the focus or a screen reader's review lands on it.
            control->setAccessibleDescription(carried ? CarriedDescription : QString());
        }
    }
    void setCaption(const QString &caption) override { m_form.setWindowTitle(caption); }
    void close() override { m_form.close(); }
    void showMessage(const QString &text) override { ui::showMessage(&m_form, text); }

private:
    QWidget *w(Control c) const { return m_form.control(c); }
    TForm1 &m_form;
};

TForm1::TForm1(QWidget *parent, Narration::Clock clock)
    : ui::ScrollingForm(parent)
    , m_window(std::make_unique<QuizWindow>(*this))
    , m_quiz(*m_window)
    , m_narration(*this, m_quiz, std::move(clock))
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

template<typename T> QString TForm1::take(T *&field, Control c)
{
    const QString name = QString::fromLatin1(quiz::controlName(c));
    field = viewport()->findChild<T *>(name, Qt::FindDirectChildrenOnly);
    const std::size_t i = std::size_t(c);
    m_controls[i] = field;
    if (!field)
        return QStringLiteral("control %1 is missing from the window description").arg(name);
    if constexpr (requires { field->setText(QString()); }) {
        m_texts[i] = { [field] { return field->text(); },
                       [field](const QString &text) {
                           field->setText(text);
                       } };
    }
    if constexpr (std::is_base_of_v<ui::GraphicControl, T>)
        m_graphics[i] = field;
    return {};
}

QString TForm1::load(const QByteArray &description, ui::BuildAhead *ahead)
{
    QString error = ui::buildForm(this, description, ahead);
    if (!error.isEmpty())
        return error;
    // The program's icon, for every window it opens: the message box carries it too.
    QApplication::setWindowIcon(QIcon(QPixmap(aminoquiz)));
    const QString errors[] = {
        take(Image6, Control::Image6),   take(Image1, Control::Image1),
        take(Image2, Control::Image2),   take(Image3, Control::Image3),
        take(Image4, Control::Image4),   take(Image5, Control::Image5),
        take(Label1, Control::Label1),   take(Label2, Control::Label2),
        take(Label3, Control::Label3),   take(Label4, Control::Label4),
        take(Label5, Control::Label5),   take(Label6, Control::Label6),
        take(Label7, Control::Label7),   take(Label8, Control::Label8),
        take(Label9, Control::Label9),   take(Label10, Control::Label10),
        take(Label11, Control::Label11), take(Button1, Control::Button1),
        take(Edit1, Control::Edit1),     take(Button2, Control::Button2),
        take(Button3, Control::Button3), take(Button4, Control::Button4),
    };
    for (const QString &e : errors) {
        if (!e.isEmpty())
            return e;
    }
    m_narration.setControls(m_controls);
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
    // F6 comes to the button that goes on, never first to «Выход», where a slip ends the program.
    m_keys->setEntryControl([this]() -> QWidget * {
        for (ui::PushButton *button : { Button3, Button4 }) {
            if (!button->isHidden())
                return button;
        }
        return nullptr;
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

void TForm1::changeEvent(QEvent *event)
{
    ui::ScrollingForm::changeEvent(event);
    // A student who cannot see the window hears what it asks as soon as it is theirs.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_greeted) {
        m_greeted = true;
        m_narration.greet();
    }
}

Narration::Press TForm1::pressOn(Control c) const
{
    const ui::GraphicControl *control = m_graphics[std::size_t(c)];
    return control && control->clickSource() == ui::GraphicControl::ClickSource::Keyboard
            ? Narration::Press::Key
            : Narration::Press::PointerOrTool;
}

void TForm1::nameClicked(int k)
{
    const int before = m_quiz.SelectedName;
    m_quiz.LabelClick(k);
    m_narration.nameClicked(k, before, pressOn(quiz::nameLabel(k)));
}

void TForm1::formulaClicked(int p)
{
    const int carried = m_quiz.SelectedName;
    m_quiz.ImageClick(p);
    m_narration.formulaClicked(p, carried, pressOn(quiz::formulaPicture(p)));
}

void TForm1::screenChange(void (quiz::Quiz::*handler)(), Narration::Ending ending)
{
    const Narration::Shown before = m_narration.shown();
    (m_quiz.*handler)();
    m_narration.screenChanged(before, ending);
}

void TForm1::Button1Click(QObject *)
{
    screenChange(&quiz::Quiz::Button1Click, Narration::Ending::Task);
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
