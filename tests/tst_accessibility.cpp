// The window as assistive technology sees it: actions, hit testing, the field's label and text,
// and the decorative background.
#include "designplaces.h"
#include "formfixture.h"

#include "announcer.h"
#include "editfield.h"
#include "graphiccontrol.h"
#include "picture.h"
#include "pushbutton.h"
#include "textlabel.h"

#include <QAccessible>

#include <ctime>

namespace {

// The formulas' slots on the content plane, as the window is laid out.
using designplaces::Slots;
// Name k, as the window shows it; name k belongs to formula k.
const QString Names[] = {
    QStringLiteral("2-аминобутановая кислота"),
    QStringLiteral("3-аминобутановая кислота"),
    QStringLiteral("2-аминопентановая кислота"),
    QStringLiteral("2-амино-3-метилбутановая кислота"),
    QStringLiteral("2-амино-2-метилбутановая кислота"),
};

// What the window has had a screen reader say since listen().
QStringList g_said;

// What the screens say as they come, in a window large enough to show them whole.
const QString MatchingSaid = QStringLiteral(
        "Формула 1: пусто, 2-аминопентановая кислота, Формула 2: пусто, "
        "2-амино-3-метилбутановая кислота, 2-аминобутановая кислота, Формула 3: пусто, "
        "3-аминобутановая кислота, Формула 4: пусто, 2-амино-2-метилбутановая кислота, "
        "Формула 5: пусто, Я готов!, Выход");
// The task, once, at the end of the matching screen: no pair given; the keys that take the test
// without a mouse named in Russian words.
const QString TaskSaid = QStringLiteral(
        ". Возьмите название и нажмите на его формулу, а когда все пять на месте — «Я готов!». "
        "С клавиатуры: эф шесть — переход на названия и формулы, пробел — взять и положить, "
        "эф один — справка.");
const QString StartSaid = QStringLiteral(
        "Проверь себя!, Ваша задача:, соотнести названия аминокислот с их структурными "
        "формулами., Начать, Введите ваше имя:");
const QString FailureSaid
        = QStringLiteral("К сожалению вы не угадали! Попытайтесь еще раз!, Начать заново?");
const QString CutOffSaid = QStringLiteral(", Не всё помещается в окне: разверните его");

// The system's steady clock in milliseconds, read without Qt.
qint64 monotonicMs()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

QAccessibleInterface *accessible(QObject *o)
{
    return QAccessible::queryAccessibleInterface(o);
}

bool offersPress(QWidget *w)
{
    QAccessibleActionInterface *actions = accessible(w)->actionInterface();
    return actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction());
}

void pressAction(QWidget *w)
{
    accessible(w)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// What lies at a place of the content plane, asked as a screen reader asks the window: from the
// window down through each child at that point.
QAccessibleInterface *atContentPlace(TForm1 &form, QPoint place)
{
    const QPoint global = form.viewport()->mapToGlobal(place - form.scrollPosition());
    QAccessibleInterface *found = nullptr;
    for (QAccessibleInterface *at = accessible(&form)->childAt(global.x(), global.y()); at;
         at = at->childAt(global.x(), global.y()))
        found = at;
    return found;
}

} // namespace

class TstAccessibility : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pressOfferedWhereClicksDoSomething_data();
    void pressOfferedWhereClicksDoSomething();
    void pressDoesWhatAClickDoes_data();
    void pressDoesWhatAClickDoes();
    void pressKeepsFocusAndScroll();
    void childAtFollowsStacking_data();
    void childAtFollowsStacking();
    void fieldLabelledByItsLabel();
    void backgroundIsDecorative();
    void textQueriesAtEveryOffset();
    void textItems_data();
    void textItems();
    void textToTheEnd();
    void childrenInReadingOrder_data();
    void childrenInReadingOrder();
    void formulasNameTheNamesBesideThem_data();
    void formulasNameTheNamesBesideThem();
    void announcementsOncePerHappening_data();
    void announcementsOncePerHappening();
    void hintAnsweredAgainAfterTheRetryWindow_data();
    void hintAnsweredAgainAfterTheRetryWindow();
    void allPlacedSaidOnce_data();
    void allPlacedSaidOnce();
    void carriedNameDescribed();
    void retryClicksGoToThePressedName_data();
    void retryClicksGoToThePressedName();
    void clocksCountMilliseconds();
    void screensAnnouncedInReadingOrder_data();
    void screensAnnouncedInReadingOrder();
    void nothingListedInTheKeysOrder();
    void startScreenAnnouncedWhenTheWindowOpens();
    void buttonHalfInViewIsNoCutOff();
    void cutOffMeasuredWithoutTheScrollBars_data();
    void cutOffMeasuredWithoutTheScrollBars();
    void emptyAnnouncementSaysNothing();
    void notificationsTakeTurns();
    void pressOnHiddenOrUnboundDoesNothing();
    void stackReadTopFirst_data();
    void stackReadTopFirst();
    void pressTakesTheNameInAStack_data();
    void pressTakesTheNameInAStack();
    void stackedNameTellsWhereItShows();
    void extentsAreTheShownPart_data();
    void extentsAreTheShownPart();

private:
    std::unique_ptr<TForm1> m_form;
    // The clock of the narration and of the retry window, in milliseconds: it moves only when a
    // check moves it, and starts where a steady clock stands days after the machine started,
    // never at zero.
    static constexpr qint64 ClockStart = 3 * 86400 * 1000 + 4321;
    qint64 m_now = ClockStart;
    std::unique_ptr<TForm1> open(bool show = true)
    {
        return openForm(show, [this] { return m_now; });
    }
    void start();
    void steps(const QStringList &steps);
    void listen();
};

void TstAccessibility::init()
{
    m_now = ClockStart;
    ui::GraphicControl::setClock([this] { return m_now; });
    m_form = open();
}

void TstAccessibility::cleanup()
{
    m_form.reset();
    ui::GraphicControl::setClock({});
}

// From now on, what the window says is recorded.
void TstAccessibility::listen()
{
    g_said.clear();
    QObject::connect(ui::Announcer::of(m_form.get()), &ui::Announcer::announced,
                     [](const QString &text) { g_said.append(text); });
}

// "Lk" clicks name k, "Ip" formula p, "B1", "B3" and "B4" the buttons, all as a left click does;
// "A" before a name or formula asks for its press action instead, as a screen reader does; "K"
// gives it the focus and presses Space.
void TstAccessibility::steps(const QStringList &steps)
{
    for (QString step : steps) {
        const bool action = step.startsWith(u'A');
        const bool key = step.startsWith(u'K');
        if (action || key)
            step.remove(0, 1);
        const int n = step.mid(1).toInt();
        QWidget *w = step.startsWith(u'L') ? m_form->control(quiz::nameLabel(n))
                : step.startsWith(u'I')    ? m_form->control(quiz::formulaPicture(n))
                : n == 1                   ? static_cast<QWidget *>(m_form->Button1)
                : n == 3                   ? static_cast<QWidget *>(m_form->Button3)
                                           : static_cast<QWidget *>(m_form->Button4);
        if (auto *button = qobject_cast<ui::PushButton *>(w)) {
            button->click();
        } else if (key) {
            w->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(m_form->windowHandle(), Qt::Key_Space);
        } else if (action)
            pressAction(w);
        else
            click(m_form.get(), w->mapTo(m_form.get(), QPoint(2, 2)));
    }
}

// Large enough to show the content from its origin, then "Начать".
void TstAccessibility::start()
{
    m_form->resize(840, 560);
    QCOMPARE(m_form->scrollPosition(), QPoint(0, 0));
    m_form->Button1->click();
}

