// The form toolkit: its controls and the scrolling form on their own, and as the window uses them
// (scrolling, focus, pointer routing, labels, building).
#include "formfixture.h"
#include "rendering.h"
#include "startup.h"

#include "apptitle.h"
#include "editfield.h"
#include "fonts.h"
#include "formbuilder.h"
#include "picture.h"
#include "pushbutton.h"
#include "textlabel.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QRawFont>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QWheelEvent>

namespace {
// A bare form with a client area of 300 x 200 over a content plane of 1000 x 1000, shown, for
// the rules of the form and its controls apart from the window built on them.
std::unique_ptr<ui::ScrollingForm> planeForm()
{
    auto form = std::make_unique<ui::ScrollingForm>();
    form->resize(316, 216);
    auto *plane = new QWidget;
    form->addControl(plane);
    plane->setGeometry(0, 0, 1000, 1000);
    plane->show();
    return form;
}

bool showAndActivate(QWidget *form)
{
    form->show();
    form->activateWindow();
    return QTest::qWaitForWindowActive(form);
}

} // namespace

class TstToolkit : public QObject
{
    Q_OBJECT
private slots:
    void openingWindow();
    void extentAndClamping();
    void shrinkingExtentJumpsContentRight();
    void storedScrollPastTheContentClamped();
    void adoptedScrollClamped_data();
    void adoptedScrollClamped();
    void focusScrolling_data();
    void focusScrolling();
    void focusReturningDoesNotScroll();
    void scrollBarArrowMovesEightPixels();
    void scrollBarTroughMovesAPage();
    void scrollBarsSettle_data();
    void scrollBarsSettle();
    void thumbDragMovesOnlyOnRelease();
    void wheelDoesNotScroll();
    void pointerMovesReachOnlyBackgroundAndBareWindow();
    void pressOnBackgroundCapturesPointer();
    void clicks_data();
    void clicks();
    void tabAndArrowOrder_data();
    void tabAndArrowOrder();
    void hidingFocusedButtonFocusesWindow();
    void pressOnPartlyHiddenButtonScrollsAndClicks_data();
    void pressOnPartlyHiddenButtonScrollsAndClicks();
    void enterAndSpaceClickFocusedButton_data();
    void enterAndSpaceClickFocusedButton();
    void editSelectsAllOnTabFocus();
    void typedCharacters_data();
    void typedCharacters();
    void fontsAsDesigned_data();
    void fontsAsDesigned();
    void labelAutoSize();
    void applicationTitle_data();
    void applicationTitle();
    void designPixelsAtTheDisplayScale();
    void textDrawnAtDeviceResolution();
    void brokenDescriptions_data();
    void brokenDescriptions();
    void accessibility();
    void everyTextInOneFace_data();
    void everyTextInOneFace();
    void editHeightFollowsItsFont_data();
    void editHeightFollowsItsFont();
};

// The window opens scrolled so that the focused "Начать" is in view.
void TstToolkit::openingWindow()
{
    auto form = openForm();
    QCOMPARE(form->windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(form->size(), QSize(620, 348));
    QCOMPARE(form->clientSize(), QSize(604, 332));
    QCOMPARE(form->extent(), QSize(793, 537));
    QCOMPARE(form->scrollPosition(), QPoint(181, 136));
    QCOMPARE(QApplication::focusWidget(), form->Button1);
    QCOMPARE(contentPlace(*form, form->Image6), QPoint(8, 8));
    QCOMPARE(contentPlace(*form, form->Edit1), QPoint(40, 448));
    QVERIFY(form->horizontalBar()->isVisible());
    QVERIFY(form->verticalBar()->isVisible());
    QCOMPARE(form->Label1->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(form->Label6->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(form->Edit1->cursor().shape(), Qt::IBeamCursor);
    // The icon: 32 x 32 in at most 16 colours.
    const QImage icon = form->windowIcon().pixmap(32, 32).toImage();
    QCOMPARE(icon.size(), QSize(32, 32));
    QSet<QRgb> colours;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x)
            colours.insert(icon.pixel(x, y));
    }
    QVERIFY(colours.size() > 4 && colours.size() <= 16);
}

// The extent follows the visible controls; a name placed at view x 431 scrolled to 181 widens it.
void TstToolkit::extentAndClamping()
{
    auto form = openForm();
    form->Label4->show();
    form->Label4->resize(353, 27); // as the description has it
    form->Label4->move(431, 131);
    QCOMPARE(form->extent(), QSize(965, 537));
    QCOMPARE(form->maximumScroll(), QPoint(965 - 604, 537 - 332));
    QCOMPARE(form->scrollPosition(), QPoint(181, 136)); // growing never moves the view
    form->Label4->hide();
    QCOMPARE(form->extent(), QSize(793, 537));
}

// Scrolled beyond what a smaller extent allows, the content jumps right by the excess.
void TstToolkit::shrinkingExtentJumpsContentRight()
{
    auto form = openForm();
    form->Label4->show();
    form->Label4->resize(353, 27); // as the description has it
    form->Label4->move(431, 131);
    form->setScrollPosition(QPoint(10000, 136));
    QCOMPARE(form->scrollPosition(), QPoint(361, 136));
    const QPoint buttonView = form->Button1->pos();
    form->Label4->hide();
    QCOMPARE(form->scrollPosition(), QPoint(189, 136));
    QCOMPARE(form->Button1->pos(), buttonView + QPoint(361 - 189, 0));
    QCOMPARE(contentPlace(*form, form->Button1), QPoint(624, 328));
}

// A window whose stored scroll position lies past its content opens clamped: in a client area
// of 1000 x 600 everything the start screen shows fits (the background reaches 785 - 121 = 664
// right of the stored view and 529 - 128 = 401 below it), so the window is not scrolled and the
// background lies where the stored scroll (129, 136) puts it, at (8, 8).
void TstToolkit::storedScrollPastTheContentClamped()
{
    QJsonObject root = QJsonDocument::fromJson(TForm1::embeddedDescription()).object();
    QJsonObject props = root.value("form").toObject();
    props["clientWidth"] = 1000;
    props["clientHeight"] = 600;
    root["form"] = props;
    Startup startup;
    TForm1 form;
    QCOMPARE(startup.buildWindow(form, QJsonDocument(root).toJson()), QString());
    // Clamped as it is built, not only at the next change: the window is whole from the start.
    QCOMPARE(form.clientSize(), QSize(1000, 600));
    QCOMPARE(form.scrollPosition(), QPoint(0, 0));
    QCOMPARE(form.Image6->pos(), QPoint(8, 8));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.scrollPosition(), QPoint(0, 0));
    QCOMPARE(form.Image6->pos(), QPoint(8, 8));
}

