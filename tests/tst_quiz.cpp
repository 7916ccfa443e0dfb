// The quiz's rules through a fake window: screens, carrying, placing, scoring, the name filter.
#include "designplaces.h"
#include "quiz.h"

#include <QTest>

#include <map>

using quiz::Control;

namespace {

struct FakeControl
{
    bool visible = false;
    QPoint pos;
    QSize size { 100, 20 };
    QString text;
    bool passThrough = false;
};

// Records what the quiz does, in order, and answers like a window scrolled by `scroll`.
class FakeWindow : public quiz::Window
{
public:
    FakeWindow()
    {
        for (Control c :
             { Control::Image6, Control::Label6, Control::Label7, Control::Label8, Control::Label9,
               Control::Label10, Control::Label11, Control::Button1, Control::Edit1 })
            controls[c].visible = true;
        controls[Control::Image6].pos = QPoint(8, 8) - scroll;
    }
    std::map<Control, FakeControl> controls;
    QStringList log;
    QString caption = QStringLiteral("Form1");
    QSize client { 604, 332 };
    QPoint scroll { 181, 136 };
    // How far the view scrolls back each time a left edge is set; none by default.
    QPoint scrollOnMove;
    int closed = 0;
    QStringList messages;
    QStringList carries;

    void setVisible(Control c, bool v) override
    {
        controls[c].visible = v;
        log << QStringLiteral("%1 %2").arg(v ? "show" : "hide", quiz::controlName(c));
    }
    int left(Control c) const override { return controls.at(c).pos.x(); }
    int top(Control c) const override { return controls.at(c).pos.y(); }
    void setLeft(Control c, int x) override
    {
        controls[c].pos.setX(x);
        log << QStringLiteral("left %1 %2").arg(quiz::controlName(c)).arg(x);
        // As a window whose scroll position is lowered when a control moves (the content's
        // reach changed): every control moves in view by the difference.
        if (scrollOnMove != QPoint()) {
            scroll -= scrollOnMove;
            for (auto &[control, fc] : controls)
                fc.pos += scrollOnMove;
        }
    }
    void setTop(Control c, int y) override
    {
        controls[c].pos.setY(y);
        log << QStringLiteral("top %1 %2").arg(quiz::controlName(c)).arg(y);
    }
    int width(Control c) const override { return controls.at(c).size.width(); }
    int height(Control c) const override { return controls.at(c).size.height(); }
    QString text(Control c) const override { return controls.at(c).text; }
    void setText(Control c, const QString &t) override
    {
        controls[c].text = t;
        log << QStringLiteral("text %1 %2").arg(quiz::controlName(c), t);
    }
    int clientWidth() const override { return client.width(); }
    int clientHeight() const override { return client.height(); }
    QPoint viewFromContent(QPoint place) const override { return place - scroll; }
    void setCarried(Control c, bool t) override
    {
        controls[c].passThrough = t;
        carries << QStringLiteral("%1 %2").arg(t ? "carry" : "let go", quiz::controlName(c));
    }
    void setCaption(const QString &c) override { caption = c; }
    void close() override { ++closed; }
    void showMessage(const QString &t) override { messages << t; }

    QStringList shown() const
    {
        QStringList names;
        for (const auto &[c, fc] : controls) {
            if (fc.visible && c != Control::Image6)
                names << quiz::controlName(c);
        }
        names.sort();
        return names;
    }
};

QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

} // namespace

class TstQuiz : public QObject
{
    Q_OBJECT
private slots:
    void startHidesTaskAndShowsMatching();
    void screens_data();
    void screens();
    void readyOrderOfEffects();
    void restartClearsEverything();
    void scoring_data();
    void scoring();
    void selection();
    void carriedChangesOnlyWithTheName();
    void followingRule_data();
    void followingRule();
    void backgroundMovesFollowThePointer();
    void captionOnlyFromBareWindow();
    void placesAreContentPlaces();
    void placedWhereTheViewScrollsAsItMoves();
    void nameFilter_data();
    void nameFilter();
    void events_data();
    void events();
    void eventsComeOnceTheWindowShowsThem();
};

