#pragma once

#include "window.h"

#include <QChar>
#include <QObject>
#include <QPoint>

#include <array>

namespace quiz {

inline constexpr int NameCount = 5;

// The screens the test passes through; the result's verdict is its own screen.
enum class Screen { Start, Matching, Passed, Failed };

// The test: which name is carried, which name lies at which formula, the score, and what each
// event does to the window. It tells what happened through its signals, once the window shows it.
class Quiz : public QObject
{
    Q_OBJECT
public:
    explicit Quiz(Window &window, QObject *parent = nullptr);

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

signals:
    // Name k was taken up; the name carried before (0 for none) was let go where it lies, beside
    // formula letGoAt (0 for none).
    void namePickedUp(int k, int letGo, int letGoAt);
    // The carried name k was put down beside formula p; placed names now lie beside a formula.
    void namePutDown(int k, int p, int placed);
    // Formula p was clicked with no name carried.
    void nothingToPutDown(int p);
    void screenChanged(quiz::Screen screen);

private:
    void follow(int x, int y);
    void select(int k);
    void place(Control label, QPoint contentPlace);
    // The formula in whose slot name k's label lies now, 0 for none.
    int slotAt(int k) const;
    void recount();

    Window &m_window;
    // Where each name lies: the formula beside which it was put down, 0 for none.
    std::array<int, NameCount> m_at {};
};

} // namespace quiz
