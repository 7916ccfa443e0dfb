/*
 * Turns Control values into their names, and label or picture numbers into Control values.
 */
#include "window.h"

namespace quiz {

Window::~Window() = default;

const char *controlName(Control c)
{
    // Kept in Control's order, because the value is the index.
    static constexpr std::array<const char *, ControlCount> names = {
        "Image6",  "Image1",  "Image2", "Image3",  "Image4",  "Image5",  "Label1", "Label2",
        "Label3",  "Label4",  "Label5", "Label6",  "Label7",  "Label8",  "Label9", "Label10",
        "Label11", "Button1", "Edit1",  "Button2", "Button3", "Button4",
    };
    return names[std::size_t(c)];
}

Control nameLabel(int k)
{
    // Relies on Label1 to Label5 being consecutive: k = 3 gives Label3.
    return Control(int(Control::Label1) + k - 1);
}

Control formulaPicture(int k)
{
    return Control(int(Control::Image1) + k - 1);
}

} // namespace quiz