void TstAccessibility::pressOfferedWhereClicksDoSomething_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("offered");
    for (int k = 1; k <= 5; ++k) {
        QTest::addRow("Label%d", k) << QStringLiteral("Label%1").arg(k) << true;
        QTest::addRow("Image%d", k) << QStringLiteral("Image%1").arg(k) << true;
    }
    QTest::newRow("Label6, the title") << "Label6" << false;
    QTest::newRow("Label10, the student's name") << "Label10" << false;
    QTest::newRow("Image6, the background") << "Image6" << false;
}

// Names and formulas offer the press action; labels and pictures that take no click do not.
void TstAccessibility::pressOfferedWhereClicksDoSomething()
{
    QFETCH(QString, control);
    QFETCH(bool, offered);
    auto *w = m_form->viewport()->findChild<QWidget *>(control);
    QVERIFY(w);
    QVERIFY(!offersPress(w) || !w->isHidden()); // nothing to press on a hidden control
    start();
    QCOMPARE(offersPress(w), offered);
}

void TstAccessibility::pressDoesWhatAClickDoes_data()
{
    // Steps: "Lk" clicks name k, "Ip" formula p.
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("pick up") << QStringList { "L2" };
    QTest::newRow("pick up, switch") << QStringList { "L2", "L4" };
    QTest::newRow("carry onto its own formula") << QStringList { "L1", "I1" };
    QTest::newRow("carry onto another formula") << QStringList { "L3", "I5" };
    QTest::newRow("formula with nothing carried") << QStringList { "I2" };
    QTest::newRow("the same name twice") << QStringList { "L5", "I5", "L5", "I5" };
    QTest::newRow("a whole pass") << QStringList { "L1", "I1", "L2", "I2", "L3",
                                                   "I3", "L4", "I4", "L5", "I5" };
}

// The press action on names and formulas leaves the window as left-button clicks on them leave it.
void TstAccessibility::pressDoesWhatAClickDoes()
{
    QFETCH(QStringList, steps);
    auto byPointer = openForm();
    byPointer->resize(840, 560);
    byPointer->Button1->click();
    start();
    auto controlOf = [](TForm1 &form, const QString &step) {
        const int n = step.mid(1).toInt();
        return form.control(step.startsWith(u'L') ? quiz::nameLabel(n) : quiz::formulaPicture(n));
    };
    for (const QString &step : steps) {
        pressAction(controlOf(*m_form, step));
        QWidget *target = controlOf(*byPointer, step);
        click(byPointer.get(), target->mapTo(byPointer.get(), target->rect().center()));
    }
    QCOMPARE(m_form->quizState().SelectedName, byPointer->quizState().SelectedName);
    QCOMPARE(m_form->quizState().Score, byPointer->quizState().Score);
    for (int k = 1; k <= 5; ++k) {
        const quiz::Control label = quiz::nameLabel(k);
        QCOMPARE(contentPlace(*m_form, m_form->control(label)),
                 contentPlace(*byPointer, byPointer->control(label)));
    }
    QCOMPARE(m_form->scrollPosition(), byPointer->scrollPosition());
    auto focusName = [](const QWidget *form) {
        return form->focusWidget() ? form->focusWidget()->objectName() : QString();
    };
    QCOMPARE(focusName(m_form.get()), focusName(byPointer.get()));
    if (steps.last().startsWith(u'I') && steps.size() > 1) {
        const int k = steps.at(steps.size() - 2).mid(1).toInt();
        const int p = steps.last().mid(1).toInt();
        QCOMPARE(contentPlace(*m_form, m_form->control(quiz::nameLabel(k))), Slots[p - 1]);
    }
}

// Pressing names and formulas that lie out of view neither moves the focus nor scrolls.
void TstAccessibility::pressKeepsFocusAndScroll()
{
    QTest::keyClick(m_form->Button1, Qt::Key_Return);
    QTest::keyClick(m_form.get(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_form->Button2);
    const QPoint scroll = m_form->scrollPosition();
    pressAction(m_form->Label1);
    QCOMPARE(m_form->quizState().SelectedName, 1);
    pressAction(m_form->Image1); // wholly above the view
    QCOMPARE(m_form->quizState().SelectedName, 0);
    QCOMPARE(contentPlace(*m_form, m_form->Label1), Slots[0]);
    QCOMPARE(QApplication::focusWidget(), m_form->Button2);
    QCOMPARE(m_form->scrollPosition(), scroll);
}

void TstAccessibility::childAtFollowsStacking_data()
{
    // The screen (and where a name was put), a point on the content plane, and the control
    // expected there ("" for the client area itself).
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("expected");
    QTest::newRow("start: a button") << "start" << QPoint(704, 360) << "Button1";
    QTest::newRow("start: a label") << "start" << QPoint(420, 165) << "Label6";
    QTest::newRow("start: a later label over an earlier one")
            << "start" << QPoint(388, 160) << "Label10";
    QTest::newRow("start: a hidden name lets it through")
            << "start" << QPoint(525, 180) << "Label6";
    QTest::newRow("start: the field") << "start" << QPoint(100, 460) << "Edit1";
    QTest::newRow("start: the background is nobody's") << "start" << QPoint(20, 20) << "";
    QTest::newRow("start: a hidden formula is nobody's") << "start" << QPoint(124, 50) << "";
    QTest::newRow("matching: a formula") << "matching" << QPoint(124, 50) << "Image1";
    QTest::newRow("matching: a name") << "matching" << QPoint(600, 200) << "Label1";
    QTest::newRow("matching: a name over a formula")
            << "name over formula" << QPoint(60, 20) << "Label1";
    QTest::newRow("matching: a carried name lets it through")
            << "carried name over formula" << QPoint(60, 20) << "Image1";
    QTest::newRow("matching: a button over a name")
            << "name under button" << QPoint(700, 480) << "Button2";
}

// Asking what lies at a point finds the topmost visible control there: buttons and the field over
// labels, labels over pictures, later over earlier; a carried name lets the point through.
void TstAccessibility::childAtFollowsStacking()
{
    QFETCH(QString, screen);
    QFETCH(QPoint, point);
    QFETCH(QString, expected);
    if (screen == QLatin1String("start")) {
        m_form->resize(840, 560);
        QCOMPARE(m_form->scrollPosition(), QPoint(0, 0));
    } else {
        start();
    }
    if (screen == QLatin1String("name over formula")
        || screen == QLatin1String("carried name over formula"))
        m_form->Label1->move(QPoint(30, 10) - m_form->scrollPosition());
    if (screen == QLatin1String("carried name over formula"))
        m_form->Label1Click(m_form->Label1);
    if (screen == QLatin1String("name under button"))
        m_form->Label1->move(QPoint(650, 470) - m_form->scrollPosition());
    QAccessibleInterface *at = atContentPlace(*m_form, point);
    if (expected.isEmpty()) {
        // Nothing but the client area itself, whose children the controls are.
        QVERIFY(at);
        QCOMPARE(at->object(), m_form->viewport());
    } else {
        QVERIFY(at);
        QCOMPARE(at->object()->objectName(), expected);
    }
    // The client area answers the same.
    const QPoint global = m_form->viewport()->mapToGlobal(point - m_form->scrollPosition());
    QAccessibleInterface *direct = accessible(m_form->viewport())->childAt(global.x(), global.y());
    QCOMPARE(direct ? direct->object()->objectName() : QString(), expected);
}

// The name field is labelled by «Введите ваше имя:», both ways, and named by it.
void TstAccessibility::fieldLabelledByItsLabel()
{
    QAccessibleInterface *edit = accessible(m_form->Edit1);
    QAccessibleInterface *label = accessible(m_form->Label9);
    QCOMPARE(edit->text(QAccessible::Name), QStringLiteral("Введите ваше имя:"));
    const auto labels = edit->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->object(), m_form->Label9);
    QCOMPARE(labels.first().second, QAccessible::Label);
    const auto labelled = label->relations(QAccessible::Labelled);
    QCOMPARE(labelled.size(), 1);
    QCOMPARE(labelled.first().first->object(), m_form->Edit1);
    QVERIFY(accessible(m_form->Label6)->relations(QAccessible::AllRelations).isEmpty());
    QVERIFY(accessible(m_form->Button1)->relations(QAccessible::Label).isEmpty());
}

