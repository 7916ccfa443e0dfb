// The whole test from the keyboard: F6 between the parts, arrows within one, Space and Enter on a
// name and a formula, Escape and Tab leaving, the focus frame, the scroll into view, F1's help.
#include "formfixture.h"
#include "messageboxes.h"

#include "designcolours.h"
#include "keyhelp.h"

#include "announcer.h"
#include "editfield.h"
#include "graphiccontrol.h"
#include "picture.h"
#include "pushbutton.h"
#include "textlabel.h"

#include <QAccessible>
#include <QBackingStore>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextDocument>
#include <QTimer>

#include <cmath>

using quiz::Control;

namespace {

// The names' start places and the formulas' boxes and slots on the content plane, as the window
// is laid out; name k belongs to formula k.
const QPoint StartPlaces[]
        = { { 510, 187 }, { 500, 250 }, { 510, 71 }, { 431, 131 }, { 431, 312 } };
const QRect Boxes[] = { { 24, 0, 201, 113 },
                        { 88, 104, 201, 113 },
                        { 24, 208, 193, 113 },
                        { 88, 312, 201, 113 },
                        { 24, 416, 193, 113 } };
const QPoint Slots[] = { { 240, 58 }, { 307, 155 }, { 240, 260 }, { 307, 361 }, { 240, 467 } };
// The names at their start places top to bottom: 71, 131, 187, 250, 312.
const QList<int> NamesOnScreen { 3, 4, 1, 2, 5 };
// The window's navy.
const QColor Navy(0, 0, 128);

// WCAG 2.1's relative luminance and contrast ratio.
double luminance(const int rgb[3])
{
    double l[3];
    for (int i = 0; i < 3; ++i) {
        const double c = rgb[i] / 255.0;
        l[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
}

double contrast(const int a[3], const int b[3])
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What espeak-ng's Russian voice makes of a text, as phonemes; "(en)" where it turns English.
#ifdef AMINOQUIZ_ESPEAK_NG
const char *const EspeakNg = AMINOQUIZ_ESPEAK_NG;
#else
const char *const EspeakNg = nullptr; // not installed: the quick test run goes without it
#endif

QString phonemes(const QString &text)
{
    QProcess espeak;
    espeak.start(QString::fromLocal8Bit(EspeakNg),
                 { QStringLiteral("-v"), QStringLiteral("ru"), QStringLiteral("-q"),
                   QStringLiteral("-x"), text });
    if (!espeak.waitForFinished(30000) || espeak.exitCode() != 0)
        return QStringLiteral("espeak-ng failed: ")
                + QString::fromUtf8(espeak.readAllStandardError());
    return QString::fromUtf8(espeak.readAllStandardOutput());
}

// Answers the next message box by pressing the key on it.
void answerNextBox(BoxSeen *seen, Qt::Key key)
{
    answerNextBox(seen, [key](QMessageBox *box) { QTest::keyClick(box, key); });
}

} // namespace

class TstKeyboard : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void f6GoesRoundTheParts_data();
    void f6GoesRoundTheParts();
    void f6EntersAtTheMainButton_data();
    void f6EntersAtTheMainButton();
    void f6DoesNothingWithoutNames_data();
    void f6DoesNothingWithoutNames();
    void arrowsInScreenOrder_data();
    void arrowsInScreenOrder();
    void arrowsReachTwoNamesInOneSlot();
    void nameThenFormula_data();
    void nameThenFormula();
    void modifiedKeysDoNothing_data();
    void modifiedKeysDoNothing();
    void heldKeyActsOnce_data();
    void heldKeyActsOnce();
    void formulaWithNothingCarried();
    void wholeTestByKeys();
    void escapeGivesTheFocusToTheWindow();
    void tabLeavesAsFromTheWindow_data();
    void tabLeavesAsFromTheWindow();
    void hiddenItemLosesTheFocus();
    void hiddenItemNeverGetsTheFocus();
    void scrolledIntoView_data();
    void scrolledIntoView();
    void pageKeysScroll_data();
    void pageKeysScroll();
    void fieldScrolledIntoViewWithItsLabel();
    void clickChangesNoFocus();
    void focusFrameDrawn_data();
    void focusFrameDrawn();
    void nameFrameNotCoveredByItsText();
    void controlFocusFrame_data();
    void controlFocusFrame();
    void frameGoesWithTheFocus_data();
    void frameGoesWithTheFocus();
    void frameContrast();
    void carriedFromTheKeyboardMarked();
    void mousePickUpLooksAsBefore();
    void focusedOnTheBus();
    void helpOnEveryScreen_data();
    void helpOnEveryScreen();
    void helpOneKeyALine();
    void russianVoiceReadsHelpAndTask();

private:
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {});
    void keys(Qt::Key k, int times, Qt::KeyboardModifiers mods = {});
    // A key held down until the keyboard repeats it, then let go.
    void held(Qt::Key k);
    // What the screen shows of the window: its own buffer, as painted so far.
    QImage onScreen() const;
    QWidget *focused() const { return m_form->focusWidget(); }
    QWidget *name(int k) const { return m_form->control(quiz::nameLabel(k)); }
    QWidget *formula(int p) const { return m_form->control(quiz::formulaPicture(p)); }
    // «Начать» from the keyboard, with the window as large as given.
    void startByKeys(QSize size = {});
    std::unique_ptr<TForm1> m_form;
};

void TstKeyboard::init()
{
    m_form = openForm();
}

void TstKeyboard::cleanup()
{
    m_form.reset();
}

// A key as the keyboard gives it: to whatever holds the focus.
void TstKeyboard::key(Qt::Key k, Qt::KeyboardModifiers mods)
{
    QTest::keyClick(m_form->windowHandle(), k, mods);
}

void TstKeyboard::keys(Qt::Key k, int times, Qt::KeyboardModifiers mods)
{
    for (int i = 0; i < times; ++i)
        key(k, mods);
}

// As X11 delivers a held key: the press, then a repeated release and press at each repeat.
void TstKeyboard::held(Qt::Key k)
{
    const QString text = k == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
    QWindow *window = m_form->windowHandle();
    QTest::simulateEvent(window, true, k, {}, text, false);
    for (int repeat = 0; repeat < 6; ++repeat) {
        QTest::simulateEvent(window, false, k, {}, text, true);
        QTest::simulateEvent(window, true, k, {}, text, true);
    }
    QTest::simulateEvent(window, false, k, {}, text, false);
}

QImage TstKeyboard::onScreen() const
{
    QCoreApplication::processEvents();
    // The window's own buffer: on the offscreen platform an image, whole at every ratio (Qt 6.4's
    // grabWindow() there takes as many device pixels as the window has design pixels).
    QPaintDevice *buffer = m_form->backingStore()->paintDevice();
    if (buffer->devType() != QInternal::Image)
        return {};
    return static_cast<QImage *>(buffer)->copy();
}
void TstKeyboard::startByKeys(QSize size)
{
    if (size.isValid())
        m_form->resize(size);
    QCOMPARE(focused(), m_form->Button1);
    key(Qt::Key_Return);
    QVERIFY(formula(5)->isVisible());
    // «Начать» hid itself: the window holds the focus.
    QCOMPARE(focused(), m_form.get());
}