// "Начать": the task goes, the formulas, names and buttons come, in the order given.
void TstQuiz::startHidesTaskAndShowsMatching()
{
    FakeWindow w;
    quiz::Quiz q(w);
    q.SelectedName = 3;
    q.Button1Click();
    QCOMPARE(q.SelectedName, 0);
    const QStringList expected = {
        "show Label1",     "show Label2",    "show Label3",     "show Label4",
        "show Label5",     "hide Label6",    "hide Label7",     "hide Label8",
        "hide Label9",     "hide Edit1",     "show Image1",     "show Image2",
        "show Image3",     "show Image4",    "show Image5",     "hide Button1",
        "show Button2",    "show Button3",   "left Label1 329", "top Label1 51",
        "left Label2 319", "top Label2 114", "left Label3 329", "top Label3 -65",
        "left Label4 250", "top Label4 -5",  "left Label5 250", "top Label5 176",
    };
    QCOMPARE(w.log, expected);
}

void TstQuiz::screens_data()
{
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<int>("correct"); // names carried to their own formula before "Я готов!"
    QTest::addColumn<QStringList>("shown");
    const QStringList startShown
            = { "Button1", "Edit1", "Label10", "Label11", "Label6", "Label7", "Label8", "Label9" };
    const QStringList matching = { "Button2", "Button3", "Image1", "Image2", "Image3", "Image4",
                                   "Image5",  "Label1",  "Label2", "Label3", "Label4", "Label5" };
    QTest::newRow("start") << QStringList {} << 0 << startShown;
    QTest::newRow("matching keeps the empty result labels")
            << QStringList { "1" } << 0 << sorted(matching + QStringList { "Label10", "Label11" });
    QTest::newRow("success") << QStringList { "1", "3" } << 5
                             << sorted({ "Button2", "Label10", "Label11" });
    QTest::newRow("failure") << QStringList { "1", "3" } << 4
                             << sorted({ "Button2", "Button4", "Label10", "Label11" });
    QTest::newRow("start again") << QStringList { "1", "3", "4" } << 0
                                 << sorted({ "Button1", "Edit1", "Label6", "Label7", "Label8",
                                             "Label9" });
    QTest::newRow("matching again, result labels hidden")
            << QStringList { "1", "3", "4", "1" } << 0 << matching;
}

// Each screen is the set of controls the button handlers leave showing.
void TstQuiz::screens()
{
    QFETCH(QStringList, presses);
    QFETCH(int, correct);
    QFETCH(QStringList, shown);
    FakeWindow w;
    quiz::Quiz q(w);
    for (const QString &p : presses) {
        if (p == "1")
            q.Button1Click();
        if (p == "3") {
            for (int k = 1; k <= correct; ++k) {
                q.LabelClick(k);
                q.ImageClick(k);
            }
            q.Button3Click();
        }
        if (p == "4")
            q.Button4Click();
    }
    QCOMPARE(w.shown(), shown);
}

// "Я готов!" reads the name when pressed and shows the verdict for the score.
void TstQuiz::readyOrderOfEffects()
{
    FakeWindow w;
    quiz::Quiz q(w);
    q.Button1Click();
    w.controls[Control::Edit1].text = QStringLiteral("иван");
    w.log.clear();
    q.Button3Click();
    const QStringList expected = {
        "show Label10", "show Label11",      "hide Label1",
        "hide Label2",  "hide Label3",       "hide Label4",
        "hide Label5",  "hide Image1",       "hide Image2",
        "hide Image3",  "hide Image4",       "hide Image5",
        "hide Button3", "text Label10 иван", "text Label11 " + quiz::Quiz::FailureText,
        "show Button4",
    };
    QCOMPARE(w.log, expected);
}

// "Начать заново?" clears the score, the selection and the result, and keeps the typed name.
void TstQuiz::restartClearsEverything()
{
    FakeWindow w;
    quiz::Quiz q(w);
    w.controls[Control::Edit1].text = QStringLiteral("иван");
    q.Button1Click();
    q.LabelClick(2);
    q.ImageClick(2);
    q.LabelClick(4);
    q.Button3Click();
    QCOMPARE(q.Score, 1);
    QCOMPARE(q.SelectedName, 4); // carried through the result screen
    q.Button4Click();
    QCOMPARE(q.Score, 0);
    QCOMPARE(q.SelectedName, 0);
    QCOMPARE(w.text(Control::Label10), QString());
    QCOMPARE(w.text(Control::Label11), QString());
    QCOMPARE(w.text(Control::Edit1), QStringLiteral("иван"));
    QVERIFY(!w.controls[Control::Label4].passThrough);
    q.Button1Click(); // the names go back to their start places
    QCOMPARE(q.slotOf(2), 0);
    QCOMPARE(q.Score, 0);
}

