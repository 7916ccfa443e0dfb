#pragma once

#include <QList>
#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

namespace ui {

class GraphicControl;
class ScrollingForm;

// The keys that reach a form's windowless controls, in parts beside the form's own tab order:
// F6 and Shift+F6 go round the controls of the tab order and each part in turn, the arrows move
// within a part in the order the controls stand on the screen, wrapping, Space and Enter click
// the focused control as the left button does, Escape gives the focus back to the window itself.
// Tab leaves a part as it leaves the window. F1 asks for help on any screen.
class KeyboardParts : public QObject
{
    Q_OBJECT
public:
    explicit KeyboardParts(ScrollingForm *form);

    // Adds a part after the ones before it in the F6 round; returns its number (from 0).
    int addPart(const QList<GraphicControl *> &members);
    // After Space or Enter on a control of part from, the focus goes to part to: to its first
    // control on the screen that is not settled, or its first one when all are.
    void setNextAfterClick(int from, int to, std::function<bool(const QWidget *)> settled = {});
    // A control of part which picks up something when clicked: marked while it holds it.
    void setCarriedOnClick(int part, bool carried);

    // The part holding the focus; -1 for the form's own controls or the window itself.
    int focusedPart() const;
    // The shown controls of a part, in the order they stand on the screen.
    QList<GraphicControl *> shownMembers(int part) const;

signals:
    void helpRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Part
    {
        QList<GraphicControl *> members;
        int next = -1;
        std::function<bool(const QWidget *)> settled;
        bool carries = false;
    };
    bool keyPressed(QKeyEvent *event);
    // F6 forward or back: the next part with something shown, the tab order between the last
    // part and the first.
    void cyclePart(bool forward);
    void enterPart(int part, Qt::FocusReason reason);
    void moveWithin(int part, bool forward);
    void clickFocused(int part);

    ScrollingForm *m_form;
    QList<Part> m_parts;
};

} // namespace ui