void TstKeyboard::f6GoesRoundTheParts_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("back");
    QTest::addColumn<QStringList>("reached");
    // Names first by their place on the screen (name 3 at y 71), formulas from formula 1 at the
    // top, the buttons at «Я готов!», never first at «Выход», which ends the program.
    QTest::newRow("F6 from the window")
            << "window" << false << QStringList { "Label3", "Image1", "Button3", "Label3" };
    QTest::newRow("F6 from «Я готов!»")
            << "Button3" << false << QStringList { "Label3", "Image1", "Button3" };
    QTest::newRow("F6 from «Выход»")
            << "Button2" << false << QStringList { "Label3", "Image1", "Button3" };
    QTest::newRow("Shift+F6 from the window")
            << "window" << true << QStringList { "Image1", "Label3", "Button3", "Image1" };
    QTest::newRow("Shift+F6 from «Выход»")
            << "Button2" << true << QStringList { "Image1", "Label3", "Button3" };
}

// F6 goes buttons, names, formulas, buttons; Shift+F6 the other way.
void TstKeyboard::f6GoesRoundTheParts()
{
    QFETCH(QString, from);
    QFETCH(bool, back);
    QFETCH(QStringList, reached);
    startByKeys();
    if (from == "Button2")
        key(Qt::Key_Tab);
    if (from == "Button3")
        keys(Qt::Key_Tab, 2);
    if (from != "window")
        QCOMPARE(focused()->objectName(), from);
    for (const QString &next : reached) {
        key(Qt::Key_F6, back ? Qt::ShiftModifier : Qt::NoModifier);
        QVERIFY(focused());
        QCOMPARE(focused()->objectName(), next);
    }
}

void TstKeyboard::f6EntersAtTheMainButton_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("reached");
    // On the matching screen «Я готов!», from the names backwards and the formulas forwards.
    QTest::newRow("matching, Shift+F6 from a name")
            << "matching" << QStringList { "F6", "Down", "Shift+F6" } << "Button3";
    QTest::newRow("matching, F6 from a formula")
            << "matching" << QStringList { "Shift+F6", "Down", "F6" } << "Button3";
    QTest::newRow("matching, F6 from the window after Escape")
            << "matching" << QStringList { "F6", "Escape", "Shift+F6", "F6" } << "Button3";
    // The result screens have no names: F6 from the window itself enters the buttons.
    QTest::newRow("failure, F6") << "failure" << QStringList { "F6" } << "Button4";
    QTest::newRow("failure, Shift+F6") << "failure" << QStringList { "Shift+F6" } << "Button4";
    // «Выход» where it is the one button.
    QTest::newRow("success, F6") << "success" << QStringList { "F6" } << "Button2";
    // Back at the start, «Начать» shown but not focused.
    QTest::newRow("start again, F6") << "start again" << QStringList { "F6" } << "Button1";
}

// Entering the buttons by F6 or Shift+F6 lands on the screen's main button, scrolled into view;
// Tab and the arrows keep their order.
void TstKeyboard::f6EntersAtTheMainButton()
{
    QFETCH(QString, screen);
    QFETCH(QStringList, steps);
    QFETCH(QString, reached);
    startByKeys();
    if (screen == "success") {
        for (int k = 1; k <= 5; ++k) {
            m_form->quizState().LabelClick(k);
            m_form->quizState().ImageClick(k);
        }
    }
    if (screen != "matching") {
        m_form->Button3->click();
        QCOMPARE(m_form->Button4->isVisible(), screen != "success");
    }
    if (screen == "start again") {
        m_form->Button4->click();
        QVERIFY(m_form->Button1->isVisible());
    }
    if (screen != "matching")
        QCOMPARE(focused(), m_form.get());
    for (const QString &step : steps) {
        if (step == "Shift+F6")
            key(Qt::Key_F6, Qt::ShiftModifier);
        else
            key(step == "F6" ? Qt::Key_F6 : step == "Down" ? Qt::Key_Down : Qt::Key_Escape);
    }
    QVERIFY(focused());
    QCOMPARE(focused()->objectName(), reached);
    QVERIFY(QRect(QPoint(0, 0), m_form->clientSize()).contains(focused()->geometry()));
    if (screen == "matching") {
        // The design's order from there: Tab to «Выход», the arrows round the two.
        key(Qt::Key_Tab);
        QCOMPARE(focused(), m_form->Button2);
        key(Qt::Key_Right);
        QCOMPARE(focused(), m_form->Button3);
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focused(), m_form->Button2);
    }
}

void TstKeyboard::f6DoesNothingWithoutNames_data()
{
    QTest::addColumn<QString>("screen");
    QTest::newRow("start") << "start";
    QTest::newRow("result") << "result";
    QTest::newRow("start again") << "start again";
}

// With no names or formulas shown F6 leaves the focus where it is.
void TstKeyboard::f6DoesNothingWithoutNames()
{
    QFETCH(QString, screen);
    if (screen != "start") {
        startByKeys();
        m_form->Button3->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Return); // «Я готов!» with nothing placed: failure, «Начать заново?» shown
        QVERIFY(m_form->Button4->isVisible());
        m_form->Button2->setFocus(Qt::TabFocusReason);
    }
    if (screen == "start again") {
        m_form->Button4->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Return);
        QVERIFY(m_form->Button1->isVisible());
        m_form->Button1->setFocus(Qt::TabFocusReason);
    }
    QWidget *before = focused();
    QVERIFY(before);
    for (auto mods : { Qt::NoModifier, Qt::ShiftModifier }) {
        key(Qt::Key_F6, mods);
        QCOMPARE(focused(), before);
    }
}

void TstKeyboard::arrowsInScreenOrder_data()
{
    QTest::addColumn<bool>("formulas");
    QTest::addColumn<Qt::Key>("arrow");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<QList<int>>("reached");
    // Starting from the first: names 3, 4, 1, 2, 5 top to bottom, formulas 1 to 5; then round.
    const QList<int> names { 4, 1, 2, 5, 3, 4 };
    const QList<int> namesBack { 5, 2, 1, 4, 3, 5 };
    const QList<int> formulas { 2, 3, 4, 5, 1, 2 };
    const QList<int> formulasBack { 5, 4, 3, 2, 1, 5 };
    QTest::newRow("names, Down") << false << Qt::Key_Down << false << names;
    QTest::newRow("names, Right") << false << Qt::Key_Right << false << names;
    QTest::newRow("names, Up") << false << Qt::Key_Up << false << namesBack;
    QTest::newRow("names, Left") << false << Qt::Key_Left << false << namesBack;
    QTest::newRow("formulas, Down") << true << Qt::Key_Down << false << formulas;
    QTest::newRow("formulas, Right") << true << Qt::Key_Right << false << formulas;
    QTest::newRow("formulas, Up") << true << Qt::Key_Up << false << formulasBack;
    QTest::newRow("formulas, Left") << true << Qt::Key_Left << false << formulasBack;
    // The keypad's arrows (Num Lock off) come with the keypad modifier: the same.
    QTest::newRow("names, keypad Down") << false << Qt::Key_Down << true << names;
    QTest::newRow("names, keypad Left") << false << Qt::Key_Left << true << namesBack;
    QTest::newRow("formulas, keypad Right") << true << Qt::Key_Right << true << formulas;
    QTest::newRow("formulas, keypad Up") << true << Qt::Key_Up << true << formulasBack;
}

