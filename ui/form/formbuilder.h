#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace ui {

class Picture;
class ScrollingForm;
class TextLabel;
struct LabelText;

// Work that a form's first drawing needs, done elsewhere while the form is built (the program's
// start-up does it on other threads). The builder says what the shown controls need as soon as it
// knows, and waits for the shown labels' sizes once every control is made.
class BuildAhead
{
public:
    virtual ~BuildAhead() = default;
    // The texts of the labels shown from the start, empty ones too, each in the font it has once
    // in the form: as soon as the form's own font is set.
    virtual void startTexts(const QList<LabelText> &texts) = 0;
    // A picture shown from the start, as soon as its picture and box are set.
    virtual void startDecode(Picture *picture) = 0;
    // The labels of those texts, in the same order, still hidden: each takes its size now, waited
    // for where it is not ready. The builder shows them after this, and then clamps the stored
    // scroll position to them.
    virtual void waitForSizes(const QList<TextLabel *> &labels) = 0;
};

// Builds the form's controls from a window description (JSON) and binds every event to the form's
// slot of the handler's name. Places, sizes and fonts are in design pixels. Returns an empty
// string, or what is wrong with the description. Without work ahead, every control measures and
// draws itself as it is first shown.
QString buildForm(ScrollingForm *form, const QByteArray &description, BuildAhead *ahead = nullptr);

} // namespace ui