// The background carries no information: it is no child of the client area, and has no
// description; the 21 other controls are its children.
void TstAccessibility::backgroundIsDecorative()
{
    QAccessibleInterface *client = accessible(m_form->viewport());
    QCOMPARE(client->childCount(), 21);
    QCOMPARE(client->indexOfChild(accessible(m_form->Image6)), -1);
    for (int i = 0; i < client->childCount(); ++i)
        QCOMPARE(client->indexOfChild(client->child(i)), i);
    for (int i = 0; i < client->childCount(); ++i)
        QVERIFY(client->child(i)->object() != m_form->Image6);
    QVERIFY(accessible(m_form->Image6)->text(QAccessible::Description).isEmpty());
    QVERIFY(!accessible(m_form->Image1)->text(QAccessible::Description).isEmpty());
}

// Every query at every offset answers, with an item that holds the offset, or an error beyond
// the text; a query that once never returned ends the test by timing out.
void TstAccessibility::textQueriesAtEveryOffset()
{
    const QString text = QStringLiteral("Иван Петров. Да");
    m_form->Edit1->setText(text);
    QAccessibleTextInterface *t = accessible(m_form->Edit1)->textInterface();
    QVERIFY(t);
    QCOMPARE(t->characterCount(), text.size());
    const QAccessible::TextBoundaryType boundaries[] = {
        QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
        QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary,
    };
    for (QAccessible::TextBoundaryType b : boundaries) {
        for (int offset = -1; offset <= text.size() + 1; ++offset) {
            const bool inside = offset >= 0 && offset <= text.size();
            int start = -2;
            int end = -2;
            const QString at = t->textAtOffset(offset, b, &start, &end);
            if (!inside) {
                QCOMPARE(QPair(start, end), QPair(-1, -1));
                QVERIFY(at.isEmpty());
            } else {
                QVERIFY2(start <= offset && (offset < end || offset == text.size()),
                         qPrintable(QStringLiteral("boundary %1 offset %2: %3..%4")
                                            .arg(b)
                                            .arg(offset)
                                            .arg(start)
                                            .arg(end)));
                QCOMPARE(at, text.mid(start, end - start));
            }
            const QString before = t->textBeforeOffset(offset, b, &start, &end);
            if (inside) {
                QVERIFY(0 <= start && start <= end && end <= qMax(offset, 0));
                QCOMPARE(before, text.mid(start, end - start));
            } else {
                QCOMPARE(QPair(start, end), QPair(-1, -1));
            }
            const QString after = t->textAfterOffset(offset, b, &start, &end);
            if (inside) {
                QVERIFY(start >= offset && start <= end && end <= text.size());
                QCOMPARE(after, text.mid(start, end - start));
            } else {
                QCOMPARE(QPair(start, end), QPair(-1, -1));
            }
        }
    }
}

void TstAccessibility::textItems_data()
{
    QTest::addColumn<int>("boundary");
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("text");
    const QString text = QStringLiteral("Иван Петров. Да");
    // "Иван Петров. Да": words Иван 0..4, Петров 5..11; sentences 0..13 and 13..15.
    const int chr = QAccessible::CharBoundary;
    const int word = QAccessible::WordBoundary;
    const int sentence = QAccessible::SentenceBoundary;
    const int line = QAccessible::LineBoundary;
    QTest::newRow("char at 0") << chr << "at" << 0 << "И" << 0 << text;
    QTest::newRow("char at the end") << chr << "at" << 15 << "" << 15 << text;
    QTest::newRow("char before the end") << chr << "before" << 15 << "а" << 14 << text;
    QTest::newRow("word at 2") << word << "at" << 2 << "Иван" << 0 << text;
    QTest::newRow("word at the space") << word << "at" << 4 << " " << 4 << text;
    QTest::newRow("word after 0") << word << "after" << 0 << " " << 4 << text;
    QTest::newRow("word before 6") << word << "before" << 6 << " " << 4 << text;
    QTest::newRow("word at the end") << word << "at" << 15 << "Да" << 13 << text;
    QTest::newRow("word after the end") << word << "after" << 15 << "" << 15 << text;
    QTest::newRow("word before 0") << word << "before" << 0 << "" << 0 << text;
    QTest::newRow("sentence at 3") << sentence << "at" << 3 << "Иван Петров. " << 0 << text;
    QTest::newRow("sentence at the end") << sentence << "at" << 15 << "Да" << 13 << text;
    QTest::newRow("sentence before the end")
            << sentence << "before" << 15 << "Иван Петров. " << 0 << text;
    QTest::newRow("line at the end") << line << "at" << 15 << "Иван Петров. Да" << 0 << text;
    QTest::newRow("line after 0") << line << "after" << 0 << "" << 15 << text;
    // At the end of a text ending in a space, where the caret is after typing: "Иван Петров. "
    // has words Иван 0..4, " " 4..5, Петров 5..11, "." 11..12, " " 12..13, and one sentence.
    const QString spaced = QStringLiteral("Иван Петров. ");
    QTest::newRow("space: word at the end") << word << "at" << 13 << " " << 12 << spaced;
    QTest::newRow("space: word before the end") << word << "before" << 13 << "." << 11 << spaced;
    QTest::newRow("space: word after the end") << word << "after" << 13 << "" << 13 << spaced;
    QTest::newRow("space: sentence at the end")
            << sentence << "at" << 13 << "Иван Петров. " << 0 << spaced;
    QTest::newRow("space: sentence before the end")
            << sentence << "before" << 13 << "" << 0 << spaced;
    QTest::newRow("space: sentence after the end")
            << sentence << "after" << 13 << "" << 13 << spaced;
}

// Items as a screen reader reads them: words, sentences and the one line of the field, also at
// its very end, where the reader's caret mostly is.
void TstAccessibility::textItems()
{
    QFETCH(int, boundary);
    QFETCH(QString, query);
    QFETCH(int, offset);
    QFETCH(QString, item);
    QFETCH(int, start);
    QFETCH(QString, text);
    m_form->Edit1->setText(text);
    QAccessibleTextInterface *t = accessible(m_form->Edit1)->textInterface();
    const auto type = QAccessible::TextBoundaryType(boundary);
    int s = -2;
    int e = -2;
    QString got;
    if (query == QLatin1String("at"))
        got = t->textAtOffset(offset, type, &s, &e);
    else if (query == QLatin1String("before"))
        got = t->textBeforeOffset(offset, type, &s, &e);
    else
        got = t->textAfterOffset(offset, type, &s, &e);
    QCOMPARE(got, item);
    QCOMPARE(s, start);
    QCOMPARE(e, start + int(item.size()));
}

// A query to the end of the text, given as -1, gives the rest of the text.
void TstAccessibility::textToTheEnd()
{
    m_form->Edit1->setText(QStringLiteral("Иван Петров"));
    QAccessibleTextInterface *t = accessible(m_form->Edit1)->textInterface();
    QCOMPARE(t->text(5, -1), QStringLiteral("Петров"));
    QCOMPARE(t->text(0, -1), QStringLiteral("Иван Петров"));
    QCOMPARE(t->text(11, -1), QString());
}