void TstToolkit::adoptedScrollClamped_data()
{
    // A 200 x 100 window and one control of 300 x 150, placed in view for the position adopted
    // next, or hidden: the position it takes.
    QTest::addColumn<QPoint>("viewPlace");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QPoint>("adopted");
    QTest::addColumn<QPoint>("scroll");
    // At content (70, 50) the control reaches 370 x 200: both bars, a 184 x 84 view, the largest
    // position (186, 116).
    QTest::newRow("within the content")
            << QPoint(-30, -10) << true << QPoint(100, 60) << QPoint(100, 60);
    QTest::newRow("past the content")
            << QPoint(-330, -290) << true << QPoint(400, 340) << QPoint(186, 116);
    // Nothing shown, nothing to scroll: the extent is nil before and after.
    QTest::newRow("nothing shown") << QPoint(-30, -10) << false << QPoint(100, 60) << QPoint(0, 0);
}

// A form takes the stored position its controls were placed for, lowered to what its shown
// controls allow, with the scroll bars at it; the controls keep their content places.
void TstToolkit::adoptedScrollClamped()
{
    QFETCH(QPoint, viewPlace);
    QFETCH(bool, shown);
    QFETCH(QPoint, adopted);
    QFETCH(QPoint, scroll);
    ui::ScrollingForm form;
    form.resize(200, 100);
    auto *control = new QWidget;
    control->setGeometry(QRect(viewPlace, QSize(300, 150)));
    form.addControl(control);
    control->setVisible(shown);
    form.adoptScrollPosition(adopted);
    QCOMPARE(form.scrollPosition(), scroll);
    QCOMPARE(control->pos() + form.scrollPosition(), viewPlace + adopted);
    QCOMPARE(QPoint(form.horizontalBar()->value(), form.verticalBar()->value()), scroll);
}

void TstToolkit::focusScrolling_data()
{
    QTest::addColumn<QRect>("control"); // content place and size
    QTest::addColumn<QPoint>("scroll");
    QTest::addColumn<QPoint>("expected");
    // client 300 x 200, content 1000 x 1000
    QTest::newRow("left of view") << QRect(100, 300, 50, 20) << QPoint(400, 250)
                                  << QPoint(100, 250);
    QTest::newRow("right of view")
            << QRect(800, 300, 50, 20) << QPoint(400, 250) << QPoint(550, 250);
    QTest::newRow("above view") << QRect(450, 100, 50, 20) << QPoint(400, 250) << QPoint(400, 100);
    QTest::newRow("below view") << QRect(450, 600, 50, 20) << QPoint(400, 250) << QPoint(400, 420);
    QTest::newRow("in view") << QRect(450, 300, 50, 20) << QPoint(400, 250) << QPoint(400, 250);
    QTest::newRow("wider than view")
            << QRect(450, 300, 400, 20) << QPoint(100, 250) << QPoint(450, 250);
    QTest::newRow("wider, left edge in view")
            << QRect(450, 300, 400, 20) << QPoint(400, 250) << QPoint(450, 250);
    QTest::newRow("clamped at the end")
            << QRect(960, 980, 40, 20) << QPoint(0, 0) << QPoint(700, 800);
}

// Focus scrolls the least amount that brings the control into view; larger ones align left.
void TstToolkit::focusScrolling()
{
    QFETCH(QRect, control);
    QFETCH(QPoint, scroll);
    QFETCH(QPoint, expected);
    auto form = planeForm();
    auto *button = new ui::PushButton;
    form->addControl(button);
    button->setGeometry(control);
    button->show();
    auto *first = new ui::PushButton;
    form->addControl(first);
    first->setGeometry(0, 0, 10, 10);
    first->show();
    form->setTabOrder({ first, button });
    QVERIFY(showAndActivate(form.get()));
    QCOMPARE(form->clientSize(), QSize(300, 200));
    form->setScrollPosition(scroll);
    QCOMPARE(form->scrollPosition(), scroll);
    button->setFocus(Qt::TabFocusReason);
    QCOMPARE(form->scrollPosition(), expected);
    QCOMPARE(button->pos() + form->scrollPosition(), control.topLeft());
}

// When the focus comes back to the control that had it, nothing scrolls.
void TstToolkit::focusReturningDoesNotScroll()
{
    auto form = openForm();
    form->setScrollPosition(QPoint(0, 0));
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QCOMPARE(QApplication::focusWidget(), form->Button1);
    QCOMPARE(form->scrollPosition(), QPoint(0, 0));
}

