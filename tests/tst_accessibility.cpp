// The window as assistive technology sees it: actions, hit testing, the field's label and text,
// and the decorative background.
#include "formfixture.h"

#include "ui/editfield.h"
#include "ui/picture.h"
#include "ui/pushbutton.h"
#include "ui/textlabel.h"

#include <QAccessible>

namespace {

// The formulas' slots on the content plane, as the window is laid out.
const QPoint Slots[] = { { 240, 58 }, { 307, 155 }, { 240, 260 }, { 307, 361 }, { 240, 467 } };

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

private:
    std::unique_ptr<TForm1> m_form;
    void start();
};

void TstAccessibility::init()
{
    m_form = openForm();
}

void TstAccessibility::cleanup()
{
    m_form.reset();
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
// description; the 21 other controls are its children, in creation order.
void TstAccessibility::backgroundIsDecorative()
{
    QAccessibleInterface *client = accessible(m_form->viewport());
    QCOMPARE(client->childCount(), 21);
    QCOMPARE(client->child(0)->object(), m_form->Image1);
    QCOMPARE(client->child(20)->object(), m_form->Button4);
    QCOMPARE(client->indexOfChild(accessible(m_form->Image6)), -1);
    QCOMPARE(client->indexOfChild(accessible(m_form->Edit1)), 17);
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
    // "Иван Петров. Да": words Иван 0..4, Петров 5..11; sentences 0..13 and 13..15.
    const int chr = QAccessible::CharBoundary;
    const int word = QAccessible::WordBoundary;
    const int sentence = QAccessible::SentenceBoundary;
    const int line = QAccessible::LineBoundary;
    QTest::newRow("char at 0") << chr << "at" << 0 << "И" << 0;
    QTest::newRow("char at the end") << chr << "at" << 15 << "" << 15;
    QTest::newRow("char before the end") << chr << "before" << 15 << "а" << 14;
    QTest::newRow("word at 2") << word << "at" << 2 << "Иван" << 0;
    QTest::newRow("word at the space") << word << "at" << 4 << " " << 4;
    QTest::newRow("word after 0") << word << "after" << 0 << " " << 4;
    QTest::newRow("word before 6") << word << "before" << 6 << " " << 4;
    QTest::newRow("word at the end") << word << "at" << 15 << "Да" << 13;
    QTest::newRow("word after the end") << word << "after" << 15 << "" << 15;
    QTest::newRow("word before 0") << word << "before" << 0 << "" << 0;
    QTest::newRow("sentence at 3") << sentence << "at" << 3 << "Иван Петров. " << 0;
    QTest::newRow("sentence at the end") << sentence << "at" << 15 << "Да" << 13;
    QTest::newRow("sentence before the end") << sentence << "before" << 15 << "Иван Петров. " << 0;
    QTest::newRow("line at the end") << line << "at" << 15 << "Иван Петров. Да" << 0;
    QTest::newRow("line after 0") << line << "after" << 0 << "" << 15;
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
    m_form->Edit1->setText(QStringLiteral("Иван Петров. Да"));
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

QTEST_MAIN(TstAccessibility)
#include "tst_accessibility.moc"