void TstAccessibility::childrenInReadingOrder_data()
{
    // Steps before reading, and the visible controls expected, top to bottom and then left to
    // right, as the places of the window description and the quiz's start places and slots put
    // them (content places in the comments).
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("start") << QStringList {}
                           << QStringList { "Label6", // 292, 137
                                            "Label10", // 384, 141
                                            "Label7", // 332, 201
                                            "Label11", // 240, 232
                                            "Label8", // 100, 257
                                            "Button1", // 624, 328
                                            "Label9", // 24, 392
                                            "Edit1" }; // 40, 448
    QTest::newRow("matching") << QStringList { "B1" }
                              << QStringList { "Image1", // 24, 0
                                               "Label3", // 510, 71
                                               "Image2", // 88, 104
                                               "Label4", // 431, 131
                                               "Label10", // 384, 141
                                               "Label1", // 510, 187
                                               "Image3", // 24, 208
                                               "Label11", // 240, 232
                                               "Label2", // 500, 250
                                               "Image4", // 88, 312
                                               "Label5", // 431, 312
                                               "Image5", // 24, 416
                                               "Button3", // 536, 464
                                               "Button2" }; // 664, 464
    QTest::newRow("names moved") << QStringList { "B1", "L3", "I5", "L1", "I1", "L4" }
                                 << QStringList { "Image1", // 24, 0
                                                  "Label1", // 240, 58: beside formula 1
                                                  "Image2", // 88, 104
                                                  "Label4", // 431, 131: carried, not moved
                                                  "Label10", // 384, 141
                                                  "Image3", // 24, 208
                                                  "Label11", // 240, 232
                                                  "Label2", // 500, 250
                                                  "Image4", // 88, 312
                                                  "Label5", // 431, 312
                                                  "Image5", // 24, 416
                                                  "Button3", // 536, 464
                                                  "Button2", // 664, 464
                                                  "Label3" }; // 240, 467: beside formula 5
    QTest::newRow("result") << QStringList { "B1", "B3" }
                            << QStringList { "Label10", // 384, 141
                                             "Label11", // 240, 232
                                             "Button4", // 312, 464
                                             "Button2" }; // 664, 464
}

// The client area lists its controls in the order they stand on the screen, as they stand now:
// never in the order they were made, which is the order of the answer.
void TstAccessibility::childrenInReadingOrder()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    m_form->resize(840, 560);
    this->steps(steps);
    QAccessibleInterface *client = accessible(m_form->viewport());
    QStringList visible;
    for (int i = 0; i < client->childCount(); ++i) {
        QObject *o = client->child(i)->object();
        if (!static_cast<QWidget *>(o)->isHidden())
            visible.append(o->objectName());
    }
    QCOMPARE(visible, expected);
}

void TstAccessibility::formulasNameTheNamesBesideThem_data()
{
    // Steps, then the names expected beside each formula ("" for none: a shown formula is then
    // «Формула p: пусто», a hidden one the plain «Формула p») and the name expected carried (0 for
    // none).
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("beside");
    QTest::addColumn<int>("carried");
    QTest::newRow("nothing placed") << QStringList {} << QStringList { "", "", "", "", "" } << 0;
    QTest::newRow("carried") << QStringList { "L5" } << QStringList { "", "", "", "", "" } << 5;
    QTest::newRow("a right pair") << QStringList { "L1", "I1" }
                                  << QStringList { Names[0], "", "", "", "" } << 0;
    QTest::newRow("a wrong pair") << QStringList { "L3", "I5" }
                                  << QStringList { "", "", "", "", Names[2] } << 0;
    QTest::newRow("moved from one formula to another")
            << QStringList { "L2", "I4", "L2", "I1" } << QStringList { Names[1], "", "", "", "" }
            << 0;
    QTest::newRow("taken away") << QStringList { "L2", "I4", "L2" }
                                << QStringList { "", "", "", "", "" } << 2;
    // Taking another name leaves the first where it was taken up: beside formula 4 again.
    QTest::newRow("taken away, another taken instead")
            << QStringList { "L2", "I4", "L2", "L3" } << QStringList { "", "", "", Names[1], "" }
            << 3;
    QTest::newRow("two names on one formula")
            << QStringList { "L1", "I3", "L4", "I3" }
            << QStringList { "", "", Names[0] + ", " + Names[3], "", "" } << 0;
    QTest::newRow("a whole pass") << QStringList { "L1", "I1", "L2", "I2", "L3",
                                                   "I3", "L4", "I4", "L5", "I5" }
                                  << QStringList { Names[0], Names[1], Names[2], Names[3],
                                                   Names[4] }
                                  << 0;
    // The names go with the verdict and stay gone on the start screen: no formula keeps one.
    QTest::newRow("the verdict") << QStringList { "L1", "I1", "L3", "I5", "B3" }
                                 << QStringList { "", "", "", "", "" } << 0;
    QTest::newRow("start again") << QStringList { "L1", "I1", "L3", "I5", "B3", "B4" }
                                 << QStringList { "", "", "", "", "" } << 0;
}

// While a name lies beside a formula, the formula is named with it («Формула 1: …»), and a
// shown formula with none says it is empty, so that flat review, reading it on one line with a
// free name next to it, never sounds like that name placed there; the carried name, and only it,
// is selected.
void TstAccessibility::formulasNameTheNamesBesideThem()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, beside);
    QFETCH(int, carried);
    start();
    this->steps(steps);
    const bool verdict = steps.contains(QStringLiteral("B3"));
    for (int p = 1; p <= 5; ++p) {
        QWidget *formula = m_form->control(quiz::formulaPicture(p));
        const QString besideText = !beside[p - 1].isEmpty() ? QStringLiteral(": ") + beside[p - 1]
                : verdict                                   ? QString()
                                                            : QStringLiteral(": пусто");
        const QString expected = QStringLiteral("Формула %1").arg(p) + besideText;
        QCOMPARE(accessible(formula)->text(QAccessible::Name), expected);
    }
    for (int k = 1; k <= 5; ++k) {
        QWidget *name = m_form->control(quiz::nameLabel(k));
        QCOMPARE(accessible(name)->state().selected, k == carried);
    }
}

void TstAccessibility::announcementsOncePerHappening_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("said");
    const QString took = QStringLiteral("Взято: %1");
    const QString put = QStringLiteral("%1 — у формулы %2");
    const QString first = QStringLiteral("Сначала возьмите название");
    QTest::newRow("pick up") << QStringList { "L2" } << QStringList { took.arg(Names[1]) };
    // A carried name lets clicks through to what lies beneath; a screen reader's action still
    // reaches it.
    QTest::newRow("pick up, tried again by the action")
            << QStringList { "L2", "AL2" } << QStringList { took.arg(Names[1]) };
    // Another name taken: the first is let go where it lies, and that is said too.
    QTest::newRow("pick up another")
            << QStringList { "L2", "L4" }
            << QStringList { took.arg(Names[1]),
                             took.arg(Names[3]) + ". " + Names[1] + " — ни у одной формулы" };
    QTest::newRow("pick up the last, then the first")
            << QStringList { "L5", "L1" }
            << QStringList { took.arg(Names[4]),
                             took.arg(Names[0]) + ". " + Names[4] + " — ни у одной формулы" };
    QTest::newRow("take one placed, then another")
            << QStringList { "L2", "I4", "L2", "L3" }
            << QStringList { took.arg(Names[1]), put.arg(Names[1]).arg(4), took.arg(Names[1]),
                             took.arg(Names[2]) + ". " + put.arg(Names[1]).arg(4) };
    QTest::newRow("a right pair") << QStringList { "L1", "I1" }
                                  << QStringList { took.arg(Names[0]), put.arg(Names[0]).arg(1) };
    QTest::newRow("a wrong pair") << QStringList { "L3", "I5" }
                                  << QStringList { took.arg(Names[2]), put.arg(Names[2]).arg(5) };
    QTest::newRow("put down, tried again")
            << QStringList { "L1", "I1", "I1" }
            << QStringList { took.arg(Names[0]), put.arg(Names[0]).arg(1) };
    QTest::newRow("put down, tried again by the action")
            << QStringList { "AL1", "AI1", "AI1" }
            << QStringList { took.arg(Names[0]), put.arg(Names[0]).arg(1) };
    QTest::newRow("nothing carried") << QStringList { "I2" } << QStringList { first };
    QTest::newRow("nothing carried, tried again")
            << QStringList { "I2", "I2" } << QStringList { first };
    QTest::newRow("nothing carried, two formulas")
            << QStringList { "I2", "I3" } << QStringList { first, first };
    QTest::newRow("put down, then another formula")
            << QStringList { "L1", "I1", "I2" }
            << QStringList { took.arg(Names[0]), put.arg(Names[0]).arg(1), first };
    QTest::newRow("put down twice, then nothing carried on the first formula")
            << QStringList { "L1", "I1", "L2", "I2", "I1" }
            << QStringList { took.arg(Names[0]), put.arg(Names[0]).arg(1), took.arg(Names[1]),
                             put.arg(Names[1]).arg(2), first };
}