void TstQuiz::scoring_data()
{
    QTest::addColumn<QString>("moves"); // "k>p" drops name k on picture p, "k" picks k up
    QTest::addColumn<int>("score");
    QTest::newRow("one right") << "1>1" << 1;
    QTest::newRow("one wrong") << "1>2" << 0;
    QTest::newRow("same drop repeated counts once") << "1>1 1>1 1>1 1>1 1>1" << 1;
    QTest::newRow("right then moved away") << "3>3 3>5" << 0;
    QTest::newRow("picked up out of its slot") << "3>3 3" << 0;
    QTest::newRow("picked up and put back") << "3>3 3 3>3" << 1;
    QTest::newRow("wrong then right") << "2>4 2>2" << 1;
    QTest::newRow("all five") << "1>1 2>2 3>3 4>4 5>5" << 5;
    QTest::newRow("all five, repeated") << "1>1 2>2 3>3 4>4 5>5 5>5 1>1" << 5;
    QTest::newRow("two in one slot") << "1>1 2>1" << 1;
    QTest::newRow("switching the carried name") << "1 2 2>2" << 1;
    QTest::newRow("picked up, then another name taken instead") << "4>4 4 5" << 1;
    QTest::newRow("click on a formula with nothing carried") << ">1 >2" << 0;
}

// The score is how many names lie in their own formula's slot: within 0..5 whatever is done.
void TstQuiz::scoring()
{
    QFETCH(QString, moves);
    QFETCH(int, score);
    FakeWindow w;
    quiz::Quiz q(w);
    q.Button1Click();
    for (const QString &m : moves.split(' ')) {
        const QStringList parts = m.split('>');
        if (!parts[0].isEmpty())
            q.LabelClick(parts[0].toInt());
        if (parts.size() > 1)
            q.ImageClick(parts[1].toInt());
        QVERIFY(q.Score >= 0 && q.Score <= 5);
    }
    QCOMPARE(q.Score, score);
}

// Clicking a name carries it (events pass through it); a drop or a restart lets it go.
void TstQuiz::selection()
{
    FakeWindow w;
    quiz::Quiz q(w);
    q.Button1Click();
    const QPoint before = w.controls[Control::Label2].pos;
    q.ImageClick(2); // nothing carried: nothing happens
    QCOMPARE(w.controls[Control::Label2].pos, before);
    q.LabelClick(1);
    QCOMPARE(q.SelectedName, 1);
    QVERIFY(w.controls[Control::Label1].passThrough);
    q.LabelClick(2);
    QCOMPARE(q.SelectedName, 2);
    QVERIFY(!w.controls[Control::Label1].passThrough);
    QVERIFY(w.controls[Control::Label2].passThrough);
    q.ImageClick(4);
    QCOMPARE(q.SelectedName, 0);
    QVERIFY(!w.controls[Control::Label2].passThrough);
    QCOMPARE(w.controls[Control::Label2].pos, designplaces::Slots[3] - w.scroll);
    QCOMPARE(q.slotOf(2), 4);
}

// The window hears of a carried name only when it changes: a click on the name carried already
// (a screen reader trying its click again) neither lets it go nor takes it up again.
void TstQuiz::carriedChangesOnlyWithTheName()
{
    FakeWindow w;
    quiz::Quiz q(w);
    q.Button1Click();
    w.carries.clear();
    q.LabelClick(3);
    q.LabelClick(3);
    QCOMPARE(w.carries, QStringList { "carry Label3" });
    q.LabelClick(5);
    QCOMPARE(w.carries, QStringList({ "carry Label3", "let go Label3", "carry Label5" }));
    q.ImageClick(1);
    q.ImageClick(1);
    QCOMPARE(w.carries.size(), 4);
    QCOMPARE(w.carries.last(), "let go Label5");
    QCOMPARE(q.SelectedName, 0);
}

