#include "narration.h"

#include "announcer.h"
#include "readingorder.h"
#include "scrollingform.h"
#include "textlabel.h"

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
{
    using quiz::Quiz;
    QObject::connect(&quiz, &Quiz::screenChanged, &form,
                     [this](quiz::Screen screen) { screenChanged(screen); });
    QObject::connect(&quiz, &Quiz::namePickedUp, &form,
                     [this](int k, int letGo, int letGoAt) { namePickedUp(k, letGo, letGoAt); });
    QObject::connect(&quiz, &Quiz::namePutDown, &form,
                     [this](int k, int p, int placed) { namePutDown(k, p, placed); });
    QObject::connect(&quiz, &Quiz::nothingToPutDown, &form, [this](int p) { nothingToPutDown(p); });
}

void Narration::setControls(const Controls &controls)
{
    m_controls = controls;
    for (int p = 1; p <= quiz::NameCount; ++p)
        m_formulaNames[std::size_t(p - 1)] = control(quiz::formulaPicture(p))->accessibleName();
    m_said = shown();
}

QString Narration::spokenName(int k) const
{
    // The name's own words, whether it is carried or not.
    return static_cast<const ui::TextLabel *>(control(quiz::nameLabel(k)))->plainText();
}

void Narration::greet()
{
    say({}, false);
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

void Narration::screenChanged(quiz::Screen screen)
{
    const Shown before = m_said;
    say(before, screen == quiz::Screen::Matching);
}

// What came into view, in the order it stands on the screen, and a word when the window cuts off
// something that only flat review, which reads what the screen shows, reaches.
void Narration::say(const Shown &before, bool withTask)
{
    updatePairing();
    m_quietFormula = 0;
    const Shown now = shown();
    m_said = now;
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
    if (withTask && !said.isEmpty())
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
                beside[std::size_t(p - 1)].append(spokenName(k));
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

void Narration::namePickedUp(int k, int letGo, int letGoAt)
{
    updatePairing();
    m_quietFormula = 0;
    QString said = PickedUpText.arg(spokenName(k));
    // The name carried before is let go where it lies: said, so that none goes without a word.
    if (letGo != 0) {
        const QString first = spokenName(letGo);
        said += QStringLiteral(". ")
                + (letGoAt ? LetGoText.arg(first).arg(letGoAt) : LetGoAtNoFormulaText.arg(first));
    }
    ui::announce(&m_form, said);
}

bool Narration::pressedByKey(Control c) const
{
    const auto *graphic = qobject_cast<const ui::GraphicControl *>(control(c));
    return graphic && graphic->clickSource() == ui::GraphicControl::ClickSource::Keyboard;
}

void Narration::namePutDown(int k, int p, int placed)
{
    updatePairing();
    QString said = DroppedText.arg(spokenName(k)).arg(p);
    // The name just put down lay beside no formula: all placed now means this made five.
    if (placed == quiz::NameCount)
        said += QStringLiteral(". ") + AllPlacedText;
    ui::announce(&m_form, said);
    // A key press is no screen reader's: no retries of it to wait for.
    if (pressedByKey(quiz::formulaPicture(p)))
        return;
    m_quietFormula = p;
    m_quietUntil = m_clock() + RetryWindowMs;
}

void Narration::nothingToPutDown(int p)
{
    const qint64 now = m_clock();
    const bool key = pressedByKey(quiz::formulaPicture(p));
    // A screen reader trying the same click again after a drop or this hint.
    if (!key && m_quietFormula == p && now < m_quietUntil)
        return;
    ui::announce(&m_form, NothingCarriedText);
    if (key)
        return;
    m_quietFormula = p;
    m_quietUntil = now + RetryWindowMs;
}