// Each pick-up, drop and press on a formula with nothing carried is said once, briefly, in
// Russian, however many clicks a screen reader makes of one key.
void TstAccessibility::announcementsOncePerHappening()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, said);
    start();
    listen();
    this->steps(steps);
    QCOMPARE(g_said, said);
}

void TstAccessibility::hintAnsweredAgainAfterTheRetryWindow_data()
{
    // Steps, a pause in milliseconds, more steps, and all that is said.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("pause");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("said");
    const QString took = QStringLiteral("Взято: %1").arg(Names[0]);
    const QString put = QStringLiteral("%1 — у формулы 1").arg(Names[0]);
    const QString first = QStringLiteral("Сначала возьмите название");
    // Orca clicks again up to 3 s after the key and then uses the press action, each retry
    // 0.8 s later: its tries come within the 5 s window; the student's next try after it.
    QTest::newRow("nothing carried, Orca's last retry")
            << QStringList { "I2" } << 3800 << QStringList { "I2", "AI2" } << QStringList { first };
    QTest::newRow("nothing carried, just within the window")
            << QStringList { "I2" } << 4999 << QStringList { "I2" } << QStringList { first };
    QTest::newRow("nothing carried, after the window")
            << QStringList { "I2" } << 5000 << QStringList { "I2" } << QStringList { first, first };
    QTest::newRow("after a drop, Orca's last retry")
            << QStringList { "L1", "I1" } << 3800 << QStringList { "I1", "AI1" }
            << QStringList { took, put };
    QTest::newRow("after a drop, after the window")
            << QStringList { "L1", "I1" } << 5000 << QStringList { "I1" }
            << QStringList { took, put, first };
    QTest::newRow("another formula within the window")
            << QStringList { "I2" } << 100 << QStringList { "I3" } << QStringList { first, first };
    // Space is the student's own press, every time: answered, and no retry to wait for after it.
    QTest::newRow("Space twice on one formula")
            << QStringList { "KI2" } << 100 << QStringList { "KI2" }
            << QStringList { first, first };
    QTest::newRow("Space after the press action")
            << QStringList { "AI2" } << 100 << QStringList { "KI2" }
            << QStringList { first, first };
    QTest::newRow("Space after a drop")
            << QStringList { "KL1", "KI1" } << 100 << QStringList { "KI1" }
            << QStringList { took, put, first };
    QTest::newRow("a click after Space")
            << QStringList { "KI2" } << 100 << QStringList { "I2" } << QStringList { first, first };
    // A screen reader's retries of its own press stay quiet, a key press between them or not.
    QTest::newRow("Orca's retries around a Space")
            << QStringList { "AI2" } << 100 << QStringList { "KI2", "I2", "AI2" }
            << QStringList { first, first };
    // A new screen is no retry: the same formula asked again there within the window is answered.
    QTest::newRow("the same formula on a new screen")
            << QStringList { "AI2", "B3", "B4", "B1" } << 100 << QStringList { "AI2" }
            << QStringList { first, FailureSaid, StartSaid, MatchingSaid + TaskSaid, first };
}

void TstAccessibility::allPlacedSaidOnce_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("times");
    const QStringList right { "L1", "I1", "L2", "I2", "L3", "I3", "L4", "I4", "L5", "I5" };
    const QStringList wrong { "L1", "I2", "L2", "I3", "L3", "I4", "L4", "I5", "L5", "I1" };
    QTest::newRow("all five right") << right << 1;
    QTest::newRow("all five wrong") << wrong << 1;
    QTest::newRow("four placed") << right.mid(0, 8) << 0;
    QTest::newRow("two on one formula, one left")
            << QStringList { "L1", "I1", "L2", "I1", "L3", "I3", "L4", "I4" } << 0;
    QTest::newRow("by keys") << QStringList { "KL1", "KI1", "KL2", "KI2", "KL3",
                                              "KI3", "KL4", "KI4", "KL5", "KI5" }
                             << 1;
    // The fifth drop tried again by a screen reader: one drop, said once.
    QTest::newRow("the fifth drop tried again") << right + QStringList { "I5", "AI5" } << 1;
    // One taken up and put down again: the five are placed anew.
    QTest::newRow("one taken up, put back") << right + QStringList { "L3", "I3" } << 2;
}

// When the fifth name lies beside a formula the student hears, with that drop, that all are
// placed and how to reach «Я готов!»: the same words whatever the pairs, so nothing of the
// answer.
void TstAccessibility::allPlacedSaidOnce()
{
    QFETCH(QStringList, steps);
    QFETCH(int, times);
    start();
    listen();
    this->steps(steps);
    const QString sentence = QStringLiteral(
            "Все названия на месте. Закончить: эф шесть до кнопок, первой будет «Я готов!».");
    int heard = 0;
    for (const QString &said : std::as_const(g_said)) {
        if (said.contains(sentence)) {
            ++heard;
            // Said with the drop that made five.
            QVERIFY2(said.endsWith(QStringLiteral(". ") + sentence), qPrintable(said));
            QVERIFY2(said.contains(QStringLiteral(" — у формулы ")), qPrintable(said));
        }
    }
    QCOMPARE(heard, times);
}

// The carried name says so to a screen reader landing on it, by focus or by review: its name
// (which Orca reads on focus and in flat review) and its description, in Russian, while it is
// carried, by the pointer or the keyboard; nothing else said of it changes.
void TstAccessibility::carriedNameDescribed()
{
    start();
    const auto description = [this](int k) {
        return accessible(m_form->control(quiz::nameLabel(k)))->text(QAccessible::Description);
    };
    const auto name = [this](int k) {
        return accessible(m_form->control(quiz::nameLabel(k)))->text(QAccessible::Name);
    };
    for (int k = 1; k <= 5; ++k) {
        QCOMPARE(description(k), QString());
        QCOMPARE(name(k), Names[k - 1]);
    }
    listen();
    steps({ "L2" });
    QVERIFY2(description(2).startsWith(QStringLiteral("взято")), qPrintable(description(2)));
    QCOMPARE(name(2), Names[1] + QStringLiteral(" — взято"));
    QCOMPARE(g_said, QStringList { QStringLiteral("Взято: ") + Names[1] });
    for (int k : { 1, 3, 4, 5 }) {
        QCOMPARE(description(k), QString());
        QCOMPARE(name(k), Names[k - 1]);
    }
    steps({ "L4" });
    QCOMPARE(description(2), QString());
    QCOMPARE(name(2), Names[1]);
    QVERIFY(description(4).startsWith(QStringLiteral("взято")));
    steps({ "I1", "KL5" });
    QCOMPARE(description(4), QString());
    // Put down: named plainly, and so is the formula it lies beside.
    QCOMPARE(name(4), Names[3]);
    QCOMPARE(accessible(m_form->control(quiz::formulaPicture(1)))->text(QAccessible::Name),
             QStringLiteral("Формула 1: ") + Names[3]);
    QCOMPARE(name(5), Names[4] + QStringLiteral(" — взято"));
    QVERIFY(description(5).startsWith(QStringLiteral("взято")));
    // Escape leaves it carried, and described so where the focus lands on it again.
    QTest::keyClick(m_form->windowHandle(), Qt::Key_Escape);
    QVERIFY(description(5).startsWith(QStringLiteral("взято")));
    steps({ "KI2" });
    QCOMPARE(description(5), QString());
    QCOMPARE(name(5), Names[4]);
}