static void clickBar(QScrollBar *bar, QPoint pos)
{
    QTest::mouseClick(bar, Qt::LeftButton, {}, pos);
}

// An arrow of a scroll bar moves the content 8 pixels.
void TstToolkit::scrollBarArrowMovesEightPixels()
{
    auto form = planeForm();
    auto *button = new ui::PushButton;
    form->addControl(button);
    button->setGeometry(400, 300, 50, 20);
    button->show();
    QVERIFY(showAndActivate(form.get()));
    form->setScrollPosition(QPoint(100, 100));
    const QPoint before = button->pos();
    clickBar(form->verticalBar(), QPoint(8, form->verticalBar()->height() - 4));
    QCOMPARE(form->scrollPosition(), QPoint(100, 108));
    QCOMPARE(button->pos(), before - QPoint(0, 8));
    clickBar(form->horizontalBar(), QPoint(4, 8));
    QCOMPARE(form->scrollPosition(), QPoint(92, 108));
    QCOMPARE(button->pos(), before - QPoint(-8, 8));
}

// A click in a bar's trough moves by the client size on that bar's own axis.
void TstToolkit::scrollBarTroughMovesAPage()
{
    auto form = planeForm();
    QVERIFY(showAndActivate(form.get()));
    QCOMPARE(form->clientSize(), QSize(300, 200));
    QScrollBar *v = form->verticalBar();
    clickBar(v, QPoint(8, v->height() - 30));
    QCOMPARE(form->scrollPosition(), QPoint(0, 200));
    QScrollBar *h = form->horizontalBar();
    clickBar(h, QPoint(h->width() - 30, 8));
    QCOMPARE(form->scrollPosition(), QPoint(300, 200));
    clickBar(v, QPoint(8, 30));
    QCOMPARE(form->scrollPosition(), QPoint(300, 0));
}

void TstToolkit::scrollBarsSettle_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<QPoint>("largest"); // scroll position
    // The content is 793 x 537.
    QTest::newRow("opening size") << QSize(620, 348) << true << true << QPoint(189, 205);
    QTest::newRow("wide enough until the vertical bar takes 16")
            << QSize(800, 300) << true << true << QPoint(9, 253);
    QTest::newRow("exactly wide enough beside the vertical bar")
            << QSize(809, 300) << false << true << QPoint(0, 237);
    QTest::newRow("exactly the content") << QSize(793, 537) << false << false << QPoint(0, 0);
    QTest::newRow("one row short: both bars") << QSize(793, 536) << true << true << QPoint(16, 17);
    QTest::newRow("room for both bars, none needed")
            << QSize(809, 553) << false << false << QPoint(0, 0);
}

// Each bar narrows the other axis, so the bars settle in two passes; content that fits exactly
// on an axis gets no bar there, and the rest stays reachable.
void TstToolkit::scrollBarsSettle()
{
    QFETCH(QSize, window);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);
    QFETCH(QPoint, largest);
    auto form = openForm();
    form->resize(window);
    QCOMPARE(form->horizontalBar()->isVisible(), horizontal);
    QCOMPARE(form->verticalBar()->isVisible(), vertical);
    QCOMPARE(form->clientSize(),
             QSize(window.width() - (vertical ? 16 : 0), window.height() - (horizontal ? 16 : 0)));
    form->setScrollPosition(QPoint(10000, 10000));
    QCOMPARE(form->scrollPosition(), largest);
    // Scrolled to the end, the background's far corner is in view.
    const QRect background = form->Image6->geometry();
    QVERIFY(background.right() + 1 <= form->clientSize().width());
    QVERIFY(background.bottom() + 1 <= form->clientSize().height());
}

// Dragging the thumb moves the content only when the thumb is let go.
void TstToolkit::thumbDragMovesOnlyOnRelease()
{
    auto form = planeForm();
    QVERIFY(showAndActivate(form.get()));
    form->setScrollPosition(QPoint(100, 50));
    QScrollBar *bar = form->horizontalBar();
    bar->setSliderDown(true);
    bar->setSliderPosition(20);
    QCOMPARE(form->scrollPosition(), QPoint(100, 50));
    bar->setSliderDown(false);
    QCOMPARE(form->scrollPosition(), QPoint(20, 50));
}

// The mouse wheel never scrolls the window, over the content, a control or a bar.
void TstToolkit::wheelDoesNotScroll()
{
    auto form = planeForm();
    auto *label = new ui::TextLabel;
    form->addControl(label);
    label->setText(QStringLiteral("метка"));
    label->move(120, 70);
    label->show();
    QVERIFY(showAndActivate(form.get()));
    form->setScrollPosition(QPoint(100, 50));
    for (QWidget *target :
         { form->viewport(), static_cast<QWidget *>(form->verticalBar()),
           static_cast<QWidget *>(form->horizontalBar()), static_cast<QWidget *>(label) }) {
        for (QPoint delta : { QPoint(0, -120), QPoint(0, 120), QPoint(-120, 0) }) {
            QWheelEvent wheel(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), delta,
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &wheel);
            QCOMPARE(form->scrollPosition(), QPoint(100, 50));
        }
    }
}

