// The quiz on the real window: carrying, placing, the caption, the name filter, the message box,
// and whole tests played with pointer and keyboard events.
#include "designplaces.h"
#include "formfixture.h"
#include "messageboxes.h"

#include "editfield.h"
#include "messagebox.h"
#include "picture.h"
#include "pushbutton.h"
#include "textlabel.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

#include <functional>

using quiz::Control;

namespace {

// What a message box copied, and what it did meanwhile.
struct CopySeen
{
    QString copied;
    int beeps = 0;
    bool openAfterCopy = false;
};

// Answers the next message box the given way.
void answerNextBox(BoxSeen *seen, const QString &how, CopySeen *copy = nullptr)
{
    answerNextBox(seen, [how, copy](QMessageBox *box) {
        if (how == "Ctrl+C, then OK") {
            const int beeps = ui::beepCount();
            QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
            if (copy) {
                copy->copied = QApplication::clipboard()->text();
                copy->beeps = ui::beepCount() - beeps;
                copy->openAfterCopy = box->isVisible();
            }
            box->buttons().first()->click();
        } else if (how == "Enter")
            QTest::keyClick(box, Qt::Key_Return);
        else if (how == "Escape")
            QTest::keyClick(box, Qt::Key_Escape);
        else if (how == "OK")
            box->buttons().first()->click();
        else
            box->close();
    });
}

// Types one character as the keyboard would deliver it.
void type(QWidget *w, QChar c, Qt::Key key = Qt::Key_unknown, Qt::KeyboardModifiers mods = {})
{
    QKeyEvent press(QEvent::KeyPress, key, mods, c.isNull() ? QString() : QString(c));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, c.isNull() ? QString() : QString(c));
    QApplication::sendEvent(w, &release);
}

QPoint centreOf(const QWidget *w)
{
    return w->geometry().center();
}

// The part of a formula picture's box that no name covers.
QPoint freeSpotOf(const TForm1 &form, const QWidget *picture)
{
    for (int y = picture->y() + 3; y < picture->y() + picture->height() - 3; y += 4) {
        for (int x = picture->x() + 3; x < picture->x() + picture->width() - 3; x += 4) {
            if (form.viewport()->childAt(x, y) == picture)
                return { x, y };
        }
    }
    return {};
}

} // namespace

class TstWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void carriedNameFollowsPointer_data();
    void carriedNameFollowsPointer();
    void carriedNameLetsClicksThrough();
    void namesOverAPictureTakeTheirClicks();
    void twoNamesInOneSlot();
    void dropLandsBesideItsPictureAtAnyScroll_data();
    void dropLandsBesideItsPictureAtAnyScroll();
    void caption();
    void captionIsNegativeWhileHeldOutside();
    void nameFilter_data();
    void nameFilter();
    void committedText_data();
    void committedText();
    void shiftInsertPastesUnfiltered();
    void messageBox_data();
    void messageBox();
    void wholeTestPassed();
    void wholeTestFailedThenRestart();
    void exitClosesWindow();
    void rightButtonNeitherSelectsNorPlaces();
    void onlyTheLeftButtonCaptures_data();
    void onlyTheLeftButtonCaptures();
    void formulaClickWithNothingCarried();
    void wholeSession();
    void messageBoxKeys_data();
    void messageBoxKeys();
    void pointerMovesWithEachButton_data();
    void pointerMovesWithEachButton();
    void carriedNameKeptInTheVisibleClientArea_data();
    void carriedNameKeptInTheVisibleClientArea();

private:
    std::unique_ptr<TForm1> m_form;
    void start();
    void carry(int k, int p);
};

void TstWindow::init()
{
    m_form = openForm();
}

// Large enough to show the content from its origin, then "Начать".
void TstWindow::start()
{
    m_form->resize(840, 560);
    QCOMPARE(m_form->scrollPosition(), QPoint(0, 0));
    QTest::keyClick(m_form->Button1, Qt::Key_Return);
}

// Carries name k to formula p with the pointer, as a student would.
void TstWindow::carry(int k, int p)
{
    QWidget *label = m_form->control(quiz::nameLabel(k));
    QWidget *picture = m_form->control(quiz::formulaPicture(p));
    click(m_form.get(), centreOf(label));
    QCOMPARE(m_form->quizState().SelectedName, k);
    // Over the background beside the formula the name follows; over the formula it stays.
    moveTo(m_form.get(), picture->geometry().topRight() + QPoint(6, 12));
    QCOMPARE(label->pos(), picture->geometry().topRight() + QPoint(6, 12));
    const QPoint target = freeSpotOf(*m_form, picture);
    moveTo(m_form.get(), target);
    click(m_form.get(), target);
}

void TstWindow::carriedNameFollowsPointer_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<bool>("xFollows");
    QTest::addColumn<bool>("yFollows");
    QTest::newRow("middle of the background") << QPoint(420, 300) << true << true;
    QTest::newRow("near the right edge") << QPoint(800, 300) << false << true;
    QTest::newRow("near the bottom edge") << QPoint(420, 550) << true << false;
    QTest::newRow("bare window, top left") << QPoint(3, 2) << true << true;
}