// A press on a formula with nothing carried is answered each time the student tries, but not
// again within the few seconds (5) a screen reader takes to try the same click again.
void TstAccessibility::hintAnsweredAgainAfterTheRetryWindow()
{
    QFETCH(QStringList, before);
    QFETCH(int, pause);
    QFETCH(QStringList, after);
    QFETCH(QStringList, said);
    start();
    listen();
    steps(before);
    m_now += pause;
    steps(after);
    QCOMPARE(g_said, said);
}

void TstAccessibility::retryClicksGoToThePressedName_data()
{
    // Names 1 and 5 lie on formula 5, name 5 over name 1 and hiding it whole. A screen reader
    // presses name 1; after a pause in milliseconds a pointer click comes in name 1's box (where
    // name 5 lies on top) or on name 3 at its start place. The name then carried, and all said.
    QTest::addColumn<int>("pause");
    QTest::addColumn<bool>("inThePressedBox");
    QTest::addColumn<int>("carried");
    QTest::addColumn<QStringList>("said");
    const QString took = QStringLiteral("Взято: %1").arg(Names[0]);
    const QString letGo = QStringLiteral(". %1 — у формулы 5").arg(Names[0]);
    const QString took5 = QStringLiteral("Взято: %1").arg(Names[4]) + letGo;
    const QString took3 = QStringLiteral("Взято: %1").arg(Names[2]) + letGo;
    // Orca's clicks for the same key come within the 5 s: they act on the name it pressed.
    QTest::newRow("in the box, Orca's last retry") << 3800 << true << 1 << QStringList { took };
    QTest::newRow("in the box, just within the window")
            << 4999 << true << 1 << QStringList { took };
    // Later a click there is the student's own: it takes the name on top, as the mouse does.
    QTest::newRow("in the box, as the window closes")
            << 5000 << true << 5 << QStringList { took, took5 };
    QTest::newRow("in the box, minutes later")
            << 180000 << true << 5 << QStringList { took, took5 };
    // Outside the pressed box a click is never a retry.
    QTest::newRow("on another name at once") << 0 << false << 3 << QStringList { took, took3 };
    QTest::newRow("on another name within the window")
            << 3800 << false << 3 << QStringList { took, took3 };
}

// The pointer clicks a screen reader sends after its press, within 5 s and in the box of the
// name it pressed, act on that name; no other click does.
void TstAccessibility::retryClicksGoToThePressedName()
{
    QFETCH(int, pause);
    QFETCH(bool, inThePressedBox);
    QFETCH(int, carried);
    QFETCH(QStringList, said);
    start();
    steps({ "L1", "I5", "L5", "I5" });
    QCOMPARE(contentPlace(*m_form, m_form->Label1), Slots[4]);
    QCOMPARE(contentPlace(*m_form, m_form->Label5), Slots[4]);
    listen();
    pressAction(m_form->Label1);
    m_now += pause;
    QWidget *aimed = inThePressedBox ? m_form->Label1 : m_form->Label3;
    click(m_form.get(), aimed->mapTo(m_form.get(), aimed->rect().center()));
    QCOMPARE(m_form->quizState().SelectedName, carried);
    QCOMPARE(g_said, said);
}

// The clocks the narration's quiet and the retry window are measured on count milliseconds of
// the system's steady clock: not seconds (a 5 s window would last 83 minutes).
void TstAccessibility::clocksCountMilliseconds()
{
    for (const auto clock : { &Narration::steadyClock, &ui::GraphicControl::steadyClock }) {
        const qint64 before = monotonicMs();
        const qint64 read = clock();
        const qint64 after = monotonicMs();
        QVERIFY2(before <= read + 1 && read <= after + 1,
                 qPrintable(QStringLiteral("%1 <= %2 <= %3").arg(before).arg(read).arg(after)));
    }
}

void TstAccessibility::screensAnnouncedInReadingOrder_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("said");
    QTest::newRow("matching, all in view")
            << QSize(840, 560) << QStringList { "B1" } << MatchingSaid + TaskSaid;
    QTest::newRow("matching, the window at its opening size")
            << QSize(620, 348) << QStringList { "B1" } << MatchingSaid + CutOffSaid + TaskSaid;
    QTest::newRow("result") << QSize(840, 560) << QStringList { "B1", "B3" } << FailureSaid;
    QTest::newRow("start again") << QSize(840, 560) << QStringList { "B1", "B3", "B4" }
                                 << StartSaid;
}

// A screen change says what came, in the order it stands on the screen (the names are not in
// the order of their formulas), and says when the window cuts off a name or a formula, which
// flat review would then miss.
void TstAccessibility::screensAnnouncedInReadingOrder()
{
    QFETCH(QSize, size);
    QFETCH(QStringList, steps);
    QFETCH(QString, said);
    m_form->resize(size);
    listen();
    this->steps(steps);
    QVERIFY(!g_said.isEmpty());
    QCOMPARE(g_said.last(), said);
}

// An inspector lists nothing in the order of the answer: the names are made, and numbered on
// the accessibility bus (Qt numbers interfaces in the order they are first met), in the order
// their start places stand on the screen, top to bottom: names 3, 4, 1, 2, 5.
void TstAccessibility::nothingListedInTheKeysOrder()
{
    const QList<int> onScreen { 3, 4, 1, 2, 5 };
    QList<int> made;
    for (QObject *child : m_form->viewport()->children()) {
        for (int k = 1; k <= 5; ++k) {
            if (child == m_form->control(quiz::nameLabel(k)))
                made.append(k);
        }
    }
    QCOMPARE(made, onScreen);
    start();
    QList<int> numbered { 1, 2, 3, 4, 5 };
    std::sort(numbered.begin(), numbered.end(), [this](int a, int b) {
        return QAccessible::uniqueId(accessible(m_form->control(quiz::nameLabel(a))))
                < QAccessible::uniqueId(accessible(m_form->control(quiz::nameLabel(b))));
    });
    QCOMPARE(numbered, onScreen);
}

// The start screen is said when the window first becomes the student's, as after «Начать заново?».
void TstAccessibility::startScreenAnnouncedWhenTheWindowOpens()
{
    m_form = open(false);
    listen();
    m_form->show();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QTRY_VERIFY(!g_said.isEmpty());
    QCOMPARE(g_said.first(),
             QStringLiteral("Проверь себя!, Ваша задача:, соотнести названия аминокислот с их "
                            "структурными формулами., Начать, Введите ваше имя:, "
                            "Не всё помещается в окне: разверните его"));
    // Once: not again on the next activation.
    const qsizetype said = g_said.size();
    auto other = std::make_unique<QWidget>();
    other->show();
    other->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(other.get()));
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QCOMPARE(g_said.size(), said);
}