// Moves over labels, formula pictures and buttons are theirs; the background and the bare window
// report theirs.
void TstToolkit::pointerMovesReachOnlyBackgroundAndBareWindow()
{
    auto form = openForm();
    form->setScrollPosition(QPoint(0, 0));
    form->Image1->show();
    QSignalSpy formMoves(form.get(), &ui::ScrollingForm::MouseMove);
    QSignalSpy backgroundMoves(form->Image6, &ui::GraphicControl::MouseMove);
    auto moveTo = [&](QPoint p) {
        ::moveTo(form.get(), p);
    };

    moveTo(QPoint(3, 5)); // bare window left of the background
    QCOMPARE(formMoves.size(), 1);
    QCOMPARE(formMoves.last().at(2).toInt(), 3);
    QCOMPARE(formMoves.last().at(3).toInt(), 5);
    moveTo(form->Label6->geometry().center());
    moveTo(form->Image1->geometry().center());
    moveTo(form->Button1->geometry().center());
    moveTo(form->Edit1->geometry().center());
    QCOMPARE(formMoves.size(), 1);
    QCOMPARE(backgroundMoves.size(), 0);
    moveTo(QPoint(400, 20)); // background only
    QCOMPARE(backgroundMoves.size(), 1);
    QCOMPARE(backgroundMoves.last().at(2).toInt(), 400 - 8);
    QCOMPARE(backgroundMoves.last().at(3).toInt(), 20 - 8);
    QCOMPARE(formMoves.size(), 1);
}

// A press on the background holds the pointer: moves over other controls still go to it.
void TstToolkit::pressOnBackgroundCapturesPointer()
{
    auto form = openForm();
    form->setScrollPosition(QPoint(0, 0));
    QSignalSpy backgroundMoves(form->Image6, &ui::GraphicControl::MouseMove);
    press(form.get(), QPoint(400, 20));
    backgroundMoves.clear();
    const QPoint overLabel = form->Label6->geometry().center();
    moveTo(form.get(), overLabel);
    QCOMPARE(backgroundMoves.size(), 1);
    QCOMPARE(backgroundMoves.last().at(2).toInt(), overLabel.x() - 8);
    release(form.get(), overLabel);
}

void TstToolkit::clicks_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("clicks");
    QTest::newRow("click") << "click" << 1;
    QTest::newRow("press, leave, release outside") << "drag-out" << 0;
    QTest::newRow("press, leave, come back, release") << "drag-back" << 1;
    QTest::newRow("double click") << "double" << 1;
    QTest::newRow("right click") << "right" << 0;
    QTest::newRow("middle click") << "middle" << 0;
}

// A click is a left press and release on the same control; a double click's second press is none.
void TstToolkit::clicks()
{
    QFETCH(QString, gesture);
    QFETCH(int, clicks);
    auto form = planeForm();
    auto *button = new ui::PushButton;
    form->addControl(button);
    button->setGeometry(10, 150, 50, 20);
    button->show();
    auto *label = new ui::TextLabel;
    form->addControl(label);
    label->setText(QStringLiteral("Проверь себя!"));
    label->move(40, 40);
    label->show();
    form->setTabOrder({ button });
    QVERIFY(showAndActivate(form.get()));
    button->setFocus();
    QSignalSpy spy(label, &ui::GraphicControl::Click);
    QWidget *f = form.get();
    const QPoint in = label->geometry().center();
    const QPoint out = label->geometry().bottomRight() + QPoint(30, 30);
    if (gesture == "click") {
        click(f, in);
    } else if (gesture == "drag-out" || gesture == "drag-back") {
        press(f, in);
        moveTo(f, out);
        const QPoint end = gesture == "drag-out" ? out : in;
        moveTo(f, end);
        release(f, end);
    } else if (gesture == "double") {
        doubleClick(f, in);
    } else if (gesture == "right") {
        click(f, in, Qt::RightButton);
    } else {
        click(f, in, Qt::MiddleButton);
    }
    QCOMPARE(spy.size(), clicks);
    QCOMPARE(QApplication::focusWidget(), button); // clicking a label takes no focus
    QCOMPARE(form->scrollPosition(), QPoint(0, 0));
}

void TstToolkit::tabAndArrowOrder_data()
{
    QTest::addColumn<bool>("matching"); // on the matching screen rather than the start screen
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("expected");
    using L = QList<int>;
    QTest::newRow("Tab to the field") << false << L { Qt::Key_Tab } << "Edit1";
    QTest::newRow("Tab wraps") << false << L { Qt::Key_Tab, Qt::Key_Tab } << "Button1";
    QTest::newRow("Shift+Tab wraps") << false << L { Qt::Key_Backtab } << "Edit1";
    QTest::newRow("Right arrow") << false << L { Qt::Key_Right } << "Edit1";
    QTest::newRow("Down arrow") << false << L { Qt::Key_Down } << "Edit1";
    QTest::newRow("Left arrow wraps") << false << L { Qt::Key_Left } << "Edit1";
    QTest::newRow("arrows in the field move the caret")
            << false << L { Qt::Key_Tab, Qt::Key_Right, Qt::Key_Down } << "Edit1";
    QTest::newRow("after Начать, Tab goes to Выход") << true << L { Qt::Key_Tab } << "Button2";
    QTest::newRow("then to Я готов!") << true << L { Qt::Key_Tab, Qt::Key_Tab } << "Button3";
    QTest::newRow("arrows wrap on buttons") << true << L { Qt::Key_Tab, Qt::Key_Up } << "Button3";
    QTest::newRow("no focus: arrows do nothing") << true << L { Qt::Key_Right } << "Form1";
    QTest::newRow("no focus: Shift+Tab to the last") << true << L { Qt::Key_Backtab } << "Button3";
}

// Tab, Shift+Tab and the arrows on a button walk the visible controls in tab order, wrapping.
void TstToolkit::tabAndArrowOrder()
{
    QFETCH(bool, matching);
    QFETCH(QList<int>, keys);
    QFETCH(QString, expected);
    auto form = openForm();
    if (matching)
        QTest::keyClick(form->Button1, Qt::Key_Space);
    for (int key : keys) {
        QWidget *target = QApplication::focusWidget();
        QVERIFY(target);
        QTest::keyClick(target, Qt::Key(key));
    }
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), expected);
}