// The carried name's corner goes to the pointer unless its right or bottom would leave the view.
void TstWindow::carriedNameFollowsPointer()
{
    QFETCH(QPoint, pointer);
    QFETCH(bool, xFollows);
    QFETCH(bool, yFollows);
    start();
    ui::TextLabel *label = m_form->Label4;
    click(m_form.get(), centreOf(label));
    moveTo(m_form.get(), QPoint(300, 300));
    QCOMPARE(label->pos(), QPoint(300, 300));
    moveTo(m_form.get(), pointer);
    QCOMPARE(label->x(), xFollows ? pointer.x() : 300);
    QCOMPARE(label->y(), yFollows ? pointer.y() : 300);
    QVERIFY(label->x() + label->width() <= m_form->clientSize().width());
    QVERIFY(label->y() + label->height() <= m_form->clientSize().height());
}

// Held down on the background, the pointer drags the carried name over a formula; the name lets
// the next click through to the formula beneath, which places it.
void TstWindow::carriedNameLetsClicksThrough()
{
    start();
    click(m_form.get(), centreOf(m_form->Label3));
    const QPoint spot = freeSpotOf(*m_form, m_form->Image3);
    press(m_form.get(), m_form->Image3->geometry().topRight() + QPoint(6, 12));
    moveTo(m_form.get(), spot);
    release(m_form.get(), spot); // taken by the background: nothing is placed
    QCOMPARE(m_form->Label3->pos(), spot);
    QCOMPARE(m_form->quizState().SelectedName, 3);
    click(m_form.get(), spot);
    QCOMPARE(m_form->quizState().SelectedName, 0);
    QCOMPARE(contentPlace(*m_form, m_form->Label3), QPoint(240, 260));
    QCOMPARE(m_form->quizState().Score, 1);
}

// A name lying over a formula takes the clicks on its own box; the formula gets the rest.
void TstWindow::namesOverAPictureTakeTheirClicks()
{
    start();
    click(m_form.get(), centreOf(m_form->Label2));
    const QPoint over(60, 30); // inside formula 1's box
    press(m_form.get(), QPoint(240, 30));
    moveTo(m_form.get(), over);
    release(m_form.get(), over);
    QCOMPARE(m_form->Label2->pos(), over);
    click(m_form.get(), centreOf(m_form->Label1)); // carry name 1 instead; name 2 lies still
    QCOMPARE(m_form->quizState().SelectedName, 1);
    click(m_form.get(), over + QPoint(4, 4)); // on name 2, over formula 1
    QCOMPARE(m_form->quizState().SelectedName, 2);
    QCOMPARE(m_form->Label1->pos(), QPoint(510, 187)); // formula 1 got no click
    const QPoint outside = freeSpotOf(*m_form, m_form->Image1);
    QVERIFY(!m_form->Label2->geometry().contains(outside));
    moveTo(m_form.get(), outside);
    click(m_form.get(), outside);
    QCOMPARE(contentPlace(*m_form, m_form->Label2), QPoint(240, 58));
}

// Two names dropped on one formula lie in the same slot; the higher number is drawn on top.
void TstWindow::twoNamesInOneSlot()
{
    start();
    carry(2, 4);
    carry(1, 4);
    QCOMPARE(m_form->Label1->pos(), m_form->Label2->pos());
    const QPoint inside = m_form->Label1->pos() + QPoint(5, 5);
    QCOMPARE(m_form->viewport()->childAt(inside), m_form->Label2);
    QCOMPARE(m_form->quizState().Score, 0);
}

void TstWindow::dropLandsBesideItsPictureAtAnyScroll_data()
{
    QTest::addColumn<QPoint>("scroll");
    QTest::addColumn<int>("k");
    QTest::addColumn<QPoint>("start"); // content places, the design's figures
    QTest::addColumn<QPoint>("slot");
    using designplaces::Slots;
    using designplaces::Starts;
    for (const auto &[name, scroll] :
         { std::pair { "origin", QPoint(0, 0) }, std::pair { "opening", QPoint(181, 136) },
           std::pair { "bottom", QPoint(0, 205) } }) {
        for (int k = 1; k <= 5; ++k)
            QTest::addRow("%s, name %d", name, k) << scroll << k << Starts[k - 1] << Slots[k - 1];
    }
}