// A push button half in view is not cut off for a screen reader, which reaches it by Tab and
// presses it where it is: the result screen in a 750 x 480 view from the content's corner shows
// its verdict (240 to 748 across, 232 to 253 down) whole and «Начать заново?» (464 to 513 down)
// half, and says the verdict and the button, nothing more.
void TstAccessibility::buttonHalfInViewIsNoCutOff()
{
    start();
    m_form->resize(750 + 16, 480 + 16); // both scroll bars: the content is 793 x 537
    m_form->setScrollPosition(QPoint(0, 0));
    QCOMPARE(m_form->clientSize(), QSize(750, 480));
    listen();
    steps({ "B3" });
    QCOMPARE(m_form->scrollPosition(), QPoint(0, 0));
    QCOMPARE(g_said, QStringList { FailureSaid });
}

void TstAccessibility::cutOffMeasuredWithoutTheScrollBars_data()
{
    // The result screen from the content's corner in a window of the given size with both scroll
    // bars (the content is 793 x 537): the client area, and what is said. The verdict lies at 240
    // to 748 across, 232 to 253 down.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QString>("said");
    QTest::newRow("the verdict whole beside the bars")
            << QSize(766, 496) << QSize(750, 480) << FailureSaid;
    // Its last 4 columns lie under the vertical bar: inside the window, outside the view.
    QTest::newRow("the verdict's end under the vertical bar")
            << QSize(760, 496) << QSize(744, 480) << FailureSaid + CutOffSaid;
    // Its last 9 rows lie under the horizontal bar.
    QTest::newRow("the verdict's foot under the horizontal bar")
            << QSize(766, 260) << QSize(750, 244) << FailureSaid + CutOffSaid;
}

// What is cut off is measured against the view, the window less its scroll bars: a text under a
// scroll bar is not shown.
void TstAccessibility::cutOffMeasuredWithoutTheScrollBars()
{
    QFETCH(QSize, size);
    QFETCH(QSize, client);
    QFETCH(QString, said);
    start();
    m_form->resize(size);
    m_form->setScrollPosition(QPoint(0, 0));
    QCOMPARE(m_form->clientSize(), client);
    listen();
    steps({ "B3" });
    QCOMPARE(m_form->scrollPosition(), QPoint(0, 0));
    QCOMPARE(m_form->clientSize(), client);
    QCOMPARE(g_said, QStringList { said });
}

// Nothing to say is not said: no empty notification or announcement.
void TstAccessibility::emptyAnnouncementSaysNothing()
{
    listen();
    ui::announce(m_form.get(), QString());
    QVERIFY(g_said.isEmpty());
    ui::announce(m_form.get(), QStringLiteral("Взято"));
    QCOMPARE(g_said, QStringList { "Взято" });
}

// Before Qt's announcement event, notifications take turns, each shown with its text, and belong
// to a status bar, so that a screen reader says no role word.
void TstAccessibility::notificationsTakeTurns()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QSKIP("Qt 6.8 announces without notifications");
#else
    // A window not yet shown has said nothing yet.
    m_form = open(false);
    const QStringList texts { "один", "два", "три", "четыре", "пять" };
    QList<QAccessibleInterface *> notifications;
    QAccessibleInterface *bar = nullptr;
    for (QObject *o : ui::Announcer::of(m_form.get())->children()) {
        QAccessibleInterface *iface = accessible(o);
        QVERIFY(iface);
        if (iface->role() == QAccessible::Notification)
            notifications.append(iface);
        else if (iface->role() == QAccessible::StatusBar)
            bar = iface;
    }
    QCOMPARE(notifications.size(), 4);
    QVERIFY(bar);
    QCOMPARE(bar->parent()->object(), m_form.get());
    QCOMPARE(bar->childCount(), 0);
    QVERIFY(accessible(m_form.get())->indexOfChild(bar) < 0);
    for (QAccessibleInterface *n : notifications)
        QCOMPARE(n->parent(), bar);
    auto shownTexts = [&] {
        QStringList shown;
        for (QAccessibleInterface *n : notifications) {
            if (!n->state().invisible)
                shown.append(n->text(QAccessible::Name));
        }
        shown.sort();
        return shown;
    };
    QVERIFY(shownTexts().isEmpty());
    for (int i = 0; i < texts.size(); ++i) {
        ui::announce(m_form.get(), texts[i]);
        // The newest text is shown, and so are up to three before it, each on its own
        // notification; a notification not yet used is not shown.
        QStringList expected = texts.mid(std::max(0, i - 3), std::min(i + 1, 4));
        expected.sort();
        QCOMPARE(shownTexts(), expected);
    }
#endif
}

// The press action asked for by name does nothing on a hidden name or a control that takes no
// click.
void TstAccessibility::pressOnHiddenOrUnboundDoesNothing()
{
    // On the start screen the names are hidden.
    accessible(m_form->Label1)
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(m_form->quizState().SelectedName, 0);
    start();
    accessible(m_form->Label6)
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
    accessible(m_form->Image6)
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(m_form->quizState().SelectedName, 0);
    m_form->Button1->hide();
    pressAction(m_form->Label2);
    QCOMPARE(m_form->quizState().SelectedName, 2);
    m_form->Label4->hide();
    accessible(m_form->Label4)
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(m_form->quizState().SelectedName, 2);
}

QTEST_MAIN(TstAccessibility)
void TstAccessibility::stackReadTopFirst_data()
{
    // Names dropped on one formula in turn, the formula, and the names expected in its name. The
    // names are made in the order they stand on the start screen (3, 4, 1, 2, 5), and one made
    // later lies above: of five on one formula name 5 lies on top, then 2, 1, 4 and 3.
    QTest::addColumn<QList<int>>("dropped");
    QTest::addColumn<int>("formula");
    QTest::addColumn<QList<int>>("heard");
    QTest::newRow("all five, dropped 4 3 5 2 1")
            << QList<int> { 4, 3, 5, 2, 1 } << 5 << QList<int> { 5, 2, 1, 4, 3 };
    QTest::newRow("all five, dropped 1 to 5")
            << QList<int> { 1, 2, 3, 4, 5 } << 5 << QList<int> { 5, 2, 1, 4, 3 };
    QTest::newRow("all five, dropped 5 to 1")
            << QList<int> { 5, 4, 3, 2, 1 } << 3 << QList<int> { 5, 2, 1, 4, 3 };
    QTest::newRow("two, dropped 2 1") << QList<int> { 2, 1 } << 3 << QList<int> { 2, 1 };
    QTest::newRow("two, dropped 1 2") << QList<int> { 1, 2 } << 3 << QList<int> { 2, 1 };
    QTest::newRow("two, dropped 3 4") << QList<int> { 3, 4 } << 1 << QList<int> { 4, 3 };
}

// A formula with several names beside it lists them in the order they lie, the top one (the one a
// sighted student sees) first, whatever the order they were dropped in: never formula 1 to 5,
// which would be the whole answer. Flat review meets the stack's names in the same order.
void TstAccessibility::stackReadTopFirst()
{
    QFETCH(QList<int>, dropped);
    QFETCH(int, formula);
    QFETCH(QList<int>, heard);
    start();
    QStringList drops;
    for (int k : dropped)
        drops << QStringLiteral("L%1").arg(k) << QStringLiteral("I%1").arg(formula);
    steps(drops);
    QStringList names;
    for (int k : heard)
        names << Names[k - 1];
    QCOMPARE(accessible(m_form->control(quiz::formulaPicture(formula)))->text(QAccessible::Name),
             QStringLiteral("Формула %1: ").arg(formula) + names.join(QStringLiteral(", ")));
    // The first heard is the one on top: what the pointer meets at the slot.
    QAccessibleInterface *top = atContentPlace(*m_form, Slots[formula - 1] + QPoint(2, 2));
    QVERIFY(top);
    QCOMPARE(top->object(), m_form->control(quiz::nameLabel(heard.first())));
    QAccessibleInterface *client = accessible(m_form->viewport());
    QStringList inReview;
    for (int i = 0; i < client->childCount(); ++i) {
        const QString name = client->child(i)->text(QAccessible::Name);
        if (names.contains(name))
            inReview << name;
    }
    QCOMPARE(inReview, names);
}