// Hiding the focused button gives the focus to the window itself; the next Tab scrolls Выход into
// view.
void TstToolkit::hidingFocusedButtonFocusesWindow()
{
    auto form = openForm();
    QTest::keyClick(form->Button1, Qt::Key_Return);
    QVERIFY(form->Button1->isHidden());
    QCOMPARE(QApplication::focusWidget(), form.get());
    QTest::keyClick(form.get(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->Button2);
    const QRect r = form->Button2->geometry();
    QVERIFY(QRect(QPoint(0, 0), form->clientSize()).contains(r));
}

void TstToolkit::pressOnPartlyHiddenButtonScrollsAndClicks_data()
{
    QTest::addColumn<QPoint>("release"); // view place, after the press scrolled by 45
    QTest::addColumn<int>("clicks");
    // Pressed at view (375, 330): its top rows. The press scrolls it up to view y 283..332.
    QTest::newRow("released where pressed") << QPoint(375, 330) << 1;
    QTest::newRow("moved inside, released") << QPoint(380, 290) << 1;
    QTest::newRow("released where its hidden part was") << QPoint(375, 340) << 0;
    QTest::newRow("released above it") << QPoint(375, 280) << 0;
}

// "Я готов!" shows only its top rows at the opening scroll: a press focuses it, which scrolls it
// fully into view; the release then clicks it when it lies inside the button at its new place.
void TstToolkit::pressOnPartlyHiddenButtonScrollsAndClicks()
{
    QFETCH(QPoint, release);
    QFETCH(int, clicks);
    auto form = openForm();
    QTest::keyClick(form->Button1, Qt::Key_Space);
    QCOMPARE(form->Button3->geometry(), QRect(536 - 181, 464 - 136, 113, 49));
    QSignalSpy spy(form->Button3, &ui::PushButton::Click);
    press(form.get(), QPoint(375, 330));
    QCOMPARE(form->scrollPosition(), QPoint(181, 464 + 49 - 332));
    QCOMPARE(form->Button3->geometry(), QRect(536 - 181, 283, 113, 49));
    moveTo(form.get(), release);
    ::release(form.get(), release);
    QCOMPARE(spy.size(), clicks);
}

void TstToolkit::enterAndSpaceClickFocusedButton_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

// The focused button clicks on Space and Enter, and is drawn as the default button.
void TstToolkit::enterAndSpaceClickFocusedButton()
{
    QFETCH(int, key);
    auto form = planeForm();
    auto *first = new ui::PushButton;
    auto *second = new ui::PushButton;
    first->setText(QStringLiteral("Начать"));
    second->setText(QStringLiteral("Выход"));
    for (ui::PushButton *button : { first, second }) {
        form->addControl(button);
        button->resize(100, 40);
        button->show();
    }
    second->move(0, 50);
    form->setTabOrder({ first, second });
    QVERIFY(showAndActivate(form.get()));
    second->setFocus(Qt::TabFocusReason);
    QVERIFY(second->isDefault());
    QVERIFY(!first->isDefault());
    QSignalSpy spy(second, &ui::PushButton::Click);
    QSignalSpy other(first, &ui::PushButton::Click);
    QTest::keyClick(second, Qt::Key(key));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(other.size(), 0);
}

// The field selects all its text when the keyboard brings the focus, and comes into view.
void TstToolkit::editSelectsAllOnTabFocus()
{
    auto form = planeForm();
    auto *button = new ui::PushButton;
    button->setText(QStringLiteral("Начать"));
    form->addControl(button);
    button->setGeometry(10, 10, 100, 40);
    button->show();
    auto *edit = new ui::EditField;
    form->addControl(edit);
    edit->move(500, 400);
    edit->show();
    form->setTabOrder({ button, edit });
    QVERIFY(showAndActivate(form.get()));
    button->setFocus(Qt::TabFocusReason);
    edit->setText(QStringLiteral("иван"));
    QTest::keyClick(button, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(edit->selectedText(), QStringLiteral("иван"));
    QVERIFY(QRect(QPoint(0, 0), form->clientSize()).contains(edit->geometry()));
    QVERIFY(!button->isDefault());
}

void TstToolkit::typedCharacters_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text"); // what the keyboard layout gives
    QTest::addColumn<int>("character"); // what KeyPress gets; -1: it is not called
    const int ctrl = Qt::ControlModifier;
    for (int i = 0; i < 26; ++i) {
        const QString letter(QChar(u'A' + i));
        QTest::addRow("Ctrl+%s", qPrintable(letter))
                << int(Qt::Key_A) + i << ctrl << QString(QChar(i + 1)) << i + 1;
    }
    QTest::newRow("Ctrl+[") << int(Qt::Key_BracketLeft) << ctrl << "\x1b" << 27;
    QTest::newRow("Ctrl+\\") << int(Qt::Key_Backslash) << ctrl << "\x1c" << 28;
    QTest::newRow("Ctrl+]") << int(Qt::Key_BracketRight) << ctrl << "\x1d" << 29;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << "\b" << 8;
    QTest::newRow("Ctrl+Backspace") << int(Qt::Key_Backspace) << ctrl << "\x7f" << 127;
    QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << "\r" << 13;
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << ctrl << "\n" << 10;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << "\x1b" << 27;
    QTest::newRow("а") << int(Qt::Key_unknown) << 0 << "а" << 0x430;
    QTest::newRow("Shift+Я") << int(Qt::Key_unknown) << int(Qt::ShiftModifier) << "Я" << 0x42F;
    QTest::newRow("Alt+a") << int(Qt::Key_A) << int(Qt::AltModifier) << "a" << -1;
    QTest::newRow("Alt+1") << int(Qt::Key_1) << int(Qt::AltModifier) << "1" << -1;
    QTest::newRow("Ctrl+Alt+a") << int(Qt::Key_A) << ctrl + int(Qt::AltModifier) << "a" << -1;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << 0 << "\t" << -1;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << "\x7f" << -1;
    QTest::newRow("Shift+Insert") << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << "" << -1;
    QTest::newRow("Ctrl+Insert") << int(Qt::Key_Insert) << ctrl << "" << -1;
    QTest::newRow("Left") << int(Qt::Key_Left) << 0 << "" << -1;
}

// Which character each key gives the field's KeyPress (the control character of a Ctrl
// combination, as the keyboard of the design's platform makes it), and which keys give none.
void TstToolkit::typedCharacters()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, character);
    ui::EditField edit;
    edit.setText(QStringLiteral("ив"));
    QList<int> seen;
    connect(&edit, &ui::EditField::KeyPress, &edit, [&seen](QObject *, QChar &c) {
        seen << c.unicode();
        c = QChar(0); // keep the field as it is
    });
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    QApplication::sendEvent(&edit, &press);
    QCOMPARE(seen, character < 0 ? QList<int>() : QList<int> { character });
    if (character >= 0 || (modifiers & Qt::AltModifier))
        QCOMPARE(edit.text(), QStringLiteral("ив")); // nothing typed
}