// Start places and slots are content places: a name starts where the design puts it and, dropped
// on its formula, lies beside it however the window is scrolled.
void TstWindow::dropLandsBesideItsPictureAtAnyScroll()
{
    QFETCH(QPoint, scroll);
    QFETCH(int, k);
    QFETCH(QPoint, start);
    QFETCH(QPoint, slot);
    QTest::keyClick(m_form->Button1, Qt::Key_Return);
    QWidget *label = m_form->control(quiz::nameLabel(k));
    QCOMPARE(contentPlace(*m_form, label), start);
    m_form->setScrollPosition(scroll);
    QCOMPARE(m_form->scrollPosition(), scroll);
    m_form->quizState().LabelClick(k);
    QMetaObject::invokeMethod(m_form.get(), qPrintable(QStringLiteral("Image%1Click").arg(k)),
                              Q_ARG(QObject *, m_form->control(quiz::formulaPicture(k))));
    QCOMPARE(contentPlace(*m_form, label), slot);
    QCOMPARE(m_form->quizState().Score, 1);
}

// The caption shows the pointer only over the bare window; labels and pictures keep it.
void TstWindow::caption()
{
    m_form->setScrollPosition(QPoint(0, 0));
    moveTo(m_form.get(), centreOf(m_form->Label6));
    moveTo(m_form.get(), QPoint(300, 300)); // background
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Form1"));
    moveTo(m_form.get(), QPoint(5, 3));
    QCOMPARE(m_form->windowTitle(), QStringLiteral("(5;3)"));
    moveTo(m_form.get(), centreOf(m_form->Label7));
    QCOMPARE(m_form->windowTitle(), QStringLiteral("(5;3)"));
}

// Held down on the bare window, the pointer keeps reporting there, left of the view too.
void TstWindow::captionIsNegativeWhileHeldOutside()
{
    m_form->setScrollPosition(QPoint(0, 0));
    press(m_form.get(), QPoint(4, 4));
    moveTo(m_form.get(), QPoint(-6, -2));
    release(m_form.get(), QPoint(-6, -2));
    QCOMPARE(m_form->windowTitle(), QStringLiteral("(-6;-2)"));
}

void TstWindow::nameFilter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("outcome"); // typed, refused (with the message), erases, nothing
    for (char16_t c = u'а'; c <= u'я'; ++c)
        QTest::addRow("%s", qPrintable(QString(QChar(c))))
                << QString(QChar(c)) << 0 << 0 << "typed";
    QTest::newRow("ё") << "ё" << 0 << 0 << "refused";
    QTest::newRow("Ё") << "Ё" << 0 << 0 << "refused";
    QTest::newRow("И") << "И" << 0 << 0 << "refused";
    QTest::newRow("Я") << "Я" << 0 << 0 << "refused";
    QTest::newRow("space") << " " << int(Qt::Key_Space) << 0 << "refused";
    QTest::newRow("hyphen") << "-" << int(Qt::Key_Minus) << 0 << "refused";
    QTest::newRow("digit") << "5" << int(Qt::Key_5) << 0 << "refused";
    QTest::newRow("latin") << "a" << int(Qt::Key_A) << 0 << "refused";
    QTest::newRow("Enter") << "\r" << int(Qt::Key_Return) << 0 << "refused";
    QTest::newRow("Escape") << "\x1b" << int(Qt::Key_Escape) << 0 << "refused";
    const int ctrl = int(Qt::ControlModifier);
    QTest::newRow("Ctrl+C") << "" << int(Qt::Key_C) << ctrl << "refused";
    QTest::newRow("Ctrl+V") << "" << int(Qt::Key_V) << ctrl << "refused";
    QTest::newRow("Ctrl+X") << "" << int(Qt::Key_X) << ctrl << "refused";
    QTest::newRow("Ctrl+Z") << "" << int(Qt::Key_Z) << ctrl << "refused";
    QTest::newRow("Ctrl+A") << "" << int(Qt::Key_A) << ctrl << "refused";
    QTest::newRow("Ctrl+Backspace") << "" << int(Qt::Key_Backspace) << ctrl << "refused";
    QTest::newRow("Ctrl+H: backspace") << "" << int(Qt::Key_H) << ctrl << "erases";
    const int alt = int(Qt::AltModifier);
    QTest::newRow("Alt+a") << "a" << int(Qt::Key_A) << alt << "nothing";
    QTest::newRow("Alt+1") << "1" << int(Qt::Key_1) << alt << "nothing";
    QTest::newRow("Alt+я") << "я" << int(Qt::Key_unknown) << alt << "nothing";
    // Every modifier with a letter: Shift types a capital, refused like any other character; Ctrl
    // types a control character, refused; Alt and Meta (the Super key) type nothing; AltGr types
    // the character of its level, which meets the filter like a plain one.
    const int shift = int(Qt::ShiftModifier);
    const int meta = int(Qt::MetaModifier);
    const int altGr = int(Qt::GroupSwitchModifier);
    QTest::newRow("Shift+a") << "A" << int(Qt::Key_A) << shift << "refused";
    QTest::newRow("Shift+я") << "Я" << 0 << shift << "refused";
    QTest::newRow("Shift+c") << "C" << int(Qt::Key_C) << shift << "refused";
    QTest::newRow("Ctrl+Shift+A") << "" << int(Qt::Key_A) << (ctrl | shift) << "refused";
    QTest::newRow("Alt+Shift+A") << "A" << int(Qt::Key_A) << (alt | shift) << "nothing";
    QTest::newRow("Alt+c") << "c" << int(Qt::Key_C) << alt << "nothing";
    QTest::newRow("Meta+a") << "a" << int(Qt::Key_A) << meta << "nothing";
    QTest::newRow("Meta+c") << "c" << int(Qt::Key_C) << meta << "nothing";
    QTest::newRow("Meta+v") << "v" << int(Qt::Key_V) << meta << "nothing";
    QTest::newRow("Meta+1") << "1" << int(Qt::Key_1) << meta << "nothing";
    QTest::newRow("Meta+я") << "я" << int(Qt::Key_unknown) << meta << "nothing";
    QTest::newRow("Meta+Shift+A") << "A" << int(Qt::Key_A) << (meta | shift) << "nothing";
    QTest::newRow("Meta+Ctrl+a") << "a" << int(Qt::Key_A) << (meta | ctrl) << "nothing";
    QTest::newRow("AltGr+e: €") << "€" << int(Qt::Key_E) << altGr << "refused";
    QTest::newRow("AltGr+c: ©") << "©" << int(Qt::Key_C) << altGr << "refused";
    QTest::newRow("AltGr+я") << "я" << int(Qt::Key_unknown) << altGr << "typed";
}