// The arrows move within a part in the order it stands on the screen, wrapping.
void TstKeyboard::arrowsInScreenOrder()
{
    QFETCH(bool, formulas);
    QFETCH(Qt::Key, arrow);
    QFETCH(bool, keypad);
    QFETCH(QList<int>, reached);
    startByKeys(QSize(840, 560));
    key(Qt::Key_F6, formulas ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(focused(), formulas ? formula(1) : name(3));
    for (int n : reached) {
        key(arrow, keypad ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(focused(), formulas ? formula(n) : name(n));
    }
}

// Two names in one slot are both reached, the top one first: the one made later lies on top.
void TstKeyboard::arrowsReachTwoNamesInOneSlot()
{
    startByKeys(QSize(840, 560));
    for (int k : { 1, 2 }) {
        m_form->quizState().LabelClick(k);
        m_form->quizState().ImageClick(5);
    }
    QCOMPARE(contentPlace(*m_form, name(1)), Slots[4]);
    QCOMPARE(contentPlace(*m_form, name(2)), Slots[4]);
    key(Qt::Key_F6);
    // Free names 3 (y 71), 4 (131), 5 (312), then the two at formula 5's slot (y 467), name 2
    // above name 1.
    QCOMPARE(focused(), name(3));
    for (int k : { 4, 5, 2, 1, 3 }) {
        key(Qt::Key_Down);
        QCOMPARE(focused(), name(k));
    }
}

void TstKeyboard::nameThenFormula_data()
{
    QTest::addColumn<Qt::Key>("pick");
    QTest::addColumn<Qt::Key>("drop");
    // The keypad's own keys, which come with the keypad modifier, for Enter and the arrows.
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("p");
    QTest::newRow("Space, Space, its own formula")
            << Qt::Key_Space << Qt::Key_Space << false << 3 << 3;
    QTest::newRow("Enter, Enter, its own formula")
            << Qt::Key_Return << Qt::Key_Return << false << 1 << 1;
    QTest::newRow("keypad Enter, Space, its own")
            << Qt::Key_Enter << Qt::Key_Space << false << 5 << 5;
    QTest::newRow("Space, Enter, another formula")
            << Qt::Key_Space << Qt::Key_Return << false << 4 << 2;
    QTest::newRow("Enter, Space, another formula")
            << Qt::Key_Return << Qt::Key_Space << false << 2 << 1;
    QTest::newRow("the keypad alone, its own formula")
            << Qt::Key_Enter << Qt::Key_Enter << true << 2 << 2;
    QTest::newRow("the keypad alone, another formula")
            << Qt::Key_Enter << Qt::Key_Enter << true << 5 << 4;
}

// Space or Enter on a name picks it up and takes the focus to the formulas; on a formula puts
// it down in that formula's slot, scores it when it is its own, and takes the focus back to the
// first name lying beside no formula.
void TstKeyboard::nameThenFormula()
{
    QFETCH(Qt::Key, pick);
    QFETCH(Qt::Key, drop);
    QFETCH(bool, keypad);
    QFETCH(int, k);
    QFETCH(int, p);
    const Qt::KeyboardModifiers mods = keypad ? Qt::KeypadModifier : Qt::NoModifier;
    startByKeys(QSize(840, 560));
    key(Qt::Key_F6);
    keys(Qt::Key_Down, int(NamesOnScreen.indexOf(k)), mods);
    QCOMPARE(focused(), name(k));
    key(pick, mods);
    QCOMPARE(m_form->quizState().SelectedName, k);
    QCOMPARE(focused(), formula(1));
    // Nothing moved: the name lies where it was.
    QCOMPARE(contentPlace(*m_form, name(k)), StartPlaces[k - 1]);
    keys(Qt::Key_Down, p - 1, mods);
    QCOMPARE(focused(), formula(p));
    key(drop, mods);
    QCOMPARE(m_form->quizState().SelectedName, 0);
    QCOMPARE(contentPlace(*m_form, name(k)), Slots[p - 1]);
    QCOMPARE(m_form->quizState().Score, k == p ? 1 : 0);
    QList<int> free = NamesOnScreen;
    free.removeOne(k);
    QCOMPARE(focused(), name(free.first()));
}

void TstKeyboard::modifiedKeysDoNothing_data()
{
    QTest::addColumn<bool>("onFormula");
    QTest::addColumn<int>("mods");
    QTest::addColumn<Qt::Key>("k");
    const std::pair<Qt::KeyboardModifier, const char *> modifiers[] = {
        { Qt::ShiftModifier, "Shift" }, { Qt::ControlModifier, "Ctrl" }, { Qt::AltModifier, "Alt" }
    };
    const std::pair<Qt::Key, const char *> bare[] = { { Qt::Key_Down, "Down" },
                                                      { Qt::Key_Space, "Space" },
                                                      { Qt::Key_Return, "Enter" },
                                                      { Qt::Key_Escape, "Escape" } };
    for (bool onFormula : { false, true }) {
        for (const auto &[mod, modName] : modifiers) {
            for (const auto &[k, keyName] : bare) {
                QTest::addRow("%s, %s+%s", onFormula ? "formula, name 3 carried" : "name", modName,
                              keyName)
                        << onFormula << int(mod) << k;
            }
        }
    }
}

// Shift, Ctrl or Alt with an arrow, Space, Enter or Escape is not the bare key: on a name or a
// formula it neither moves the focus nor picks up or puts down.
void TstKeyboard::modifiedKeysDoNothing()
{
    QFETCH(bool, onFormula);
    QFETCH(int, mods);
    QFETCH(Qt::Key, k);
    startByKeys(QSize(840, 560));
    key(Qt::Key_F6);
    if (onFormula)
        key(Qt::Key_Space);
    QWidget *before = onFormula ? formula(1) : name(3);
    QCOMPARE(focused(), before);
    key(k, Qt::KeyboardModifiers(mods));
    QCOMPARE(focused(), before);
    QCOMPARE(m_form->quizState().SelectedName, onFormula ? 3 : 0);
    QCOMPARE(contentPlace(*m_form, name(3)), StartPlaces[2]);
    QCOMPARE(m_form->scrollPosition(), QPoint(0, 0));
}

void TstKeyboard::heldKeyActsOnce_data()
{
    QTest::addColumn<Qt::Key>("k");
    QTest::addColumn<bool>("onFormula");
    QTest::newRow("Space held on a name") << Qt::Key_Space << false;
    QTest::newRow("Enter held on a name") << Qt::Key_Return << false;
    QTest::newRow("Space held on a formula") << Qt::Key_Space << true;
    QTest::newRow("Enter held on a formula") << Qt::Key_Return << true;
}

// Space or Enter held down acts once: the keyboard's repeats neither put the name down again nor
// pick up the next one.
void TstKeyboard::heldKeyActsOnce()
{
    QFETCH(Qt::Key, k);
    QFETCH(bool, onFormula);
    startByKeys(QSize(840, 560));
    key(Qt::Key_F6);
    if (onFormula) {
        key(Qt::Key_Space);
        keys(Qt::Key_Down, 2);
        QCOMPARE(focused(), formula(3));
    }
    held(k);
    if (onFormula) {
        QCOMPARE(m_form->quizState().SelectedName, 0);
        QCOMPARE(contentPlace(*m_form, name(3)), Slots[2]);
        QCOMPARE(focused(), name(4));
    } else {
        QCOMPARE(m_form->quizState().SelectedName, 3);
        QCOMPARE(contentPlace(*m_form, name(3)), StartPlaces[2]);
        QCOMPARE(focused(), formula(1));
    }
    for (int k = 1; k <= 5; ++k) {
        if (k != 3)
            QCOMPARE(contentPlace(*m_form, name(k)), StartPlaces[k - 1]);
    }
}

// With nothing carried a formula gives the hint and the focus goes back to the names.
void TstKeyboard::formulaWithNothingCarried()
{
    startByKeys(QSize(840, 560));
    QStringList said;
    connect(ui::Announcer::of(m_form.get()), &ui::Announcer::announced,
            [&said](const QString &text) { said.append(text); });
    key(Qt::Key_F6, Qt::ShiftModifier);
    key(Qt::Key_Down);
    QCOMPARE(focused(), formula(2));
    key(Qt::Key_Space);
    QCOMPARE(said, QStringList { QStringLiteral("Сначала возьмите название") });
    QCOMPARE(m_form->quizState().Score, 0);
    QCOMPARE(focused(), name(3));
}

// Five of five by the keyboard alone, at the window's opening size: «Начать», F6, arrows, Enter,
// Tab to «Я готов!».
void TstKeyboard::wholeTestByKeys()
{
    startByKeys();
    key(Qt::Key_F6);
    for (int placed = 0; placed < 5; ++placed) {
        // The names still free, in their order on the screen: the first has the focus.
        QList<int> free;
        for (int k : NamesOnScreen) {
            if (contentPlace(*m_form, name(k)) == StartPlaces[k - 1])
                free.append(k);
        }
        const int k = free.first();
        QCOMPARE(focused(), name(k));
        key(Qt::Key_Return);
        QCOMPARE(focused(), formula(1));
        keys(Qt::Key_Down, k - 1);
        QCOMPARE(focused(), formula(k));
        key(Qt::Key_Return);
        QCOMPARE(contentPlace(*m_form, name(k)), Slots[k - 1]);
        QCOMPARE(m_form->quizState().Score, placed + 1);
    }
    // All five beside a formula: the focus is on the first name on the screen, now name 1.
    QCOMPARE(focused(), name(1));
    key(Qt::Key_Tab);
    QCOMPARE(focused(), m_form->Button2);
    key(Qt::Key_Tab);
    QCOMPARE(focused(), m_form->Button3);
    key(Qt::Key_Return);
    QCOMPARE(m_form->Label11->text(), QStringLiteral("Вы все правильно угадали!Молодец!"));
}

// Escape gives the focus to the window itself; the next Tab goes to the first shown control. A
// carried name stays carried.
void TstKeyboard::escapeGivesTheFocusToTheWindow()
{
    startByKeys(QSize(840, 560));
    key(Qt::Key_F6);
    key(Qt::Key_Space);
    QCOMPARE(m_form->quizState().SelectedName, 3);
    QCOMPARE(focused(), formula(1));
    key(Qt::Key_Escape);
    QCOMPARE(focused(), m_form.get());
    QCOMPARE(m_form->quizState().SelectedName, 3);
    // The window itself: arrows do nothing.
    key(Qt::Key_Down);
    QCOMPARE(focused(), m_form.get());
    key(Qt::Key_Tab);
    QCOMPARE(focused(), m_form->Button2);
    // Escape from a name too.
    key(Qt::Key_F6);
    QCOMPARE(focused(), name(3));
    key(Qt::Key_Escape);
    QCOMPARE(focused(), m_form.get());
}

void TstKeyboard::tabLeavesAsFromTheWindow_data()
{
    QTest::addColumn<bool>("fromFormula");
    QTest::addColumn<bool>("back");
    QTest::addColumn<QString>("reached");
    // From the window: Tab to the first shown control in the tab order, Shift+Tab to the last.
    QTest::newRow("Tab from a name") << false << false << "Button2";
    QTest::newRow("Shift+Tab from a name") << false << true << "Button3";
    QTest::newRow("Tab from a formula") << true << false << "Button2";
    QTest::newRow("Shift+Tab from a formula") << true << true << "Button3";
}

void TstKeyboard::tabLeavesAsFromTheWindow()
{
    QFETCH(bool, fromFormula);
    QFETCH(bool, back);
    QFETCH(QString, reached);
    startByKeys(QSize(840, 560));
    key(Qt::Key_F6, fromFormula ? Qt::ShiftModifier : Qt::NoModifier);
    key(Qt::Key_Down);
    QCOMPARE(focused(), fromFormula ? formula(2) : name(4));
    if (back)
        key(Qt::Key_Backtab, Qt::ShiftModifier);
    else
        key(Qt::Key_Tab);
    QCOMPARE(focused()->objectName(), reached);
}

// «Я готов!» pressed (as a screen reader's press does, keeping the focus) while a name holds
// the focus: the name hides and the focus passes to the window itself.
void TstKeyboard::hiddenItemLosesTheFocus()
{
    startByKeys(QSize(840, 560));
    key(Qt::Key_F6);
    QCOMPARE(focused(), name(3));
    m_form->Button3->click();
    QVERIFY(name(3)->isHidden());
    QCOMPARE(focused(), m_form.get());
    key(Qt::Key_Tab);
    QCOMPARE(focused(), m_form->Button2);
}

// A hidden name is passed over by the arrows and by F6.
void TstKeyboard::hiddenItemNeverGetsTheFocus()
{
    startByKeys(QSize(840, 560));
    name(3)->hide();
    key(Qt::Key_F6);
    QCOMPARE(focused(), name(4));
    name(1)->hide();
    key(Qt::Key_Down);
    QCOMPARE(focused(), name(2));
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    QCOMPARE(focused(), name(5));
}

void TstKeyboard::scrolledIntoView_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("reached");
    QTest::addColumn<QPoint>("scroll");
    // From the opening position (181, 136) with a 604 x 332 view: formula 1 (24..225 across,
    // 0..113 down) lies wholly above the view: its left and top edges come to the view's.
    QTest::newRow("formula 1 from the opening position")
            << QStringList { "Shift+F6" } << "Image1" << QPoint(24, 0);
    // Then formula 4 (88..289, 312..425): its bottom edge to the view's bottom, 425 - 332.
    QTest::newRow("formula 4 after formula 1")
            << QStringList { "Shift+F6", "Down", "Down", "Down" } << "Image4" << QPoint(24, 93);
    // Formula 5 (24..217, 416..529): bottom to 529 - 332 = 197.
    QTest::newRow("formula 5 from formula 1 by Up")
            << QStringList { "Shift+F6", "Up" } << "Image5" << QPoint(24, 197);
    // Name 5 at (431, 312), 27 high, after name 3 brought the view's top to 71: it fits down
    // (312 + 27 <= 71 + 332); its right edge decides across.
    QTest::newRow("name 5 after name 3")
            << QStringList { "F6", "Up" } << "Label5" << QPoint(-1, 71);
    // Name 3 from formula 5's view (24, 197): its top edge above the view comes to the view's
    // top; across, its right edge beyond 24 + 604 comes to the view's right.
    QTest::newRow("name 3 from formula 5's view")
            << QStringList { "Shift+F6", "Up", "Shift+F6" } << "Label3" << QPoint(-1, 71);
    // Name 3 at (510, 71) from the opening position: its top edge to the view's top.
    QTest::newRow("name 3 from the opening position")
            << QStringList { "F6" } << "Label3" << QPoint(-1, 71);
    // Escape forgets the last control: after the view is scrolled to its foot (537 - 332 = 205),
    // F6 brings name 3 back into view.
    QTest::newRow("name 3 again after Escape and a scroll")
            << QStringList { "F6", "Escape", "bottom", "F6" } << "Label3" << QPoint(-1, 71);
}

// A name or formula that gets the focus is scrolled into view by the least amount.
void TstKeyboard::scrolledIntoView()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, reached);
    QFETCH(QPoint, scroll);
    startByKeys();
    QCOMPARE(m_form->clientSize(), QSize(604, 332));
    QCOMPARE(m_form->scrollPosition(), QPoint(181, 136));
    int before = 0;
    for (const QString &step : steps) {
        before = m_form->scrollPosition().x();
        if (step == "Shift+F6")
            key(Qt::Key_F6, Qt::ShiftModifier);
        else if (step == "bottom")
            m_form->verticalBar()->setValue(m_form->verticalBar()->maximum());
        else
            key(step == "F6"               ? Qt::Key_F6
                        : step == "Up"     ? Qt::Key_Up
                        : step == "Escape" ? Qt::Key_Escape
                                           : Qt::Key_Down);
    }
    QCOMPARE(focused()->objectName(), reached);
    QWidget *w = focused();
    if (scroll.x() < 0) {
        // A name's width is its text's in the font present: across, the rule on its content
        // place and that width.
        const int left = contentPlace(*m_form, w).x();
        const int right = left + w->width();
        scroll.setX(left < before ? left : right > before + 604 ? right - 604 : before);
    }
    QCOMPARE(m_form->scrollPosition(), scroll);
    QVERIFY(QRect(QPoint(0, 0), m_form->clientSize()).contains(w->geometry()));
}

