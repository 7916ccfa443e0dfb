#pragma once

#include "window.h"

#include <QChar>
#include <QPoint>

#include <array>

namespace quiz {

inline constexpr int NameCount = 5;

// The test: which name is carried, the score, and what each event does to the window.
class Quiz
{
public:
    explicit Quiz(Window &window);

    // 0 for none, k for name label k.
    int SelectedName = 0;
    // How many names lie in their own formula's slot.
    int Score = 0;

    // Formula picture in whose slot name k lies, 0 for none; a carried name lies in none.
    int slotOf(int k) const;

    static QPoint startPlace(int k);
    static QPoint slotPlace(int p);
    static const QString SuccessText;
    static const QString FailureText;
    static const QString NameRequiredText;

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void LabelClick(int k);
    void ImageClick(int p);
    void Image6MouseMove(int x, int y);
    void FormMouseMove(int x, int y);
    void Edit1KeyPress(QChar &key);

private:
    void follow(int x, int y);
    void select(int k);
    void place(Control label, QPoint contentPlace);
    void recount();

    Window &m_window;
};

} // namespace quiz