// The field takes backspace and а..я; anything else typed is refused with the message and leaves
// the field as it was.
void TstWindow::nameFilter()
{
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, outcome);
    ui::EditField *edit = m_form->Edit1;
    QTest::keyClick(m_form->Button1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), edit);
    QApplication::clipboard()->setText(QStringLiteral("XYZ"));
    edit->setText(QStringLiteral("ив"));
    edit->setCursorPosition(2);
    edit->undo();
    BoxSeen box;
    answerNextBox(&box, "OK");
    type(edit, text.isEmpty() ? QChar() : text.at(0), Qt::Key(key),
         Qt::KeyboardModifiers(modifiers));
    QCoreApplication::processEvents();
    QCOMPARE(box.seen, outcome == "refused");
    if (outcome == "typed") {
        QCOMPARE(edit->text(), QStringLiteral("ив") + text);
        type(edit, QChar(8), Qt::Key_Backspace);
        QCOMPARE(edit->text(), QStringLiteral("ив"));
    } else if (outcome == "erases") {
        QCOMPARE(edit->text(), QStringLiteral("и"));
    } else {
        if (box.seen)
            QCOMPARE(box.text, QStringLiteral("Введите имя!"));
        QCOMPARE(edit->text(), QStringLiteral("ив"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("XYZ"));
        QCOMPARE(edit->cursorPosition(), 2);
    }
}

void TstWindow::committedText_data()
{
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("messages");
    QTest::newRow("a dead key's letter") << "é"
                                         << "ив" << 1;
    QTest::newRow("a compose sequence's letter") << "æ"
                                                 << "ив" << 1;
    QTest::newRow("a lowercase letter") << "а"
                                        << "ива" << 0;
    QTest::newRow("mixed") << "аbв"
                           << "ивав" << 1;
    QTest::newRow("beyond the first plane") << "\U0001F600"
                                            << "ив" << 1;
}

// Characters an input method commits (dead keys, compose, an input method's commit) pass the
// filter one by one, like typed ones.
void TstWindow::committedText()
{
    QFETCH(QString, commit);
    QFETCH(QString, field);
    QFETCH(int, messages);
    ui::EditField *edit = m_form->Edit1;
    QTest::keyClick(m_form->Button1, Qt::Key_Tab);
    edit->setText(QStringLiteral("ив"));
    int seen = 0;
    std::function<void()> answer = [&] {
        QTimer::singleShot(0, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                ++seen;
                answer();
                box->buttons().first()->click();
            }
        });
    };
    answer();
    QInputMethodEvent event;
    event.setCommitString(commit);
    QApplication::sendEvent(edit, &event);
    QCOMPARE(seen, messages);
    QCOMPARE(edit->text(), field);
}

// Shift+Insert pastes without any filter, and Delete deletes without any message.
void TstWindow::shiftInsertPastesUnfiltered()
{
    ui::EditField *edit = m_form->Edit1;
    QTest::keyClick(m_form->Button1, Qt::Key_Tab);
    QApplication::clipboard()->setText(QStringLiteral("Ivan 2"));
    BoxSeen box;
    answerNextBox(&box, "OK");
    QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(edit->text(), QStringLiteral("Ivan 2"));
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Delete);
    QCOMPARE(edit->text(), QStringLiteral("van 2"));
    QCoreApplication::processEvents();
    QVERIFY(!box.seen);
}

void TstWindow::messageBox_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("OK") << "OK";
    QTest::newRow("Enter") << "Enter";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("close box") << "close";
    QTest::newRow("Ctrl+C, then OK") << "Ctrl+C, then OK";
}