void TstQuiz::followingRule_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QPoint>("expected");
    // client 604 x 332, label 100 x 20, label starts at (50, 60)
    QTest::newRow("inside") << QPoint(200, 100) << QPoint(200, 100);
    QTest::newRow("right edge exactly") << QPoint(504, 100) << QPoint(504, 100);
    QTest::newRow("past the right edge: x stays") << QPoint(505, 100) << QPoint(50, 100);
    QTest::newRow("bottom edge exactly") << QPoint(200, 312) << QPoint(200, 312);
    QTest::newRow("past the bottom: y stays") << QPoint(200, 313) << QPoint(200, 60);
    QTest::newRow("both past") << QPoint(600, 330) << QPoint(50, 60);
    QTest::newRow("negative allowed") << QPoint(-7, -3) << QPoint(-7, -3);
}

// The carried name's corner goes to the pointer while its right and bottom stay in the client.
void TstQuiz::followingRule()
{
    QFETCH(QPoint, pointer);
    QFETCH(QPoint, expected);
    FakeWindow w;
    quiz::Quiz q(w);
    q.Button1Click();
    q.LabelClick(3);
    w.controls[Control::Label3].pos = QPoint(50, 60);
    q.FormMouseMove(pointer.x(), pointer.y());
    QCOMPARE(w.controls[Control::Label3].pos, expected);
    QCOMPARE(w.caption, QStringLiteral("(%1;%2)").arg(pointer.x()).arg(pointer.y()));
}

// Over the background the name's corner goes to the pointer too, not 173 x 128 away from it.
void TstQuiz::backgroundMovesFollowThePointer()
{
    FakeWindow w;
    quiz::Quiz q(w);
    q.Button1Click();
    q.Image6MouseMove(300, 200); // nothing carried: nothing at all happens
    QCOMPARE(w.caption, QStringLiteral("Form1"));
    q.LabelClick(1);
    q.Image6MouseMove(300, 200);
    const QPoint background = w.controls[Control::Image6].pos;
    QCOMPARE(w.controls[Control::Label1].pos, background + QPoint(300, 200));
    QCOMPARE(w.caption, QStringLiteral("Form1"));
}

// The caption shows the pointer over the bare window on every screen, "(5;3)", minus signs kept.
void TstQuiz::captionOnlyFromBareWindow()
{
    FakeWindow w;
    quiz::Quiz q(w);
    q.FormMouseMove(5, 3);
    QCOMPARE(w.caption, QStringLiteral("(5;3)"));
    q.FormMouseMove(-12, -1);
    QCOMPARE(w.caption, QStringLiteral("(-12;-1)"));
    QCOMPARE(w.log, QStringList()); // nothing carried: nothing moves
}

// Start places and slots lie on the content plane, wherever the window is scrolled.
void TstQuiz::placesAreContentPlaces()
{
    for (QPoint scroll : { QPoint(0, 0), QPoint(181, 136), QPoint(50, 205) }) {
        FakeWindow w;
        w.scroll = scroll;
        quiz::Quiz q(w);
        q.Button1Click();
        QCOMPARE(w.controls[Control::Label4].pos + scroll, QPoint(431, 131));
        q.LabelClick(5);
        q.ImageClick(5);
        QCOMPARE(w.controls[Control::Label5].pos + scroll, QPoint(240, 467));
    }
}

// A name lands on its place of the content plane even where setting its left edge scrolls the
// view (a scroll bar coming or going lowers the position): its top is set for the view as it is
// then, and the score counts it in its slot.
void TstQuiz::placedWhereTheViewScrollsAsItMoves()
{
    FakeWindow w;
    quiz::Quiz q(w);
    q.Button1Click();
    q.LabelClick(4);
    w.scrollOnMove = QPoint(0, 20);
    q.ImageClick(4);
    QCOMPARE(w.controls[Control::Label4].pos + w.scroll, QPoint(307, 361));
    QCOMPARE(q.slotOf(4), 4);
    QCOMPARE(q.Score, 1);
    w.scrollOnMove = QPoint(3, 7);
    q.Button1Click();
    QCOMPARE(w.controls[Control::Label2].pos + w.scroll, QPoint(500, 250));
    QCOMPARE(q.Score, 0);
}