void TstKeyboard::pageKeysScroll_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QList<QPoint>>("scroll");
    // A 200 x 150 view on the start screen's 793 x 537 content, scrolled to (181, 136): the
    // largest position is (593, 387). Each key from the position the one before left.
    using P = QList<QPoint>;
    QTest::newRow("window, Page Down to the bottom")
            << "window" << QStringList { "PgDn", "PgDn", "PgDn" }
            << P { { 181, 286 }, { 181, 387 }, { 181, 387 } };
    QTest::newRow("window, Page Up to the top")
            << "window" << QStringList { "PgUp", "PgDn", "PgUp" }
            << P { { 181, 0 }, { 181, 150 }, { 181, 0 } };
    QTest::newRow("window, Shift+Page Down to the right")
            << "window" << QStringList { "Shift+PgDn", "Shift+PgDn", "Shift+PgDn" }
            << P { { 381, 136 }, { 581, 136 }, { 593, 136 } };
    QTest::newRow("window, Shift+Page Up to the left")
            << "window" << QStringList { "Shift+PgUp", "Shift+PgDn", "Shift+PgUp" }
            << P { { 0, 136 }, { 200, 136 }, { 0, 136 } };
    QTest::newRow("window, Ctrl+End and Ctrl+Home")
            << "window" << QStringList { "Ctrl+End", "Ctrl+End", "Ctrl+Home", "Ctrl+Home" }
            << P { { 593, 387 }, { 593, 387 }, { 0, 0 }, { 0, 0 } };
    QTest::newRow("window, the keypad's Page Down")
            << "window" << QStringList { "KP+PgDn", "KP+Shift+PgDn" }
            << P { { 181, 286 }, { 381, 286 } };
    // Not the scrolling keys: the view stays.
    QTest::newRow("window, other chords")
            << "window" << QStringList { "Ctrl+PgDn", "Alt+PgDn", "Home", "End", "Ctrl+Shift+End" }
            << P { { 181, 136 }, { 181, 136 }, { 181, 136 }, { 181, 136 }, { 181, 136 } };
    QTest::newRow("«Начать»") << "Button1" << QStringList { "PgDn", "Shift+PgUp", "Ctrl+End" }
                              << P { { 181, 286 }, { 0, 286 }, { 593, 387 } };
    // The field keeps Home, End and their chords for its caret; the page keys scroll.
    QTest::newRow("the name field")
            << "Edit1" << QStringList { "PgDn", "Shift+PgDn", "Ctrl+Home", "Ctrl+End", "PgUp" }
            << P { { 181, 286 }, { 381, 286 }, { 381, 286 }, { 381, 286 }, { 381, 136 } };
    QTest::newRow("the name field, Ctrl+Shift+Home")
            << "Edit1" << QStringList { "Ctrl+Shift+Home", "Ctrl+Shift+End" }
            << P { { 181, 136 }, { 181, 136 } };
    // The matching screen, its names and formulas: 537 high as the start screen.
    QTest::newRow("a name") << "Label3" << QStringList { "PgDn", "PgDn", "Shift+PgUp", "Ctrl+Home" }
                            << P { { 181, 286 }, { 181, 387 }, { 0, 387 }, { 0, 0 } };
    QTest::newRow("a formula") << "Image2" << QStringList { "PgUp", "PgDn", "Ctrl+Home" }
                               << P { { 181, 0 }, { 181, 150 }, { 0, 0 } };
    QTest::newRow("«Я готов!»") << "Button3" << QStringList { "PgDn", "Shift+PgUp" }
                                << P { { 181, 286 }, { 0, 286 } };
}