// The message: no icon, the application title, one OK button, modal; each way closes it.
void TstWindow::messageBox()
{
    QFETCH(QString, how);
    QCoreApplication::setApplicationName(QStringLiteral("aminoquiz"));
    QTest::keyClick(m_form->Button1, Qt::Key_Tab);
    BoxSeen box;
    CopySeen copy;
    answerNextBox(&box, how, &copy);
    type(m_form->Edit1, u'Z', Qt::Key_Z);
    QVERIFY(box.seen);
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.title, QStringLiteral("aminoquiz"));
    QCOMPARE(box.buttons, QStringList { "OK" });
    QVERIFY(box.modal);
    // A dialog of the main window (its transient parent is what Wayland gets as set_parent), with
    // a close button only, the program's icon, and room for its caption in a title bar.
    QVERIFY(box.parentIsForm);
    QVERIFY(box.transientForForm);
    QCOMPARE(box.flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(box.flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(box.flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(box.windowIcon.pixmap(32, 32).toImage(),
             m_form->windowIcon().pixmap(32, 32).toImage());
    QVERIFY(!box.windowIcon.isNull());
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    // The caption, and at least an icon, a close button and their margins, a text height each.
    const QFontMetrics title(titleFont);
    QVERIFY2(box.width >= title.horizontalAdvance(QStringLiteral("aminoquiz")) + 3 * title.height(),
             qPrintable(QString::number(box.width)));
    if (how == "Ctrl+C, then OK") {
        QCOMPARE(copy.copied, QStringLiteral("Введите имя!"));
        QCOMPARE(copy.beeps, 1);
        QVERIFY(copy.openAfterCopy);
    }
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(m_form->focusWidget(), m_form->Edit1);
}

// A whole test with the pointer: every name on its own formula gives the success text.
void TstWindow::wholeTestPassed()
{
    m_form->Edit1->setText(QStringLiteral("иван"));
    start();
    for (int k = 1; k <= 5; ++k)
        carry(k, k);
    QCOMPARE(m_form->quizState().Score, 5);
    click(m_form.get(), centreOf(m_form->Button3));
    QCOMPARE(m_form->Label10->text(), QStringLiteral("иван"));
    QCOMPARE(m_form->Label11->text(), QStringLiteral("Вы все правильно угадали!Молодец!"));
    QVERIFY(m_form->Button4->isHidden());
    QVERIFY(!m_form->Button2->isHidden());
}

// A failed test offers a restart that brings back the start screen with the name still typed.
void TstWindow::wholeTestFailedThenRestart()
{
    m_form->Edit1->setText(QStringLiteral("иван"));
    start();
    carry(1, 2);
    carry(2, 1);
    carry(3, 3);
    carry(3, 3); // again: still one point
    QCOMPARE(m_form->quizState().Score, 1);
    click(m_form.get(), centreOf(m_form->Button3));
    QCOMPARE(m_form->Label11->text(),
             QStringLiteral("К сожалению вы не угадали! Попытайтесь еще раз!"));
    QVERIFY(!m_form->Button4->isHidden());
    click(m_form.get(), centreOf(m_form->Button4));
    QVERIFY(!m_form->Button1->isHidden());
    QVERIFY(!m_form->Edit1->isHidden());
    QCOMPARE(m_form->Edit1->text(), QStringLiteral("иван"));
    QVERIFY(m_form->Label10->isHidden());
    QCOMPARE(m_form->quizState().Score, 0);
    // Начать is shown but not focused: Enter does nothing until something has the focus.
    QTest::keyClick(m_form.get(), Qt::Key_Return);
    QVERIFY(!m_form->Button1->isHidden());
    click(m_form.get(), centreOf(m_form->Button1));
    QVERIFY(m_form->Label10->isHidden());
    QCOMPARE(contentPlace(*m_form, m_form->Label1), QPoint(510, 187));
}

// "Выход" closes the window.
void TstWindow::exitClosesWindow()
{
    start();
    click(m_form.get(), centreOf(m_form->Button2));
    QVERIFY(!m_form->isVisible());
}

// Only the left button picks a name up or puts it down.
void TstWindow::rightButtonNeitherSelectsNorPlaces()
{
    start();
    click(m_form.get(), centreOf(m_form->Label1), Qt::RightButton);
    QCOMPARE(m_form->quizState().SelectedName, 0);
    click(m_form.get(), centreOf(m_form->Label1));
    const QPoint spot = freeSpotOf(*m_form, m_form->Image1);
    moveTo(m_form.get(), m_form->Image1->geometry().topRight() + QPoint(6, 12));
    moveTo(m_form.get(), spot);
    click(m_form.get(), spot, Qt::RightButton);
    QCOMPARE(m_form->quizState().SelectedName, 1);
    QCOMPARE(m_form->quizState().Score, 0);
    doubleClick(m_form.get(), spot); // the first press places it; the second is no click
    QCOMPARE(m_form->quizState().SelectedName, 0);
    QCOMPARE(m_form->quizState().Score, 1);
}

void TstWindow::onlyTheLeftButtonCaptures_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("pressedOn");
    QTest::addColumn<bool>("follows"); // the carried name, when the pointer then crosses
    // Pressed on a name, then over the background: the name takes the moves only if captured.
    QTest::newRow("left on a name") << int(Qt::LeftButton) << "name" << false;
    QTest::newRow("right on a name") << int(Qt::RightButton) << "name" << true;
    QTest::newRow("middle on a name") << int(Qt::MiddleButton) << "name" << true;
    // Pressed on the background, then over a formula: the background keeps them if captured.
    QTest::newRow("left on the background") << int(Qt::LeftButton) << "background" << true;
    QTest::newRow("right on the background") << int(Qt::RightButton) << "background" << false;
    QTest::newRow("middle on the background") << int(Qt::MiddleButton) << "background" << false;
}

// Only the left button captures the pointer: while the right or middle button is held, moves go
// to whatever lies under the pointer.
void TstWindow::onlyTheLeftButtonCaptures()
{
    QFETCH(int, button);
    QFETCH(QString, pressedOn);
    QFETCH(bool, follows);
    start();
    click(m_form.get(), centreOf(m_form->Label1));
    QCOMPARE(m_form->quizState().SelectedName, 1);
    const QPoint background(500, 420);
    moveTo(m_form.get(), background);
    QCOMPARE(m_form->Label1->pos(), background);
    const Qt::MouseButton b = Qt::MouseButton(button);
    const QPoint from = pressedOn == "name" ? centreOf(m_form->Label2) : QPoint(600, 460);
    const QPoint to = pressedOn == "name" ? QPoint(450, 400) : freeSpotOf(*m_form, m_form->Image4);
    press(m_form.get(), from, b);
    const QPoint before = m_form->Label1->pos();
    moveTo(m_form.get(), to);
    QCOMPARE(m_form->Label1->pos(), follows ? to : before);
    release(m_form.get(), to, b);
    QCOMPARE(m_form->quizState().SelectedName, 1); // released off the pressed control: no click
}

// A click on a formula with no name carried changes nothing at all.
void TstWindow::formulaClickWithNothingCarried()
{
    start();
    auto snapshot = [this] {
        QStringList state;
        for (int c = 0; c < quiz::ControlCount; ++c) {
            const QWidget *w = m_form->control(Control(c));
            state << QStringLiteral("%1 %2 %3,%4 %5x%6")
                             .arg(w->objectName())
                             .arg(w->isHidden())
                             .arg(w->x())
                             .arg(w->y())
                             .arg(w->width())
                             .arg(w->height());
        }
        state << m_form->windowTitle() << QString::number(m_form->quizState().Score)
              << QString::number(m_form->quizState().SelectedName);
        return state;
    };
    carry(3, 3);
    const QStringList before = snapshot();
    for (int p = 1; p <= 5; ++p) {
        const QPoint spot = freeSpotOf(*m_form, m_form->control(quiz::formulaPicture(p)));
        click(m_form.get(), spot);
        QCOMPARE(snapshot(), before);
    }
}

// A whole session as a student might have it: type the name, fail once, start again, pass, exit.
void TstWindow::wholeSession()
{
    QTest::keyClick(m_form->Button1, Qt::Key_Tab);
    for (QChar c : QStringLiteral("иван"))
        type(m_form->Edit1, c);
    QCOMPARE(m_form->Edit1->text(), QStringLiteral("иван"));
    start();
    for (int k = 1; k <= 4; ++k)
        carry(k, k);
    carry(5, 1);
    click(m_form.get(), centreOf(m_form->Button3));
    QCOMPARE(m_form->Label11->text(), quiz::Quiz::FailureText);
    click(m_form.get(), centreOf(m_form->Button4));
    click(m_form.get(), centreOf(m_form->Button1));
    for (int k = 5; k >= 1; --k)
        carry(k, k);
    click(m_form.get(), centreOf(m_form->Button3));
    QCOMPARE(m_form->Label10->text(), QStringLiteral("иван"));
    QCOMPARE(m_form->Label11->text(), quiz::Quiz::SuccessText);
    click(m_form.get(), centreOf(m_form->Button2));
    QVERIFY(!m_form->isVisible());
}

void TstWindow::messageBoxKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("copies");
    QTest::newRow("C") << int(Qt::Key_C) << 0 << "c" << false;
    QTest::newRow("Shift+C") << int(Qt::Key_C) << int(Qt::ShiftModifier) << "C" << false;
    QTest::newRow("Alt+C") << int(Qt::Key_C) << int(Qt::AltModifier) << "c" << false;
    QTest::newRow("Meta+C") << int(Qt::Key_C) << int(Qt::MetaModifier) << "c" << false;
    QTest::newRow("AltGr+C") << int(Qt::Key_C) << int(Qt::GroupSwitchModifier) << "©" << false;
    QTest::newRow("Alt+Shift+C") << int(Qt::Key_C) << int(Qt::AltModifier | Qt::ShiftModifier)
                                 << "C" << false;
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << int(Qt::ControlModifier) << "\x18" << false;
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << int(Qt::ControlModifier) << "\x03" << true;
}