void TstToolkit::fontsAsDesigned_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("pixels");
    // b: bold; m: the bold asked of a face with one weight, Z003 Medium, drawn at that weight;
    // i: italic; u: underline
    QTest::addColumn<QString>("style");
    QTest::addColumn<QColor>("colour"); // labels only
    const QColor maroon(128, 0, 0);
    const QColor navy(0, 0, 128);
    for (int k = 1; k <= 5; ++k)
        QTest::addRow("Label%d", k) << QStringLiteral("Label%1").arg(k) << 19 << "b" << maroon;
    QTest::newRow("Label6") << "Label6" << 48 << "mi" << QColor(255, 0, 0);
    QTest::newRow("Label7") << "Label7" << 29 << "b" << navy;
    QTest::newRow("Label8") << "Label8" << 19 << "bu" << navy;
    QTest::newRow("Label9") << "Label9" << 24 << "b" << QColor(128, 0, 128);
    QTest::newRow("Label10") << "Label10" << 35 << "mi" << QColor(255, 0, 0);
    QTest::newRow("Label11") << "Label11" << 19 << "bi" << QColor(0, 0, 0);
    for (int k = 1; k <= 4; ++k)
        QTest::addRow("Button%d", k) << QStringLiteral("Button%1").arg(k) << 21 << "bi" << QColor();
    QTest::newRow("Edit1") << "Edit1" << 19 << "" << QColor();
}

// Size, weight, slant, underline and colour of every control's text, as the window is designed.
void TstToolkit::fontsAsDesigned()
{
    QFETCH(QString, control);
    QFETCH(int, pixels);
    QFETCH(QString, style);
    QFETCH(QColor, colour);
    auto form = openForm(false);
    auto *w = form->viewport()->findChild<QWidget *>(control);
    QVERIFY(w);
    QCOMPARE(w->font().pixelSize(), pixels);
    QCOMPARE(w->font().weight(),
             style.contains(u'b')           ? QFont::Bold
                     : style.contains(u'm') ? QFont::Medium
                                            : QFont::Normal);
    // No face is asked for a weight it lacks, which Qt would make up for some font files only.
    const QString face = QFontInfo(w->font()).family();
    int heaviest = 0;
    for (const QString &faceStyle : QFontDatabase::styles(face))
        heaviest = std::max(heaviest, QFontDatabase::weight(face, faceStyle));
    QVERIFY2(w->font().weight() <= heaviest, qPrintable(face));
    QCOMPARE(w->font().italic(), style.contains(u'i'));
    QCOMPARE(w->font().underline(), style.contains(u'u'));
    if (auto *label = qobject_cast<ui::TextLabel *>(w))
        QCOMPARE(label->textColor(), colour);
}

// Labels size themselves to their text; empty is one space; ampersands mark, two draw one.
void TstToolkit::labelAutoSize()
{
    ui::installFontSubstitutes();
    auto form = planeForm();
    auto *label = new ui::TextLabel;
    form->addControl(label);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(19);
    font.setBold(true);
    font.setItalic(true);
    label->setTextFont(font);
    label->move(40, 30);
    label->show();
    QVERIFY(showAndActivate(form.get()));
    const QFontMetrics fm(label->font());
    QCOMPARE(label->size(),
             QSize(fm.size(Qt::TextSingleLine, QStringLiteral(" ")).width(), fm.height()));
    label->setText(QStringLiteral("Вы все правильно угадали!"));
    QVERIFY(qAbs(label->width() - fm.horizontalAdvance(QStringLiteral("Вы все правильно угадали!")))
            <= 1);
    QCOMPARE(label->height(), fm.height());
    QCOMPARE(label->pos(), QPoint(40, 30));
    label->setText(QStringLiteral("A&B"));
    const int plain = label->width();
    label->setText(QStringLiteral("A&&B"));
    QVERIFY(label->width() > plain);
    QCOMPARE(label->plainText(), QStringLiteral("A&B"));
    label->setText(QStringLiteral("Выход"));
    const int word = label->width();
    label->setText(QStringLiteral("&Выход"));
    QCOMPARE(label->width(), word);
    QCOMPARE(label->plainText(), QStringLiteral("Выход"));
    // Hidden, it measures itself when it is next shown, still from its left and top edges.
    label->hide();
    label->setText(QStringLiteral("Вы все правильно угадали!"));
    label->show();
    QVERIFY(qAbs(label->width() - fm.horizontalAdvance(QStringLiteral("Вы все правильно угадали!")))
            <= 1);
    QCOMPARE(label->pos(), QPoint(40, 30));
}