void TstQuiz::nameFilter_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("passes");
    QTest::newRow("backspace") << 8 << true;
    QTest::newRow("а") << 0x430 << true;
    QTest::newRow("п") << 0x43F << true;
    QTest::newRow("я") << 0x44F << true;
    QTest::newRow("ё") << 0x451 << false;
    QTest::newRow("Ё") << 0x401 << false;
    QTest::newRow("И") << 0x418 << false;
    QTest::newRow("Я, one before а") << 0x42F << false;
    QTest::newRow("space") << 0x20 << false;
    QTest::newRow("hyphen") << int('-') << false;
    QTest::newRow("digit") << int('7') << false;
    QTest::newRow("latin") << int('a') << false;
    QTest::newRow("Enter") << 13 << false;
    QTest::newRow("Escape") << 27 << false;
    QTest::newRow("Ctrl+C") << 3 << false;
    QTest::newRow("Ctrl+V") << 22 << false;
    QTest::newRow("one past я") << 0x450 << false;
}

// Only backspace and а..я pass; anything else is swallowed and answered with the message.
void TstQuiz::nameFilter()
{
    QFETCH(int, code);
    QFETCH(bool, passes);
    FakeWindow w;
    quiz::Quiz q(w);
    QChar key { char16_t(code) };
    q.Edit1KeyPress(key);
    if (passes) {
        QCOMPARE(key, QChar(char16_t(code)));
        QVERIFY(w.messages.isEmpty());
    } else {
        QCOMPARE(key, QChar(0));
        QCOMPARE(w.messages, QStringList { QStringLiteral("Введите имя!") });
    }
}

namespace {
// Writes every happening the quiz tells of into log, a line each.
void record(quiz::Quiz &q, QStringList &log)
{
    QObject::connect(&q, &quiz::Quiz::namePickedUp, [&log](int k, int letGo, int at) {
        log << QStringLiteral("took %1").arg(k)
                        + (letGo ? QStringLiteral(", let %1 go at %2").arg(letGo).arg(at)
                                 : QString());
    });
    QObject::connect(&q, &quiz::Quiz::namePutDown, [&log](int k, int p, int placed) {
        log << QStringLiteral("put %1 at %2, %3 placed").arg(k).arg(p).arg(placed);
    });
    QObject::connect(&q, &quiz::Quiz::nothingToPutDown,
                     [&log](int p) { log << QStringLiteral("nothing for %1").arg(p); });
    QObject::connect(&q, &quiz::Quiz::screenChanged, [&log](quiz::Screen screen) {
        const char *names[] = { "start", "matching", "passed", "failed" };
        log << QStringLiteral("screen %1").arg(names[int(screen)]);
    });
}
} // namespace

void TstQuiz::events_data()
{
    // "B1", "B3", "B4" press the buttons, "Lk" clicks name k, "Ip" formula p, "M" moves the
    // pointer over the bare window.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("start") << "B1" << QStringList { "screen matching" };
    QTest::newRow("take and put down")
            << "B1 L3 I5" << QStringList { "screen matching", "took 3", "put 3 at 5, 1 placed" };
    QTest::newRow("the carried name clicked again is no happening")
            << "B1 L2 L2" << QStringList { "screen matching", "took 2" };
    QTest::newRow("nothing carried")
            << "B1 I4 I4" << QStringList { "screen matching", "nothing for 4", "nothing for 4" };
    QTest::newRow("another name taken: the first let go where it lay")
            << "B1 L1 L4" << QStringList { "screen matching", "took 1", "took 4, let 1 go at 0" };
    QTest::newRow("taken from a formula and let go unmoved: beside it again")
            << "B1 L1 I4 L1 L2"
            << QStringList { "screen matching", "took 1", "put 1 at 4, 1 placed", "took 1",
                             "took 2, let 1 go at 4" };
    QTest::newRow("taken from a formula and carried away: beside none")
            << "B1 L1 I4 L1 M L2"
            << QStringList { "screen matching", "took 1", "put 1 at 4, 1 placed", "took 1",
                             "took 2, let 1 go at 0" };
    QTest::newRow("taken up again and put elsewhere: still one placed")
            << "B1 L1 I1 L1 I2"
            << QStringList { "screen matching", "took 1", "put 1 at 1, 1 placed", "took 1",
                             "put 1 at 2, 1 placed" };
    QTest::newRow("two beside one formula: two placed")
            << "B1 L1 I1 L2 I1"
            << QStringList { "screen matching", "took 1", "put 1 at 1, 1 placed", "took 2",
                             "put 2 at 1, 2 placed" };
    QTest::newRow("all right") << "B1 L1 I1 L2 I2 L3 I3 L4 I4 L5 I5 B3"
                               << QStringList { "screen matching",      "took 1",
                                                "put 1 at 1, 1 placed", "took 2",
                                                "put 2 at 2, 2 placed", "took 3",
                                                "put 3 at 3, 3 placed", "took 4",
                                                "put 4 at 4, 4 placed", "took 5",
                                                "put 5 at 5, 5 placed", "screen passed" };
    QTest::newRow("all placed, none right")
            << "B1 L1 I2 L2 I3 L3 I4 L4 I5 L5 I1"
            << QStringList { "screen matching",      "took 1", "put 1 at 2, 1 placed", "took 2",
                             "put 2 at 3, 2 placed", "took 3", "put 3 at 4, 3 placed", "took 4",
                             "put 4 at 5, 4 placed", "took 5", "put 5 at 1, 5 placed" };
    QTest::newRow("one wrong") << "B1 L1 I2 B3 B4"
                               << QStringList { "screen matching", "took 1", "put 1 at 2, 1 placed",
                                                "screen failed", "screen start" };
    QTest::newRow("exit is no happening of the quiz")
            << "B1 B2" << QStringList { "screen matching" };
}

