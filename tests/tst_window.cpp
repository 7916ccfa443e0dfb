// The quiz on the real window: carrying, placing, the caption, the name filter, the message box,
// and whole tests played with pointer and keyboard events.
#include "formfixture.h"

#include "ui/editfield.h"
#include "ui/picture.h"
#include "ui/pushbutton.h"
#include "ui/textlabel.h"

#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

using quiz::Control;

namespace {

struct BoxSeen
{
    bool seen = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::Information;
    QStringList buttons;
    bool modal = false;
};

// Answers the next message box: records it and closes it the given way.
void answerNextBox(BoxSeen *seen, const QString &how)
{
    QTimer::singleShot(0, [seen, how] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen->seen = true;
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        seen->modal = box->isModal();
        for (QAbstractButton *b : box->buttons())
            seen->buttons << b->text().remove(u'&');
        if (how == "Enter")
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
    void shiftInsertPastesUnfiltered();
    void messageBox_data();
    void messageBox();
    void wholeTestPassed();
    void wholeTestFailedThenRestart();
    void exitClosesWindow();
    void rightButtonNeitherSelectsNorPlaces();
    void wholeSession();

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
    QTest::newRow("origin") << QPoint(0, 0);
    QTest::newRow("opening") << QPoint(181, 136);
    QTest::newRow("bottom") << QPoint(0, 205);
}

// Start places and slots are content places: a dropped name lies beside its formula however the
// window is scrolled.
void TstWindow::dropLandsBesideItsPictureAtAnyScroll()
{
    QFETCH(QPoint, scroll);
    QTest::keyClick(m_form->Button1, Qt::Key_Return);
    QCOMPARE(contentPlace(*m_form, m_form->Label4), QPoint(431, 131));
    m_form->setScrollPosition(scroll);
    QCOMPARE(m_form->scrollPosition(), scroll);
    m_form->quizState().LabelClick(5);
    m_form->Image5Click(m_form->Image5);
    QCOMPARE(contentPlace(*m_form, m_form->Label5), QPoint(240, 467));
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
    QTest::addColumn<bool>("passes");
    for (char16_t c = u'а'; c <= u'я'; ++c)
        QTest::addRow("%s", qPrintable(QString(QChar(c)))) << QString(QChar(c)) << 0 << 0 << true;
    QTest::newRow("ё") << "ё" << 0 << 0 << false;
    QTest::newRow("Ё") << "Ё" << 0 << 0 << false;
    QTest::newRow("И") << "И" << 0 << 0 << false;
    QTest::newRow("Я") << "Я" << 0 << 0 << false;
    QTest::newRow("space") << " " << int(Qt::Key_Space) << 0 << false;
    QTest::newRow("hyphen") << "-" << int(Qt::Key_Minus) << 0 << false;
    QTest::newRow("digit") << "5" << int(Qt::Key_5) << 0 << false;
    QTest::newRow("latin") << "a" << int(Qt::Key_A) << 0 << false;
    QTest::newRow("Enter") << "\r" << int(Qt::Key_Return) << 0 << false;
    QTest::newRow("Escape") << "\x1b" << int(Qt::Key_Escape) << 0 << false;
    const int ctrl = int(Qt::ControlModifier);
    QTest::newRow("Ctrl+C") << "" << int(Qt::Key_C) << ctrl << false;
    QTest::newRow("Ctrl+V") << "" << int(Qt::Key_V) << ctrl << false;
    QTest::newRow("Ctrl+X") << "" << int(Qt::Key_X) << ctrl << false;
    QTest::newRow("Ctrl+Z") << "" << int(Qt::Key_Z) << ctrl << false;
}

// The field takes backspace and а..я; anything else typed is refused with the message and leaves
// the field as it was.
void TstWindow::nameFilter()
{
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, passes);
    ui::EditField *edit = m_form->Edit1;
    QTest::keyClick(m_form->Button1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), edit);
    QApplication::clipboard()->setText(QStringLiteral("XYZ"));
    edit->setText(QStringLiteral("ив"));
    edit->setCursorPosition(2);
    edit->undo();
    BoxSeen box;
    if (!passes)
        answerNextBox(&box, "OK");
    type(edit, text.isEmpty() ? QChar() : text.at(0), Qt::Key(key),
         Qt::KeyboardModifiers(modifiers));
    if (passes) {
        QCOMPARE(edit->text(), QStringLiteral("ив") + text);
        QVERIFY(!box.seen);
        type(edit, QChar(8), Qt::Key_Backspace);
        QCOMPARE(edit->text(), QStringLiteral("ив"));
    } else {
        QVERIFY(box.seen);
        QCOMPARE(box.text, QStringLiteral("Введите имя!"));
        QCOMPARE(edit->text(), QStringLiteral("ив"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("XYZ"));
    }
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
}

// The message: no icon, the application title, one OK button, modal; each way closes it.
void TstWindow::messageBox()
{
    QFETCH(QString, how);
    QCoreApplication::setApplicationName(QStringLiteral("Quiz"));
    QTest::keyClick(m_form->Button1, Qt::Key_Tab);
    BoxSeen box;
    answerNextBox(&box, how);
    type(m_form->Edit1, u'Z', Qt::Key_Z);
    QVERIFY(box.seen);
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.title, QStringLiteral("Quiz"));
    QCOMPARE(box.buttons, QStringList { "OK" });
    QVERIFY(box.modal);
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

QTEST_MAIN(TstWindow)
#include "tst_window.moc"