void TstToolkit::applicationTitle_data()
{
    QTest::addColumn<QString>("startedAs");
    QTest::addColumn<QString>("title");
    QTest::newRow("upper case with extension") << "QUIZ.EXE"
                                               << "Quiz";
    QTest::newRow("several dots") << "my.quiz.exe"
                                  << "my";
    QTest::newRow("unix folder") << "/usr/bin/aminoquiz"
                                 << "aminoquiz";
    QTest::newRow("windows folder") << "C:\\Tests\\AminoQuiz.exe"
                                    << "Aminoquiz";
    QTest::newRow("relative, dotted folder") << "./build.dir/QuIz"
                                             << "Quiz";
    QTest::newRow("cyrillic") << "ТЕСТ.EXE"
                              << "Тест";
}

// The title is the started file's name, cut at the first dot, lower case after the first letter.
void TstToolkit::applicationTitle()
{
    QFETCH(QString, startedAs);
    QFETCH(QString, title);
    QCOMPARE(ui::applicationTitle(startedAs), title);
}

// Every number stays in design pixels at any display scale (the run's QT_SCALE_FACTOR); the
// screen gets the window magnified by the device pixel ratio.
void TstToolkit::designPixelsAtTheDisplayScale()
{
    const qreal ratio = qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")
            ? 1.0
            : qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    auto form = openForm();
    QCOMPARE(form->devicePixelRatioF(), ratio);
    QCOMPARE(form->size(), QSize(620, 348));
    QCOMPARE(form->scrollPosition(), QPoint(181, 136));
    QCOMPARE(form->horizontalBar()->height(), 16);
    QCOMPARE(form->verticalBar()->width(), 16);
    QCOMPARE(form->Label1->font().pixelSize(), 19);
    const QImage shot = form->grab().toImage();
    QCOMPARE(shot.size(), QSize(qRound(620 * ratio), qRound(348 * ratio)));
}

// Text is drawn at the device's resolution: at ratio 2 a glyph's outline is twice as long in
// device pixels and its smoothed border stays one device pixel wide, so the border pixels double,
// where a drawing made at ratio 1 and enlarged (sharply or smoothly) widens the border too and
// gives four times as many. The border alone is counted, so a face's stroke width does not count.
void TstToolkit::textDrawnAtDeviceResolution()
{
    auto form = openForm(false);
    form->Label10->setText(QStringLiteral("иван"));
    for (ui::TextLabel *label : { form->Label6, form->Label8, form->Label1, form->Label10 }) {
        int border[3] = {};
        for (int ratio : { 1, 2 }) {
            const QImage canvas = renderAt(label, ratio);
            for (int y = 0; y < canvas.height(); ++y) {
                for (int x = 0; x < canvas.width(); ++x) {
                    const int alpha = qAlpha(canvas.pixel(x, y));
                    border[ratio] += alpha != 0 && alpha != 255 ? 1 : 0;
                }
            }
        }
        const QString counts = QStringLiteral("%1: %2 border pixels at ratio 1, %3 at ratio 2")
                                       .arg(label->objectName())
                                       .arg(border[1])
                                       .arg(border[2]);
        QVERIFY2(border[1] > 50, qPrintable(counts));
        QVERIFY2(border[2] * 2 < border[1] * 5, qPrintable(counts));
    }
}

void TstToolkit::brokenDescriptions_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing handler") << "handler"
                                     << "Label3Clik(QObject*)";
    QTest::newRow("missing form handler") << "formHandler"
                                          << "FormMouseMoove";
    QTest::newRow("missing control") << "control"
                                     << "Label7";
    QTest::newRow("missing picture") << "picture"
                                     << "nothing.jpg";
    QTest::newRow("unknown event") << "event"
                                   << "DoubleClick";
    QTest::newRow("unknown kind") << "kind"
                                  << "slider";
    QTest::newRow("not JSON") << "json"
                              << "offset";
}

// A description naming something that does not exist stops the build with a message naming it.
void TstToolkit::brokenDescriptions()
{
    QFETCH(QString, change);
    QFETCH(QString, message);
    QJsonObject root = QJsonDocument::fromJson(TForm1::embeddedDescription()).object();
    QJsonArray controls = root.value("controls").toArray();
    auto edit = [&](const QString &name, auto fn) {
        for (int i = 0; i < controls.size(); ++i) {
            QJsonObject c = controls[i].toObject();
            if (c.value("name").toString() == name) {
                fn(c);
                controls[i] = c;
            }
        }
    };
    if (change == "handler")
        edit("Label3", [](QJsonObject &c) {
            c["events"] = QJsonObject { { "Click", "Label3Clik" } };
        });
    if (change == "event")
        edit("Label3", [](QJsonObject &c) {
            c["events"] = QJsonObject { { "DoubleClick", "Label3Click" } };
        });
    if (change == "picture")
        edit("Image2", [](QJsonObject &c) { c["picture"] = "nothing.jpg"; });
    if (change == "kind")
        edit("Image2", [](QJsonObject &c) { c["kind"] = "slider"; });
    if (change == "control")
        edit("Label7", [](QJsonObject &c) { c["name"] = "Label77"; });
    if (change == "formHandler") {
        QJsonObject form = root.value("form").toObject();
        form["events"] = QJsonObject { { "MouseMove", "FormMouseMoove" } };
        root["form"] = form;
    }
    root["controls"] = controls;
    QByteArray json = QJsonDocument(root).toJson();
    if (change == "json")
        json.chop(json.size() / 2);
    TForm1 form;
    const QString error = form.load(json);
    QVERIFY2(error.contains(message), qPrintable(error));
}