// The quiz tells each happening once, with what a listener needs to say it: nobody asks it
// afterwards what just happened.
void TstQuiz::events()
{
    QFETCH(QString, steps);
    QFETCH(QStringList, events);
    FakeWindow w;
    quiz::Quiz q(w);
    QStringList log;
    record(q, log);
    for (const QString &step : steps.split(u' ')) {
        const int n = step.mid(1).toInt();
        if (step == "B1")
            q.Button1Click();
        else if (step == "B2")
            q.Button2Click();
        else if (step == "B3")
            q.Button3Click();
        else if (step == "B4")
            q.Button4Click();
        else if (step.startsWith(u'L'))
            q.LabelClick(n);
        else if (step.startsWith(u'I'))
            q.ImageClick(n);
        else if (step == "M")
            q.FormMouseMove(20, 30);
    }
    QCOMPARE(log, events);
}

// A listener hears of a happening once the window shows it and the score counts it.
void TstQuiz::eventsComeOnceTheWindowShowsThem()
{
    FakeWindow w;
    quiz::Quiz q(w);
    QStringList seen;
    QObject::connect(&q, &quiz::Quiz::namePutDown, [&](int k, int p, int) {
        seen << QStringLiteral("label %1 at slot %2: %3, score %4")
                        .arg(k)
                        .arg(p)
                        .arg(w.controls[quiz::nameLabel(k)].pos
                             == designplaces::Slots[std::size_t(p - 1)] - w.scroll)
                        .arg(q.Score);
    });
    QObject::connect(&q, &quiz::Quiz::namePickedUp, [&](int k, int, int) {
        seen << QStringLiteral("carried %1: %2")
                        .arg(k)
                        .arg(w.controls[quiz::nameLabel(k)].passThrough);
    });
    QObject::connect(&q, &quiz::Quiz::screenChanged, [&](quiz::Screen) {
        seen << QStringLiteral("shown: %1").arg(w.shown().join(u' '));
    });
    q.Button1Click();
    q.LabelClick(2);
    q.ImageClick(2);
    w.controls[Control::Edit1].text = QStringLiteral("иван");
    q.Button3Click();
    QCOMPARE(seen,
             QStringList({
                     "shown: Button2 Button3 Image1 Image2 Image3 Image4 Image5 Label1 "
                     "Label10 Label11 Label2 Label3 Label4 Label5",
                     "carried 2: 1",
                     "label 2 at slot 2: 1, score 1",
                     "shown: Button2 Button4 Label10 Label11",
             }));
    QCOMPARE(w.text(Control::Label10), QStringLiteral("иван"));
}

QTEST_GUILESS_MAIN(TstQuiz)
#include "tst_quiz.moc"