// In the message only Ctrl+C copies its text, with a beep; C alone or with any other modifier
// neither copies nor beeps, and none of them closes the box.
void TstWindow::messageBoxKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(bool, copies);
    QTest::keyClick(m_form->Button1, Qt::Key_Tab);
    QApplication::clipboard()->setText(QStringLiteral("XYZ"));
    bool seen = false;
    bool openAfter = false;
    int beeps = -1;
    QString clipboard;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = true;
        const int before = ui::beepCount();
        // Delivered like a real key: to the focused button, and on to the box if it declines.
        QWidget *focus = box->focusWidget() ? box->focusWidget() : box;
        type(focus, text.at(0), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCoreApplication::processEvents();
        beeps = ui::beepCount() - before;
        clipboard = QApplication::clipboard()->text();
        openAfter = box->isVisible() && QApplication::activeModalWidget() == box;
        box->buttons().first()->click();
    });
    type(m_form->Edit1, u'Z', Qt::Key_Z);
    QVERIFY(seen);
    QVERIFY(openAfter);
    QCOMPARE(clipboard, copies ? QStringLiteral("Введите имя!") : QStringLiteral("XYZ"));
    QCOMPARE(beeps, copies ? 1 : 0);
}

void TstWindow::pointerMovesWithEachButton_data()
{
    QTest::addColumn<int>("button"); // held during the move; none for a plain move
    QTest::addColumn<QString>("pressedOn");
    QTest::addColumn<QString>("over"); // where the pointer goes
    QTest::addColumn<bool>("caption"); // the caption shows the pointer's view coordinates
    QTest::addColumn<QString>("name"); // how the carried name follows: both, x, y, none
    // 840 x 560, scrolled to the origin: the content is 793 x 537, so the bare client area shows
    // left of x 8 and right of 793, above y 8 and below 537. Label1, about 259 x 27, fits left of
    // 840 - 259 and above 560 - 27: right of the content and outside on the right only its top
    // follows, below the content only its left.
    struct Place
    {
        const char *over;
        const char *uncaptured; // what a move with no button captured does there
        bool caption;
    };
    const Place places[] = {
        { "a formula", "none", false },           { "a button", "none", false },
        { "another name", "none", false },        { "the background", "both", false },
        { "bare, left margin", "both", true },    { "bare, right of the content", "y", true },
        { "bare, below the content", "x", true }, { "outside, left", "none", false },
        { "outside, right", "none", false },
    };
    // With the left button held, the control pressed on takes every move (capture).
    auto captured = [](const char *over) -> const char * {
        const QString o = QLatin1String(over);
        if (o.endsWith(QLatin1String("right of the content"))
            || o == QLatin1String("outside, right"))
            return "y";
        if (o.endsWith(QLatin1String("below the content")))
            return "x";
        return "both";
    };
    const struct
    {
        int button;
        const char *label;
    } buttons[] = { { 0, "none" },
                    { int(Qt::RightButton), "right" },
                    { int(Qt::MiddleButton), "middle" } };
    for (const auto &b : buttons) {
        for (const char *pressedOn : { "the background", "the bare window" }) {
            if (b.button == 0 && QLatin1String(pressedOn) != QLatin1String("the background"))
                continue;
            for (const Place &p : places) {
                QTest::addRow("%s%s%s, over %s", b.label, b.button ? " on " : "",
                              b.button ? pressedOn : "", p.over)
                        << b.button << (b.button ? QString::fromLatin1(pressedOn) : QString())
                        << p.over << p.caption << p.uncaptured;
            }
        }
    }
    for (const Place &p : places) {
        QTest::addRow("left on the background, over %s", p.over)
                << int(Qt::LeftButton) << "the background" << p.over << false << captured(p.over);
        QTest::addRow("left on the bare window, over %s", p.over)
                << int(Qt::LeftButton) << "the bare window" << p.over << true << captured(p.over);
        QTest::addRow("left on a name, over %s", p.over)
                << int(Qt::LeftButton) << "a name" << p.over << false << "none";
        QTest::addRow("left on a formula, over %s", p.over)
                << int(Qt::LeftButton) << "a formula" << p.over << false << "none";
    }
}

