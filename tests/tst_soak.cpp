// Random input on the real window: pointer moves, presses, clicks, double and right clicks, keys,
// resizes and scroll bar clicks, with the message box answered. After every event the test's
// invariants hold. Seeded and reproducible: AMINOQUIZ_SOAK_SEED and AMINOQUIZ_SOAK_EVENTS
// (default 10,000) choose the run; the seed is printed with any failure.
#include "designplaces.h"
#include "formfixture.h"

#include "editfield.h"
#include "pushbutton.h"
#include "textlabel.h"

#include <QMessageBox>
#include <QScrollBar>
#include <QTimer>

#include <map>
#include <random>
#include <set>

using quiz::Control;

namespace {

using Screen = std::set<Control>;

// checkInvariants compares these sets for exact equality, so a control too many fails just as one
// missing does. A control added to the program has to join the set of each screen that shows it.
const Screen StartFirst = { Control::Label6,  Control::Label7,  Control::Label8,  Control::Label9,
                            Control::Label10, Control::Label11, Control::Button1, Control::Edit1 };
// Differs from StartFirst by Label10 and Label11 alone.
const Screen StartAgain = { Control::Label6, Control::Label7,  Control::Label8,
                            Control::Label9, Control::Button1, Control::Edit1 };
// Label10 and Label11 are left out here; checkInvariants accepts this screen with both or with
// neither, not with one of them.
const Screen Matching = { Control::Label1, Control::Label2, Control::Label3,  Control::Label4,
                          Control::Label5, Control::Image1, Control::Image2,  Control::Image3,
                          Control::Image4, Control::Image5, Control::Button2, Control::Button3 };
// A subset of Failure, which adds Button4: only exact comparison tells the two apart.
const Screen Success = { Control::Label10, Control::Label11, Control::Button2 };
const Screen Failure = { Control::Label10, Control::Label11, Control::Button2, Control::Button4 };

// Answers the message box, and the scroll bar's context menu, that an event may have opened.
void closeAnyMessageBox()
{
    // An open popup is closed first. With nothing open, both lookups give null and the call does
    // nothing, so it can run after any event.
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    // The cast gives null for a modal widget of another kind, which is then left open.
    if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
        box->done(QMessageBox::Ok);
}

} // namespace

class TstSoak : public QObject
{
    Q_OBJECT
private slots:
    void randomInput();

private:
    // Kept out of the slots section, since Qt Test runs each private slot as a test of its own.
    QString checkInvariants(TForm1 &form) const;
};

// Returns an empty string when all invariants hold, otherwise a description of the first one
// broken.
QString TstSoak::checkInvariants(TForm1 &form) const
{
    const quiz::Quiz &q = form.quizState();
    if (q.Score < 0 || q.Score > 5)
        return QStringLiteral("score %1 out of 0..5").arg(q.Score);
    Screen shown;
    // isHidden() tells a control's own state, even while the window itself is closed; isVisible()
    // would report every control gone then.
    for (int c = 1; c < quiz::ControlCount; ++c) {
        if (!form.control(Control(c))->isHidden())
            shown.insert(Control(c));
    }
    Screen matchingWithResult = Matching;
    matchingWithResult.insert({ Control::Label10, Control::Label11 });
    const bool matching = shown == Matching || shown == matchingWithResult;
    if (!(matching || shown == StartFirst || shown == StartAgain || shown == Success
          || shown == Failure)) {
        QStringList names;
        for (Control c : shown)
            names << quiz::controlName(c);
        return QStringLiteral("no screen has exactly these controls: ") + names.join(' ');
    }
    // Names count from 1 and Slots from 0, so name 3 is compared with Slots[2]. The selected name
    // is left out even when it is exactly at its slot. With names 1 and 3 in place and name 4
    // selected, lying is 2 and the score must be 2.
    if (matching) {
        int lying = 0;
        for (int k = 1; k <= 5; ++k) {
            const QPoint slot = designplaces::Slots[k - 1];
            const QPoint at = contentPlace(form, form.control(quiz::nameLabel(k)));
            lying += (k != q.SelectedName && at == slot) ? 1 : 0;
        }
        if (lying != q.Score)
            return QStringLiteral("score %1 but %2 names lie in their own slot")
                    .arg(q.Score)
                    .arg(lying);
    }
    // The text is checked along with the score, so this message with score 5 means that Label11
    // held another text.
    if (shown == Success && (q.Score != 5 || form.Label11->text() != quiz::Quiz::SuccessText))
        return QStringLiteral("success shown with score %1").arg(q.Score);
    // Both ends are allowed; where the maximum is 0, only 0 passes.
    const QPoint scroll = form.scrollPosition();
    const QPoint max = form.maximumScroll();
    if (scroll.x() < 0 || scroll.y() < 0 || scroll.x() > max.x() || scroll.y() > max.y())
        return QStringLiteral("scroll (%1, %2) outside 0..(%3, %4)")
                .arg(scroll.x())
                .arg(scroll.y())
                .arg(max.x())
                .arg(max.y());
    return {};
}

