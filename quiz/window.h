#pragma once

#include <QPoint>
#include <QString>

#include <array>

namespace quiz {

// The window's controls (the description makes the names in another order).
enum class Control {
    Image6,
    Image1,
    Image2,
    Image3,
    Image4,
    Image5,
    Label1,
    Label2,
    Label3,
    Label4,
    Label5,
    Label6,
    Label7,
    Label8,
    Label9,
    Label10,
    Label11,
    Button1,
    Edit1,
    Button2,
    Button3,
    Button4,
};
inline constexpr int ControlCount = 22;

const char *controlName(Control c);
// Name label k and formula picture k (k = 1..5).
Control nameLabel(int k);
Control formulaPicture(int k);

// What the quiz needs of the window. Places are in view coordinates unless said otherwise.
class Window
{
public:
    virtual ~Window();
    virtual void setVisible(Control c, bool visible) = 0;
    virtual int left(Control c) const = 0;
    virtual int top(Control c) const = 0;
    virtual void setLeft(Control c, int x) = 0;
    virtual void setTop(Control c, int y) = 0;
    virtual int width(Control c) const = 0;
    virtual int height(Control c) const = 0;
    virtual QString text(Control c) const = 0;
    virtual void setText(Control c, const QString &text) = 0;
    virtual int clientWidth() const = 0;
    virtual int clientHeight() const = 0;
    // Where a place of the content plane lies in view now.
    virtual QPoint viewFromContent(QPoint place) const = 0;
    // A carried name lets pointer events pass through to what lies beneath it, and assistive
    // technology hears it as the one chosen.
    virtual void setCarried(Control c, bool carried) = 0;
    virtual void setCaption(const QString &caption) = 0;
    virtual void close() = 0;
    virtual void showMessage(const QString &text) = 0;
};

} // namespace quiz