// A pointer move with each button held, over each kind of place: only the background and the bare
// window move the carried name, only the bare window writes the caption; the left button holds
// the pointer for the control it was pressed on, the others leave each move to what lies under it.
void TstWindow::pointerMovesWithEachButton()
{
    QFETCH(int, button);
    QFETCH(QString, pressedOn);
    QFETCH(QString, over);
    QFETCH(bool, caption);
    QFETCH(QString, name);
    start();
    QCOMPARE(m_form->clientSize(), QSize(840, 560));
    ui::TextLabel *label = m_form->Label1;
    click(m_form.get(), centreOf(label));
    QCOMPARE(m_form->quizState().SelectedName, 1);
    moveTo(m_form.get(), QPoint(300, 200));
    QCOMPARE(label->pos(), QPoint(300, 200));
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Form1"));

    const QMap<QString, QPoint> presses = {
        { "the background", QPoint(600, 440) },
        { "the bare window", QPoint(4, 300) },
        { "a name", centreOf(m_form->Label2) },
        { "a formula", freeSpotOf(*m_form, m_form->Image4) },
    };
    const QMap<QString, QPoint> places = {
        { "a formula", freeSpotOf(*m_form, m_form->Image2) },
        { "a button", m_form->Button3->pos() + QPoint(4, 6) },
        { "another name", m_form->Label3->pos() + QPoint(10, 9) },
        { "the background", QPoint(420, 380) },
        { "bare, left margin", QPoint(4, 400) },
        { "bare, right of the content", QPoint(820, 300) },
        { "bare, below the content", QPoint(300, 550) },
        { "outside, left", QPoint(-20, 300) },
        { "outside, right", QPoint(900, 300) },
    };
    const Qt::MouseButton b = Qt::MouseButton(button);
    if (b != Qt::NoButton) {
        const QPoint at = presses.value(pressedOn);
        moveTo(m_form.get(), at);
        press(m_form.get(), at, b);
    }
    m_form->setWindowTitle(QStringLiteral("-"));
    const QPoint before = label->pos();
    const QPoint to = places.value(over);
    moveTo(m_form.get(), to);
    QCOMPARE(m_form->windowTitle(),
             caption ? QStringLiteral("(%1;%2)").arg(to.x()).arg(to.y()) : QStringLiteral("-"));
    const bool x = name == QLatin1String("both") || name == QLatin1String("x");
    const bool y = name == QLatin1String("both") || name == QLatin1String("y");
    QCOMPARE(label->pos(), QPoint(x ? to.x() : before.x(), y ? to.y() : before.y()));
    if (b != Qt::NoButton)
        release(m_form.get(), to, b);
    QCOMPARE(m_form->quizState().SelectedName, 1);
    QCOMPARE(m_form->quizState().Score, 0);
}