// The view scrolls from the keyboard by its own size, clamped to the content, the scroll bars
// with it, and the focus stays where it was.
void TstKeyboard::pageKeysScroll()
{
    QFETCH(QString, focus);
    QFETCH(QStringList, keys);
    QFETCH(QList<QPoint>, scroll);
    const bool matching = focus.startsWith(u'L') || focus.startsWith(u'I') || focus == "Button3";
    if (matching)
        startByKeys();
    QWidget *target = focus == "window"
            ? static_cast<QWidget *>(m_form.get())
            : m_form->viewport()->findChild<QWidget *>(focus, Qt::FindDirectChildrenOnly);
    QVERIFY(target);
    target->setFocus(Qt::OtherFocusReason);
    QCOMPARE(focused(), target);
    m_form->resize(216, 166);
    m_form->setScrollPosition(QPoint(181, 136));
    QCOMPARE(m_form->clientSize(), QSize(200, 150));
    QCOMPARE(m_form->scrollPosition(), QPoint(181, 136));
    for (qsizetype i = 0; i < keys.size(); ++i) {
        QStringList parts = keys[i].split(u'+');
        const QString last = parts.takeLast();
        Qt::KeyboardModifiers mods;
        for (const QString &m : parts) {
            mods |= m == "Shift"  ? Qt::ShiftModifier
                    : m == "Ctrl" ? Qt::ControlModifier
                    : m == "Alt"  ? Qt::AltModifier
                                  : Qt::KeypadModifier;
        }
        const Qt::Key k = last == "PgDn" ? Qt::Key_PageDown
                : last == "PgUp"         ? Qt::Key_PageUp
                : last == "Home"         ? Qt::Key_Home
                                         : Qt::Key_End;
        auto *field = qobject_cast<ui::EditField *>(target);
        if (field && i == 0) {
            field->setText(QStringLiteral("иван"));
            field->setCursorPosition(2);
        }
        const int caret = field ? field->cursorPosition() : 0;
        key(k, mods);
        QCOMPARE(focused(), target);
        // In the field: Home and End chords take the caret to the ends, the page keys leave it.
        if (field && k == Qt::Key_Home)
            QCOMPARE(field->cursorPosition(), 0);
        else if (field && k == Qt::Key_End)
            QCOMPARE(field->cursorPosition(), 4);
        else if (field)
            QCOMPARE(field->cursorPosition(), caret);
        QCOMPARE(m_form->scrollPosition(), scroll[i]);
        QCOMPARE(QPoint(m_form->horizontalBar()->value(), m_form->verticalBar()->value()),
                 scroll[i]);
    }
}

// The name field comes into view with its label, whole: the label reads «Введите ваше имя:».
void TstKeyboard::fieldScrolledIntoViewWithItsLabel()
{
    QCOMPARE(m_form->scrollPosition(), QPoint(181, 136));
    key(Qt::Key_Tab);
    QCOMPARE(focused(), m_form->Edit1);
    // The label (content 24, 392) left of the field (40, 448): its left edge to the view's.
    QCOMPARE(m_form->scrollPosition().x(), 24);
    const QRect view(QPoint(0, 0), m_form->clientSize());
    QVERIFY(view.contains(m_form->Edit1->geometry()));
    QVERIFY(view.contains(m_form->Label9->geometry()));
}

// A click on a name or a formula leaves the focus and the scroll position as they are.
void TstKeyboard::clickChangesNoFocus()
{
    startByKeys(QSize(840, 560));
    key(Qt::Key_F6);
    QCOMPARE(focused(), name(3));
    click(m_form.get(), formula(2)->geometry().center() + m_form->viewport()->pos());
    click(m_form.get(), name(1)->geometry().center() + m_form->viewport()->pos());
    QCOMPARE(m_form->quizState().SelectedName, 1);
    QCOMPARE(focused(), name(3));
    QCOMPARE(m_form->scrollPosition(), QPoint(0, 0));
}