// Whatever a user does, the invariants hold and the program goes on.
void TstSoak::randomInput()
{
    // A value that is not a number reads as 0. The seed repeats a run only while the calls to pick
    // keep their order: one draw added or removed changes everything after it.
    const quint32 seed = qEnvironmentVariableIsSet("AMINOQUIZ_SOAK_SEED")
            ? quint32(qEnvironmentVariableIntValue("AMINOQUIZ_SOAK_SEED"))
            : std::random_device {}();
    const int events = qEnvironmentVariableIsSet("AMINOQUIZ_SOAK_EVENTS")
            ? qEnvironmentVariableIntValue("AMINOQUIZ_SOAK_EVENTS")
            : 10000;
    qInfo("soak: seed %u, %d events", seed, events);
    std::mt19937 rng(seed);
    // Gives 0 to n - 1, so n must be at least 1.
    auto pick = [&rng](int n) {
        return int(std::uniform_int_distribution<int>(0, n - 1)(rng));
    };

    auto form = openForm();
    QWindow *window = form->windowHandle();
    const Qt::Key keys[] = { Qt::Key_Tab,    Qt::Key_Backtab,   Qt::Key_Left,   Qt::Key_Right,
                             Qt::Key_Up,     Qt::Key_Down,      Qt::Key_Return, Qt::Key_Space,
                             Qt::Key_Escape, Qt::Key_Backspace, Qt::Key_A,      Qt::Key_5 };
    const QString letters = QStringLiteral("иванЁЯ");
    QString last;
    std::map<QString, int> visited; // how often each screen was seen, as a sign the run got around
    int bestScore = 0;
    for (int i = 0; i < events; ++i) {
        if (!form->isVisible()) { // "Выход": start again, as the user would
            form->show();
            form->activateWindow();
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        }
        // Aim at a visible control half of the time, anywhere in the window otherwise.
        QPoint at(pick(form->width() + 20) - 10, pick(form->height() + 20) - 10);
        if (pick(2) == 0) {
            QWidget *c = form->control(Control(pick(quiz::ControlCount)));
            // An empty control would make pick's range invalid, so its size is tested before
            // drawing. A hidden or empty one leaves the point drawn above.
            if (!c->isHidden() && c->width() > 0 && c->height() > 0)
                at = c->geometry().topLeft() + QPoint(pick(c->width()), pick(c->height()));
        }
        // The draw reaches 10 pixels past each side, and clamping gathers those on the edges: at
        // width 300, the values -10 to 0 all become 0, which makes edge hits more frequent.
        at = QPoint(std::clamp(at.x(), 0, form->width() - 1),
                    std::clamp(at.y(), 0, form->height() - 1));
        // Queued before the event is sent: a message box running its own event loop would keep the
        // call below from returning, and this timer fires inside that loop.
        QTimer::singleShot(0, closeAnyMessageBox);
        // The bounds are running totals of percentages: 35 moves, 20 clicks, 3 each of drags,
        // double and right clicks, 20 keys, 6 resizes, 10 scroll bar clicks. A draw of 57 is a
        // drag.
        const int kind = pick(100);
        if (kind < 35) {
            last = QStringLiteral("move to (%1, %2)").arg(at.x()).arg(at.y());
            QTest::mouseMove(window, at);
        } else if (kind < 55) {
            last = QStringLiteral("click at (%1, %2)").arg(at.x()).arg(at.y());
            QTest::mouseClick(window, Qt::LeftButton, {}, at);
        } else if (kind < 58) {
            last = QStringLiteral("press, move, release from (%1, %2)").arg(at.x()).arg(at.y());
            QTest::mousePress(window, Qt::LeftButton, {}, at);
            const QPoint to(pick(form->width()), pick(form->height())); // may leave a control
            QTest::mouseMove(window, to);
            QTest::mouseRelease(window, Qt::LeftButton, {}, to);
        } else if (kind < 61) {
            last = QStringLiteral("double click at (%1, %2)").arg(at.x()).arg(at.y());
            QTest::mouseDClick(window, Qt::LeftButton, {}, at);
        } else if (kind < 64) {
            last = QStringLiteral("right click at (%1, %2)").arg(at.x()).arg(at.y());
            QTest::mouseClick(window, Qt::RightButton, {}, at);
        } else if (kind < 84) {
            // Without a focused widget, the key goes to the window.
            QWidget *target
                    = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
            if (pick(4) == 0) {
                const QChar c = letters.at(pick(int(letters.size())));
                last = QStringLiteral("type %1").arg(c);
                // Built by hand because QTest::keyClick takes a key code or a single-byte
                // character, and these letters are neither; the event's text carries the letter.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, {}, QString(c));
                QApplication::sendEvent(target, &press);
            } else {
                const Qt::Key key = keys[pick(int(std::size(keys)))];
                last = QStringLiteral("key %1").arg(int(key), 0, 16);
                QTest::keyClick(target, key);
            }
        } else if (kind < 90) {
            const QSize size(300 + pick(700), 200 + pick(500));
            last = QStringLiteral("resize to %1 x %2").arg(size.width()).arg(size.height());
            form->resize(size);
        } else {
            QScrollBar *bar = pick(2) ? form->horizontalBar() : form->verticalBar();
            // With the bar hidden, nothing is sent and last keeps the earlier event's text.
            if (bar->isVisible()) {
                const QPoint p(pick(bar->width()), pick(bar->height()));
                last = QStringLiteral("scroll bar click at (%1, %2)").arg(p.x()).arg(p.y());
                QTest::mouseClick(bar, Qt::LeftButton, {}, p);
            }
        }
        // Catches what opened after the timer had already fired.
        closeAnyMessageBox();
        const QString broken = checkInvariants(*form);
        // Events count from 0: to reach a failure at event 41 again, run the same seed with at
        // least 42 events.
        QVERIFY2(broken.isEmpty(),
                 qPrintable(QStringLiteral("seed %1, event %2 (%3): %4")
                                    .arg(seed)
                                    .arg(i)
                                    .arg(last, broken)));
        // Relies on the check above having passed: among the allowed screens, Button3 shows only
        // while matching and Button1 only at the start, so both hidden means success or failure.
        ++visited[form->Button3->isHidden() ? (form->Button1->isHidden() ? "result" : "start")
                                            : "matching"];
        bestScore = std::max(bestScore, form->quizState().Score);
    }
    // A screen never reached prints as 0, since the map's operator[] adds the missing entry. These
    // numbers are reported, not checked.
    qInfo("soak: screens seen after events: start %d, matching %d, result %d; best score %d",
          visited["start"], visited["matching"], visited["result"], bestScore);
}

QTEST_MAIN(TstSoak)
#include "tst_soak.moc"