void TstWindow::carriedNameKeptInTheVisibleClientArea_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("client"); // the window less 16 pixels for each scroll bar shown
    // The content is 793 x 537.
    QTest::newRow("no bar") << QSize(840, 560) << QSize(840, 560);
    QTest::newRow("vertical bar") << QSize(840, 400) << QSize(824, 400);
    QTest::newRow("vertical bar, just no horizontal one") << QSize(809, 530) << QSize(793, 530);
    QTest::newRow("vertical bar bringing the horizontal one") << QSize(808, 530) << QSize(792, 514);
    QTest::newRow("horizontal bar") << QSize(700, 580) << QSize(700, 564);
    QTest::newRow("horizontal bar, just no vertical one") << QSize(700, 553) << QSize(700, 537);
    QTest::newRow("horizontal bar bringing the vertical one") << QSize(700, 552) << QSize(684, 536);
    QTest::newRow("both, as the window opens") << QSize(620, 348) << QSize(604, 332);
}

// The carried name's right and bottom edges stay within the visible client area, scroll bars
// excluded: it follows to the last place where it fits and not one pixel further.
void TstWindow::carriedNameKeptInTheVisibleClientArea()
{
    QFETCH(QSize, window);
    QFETCH(QSize, client);
    m_form->resize(window);
    QTest::keyClick(m_form->Button1, Qt::Key_Return);
    m_form->setScrollPosition(QPoint(0, 0));
    QCOMPARE(m_form->scrollPosition(), QPoint(0, 0));
    QCOMPARE(m_form->viewport()->size(), client);
    QCOMPARE(m_form->verticalBar()->isVisible(), client.width() < window.width());
    QCOMPARE(m_form->horizontalBar()->isVisible(), client.height() < window.height());
    ui::TextLabel *label = m_form->Label1;
    click(m_form.get(), label->pos() + QPoint(10, 10)); // its left end shows at every size here
    QCOMPARE(m_form->quizState().SelectedName, 1);
    const QPoint home(300, 200);
    moveTo(m_form.get(), home);
    QCOMPARE(label->pos(), home);
    const int lastX = client.width() - label->width();
    const int lastY = client.height() - label->height();
    moveTo(m_form.get(), QPoint(lastX + 1, home.y()));
    QCOMPARE(label->pos(), home);
    moveTo(m_form.get(), QPoint(lastX, home.y()));
    QCOMPARE(label->pos(), QPoint(lastX, home.y()));
    moveTo(m_form.get(), home);
    moveTo(m_form.get(), QPoint(home.x(), lastY + 1));
    QCOMPARE(label->pos(), home);
    moveTo(m_form.get(), QPoint(home.x(), lastY));
    QCOMPARE(label->pos(), QPoint(home.x(), lastY));
}

QTEST_MAIN(TstWindow)
#include "tst_window.moc"