void TstKeyboard::focusFrameDrawn_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("keys");
    QTest::newRow("name 3") << "Label3"
                            << "F6";
    QTest::newRow("name 4") << "Label4"
                            << "F6 Down";
    QTest::newRow("formula 1") << "Image1"
                               << "Shift+F6";
    QTest::newRow("formula 3") << "Image3"
                               << "Shift+F6 Down Down";
}

// The focused control has a navy frame 2 design pixels wide on its box's edge; nothing beside it
// or inside it changes.
void TstKeyboard::focusFrameDrawn()
{
    QFETCH(QString, control);
    QFETCH(QString, keys);
    startByKeys(QSize(840, 560));
    QCOMPARE(m_form->scrollPosition(), QPoint(0, 0));
    const QImage before = m_form->viewport()->grab().toImage();
    for (const QString &k : keys.split(u' ')) {
        if (k == "Shift+F6")
            key(Qt::Key_F6, Qt::ShiftModifier);
        else
            key(k == "F6" ? Qt::Key_F6 : Qt::Key_Down);
    }
    QCOMPARE(focused()->objectName(), control);
    QCOMPARE(m_form->scrollPosition(), QPoint(0, 0));
    const QImage after = m_form->viewport()->grab().toImage();
    if (qEnvironmentVariableIsSet("KEYS_DEBUG"))
        after.save(QStringLiteral("/tmp/keys-%1.png").arg(control));
    QCOMPARE(after.size(), before.size());
    const qreal ratio = m_form->devicePixelRatioF();
    const QRect box = focused()->geometry();
    const QRectF device(box.x() * ratio, box.y() * ratio, box.width() * ratio,
                        box.height() * ratio);
    const qreal ring = 2 * ratio;
    int navy = 0;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            const QPointF c(x + 0.5, y + 0.5);
            const bool outside = !device.adjusted(-1, -1, 1, 1).contains(c);
            const bool inside
                    = device.adjusted(ring + 1, ring + 1, -ring - 1, -ring - 1).contains(c);
            if (outside || inside) {
                if (after.pixel(x, y) != before.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("pixel %1, %2 changed").arg(x).arg(y)));
            }
        }
    }
    // Where the box is not under another control (a formula lies partly under the next one):
    // the ring's corners, where no letter reaches, two design pixels of navy, and the middle of
    // each edge.
    const QPointF w(box.width() - 2, 0);
    const QPointF h(0, box.height() - 2);
    const QPointF mw(box.width() / 2 - 1, 0);
    const QPointF mh(0, box.height() / 2 - 1);
    for (QPointF corner : { QPointF(), w, h, w + h, mw, mw + h }) {
        for (qreal dy : { 0.5, 1.5 }) {
            for (qreal dx : { 0.5, 1.5 }) {
                const QPointF design = QPointF(box.topLeft()) + corner + QPointF(dx, dy);
                if (m_form->viewport()->childAt(design.toPoint()) != focused())
                    continue;
                const QPoint p(int(std::floor(design.x() * ratio)),
                               int(std::floor(design.y() * ratio)));
                QCOMPARE(QColor(after.pixel(p)), Navy);
                ++navy;
            }
        }
    }
    QVERIFY2(navy >= 12, qPrintable(QString::number(navy)));
    // Escape: the frame goes.
    key(Qt::Key_Escape);
    QCOMPARE(m_form->viewport()->grab().toImage(), before);
}

// Every focused name shows its frame whole: no glyph touching the box covers it. Along each side,
// the middle of the 2-pixel line is navy at 90 % of the places where no other control lies over
// the name.
void TstKeyboard::nameFrameNotCoveredByItsText()
{
    startByKeys(QSize(840, 560));
    const qreal ratio = m_form->devicePixelRatioF();
    key(Qt::Key_F6);
    for (int k : NamesOnScreen) {
        QCOMPARE(focused(), name(k));
        const QImage shot = m_form->viewport()->grab().toImage();
        const QRectF box(QRectF(name(k)->geometry()).topLeft() * ratio,
                         QSizeF(name(k)->size()) * ratio);
        // Per side (top, bottom, left, right): the line's middle, 1 design pixel in from the edge.
        const QList<QLineF> lines {
            { box.left(), box.top() + ratio, box.right(), box.top() + ratio },
            { box.left(), box.bottom() - ratio, box.right(), box.bottom() - ratio },
            { box.left() + ratio, box.top(), box.left() + ratio, box.bottom() },
            { box.right() - ratio, box.top(), box.right() - ratio, box.bottom() },
        };
        for (qsizetype side = 0; side < lines.size(); ++side) {
            const QLineF &line = lines[side];
            const int length = int(line.length());
            int navy = 0;
            int all = 0;
            // Away from the corners, where the other sides' lines cross.
            for (int i = int(2 * ratio) + 1; i < length - int(2 * ratio) - 1; ++i) {
                const QPointF at = line.pointAt(qreal(i) / length);
                const QPoint pixel(int(std::floor(at.x())), int(std::floor(at.y())));
                if (m_form->viewport()->childAt((QPointF(pixel) / ratio).toPoint()) != name(k))
                    continue;
                ++all;
                navy += QColor(shot.pixel(pixel)) == Navy ? 1 : 0;
            }
            QVERIFY(all > 0);
            QVERIFY2(navy >= 0.9 * all,
                     qPrintable(QStringLiteral("name %1, side %2: %3 of %4 navy")
                                        .arg(k)
                                        .arg(side)
                                        .arg(navy)
                                        .arg(all)));
        }
        key(Qt::Key_Down);
    }
}

void TstKeyboard::controlFocusFrame_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("control");
    QTest::newRow("«Начать»") << "start"
                              << "Button1";
    QTest::newRow("the name field") << "start"
                                    << "Edit1";
    QTest::newRow("«Выход»") << "matching"
                             << "Button2";
    QTest::newRow("«Я готов!»") << "matching"
                                << "Button3";
    QTest::newRow("«Начать заново?»") << "failure"
                                      << "Button4";
}

// A focused button or field shows it as the names do: each pixel of a ring 2 design pixels wide
// on the inside of its box changes by at least 3:1 (WCAG's contrast) from its unfocused look;
// nothing outside the box changes; a focused button is still drawn as the default one.
void TstKeyboard::controlFocusFrame()
{
    QFETCH(QString, screen);
    QFETCH(QString, control);
    m_form->resize(840, 560);
    if (screen != "start")
        m_form->Button1->click();
    if (screen == "failure")
        m_form->Button3->click();
    QCOMPARE(m_form->scrollPosition(), QPoint(0, 0));
    QWidget *w = m_form->viewport()->findChild<QWidget *>(control, Qt::FindDirectChildrenOnly);
    QVERIFY(w && w->isVisible());
    m_form->setFocus(Qt::OtherFocusReason);
    QCOMPARE(focused(), m_form.get());
    const QImage before = m_form->viewport()->grab().toImage();
    w->setFocus(Qt::TabFocusReason);
    QCOMPARE(focused(), w);
    QCOMPARE(m_form->scrollPosition(), QPoint(0, 0));
    if (auto *button = qobject_cast<ui::PushButton *>(w))
        QVERIFY(button->isDefault());
    const QImage after = m_form->viewport()->grab().toImage();
    if (qEnvironmentVariableIsSet("KEYS_DEBUG")) {
        before.save(QStringLiteral("/tmp/keys-%1-before.png").arg(control));
        after.save(QStringLiteral("/tmp/keys-%1-after.png").arg(control));
    }
    const qreal ratio = m_form->devicePixelRatioF();
    const QRectF box(w->x() * ratio, w->y() * ratio, w->width() * ratio, w->height() * ratio);
    const QRectF inner = box.adjusted(2 * ratio, 2 * ratio, -2 * ratio, -2 * ratio);
    int ring = 0;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            const QPointF c(x + 0.5, y + 0.5);
            if (!box.adjusted(-1, -1, 1, 1).contains(c)) {
                if (after.pixel(x, y) != before.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("pixel %1, %2 outside changed").arg(x).arg(y)));
                continue;
            }
            if (!box.contains(c) || inner.contains(c))
                continue;
            const QColor a(after.pixel(x, y));
            const QColor b(before.pixel(x, y));
            const int ra[3] = { a.red(), a.green(), a.blue() };
            const int rb[3] = { b.red(), b.green(), b.blue() };
            const double ratioAt = contrast(ra, rb);
            if (ratioAt < 3.0)
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2: %3 to %4, %5:1")
                                         .arg(x)
                                         .arg(y)
                                         .arg(b.name(), a.name())
                                         .arg(ratioAt)));
            ++ring;
        }
    }
    // The whole ring was looked at: its four sides, at least 2 design pixels deep.
    const double expected = std::floor(2 * ratio) * 2 * (box.width() + box.height());
    QVERIFY2(ring >= 0.95 * expected,
             qPrintable(QStringLiteral("%1 of %2").arg(ring).arg(expected)));
}

