#include "narration.h"

#include "ui/announcer.h"
#include "ui/readingorder.h"
#include "ui/scrollingform.h"

#include <QAccessible>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <chrono>

using quiz::Control;

namespace {
QString accessibleName(QWidget *w)
{
    const QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name) : QString();
}

const QString PickedUpText = QStringLiteral("Взято: %1");
// "у формулы", not "к формуле": espeak-ng, the usual Russian voice, spells a lone "к" as a letter.
const QString DroppedText = QStringLiteral("%1 — у формулы %2");
const QString NothingCarriedText = QStringLiteral("Сначала возьмите название");
// Taking another name while one is carried lets the first go where it lies.
const QString LetGoText = QStringLiteral("%1 — у формулы %2");
const QString LetGoAtNoFormulaText = QStringLiteral("%1 — ни у одной формулы");
// A formula with no name beside it says so: flat review reads it on one line with a free name
// that lies next to it, which must not sound like that name placed there.
const QString EmptyFormulaText = QStringLiteral("%1: пусто");
// The task, said once as the names and formulas come: nothing of the answer; the keys in Russian
// words, which a Russian voice reads as Russian.
const QString TaskText = QStringLiteral(
        "Возьмите название и нажмите на его формулу, а когда все пять на месте — «Я готов!». "
        "С клавиатуры: эф шесть — переход на названия и формулы, пробел — взять и положить, "
        "эф один — справка.");
// Said once as the fifth name is put down: where the test ends, nothing of whether it is right.
const QString AllPlacedText = QStringLiteral(
        "Все названия на месте. Закончить: эф шесть до кнопок, первой будет «Я готов!».");
const QString CutOffText = QStringLiteral("Не всё помещается в окне: разверните его");
} // namespace

qint64 Narration::steadyClock()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

Narration::Narration(ui::ScrollingForm &form, const quiz::Quiz &quiz, Clock clock)
    : m_form(form)
    , m_quiz(quiz)
    , m_clock(std::move(clock))
{ }

void Narration::setControls(const Controls &controls)
{
    m_controls = controls;
    for (int p = 1; p <= quiz::NameCount; ++p)
        m_formulaNames[std::size_t(p - 1)] = control(quiz::formulaPicture(p))->accessibleName();
}

QString Narration::spokenName(int k) const
{
    return accessibleName(control(quiz::nameLabel(k)));
}

void Narration::greet()
{
    screenChanged({});
}

// A screen reader hears of each change a sighted student sees, in the words on the screen.
Narration::Shown Narration::shown() const
{
    Shown shown;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (m_controls[i] && !m_controls[i]->isHidden())
            shown[i] = accessibleName(m_controls[i]);
    }
    return shown;
}

// What a screen change brought into view, in the order it stands on the screen, and a word when
// the window cuts off something that only flat review, which reads what the screen shows, reaches.
void Narration::screenChanged(const Shown &before, Ending ending)
{
    updatePairing();
    m_quietFormula = 0;
    const Shown now = shown();
    QStringList names;
    bool cutOff = false;
    const QRect view(QPoint(0, 0), m_form.clientSize());
    for (QWidget *w : ui::readingOrder(m_form.viewport())) {
        const auto at = std::find(m_controls.begin(), m_controls.end(), w);
        if (at == m_controls.end())
            continue;
        const std::size_t i = std::size_t(at - m_controls.begin());
        if (now[i].isEmpty())
            continue;
        if (now[i] != before[i] && !names.contains(now[i]))
            names.append(now[i]);
        if (w->focusPolicy() == Qt::NoFocus && !view.contains(w->geometry()))
            cutOff = true;
    }
    if (cutOff)
        names.append(CutOffText);
    QString said = names.join(QStringLiteral(", "));
    if (ending == Ending::Task && !said.isEmpty())
        said += QStringLiteral(". ") + TaskText;
    ui::announce(&m_form, said);
}

// Each formula is named with the names lying beside it now, in the order they lie, the top one
// (the one a sighted student sees) first: never in an order that follows the answer. A hidden
// name lies nowhere.
void Narration::updatePairing()
{
    std::array<QStringList, quiz::NameCount> beside;
    for (QWidget *w : ui::readingOrder(m_form.viewport())) {
        for (int k = 1; k <= quiz::NameCount; ++k) {
            if (w != control(quiz::nameLabel(k)) || w->isHidden())
                continue;
            if (const int p = m_quiz.slotOf(k))
                beside[std::size_t(p - 1)].append(accessibleName(w));
        }
    }
    for (int p = 1; p <= quiz::NameCount; ++p) {
        const QStringList &names = beside[std::size_t(p - 1)];
        const QString &plain = m_formulaNames[std::size_t(p - 1)];
        QWidget *formula = control(quiz::formulaPicture(p));
        // Named as empty only while it shows: the description's own name stays until then.
        QString name = formula->isHidden() ? plain : EmptyFormulaText.arg(plain);
        if (!names.isEmpty())
            name = plain + QStringLiteral(": ") + names.join(QStringLiteral(", "));
        if (formula->accessibleName() != name)
            formula->setAccessibleName(name);
    }
}

bool Narration::allPlaced() const
{
    for (int k = 1; k <= quiz::NameCount; ++k) {
        if (!m_quiz.slotOf(k))
            return false;
    }
    return true;
}

void Narration::nameClicked(int k, int before, Press press)
{
    updatePairing();
    // A click on the name already carried (a screen reader's second try) is no new happening;
    // a key pressed on it again is answered.
    if (m_quiz.SelectedName != k || (before == k && press != Press::Key))
        return;
    m_quietFormula = 0;
    QString said = PickedUpText.arg(spokenName(k));
    // The name carried before is let go where it lies: said, so that none goes without a word.
    if (before >= 1 && before <= quiz::NameCount) {
        const int p = m_quiz.slotOf(before);
        const QString first = spokenName(before);
        said += QStringLiteral(". ")
                + (p ? LetGoText.arg(first).arg(p) : LetGoAtNoFormulaText.arg(first));
    }
    ui::announce(&m_form, said);
}

void Narration::formulaClicked(int p, int carried, Press press)
{
    updatePairing();
    const qint64 now = m_clock();
    if (carried >= 1 && carried <= quiz::NameCount) {
        QString said = DroppedText.arg(spokenName(carried)).arg(p);
        // The name just put down lay beside no formula: all placed now means this made five.
        if (allPlaced())
            said += QStringLiteral(". ") + AllPlacedText;
        ui::announce(&m_form, said);
    } else if (press != Press::Key && m_quietFormula == p && now < m_quietUntil) {
        // A screen reader trying the same click again after a drop or this hint.
        return;
    } else {
        ui::announce(&m_form, NothingCarriedText);
    }
    // A key press is no screen reader's: no retries of it to wait for.
    if (press == Press::Key)
        return;
    m_quietFormula = p;
    m_quietUntil = now + RetryWindowMs;
}
