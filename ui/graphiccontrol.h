#pragma once

#include <QWidget>

namespace ui {

// Base of the windowless controls (pictures and labels): they take pointer clicks and moves over
// their whole box, never the keyboard focus, and never pass a pointer event on to the window.
class GraphicControl : public QWidget
{
    Q_OBJECT
public:
    explicit GraphicControl(QWidget *parent = nullptr);

    // Whether a click does anything here: some handler takes the Click event.
    bool clickable() const;
    // What a click with the left button does, without the pointer: assistive technology's press.
    void click();

    // Marked for assistive technology as the one chosen (a name being carried).
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

    // Makes what the next paint at the control's own device pixel ratio draws, ahead of it.
    virtual void prepareDrawing() { }

signals:
    void Click(QObject *sender);
    void MouseMove(QObject *sender, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
    bool m_selected = false;
};

} // namespace ui