void TstAccessibility::pressTakesTheNameInAStack_data()
{
    QTest::addColumn<int>("pressed");
    for (int k = 1; k <= 5; ++k)
        QTest::addRow("name %d", k) << k;
}

// All five names lie on formula 5. A screen reader's press on any one of them takes that one, and
// the pointer clicks it sends after it for the same key, at the middle of that name's place,
// take no other name from the stack: one pick-up, heard once.
void TstAccessibility::pressTakesTheNameInAStack()
{
    QFETCH(int, pressed);
    start();
    steps({ "L4", "I5", "L3", "I5", "L5", "I5", "L2", "I5", "L1", "I5" });
    QWidget *name = m_form->control(quiz::nameLabel(pressed));
    const QPoint aim = m_form->mapFromGlobal(accessible(name)->rect().center());
    listen();
    pressAction(name);
    for (int retry = 0; retry < 3; ++retry) {
        moveTo(m_form.get(), aim);
        click(m_form.get(), aim);
    }
    QCOMPARE(m_form->quizState().SelectedName, pressed);
    QCOMPARE(g_said, QStringList { QStringLiteral("Взято: %1").arg(Names[pressed - 1]) });
    for (int k = 1; k <= 5; ++k) {
        if (k != pressed)
            QCOMPARE(contentPlace(*m_form, m_form->control(quiz::nameLabel(k))), Slots[4]);
    }
    // Put down on formula 1 by the press, the retries again change nothing.
    QWidget *target = m_form->control(quiz::formulaPicture(1));
    const QPoint onTarget = m_form->mapFromGlobal(accessible(target)->rect().center());
    pressAction(target);
    for (int retry = 0; retry < 3; ++retry)
        click(m_form.get(), onTarget);
    QCOMPARE(m_form->quizState().SelectedName, 0);
    QCOMPARE(contentPlace(*m_form, name), Slots[0]);
    // Name k belongs to formula k: name 1 now counts, name 5 counts while it stays on formula 5.
    QCOMPARE(m_form->quizState().Score, pressed == 1 ? 2 : pressed == 5 ? 0 : 1);
}

// Name 1 lies on top of name 4 beside formula 3: name 4, the longer, shows to the right of it,
// and tells that part, so that a screen reader's pointer click at its middle takes name 4; name 1
// tells its whole box. Name 1 under name 5, the longer, is covered whole: it tells its whole box.
void TstAccessibility::stackedNameTellsWhereItShows()
{
    start();
    steps({ "L4", "I3", "L1", "I3", "L5", "I2", "L2", "I2" });
    const QRect box1(m_form->Label1->mapToGlobal(QPoint(0, 0)), m_form->Label1->size());
    const QRect box4(m_form->Label4->mapToGlobal(QPoint(0, 0)), m_form->Label4->size());
    QVERIFY(box4.width() > box1.width());
    QCOMPARE(box1.topLeft(), box4.topLeft());
    QCOMPARE(accessible(m_form->Label1)->rect(), box1);
    const QRect strip = accessible(m_form->Label4)->rect();
    QCOMPARE(strip, QRect(box1.topRight() + QPoint(1, 0), box4.bottomRight()));
    click(m_form.get(), m_form->mapFromGlobal(strip.center()));
    QCOMPARE(m_form->quizState().SelectedName, 4);
    // Carried, name 4 lets clicks through; name 2 under name 5 on formula 2 shows nowhere.
    const QRect box2(m_form->Label2->mapToGlobal(QPoint(0, 0)), m_form->Label2->size());
    QCOMPARE(accessible(m_form->Label2)->rect(), box2);
}

void TstAccessibility::extentsAreTheShownPart_data()
{
    // On the matching screen of the window as it opens (a 604 x 332 client area), scrolled to a
    // place of the content plane: a control and the part of it the view shows, in view
    // coordinates ({} for none), worked out from the window's layout. A width or height of -n
    // is the control's own less n - 1 pixels.
    QTest::addColumn<QPoint>("scroll");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("shown");
    // Formula 3 lies at content x 24..217: from 181 the view shows its last 36 pixels.
    QTest::newRow("cut on the left") << QPoint(181, 136) << "Image3" << QRect(0, 72, 36, 113);
    // Name 4 starts at content y 131, five pixels above the view.
    QTest::newRow("cut at the top") << QPoint(181, 136) << "Label4" << QRect(250, 0, -1, -6);
    // Name 1 starts at content x 510: the view shows 94 pixels of it.
    QTest::newRow("cut on the right") << QPoint(0, 0) << "Label1" << QRect(510, 187, 94, -1);
    // Formula 4 starts at content y 312: the view shows 20 rows of it.
    QTest::newRow("cut at the bottom") << QPoint(0, 0) << "Image4" << QRect(88, 312, 201, 20);
    // Formula 1 ends at content y 113, above the view.
    QTest::newRow("wholly above the view") << QPoint(181, 136) << "Image1" << QRect();
    QTest::newRow("wholly right of the view") << QPoint(0, 0) << "Button3" << QRect();
    QTest::newRow("wholly in view") << QPoint(181, 136) << "Label5" << QRect(250, 176, -1, -1);
}

// Assistive technology is told the part of a control that the view shows, so that a screen
// reader's click at its middle lands on the control and inside the window; a control scrolled
// wholly out of view has no place and is not showing. What lies at the middle is that control,
// and a point of the control outside the view is not it.
void TstAccessibility::extentsAreTheShownPart()
{
    QFETCH(QPoint, scroll);
    QFETCH(QString, control);
    QFETCH(QRect, shown);
    m_form->Button1->click();
    QCOMPARE(m_form->clientSize(), QSize(604, 332));
    m_form->setScrollPosition(scroll);
    QCOMPARE(m_form->scrollPosition(), scroll);
    auto *w = m_form->viewport()->findChild<QWidget *>(control);
    QVERIFY(w && w->isVisible());
    QAccessibleInterface *iface = accessible(w);
    QCOMPARE(bool(iface->state().offscreen), shown.isNull());
    if (shown.isNull()) {
        QVERIFY(iface->rect().isEmpty());
        return;
    }
    QRect expected = shown;
    if (shown.width() < 0)
        expected.setWidth(w->width() + shown.width() + 1);
    if (shown.height() < 0)
        expected.setHeight(w->height() + shown.height() + 1);
    const QPoint client = m_form->viewport()->mapToGlobal(QPoint(0, 0));
    QCOMPARE(iface->rect(), expected.translated(client));
    const QPoint middle = iface->rect().center();
    QAccessibleInterface *at = accessible(m_form->viewport())->childAt(middle.x(), middle.y());
    QVERIFY(at);
    QCOMPARE(at->object(), w);
    // Just outside the view, on the control's own box.
    const QRect box(w->mapToGlobal(QPoint(0, 0)), w->size());
    const QPoint outside = shown.x() == 0 ? QPoint(client.x() - 1, middle.y())
            : shown.y() == 0              ? QPoint(middle.x(), client.y() - 1)
            : shown.right() == 603        ? QPoint(client.x() + 604, middle.y())
                                          : QPoint(middle.x(), client.y() + 332);
    if (box.contains(outside)) {
        QAccessibleInterface *there
                = accessible(m_form->viewport())->childAt(outside.x(), outside.y());
        QVERIFY(!there || there->object() != w);
    }
}

#include "tst_accessibility.moc"
