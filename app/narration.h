#pragma once

#include "graphiccontrol.h"
#include "quiz.h"

#include <QString>

#include <array>
#include <functional>

class QWidget;

namespace ui {
class ScrollingForm;
}

// What a screen reader hears of the quiz: a sentence at each happening the quiz tells of, in the
// words on the screen; each formula named with the names lying beside it; and the quiet while a
// screen reader tries one click again. It says nothing of the answer, not even when all five are
// placed.
class Narration
{
public:
    // Milliseconds on a clock that never goes back; tests pass one they move themselves.
    using Clock = std::function<qint64()>;
    static qint64 steadyClock();

    // How long a screen reader goes on trying one click (Orca clicks again and then uses the
    // press action): a press on the same formula within it is no new happening.
    static constexpr int RetryWindowMs = ui::GraphicControl::AssistiveRetryMs;

    using Controls = std::array<QWidget *, quiz::ControlCount>;

    // Listens to the quiz's happenings.
    Narration(ui::ScrollingForm &form, const quiz::Quiz &quiz, Clock clock = steadyClock);

    // The window's controls, once it is built; the formulas' own names are kept as they are now.
    void setControls(const Controls &controls);

    // The window is the student's: what it shows is said.
    void greet();
    // Names each formula with the names lying beside it now.
    void updatePairing();

private:
    // What each control shows: its accessible name, or nothing while it is hidden.
    using Shown = std::array<QString, quiz::ControlCount>;
    Shown shown() const;
    // Says what came into view since the last screen was said, and the task as the names come.
    void screenChanged(quiz::Screen screen);
    void say(const Shown &before, bool withTask);
    void namePickedUp(int k, int letGo, int letGoAt);
    void namePutDown(int k, int p, int placed);
    void nothingToPutDown(int p);
    QString spokenName(int k) const;
    // Whether the click on control c being handled came from a key: a key press is a new press
    // every time, never a screen reader's retry.
    bool pressedByKey(quiz::Control c) const;
    QWidget *control(quiz::Control c) const { return m_controls[std::size_t(c)]; }

    ui::ScrollingForm &m_form;
    const quiz::Quiz &m_quiz;
    Clock m_clock;
    Controls m_controls {};
    // The formulas' own accessible names, before any name lies beside them.
    std::array<QString, quiz::NameCount> m_formulaNames;
    // What the window showed when its screen was last said.
    Shown m_said {};
    // The formula whose press with nothing carried says nothing until m_quietUntil: one just
    // answered, which a screen reader may click again (its press action and the pointer clicks
    // it makes; never a key press).
    int m_quietFormula = 0;
    qint64 m_quietUntil = 0;
};