// Every control is exposed with the role, name and state a screen reader expects.
void TstToolkit::accessibility()
{
    auto form = openForm();
    struct Expect
    {
        QWidget *w;
        QAccessible::Role role;
        QString name;
        bool invisible;
        // What the view's left edge hides of it at the opening position; -1: it fills the
        // whole 604 x 332 client area.
        int cutOffLeft;
    };
    const Expect expected[] = {
        { form->Label6, QAccessible::StaticText, "Проверь себя!", false, 0 },
        { form->Label8, QAccessible::StaticText,
          "соотнести названия аминокислот с их структурными формулами.", false, 81 },
        { form->Label1, QAccessible::StaticText, "2-аминобутановая кислота", true, 0 },
        { form->Button1, QAccessible::Button, "Начать", false, 0 },
        { form->Button3, QAccessible::Button, "Я готов!", true, 0 },
        { form->Image1, QAccessible::Graphic, "Формула 1", true, 0 },
        { form->Image6, QAccessible::Graphic, "Фон", false, -1 },
    };
    for (const Expect &e : expected) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(e.w);
        QVERIFY(iface);
        QCOMPARE(iface->role(), e.role);
        QCOMPARE(iface->text(QAccessible::Name), e.name);
        QCOMPARE(bool(iface->state().invisible), e.invisible);
        if (!e.invisible) {
            const QRect box(e.w->mapToGlobal(QPoint(0, 0)), e.w->size());
            const QRect client(form->viewport()->mapToGlobal(QPoint(0, 0)), QSize(604, 332));
            QCOMPARE(iface->rect(),
                     e.cutOffLeft < 0 ? client : box.adjusted(e.cutOffLeft, 0, 0, 0));
        }
    }
    QAccessibleInterface *edit = QAccessible::queryAccessibleInterface(form->Edit1);
    QCOMPARE(edit->role(), QAccessible::EditableText);
    form->Edit1->setText(QStringLiteral("иван"));
    QVERIFY(edit->textInterface());
    QCOMPARE(edit->textInterface()->text(0, 4), QStringLiteral("иван"));
}

void TstToolkit::everyTextInOneFace_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("served");
    QTest::newRow("Comic Sans MS") << "Comic Sans MS"
                                   << "Andika";
    QTest::newRow("Monotype Corsiva") << "Monotype Corsiva"
                                      << "Z003";
    QTest::newRow("Arial Narrow") << "Arial Narrow"
                                  << "Liberation Sans Narrow";
    QTest::newRow("Arial") << "Arial"
                           << "Liberation Sans";
    QTest::newRow("Tahoma") << "Tahoma"
                            << "DejaVu Sans";
    QTest::newRow("MS Sans Serif") << "MS Sans Serif"
                                   << "DejaVu Sans";
}

// Each face the window asks for is served by one installed face that has every letter the
// window's texts use, so no text mixes faces.
void TstToolkit::everyTextInOneFace()
{
    QFETCH(QString, asked);
    QFETCH(QString, served);
    ui::installFontSubstitutes();
    QVERIFY2(ui::resolvedFamily(asked).startsWith(served), qPrintable(ui::resolvedFamily(asked)));
    QString letters = QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪ"
                                     "ЫЬЭЮЯ0123456789-!?:;.() ");
    QFont font(asked);
    font.setPixelSize(19);
    for (bool bold : { false, true }) {
        font.setBold(bold);
        // The face itself, not the fallbacks Qt would merge in.
        const QRawFont face = QRawFont::fromFont(font);
        QVERIFY(face.familyName().startsWith(served, Qt::CaseInsensitive));
        for (QChar c : letters)
            QVERIFY2(face.supportsCharacter(c),
                     qPrintable(QStringLiteral("%1 lacks %2").arg(asked, c)));
    }
}

void TstToolkit::editHeightFollowsItsFont_data()
{
    QTest::addColumn<int>("pixels"); // the field's font size; 19 as designed
    QTest::newRow("as designed") << 19;
    QTest::newRow("smaller") << 11;
    QTest::newRow("larger") << 30;
}

// The name field is as high as a native single-line field with its font (MS Sans Serif, drawn
// with DejaVu Sans Condensed, 19 pixels), not the 32 pixels stored for it, and follows a new font.
void TstToolkit::editHeightFollowsItsFont()
{
    QFETCH(int, pixels);
    auto form = openForm();
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(pixels);
    QLineEdit native;
    native.setFont(font);
    const int expected = native.sizeHint().height();
    QVERIFY(expected >= QFontMetrics(font).height() + 2); // the text and a frame
    if (pixels == 19) {
        QVERIFY(expected != 32);
    } else {
        QFont changed = form->Edit1->font();
        changed.setPixelSize(pixels);
        form->Edit1->setFont(changed);
    }
    QCOMPARE(QFontInfo(form->Edit1->font()).family(), QStringLiteral("DejaVu Sans Condensed"));
    QCOMPARE(form->Edit1->height(), expected);
    QCOMPARE(form->Edit1->width(), 145);
    QCOMPARE(contentPlace(*form, form->Edit1), QPoint(40, 448));
}

QTEST_MAIN(TstToolkit)
#include "tst_toolkit.moc"
