#pragma once

#include <QPushButton>

namespace ui {

// A push button that takes the focus on press (scrolling it into view before the click, which then
// follows the button's new place), clicks on Space or Enter, moves the focus with the arrow keys
// and is drawn as the default while focused.
class PushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit PushButton(QWidget *parent = nullptr);
    void setVisible(bool visible) override;

signals:
    void Click(QObject *sender);

protected:
    // The native look, and the form's focus frame over its edge while focused.
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

} // namespace ui
