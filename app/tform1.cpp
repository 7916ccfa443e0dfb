/*
 * Joins the window built from a description to the quiz and to what a screen reader hears of it.
 * load() builds the controls, binds each to QuizWindow by name, and then sets up the narration,
 * the accessibility order and the keyboard. From then on the handlers pass clicks, key presses and
 * mouse moves to the quiz, which acts back on the controls through QuizWindow. The control slots
 * are null until load() has bound them, so it must succeed before the window is put to use.
 */
#include "tform1.h"

#include "keyhelp.h"
#include "quizwindow.h"

#include "editfield.h"
#include "formbuilder.h"
#include "graphiccontrol.h"
#include "keyboardparts.h"
#include "messagebox.h"
#include "picture.h"
#include "pushbutton.h"
#include "readingorder.h"
#include "textlabel.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QIcon>
#include <QPixmap>

#include <type_traits>

// The icon compiled in as XPM, which QtGui reads itself: no image format plugin is loaded.
#include "assets/aminoquiz.xpm"

// The window made last, or null once that one is destroyed. An older window's destructor leaves a
// newer window's pointer alone.
TForm1 *Form1 = nullptr;

using quiz::Control;

// The quiz is made on *m_window and the narration on m_quiz, so the header must declare the three
// in that order: members are initialised in the order of declaration, whatever this list says.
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
    // An empty result is the only sign that the resource could not be opened; load() hands it to
    // buildForm() like any other description.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString TForm1::load(ui::BuildAhead *ahead)
{
    return load(embeddedDescription(), ahead);
}

QWidget *TForm1::control(Control c) const
{
    return m_window->control(c);
}

template<typename T> QString TForm1::take(T *&field, Control c)
{
    const QString name = QString::fromLatin1(quiz::controlName(c));
    // findChild() matches both name and class, so a control of the right name but another class
    // counts as missing too. Controls nested deeper than the viewport's own children are not
    // found.
    field = viewport()->findChild<T *>(name, Qt::FindDirectChildrenOnly);
    if (!field)
        return QStringLiteral("control %1 is missing from the window description").arg(name);
    QuizWindow::TextAccess text;
    // Decided at compile time for each T: a class without a setText() that takes a QString is
    // bound with empty text functions. The lambdas copy the pointer, so they go on using this
    // control even if the member is changed later.
    if constexpr (requires { field->setText(QString()); }) {
        text = { [field] { return field->text(); },
                 [field](const QString &t) {
                     field->setText(t);
                 } };
    }
    ui::GraphicControl *graphic = nullptr;
    if constexpr (std::is_base_of_v<ui::GraphicControl, T>)
        graphic = field;
    m_window->bind(c, field, std::move(text), graphic);
    return {};
}

QString TForm1::load(const QByteArray &description, ui::BuildAhead *ahead)
{
    QString error = ui::buildForm(this, description, ahead);
    if (!error.isEmpty())
        return error;
    // The program's icon, for every window it opens: the message box carries it too.
    QApplication::setWindowIcon(QIcon(QPixmap(aminoquiz)));
    // Every take() runs before the first error is looked at. If Image2 and Label3 are both
    // missing, both fields are null and the message names Image2.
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
    // Needs every control bound, because it reads the formulas' accessible names at once and keeps
    // them as the plain names that later pairings are added to.
    m_narration.setControls(m_window->controls());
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
        // The casts are not checked at run time: they rest on nameLabel() and formulaPicture()
        // giving controls whose classes derive from GraphicControl.
        names.append(static_cast<ui::GraphicControl *>(control(quiz::nameLabel(k))));
        formulas.append(static_cast<ui::GraphicControl *>(control(quiz::formulaPicture(k))));
    }
    const int namePart = m_keys->addPart(names);
    const int formulaPart = m_keys->addPart(formulas);
    m_keys->setCarriedOnClick(namePart, true);
    m_keys->setNextAfterClick(namePart, formulaPart);
    // Back to the names still to place.
    m_keys->setNextAfterClick(formulaPart, namePart, [this](const QWidget *name) {
        // True for a name that already lies beside a formula; slotOf() gives 0 for one that lies
        // at none. A widget that is not one of the names gives false.
        for (int k = 1; k <= quiz::NameCount; ++k) {
            if (control(quiz::nameLabel(k)) == name)
                return m_quiz.slotOf(k) != 0;
        }
        return false;
    });
    // F6 comes to the button that goes on, never first to «Выход», where a slip ends the program.
    m_keys->setEntryControl([this]() -> QWidget * {
        // Button3 is taken before Button4 if both show, and the result is null if both are hidden.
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
    // The returned interface is dropped on purpose: Qt makes and registers it at the first query,
    // and that is what fixes the order.
    for (QWidget *w : ui::readingOrder(viewport()))
        QAccessible::queryAccessibleInterface(w);
}

void TForm1::changeEvent(QEvent *event)
{
    ui::ScrollingForm::changeEvent(event);
    // A student who cannot see the window hears what it asks as soon as it is theirs.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_greeted) {
        // ActivationChange also comes when the window stops being active, hence the
        // isActiveWindow() test. The flag is set before the greeting, so a further activation
        // change cannot start a second one.
        m_greeted = true;
        m_narration.greet();
    }
}

void TForm1::Button1Click(QObject *)
{
    m_quiz.Button1Click();
}

void TForm1::Button2Click(QObject *)
{
    m_quiz.Button2Click();
}

void TForm1::Button3Click(QObject *)
{
    m_quiz.Button3Click();
}

void TForm1::Button4Click(QObject *)
{
    m_quiz.Button4Click();
}

// Names are numbered from 1, as in nameLabel() and slotOf(), not from 0 like the arrays that hold
// them.
void TForm1::Label1Click(QObject *)
{
    m_quiz.LabelClick(1);
}

void TForm1::Label2Click(QObject *)
{
    m_quiz.LabelClick(2);
}

void TForm1::Label3Click(QObject *)
{
    m_quiz.LabelClick(3);
}

void TForm1::Label4Click(QObject *)
{
    m_quiz.LabelClick(4);
}

void TForm1::Label5Click(QObject *)
{
    m_quiz.LabelClick(5);
}

// Formulas are numbered from 1 too, as in formulaPicture(). Image6 has no click handler among
// these; it reports mouse moves instead.
void TForm1::Image1Click(QObject *)
{
    m_quiz.ImageClick(1);
}

void TForm1::Image2Click(QObject *)
{
    m_quiz.ImageClick(2);
}

void TForm1::Image3Click(QObject *)
{
    m_quiz.ImageClick(3);
}

void TForm1::Image4Click(QObject *)
{
    m_quiz.ImageClick(4);
}

void TForm1::Image5Click(QObject *)
{
    m_quiz.ImageClick(5);
}

// Kept apart from FormMouseMove() because the quiz takes the two through different methods. X and
// Y go on unchanged, so nothing here allows for the scroll position.
void TForm1::Image6MouseMove(QObject *, Qt::KeyboardModifiers, int X, int Y)
{
    m_quiz.Image6MouseMove(X, Y);
}

void TForm1::FormMouseMove(QObject *, Qt::KeyboardModifiers, int X, int Y)
{
    m_quiz.FormMouseMove(X, Y);
}

// Key is the caller's own character, handed on without a copy; a copy made here would keep any
// change to it from reaching the caller.
void TForm1::Edit1KeyPress(QObject *, QChar &Key)
{
    m_quiz.Edit1KeyPress(Key);
}
