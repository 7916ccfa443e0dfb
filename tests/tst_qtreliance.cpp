// What aminoquiz relies on in Qt beyond what Qt promises, or works around in Qt: each check fails
// when Qt changes that behaviour, so that the code relying on it is looked at again. All hold on
// Qt 6.4.2 and 6.8.2.
#include "freshprocess.h"

#include "accessibility.h"
#include "messagebox.h"
#include "textlabel.h"

#include <QAccessible>
#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class TstQtReliance : public QObject
{
    Q_OBJECT
private slots:
    void messageBoxLaidOutInAGrid();
    void factoriesAskedLastInstalledFirstUpTheClasses();
    void lineEditTextAtEndNeverReturns();
    void lineEditTextAtEndNeverReturnsHere();
};

// ui/messagebox.cpp widens the box by a spacer in its QGridLayout: the box lays itself out in one,
// and takes its width from it.
void TstQtReliance::messageBoxLaidOutInAGrid()
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("t"), QStringLiteral("x"), QMessageBox::Ok);
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    QVERIFY(grid);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const int narrow = box.width();
    box.hide();
    const int wide = narrow + 300;
    grid->addItem(new QSpacerItem(wide, 0), grid->rowCount(), 0, 1, grid->columnCount());
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QVERIFY2(box.width() >= wide, qPrintable(QString::number(box.width())));
}

namespace {
QStringList g_asked;

QAccessibleInterface *recordingFactory(const QString &className, QObject *)
{
    g_asked.append(className);
    return nullptr;
}

class OwnButton : public QPushButton
{
    Q_OBJECT
};
} // namespace

// ui/accessibility.cpp's factory goes by class name: Qt asks the factory installed last first,
// and, where none answers, again with each base class's name, the most derived first (as Qt
// documents it), so the program's factory, installed after Qt's own, gives a button its
// interface.
void TstQtReliance::factoriesAskedLastInstalledFirstUpTheClasses()
{
    ui::installAccessibility();
    QAccessible::installFactory(recordingFactory);
    g_asked.clear();
    OwnButton button;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&button);
    QAccessible::removeFactory(recordingFactory);
    QVERIFY(iface);
    // Asked for the button's own class first, and then for QPushButton, which the program's
    // factory answers before Qt's own is asked.
    QCOMPARE(g_asked, (QStringList { QStringLiteral("OwnButton"), QStringLiteral("QPushButton") }));
}

// ui/editaccessible.* has text handling of its own, since Qt's line edit text interface before
// 6.11 never returns from a query for the word at the end of the text: in a process of its own,
// the query is still running when the time is up (Qt 6.4.2 and 6.8.2). Qt 6.11.2 answers.
void TstQtReliance::lineEditTextAtEndNeverReturns()
{
    if (isFreshProcess())
        QSKIP("runs only in a process of its own, from lineEditTextAtEndNeverReturnsHere");
    const FreshProcess query = runInFreshProcess("lineEditTextAtEndNeverReturnsHere", 3000);
#if QT_VERSION >= QT_VERSION_CHECK(6, 11, 0)
    QVERIFY2(query == FreshProcess::Passed,
             "Qt's line edit no longer answers at the end of its text, as it did in 6.11.2");
#else
    QVERIFY2(query != FreshProcess::Passed,
             "Qt's line edit now answers at the end of its text: ui/editaccessible's text handling "
             "may leave that to Qt on this version");
    QCOMPARE(query, FreshProcess::StillRunning);
#endif
}

void TstQtReliance::lineEditTextAtEndNeverReturnsHere()
{
    if (!isFreshProcess())
        QSKIP("runs only in a process of its own, from lineEditTextAtEndNeverReturns");
    QLineEdit edit(QStringLiteral("Иван Петров"));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&edit);
    QVERIFY(iface && iface->textInterface());
    int start = -1;
    int end = -1;
    iface->textInterface()->textAtOffset(int(edit.text().size()), QAccessible::WordBoundary, &start,
                                         &end);
}

QTEST_MAIN(TstQtReliance)
#include "tst_qtreliance.moc"