void TstKeyboard::frameGoesWithTheFocus_data()
{
    // The control, reached by F6 (Shift+F6 when back), and the key that takes the focus from it.
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("back");
    QTest::addColumn<Qt::Key>("away");
    QTest::newRow("name 3, Down to name 4") << "Label3" << false << Qt::Key_Down;
    QTest::newRow("name 3, F6 to the formulas") << "Label3" << false << Qt::Key_F6;
    QTest::newRow("name 3, Escape") << "Label3" << false << Qt::Key_Escape;
    QTest::newRow("name 3, Tab to «Выход»") << "Label3" << false << Qt::Key_Tab;
    // Formula 2 overlaps formula 1's foot: its own frame lies there.
    QTest::newRow("formula 1, Down to formula 2") << "Image1" << true << Qt::Key_Down;
}

// The control that loses the focus loses its frame on the screen too, not only in a fresh
// drawing: what the window's buffer shows of it is again what it showed before it had the focus.
void TstKeyboard::frameGoesWithTheFocus()
{
    QFETCH(QString, control);
    QFETCH(bool, back);
    QFETCH(Qt::Key, away);
    startByKeys(QSize(840, 560));
    auto *w = m_form->viewport()->findChild<QWidget *>(control);
    QVERIFY(w);
    const QImage before = onScreen();
    QVERIFY(!before.isNull());
    const qreal ratio = qreal(before.width()) / m_form->width();
    auto device = [this, ratio](const QWidget *c) {
        const QRectF box(c->mapTo(m_form.get(), QPoint(0, 0)), c->size());
        return QRectF(box.topLeft() * ratio, box.size() * ratio);
    };
    // The pixels of the control's box that another focused control's box leaves alone, changed
    // since before.
    auto changed = [&] {
        const QImage now = onScreen();
        const QRectF box = device(w);
        const QWidget *other = focused() != w ? focused() : nullptr;
        const QRectF spared
                = other && other != m_form.get() && other->parentWidget() == m_form->viewport()
                ? device(other).adjusted(-1, -1, 1, 1)
                : QRectF();
        int count = 0;
        for (int y = int(box.top()); y < int(std::ceil(box.bottom())); ++y) {
            for (int x = int(box.left()); x < int(std::ceil(box.right())); ++x) {
                if (!spared.contains(QPointF(x + 0.5, y + 0.5))
                    && now.pixel(x, y) != before.pixel(x, y))
                    ++count;
            }
        }
        return count;
    };
    key(Qt::Key_F6, back ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(focused(), w);
    QTRY_VERIFY(changed() > 0);
    key(away);
    QVERIFY(focused() != w);
    QTRY_COMPARE(changed(), 0);
}

// The frame's navy against what lies beside it, by WCAG's formula: the paper, the parchment and
// the frames' gold, all at least 3:1.
void TstKeyboard::frameContrast()
{
    const int navy[3] = { Navy.red(), Navy.green(), Navy.blue() };
    QCOMPARE(ui::GraphicControl::FocusFrameColor, Navy);
    int checked = 0;
    for (const designcolours::Sample &s : designcolours::drawn) {
        if (s.measure != designcolours::Mean)
            continue;
        const double ratio = contrast(navy, s.rgb);
        if (ratio < 3.0)
            QFAIL(qPrintable(QStringLiteral("%1 at %2, %3: %4:1")
                                     .arg(QLatin1String(s.file))
                                     .arg(s.at.x())
                                     .arg(s.at.y())
                                     .arg(ratio)));
        ++checked;
    }
    QVERIFY(checked > 20);
    // The palette's highlight does not reach 3:1 against the darker gold: why navy.
    const int highlight[3] = { 48, 140, 198 };
    const int gold[3] = { 222, 177, 67 };
    QVERIFY(contrast(highlight, gold) < 3.0);
    QVERIFY(contrast(navy, gold) >= 3.0);
}

// A name picked up from the keyboard is marked while it is carried: a dashed navy frame, some of
// its edge navy and some not; put down, the mark goes.
void TstKeyboard::carriedFromTheKeyboardMarked()
{
    startByKeys(QSize(840, 560));
    const qreal ratio = m_form->devicePixelRatioF();
    auto navyOnTopEdge = [this, ratio](QWidget *w) {
        const QImage shot = m_form->viewport()->grab().toImage();
        const int y = int((w->y() + 0.5) * ratio);
        int count = 0;
        for (int x = int(w->x() * ratio); x < int((w->x() + w->width()) * ratio); ++x)
            count += QColor(shot.pixel(x, y)) == Navy ? 1 : 0;
        return std::pair(count, int(w->width() * ratio));
    };
    QCOMPARE(navyOnTopEdge(name(3)).first, 0);
    key(Qt::Key_F6);
    key(Qt::Key_Space);
    QCOMPARE(focused(), formula(1));
    const auto [marked, width] = navyOnTopEdge(name(3));
    QVERIFY2(marked > width / 4 && marked < width * 3 / 4,
             qPrintable(QStringLiteral("%1 of %2 navy").arg(marked).arg(width)));
    // Carried and focused again: the focus frame, solid, not the mark.
    key(Qt::Key_F6, Qt::ShiftModifier);
    QCOMPARE(focused(), name(3));
    QCOMPARE(m_form->quizState().SelectedName, 3);
    const int focusedNavy = navyOnTopEdge(name(3)).first;
    QVERIFY2(focusedNavy > width * 9 / 10,
             qPrintable(QStringLiteral("%1 of %2 navy").arg(focusedNavy).arg(width)));
    key(Qt::Key_F6);
    QCOMPARE(focused(), formula(1));
    QCOMPARE(navyOnTopEdge(name(3)).first, marked);
    keys(Qt::Key_Down, 2);
    key(Qt::Key_Space);
    QCOMPARE(contentPlace(*m_form, name(3)), Slots[2]);
    QCOMPARE(navyOnTopEdge(name(3)).first, 0);
}

// A name picked up with the mouse looks as it did.
void TstKeyboard::mousePickUpLooksAsBefore()
{
    startByKeys(QSize(840, 560));
    const QImage before = m_form->viewport()->grab().toImage();
    const QPoint at = name(2)->geometry().center() + m_form->viewport()->pos();
    click(m_form.get(), at);
    QCOMPARE(m_form->quizState().SelectedName, 2);
    QCOMPARE(m_form->viewport()->grab().toImage(), before);
}

// Assistive technology sees each name and formula as taking the focus, and the one that has it
// as focused. (The focus events Qt itself sends as the focus moves are seen on a real bus: the
// offscreen platform has no accessibility to send them to.)
void TstKeyboard::focusedOnTheBus()
{
    startByKeys(QSize(840, 560));
    key(Qt::Key_F6);
    QVERIFY(QAccessible::queryAccessibleInterface(name(3))->state().focused);
    key(Qt::Key_Down);
    QVERIFY(QAccessible::queryAccessibleInterface(name(4))->state().focused);
    key(Qt::Key_F6);
    for (int k = 1; k <= 5; ++k) {
        const QAccessible::State s = QAccessible::queryAccessibleInterface(name(k))->state();
        QVERIFY(s.focusable);
        QVERIFY(!s.focused);
    }
    const QAccessible::State s = QAccessible::queryAccessibleInterface(formula(1))->state();
    QVERIFY(s.focusable);
    QVERIFY(s.focused);
    // The background and the texts of the start screen take no focus.
    QVERIFY(!QAccessible::queryAccessibleInterface(m_form->Label6)->state().focusable);
}

void TstKeyboard::helpOnEveryScreen_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<Qt::Key>("close");
    QTest::newRow("start, Enter") << "start" << Qt::Key_Return;
    QTest::newRow("start, in the name field, Escape") << "field" << Qt::Key_Escape;
    QTest::newRow("matching, on a formula, Enter") << "matching" << Qt::Key_Return;
    QTest::newRow("result, Escape") << "result" << Qt::Key_Escape;
}

// F1 on any screen shows the keys in a message box captioned with the application's title, with
// one OK; the focus is where it was after.
void TstKeyboard::helpOnEveryScreen()
{
    QFETCH(QString, screen);
    QFETCH(Qt::Key, close);
    if (screen == "field")
        key(Qt::Key_Tab);
    if (screen == "matching" || screen == "result") {
        startByKeys(QSize(840, 560));
        key(Qt::Key_F6, Qt::ShiftModifier);
    }
    if (screen == "result") {
        m_form->Button3->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Return);
        QVERIFY(m_form->Label11->isVisible());
    }
    QWidget *before = focused();
    BoxSeen seen;
    answerNextBox(&seen, close);
    key(Qt::Key_F1);
    QVERIFY(seen.seen);
    QVERIFY(seen.closed);
    QCOMPARE(seen.title, QCoreApplication::applicationName());
    QCOMPARE(seen.buttons, QStringList { "OK" });
    for (const char *k :
         { "F6", "Shift+F6", "Стрелки", "Пробел", "Enter", "Esc", "Tab", "F1", "Page Down",
           "Page Up", "Shift+Page Down", "Shift+Page Up", "Ctrl+End", "Ctrl+Home" })
        QVERIFY2(seen.text.contains(QString::fromUtf8(k)), k);
    // How to finish, and what «Выход» does: at once, nothing asked.
    QVERIFY2(seen.text.contains(QStringLiteral("«Я готов!»")), qPrintable(seen.text));
    QVERIFY2(seen.text.contains(QStringLiteral("«Выход» сразу закрывает программу")),
             qPrintable(seen.text));
    QVERIFY2(seen.spoken.contains(QStringLiteral("«Я готов!»")), qPrintable(seen.spoken));
    QVERIFY2(seen.spoken.contains(QStringLiteral("«Выход» сразу закрывает программу")),
             qPrintable(seen.spoken));
    // A screen reader reads the keys' names as words, no Latin letters.
    QVERIFY(!seen.spoken.isEmpty());
    QVERIFY2(!seen.spoken.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))),
             qPrintable(seen.spoken));
    for (const char *k : { "Эф шесть", "Шифт эф шесть", "Пробел", "энтер", "Эскейп", "Таб",
                           "Пейдж даун", "шифт пейдж ап", "Контрол энд", "контрол хоум" })
        QVERIFY2(seen.spoken.contains(QString::fromUtf8(k)), k);
    QCOMPARE(focused(), before);
}

// F1's help shows one key a line, each a sentence, so that a screen reader pauses after each key;
// the spoken help says the same with the keys in Russian words, F1 as «эф один».
void TstKeyboard::helpOneKeyALine()
{
    BoxSeen seen;
    answerNextBox(&seen, Qt::Key_Return);
    key(Qt::Key_F1);
    QVERIFY(seen.closed);
    QVERIFY(!Qt::mightBeRichText(seen.text));
    // The keys as printed, and as a Russian voice is to read them.
    const std::pair<QString, QString> spokenKeys[] = {
        { QStringLiteral("F6"), QStringLiteral("Эф шесть") },
        { QStringLiteral("Shift+F6"), QStringLiteral("Шифт эф шесть") },
        { QStringLiteral("F1"), QStringLiteral("Эф один") },
        { QStringLiteral("Esc"), QStringLiteral("Эскейп") },
        { QStringLiteral("Tab"), QStringLiteral("Таб") },
    };
    QStringList keysSeen;
    for (const QString &line : seen.text.split(u'\n')) {
        const qsizetype dash = line.indexOf(QStringLiteral(" — "));
        if (dash < 0)
            continue;
        QVERIFY2(line.endsWith(u'.'), qPrintable(line));
        const QString keys = line.left(dash);
        const QString what = line.mid(dash);
        keysSeen.append(keys);
        // Said in the same words, where they have no Latin letters to be read as words.
        if (!what.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
            QVERIFY2(seen.spoken.contains(what), qPrintable(what + u'\n' + seen.spoken));
        for (const auto &[printed, spoken] : spokenKeys) {
            if (keys == printed)
                QVERIFY2(seen.spoken.contains(spoken + what), qPrintable(spoken + what));
        }
    }
    QVERIFY2(keysSeen.size() >= 7, qPrintable(keysSeen.join(u'|')));
    for (const char *k : { "F6", "Shift+F6", "F1" })
        QVERIFY2(keysSeen.contains(QLatin1String(k)), k);
}

// espeak-ng's Russian voice reads the help and the task said at the matching screen as Russian.
void TstKeyboard::russianVoiceReadsHelpAndTask()
{
    if (!EspeakNg)
        QSKIP("espeak-ng is not installed (scripts/deps.sh --test installs it)");
    QStringList said;
    connect(ui::Announcer::of(m_form.get()), &ui::Announcer::announced,
            [&said](const QString &text) { said.append(text); });
    startByKeys(QSize(840, 560));
    QVERIFY(!said.isEmpty());
    const QString task = said.last();
    QVERIFY2(task.contains(QStringLiteral("эф шесть")), qPrintable(task));
    // The five placed by keys: the last drop says how to finish.
    key(Qt::Key_F6);
    for (int placed = 0; placed < 5; ++placed) {
        key(Qt::Key_Space);
        key(Qt::Key_Space);
    }
    const QString allPlaced = said.last();
    QVERIFY2(allPlaced.contains(QStringLiteral("«Я готов!»")), qPrintable(allPlaced));
    for (const QString &text : { spokenKeyHelpText(), task, allPlaced }) {
        const QString read = phonemes(text);
        QVERIFY2(!read.contains(QStringLiteral("espeak-ng failed")), qPrintable(read));
        QVERIFY2(!read.contains(QStringLiteral("(en)")), qPrintable(text + u'\n' + read));
    }
    // The check itself tells English from Russian.
    QVERIFY(phonemes(QStringLiteral("F6")).contains(QStringLiteral("(en)")));
}

QTEST_MAIN(TstKeyboard)
#include "tst_keyboard.moc"
