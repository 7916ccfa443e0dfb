/*
 * Answers a screen reader's questions about an edit field: its name, state, place on the screen,
 * selection, caret and text. Answers are read from the widgets at each call, so nothing here has
 * to be told when the text changes. Questions for the character, word or sentence near an offset
 * share one path: itemStarts() cuts the text into items, and item() picks one and reports its
 * bounds. Offsets count QChars, as QLineEdit's do.
 */
#include "editaccessible.h"

#include "editfield.h"
#include "screenpixels.h"
#include "textlabel.h"

#include <QAccessibleWidget>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace ui {

namespace {

// Items of a text as a screen reader asks for them: the offsets where each item starts, and the
// text's length at the end. A single-line field is one line and one paragraph.
QList<int> itemStarts(const QString &text, QAccessible::TextBoundaryType boundary)
{
    // An empty text keeps just this 0, which item() counts as no items. "ab cd" by words gives 0,
    // 2, 3, 5: the space between the words is an item too.
    QList<int> starts { 0 };
    QTextBoundaryFinder::BoundaryType type;
    switch (boundary) {
    case QAccessible::CharBoundary:
        type = QTextBoundaryFinder::Grapheme;
        break;
    case QAccessible::WordBoundary:
        type = QTextBoundaryFinder::Word;
        break;
    case QAccessible::SentenceBoundary:
        type = QTextBoundaryFinder::Sentence;
        break;
    default:
        // Any other boundary takes the whole text as one item; without the test an empty text
        // would give 0 twice, an item of no length.
        if (!text.isEmpty())
            starts.append(int(text.size()));
        return starts;
    }
    QTextBoundaryFinder finder(type, text);
    // Each step moves strictly forward and ends at -1 past the end, so this always finishes.
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        starts.append(int(at));
    // item() relies on the last entry being the length, so it is added if the finder stopped short
    // of it.
    if (starts.last() != text.size())
        starts.append(int(text.size()));
    return starts;
}

class EditAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit EditAccessible(EditField *edit)
        : QAccessibleWidget(edit, QAccessible::EditableText)
    { }
    QRect rect() const override { return accessibleRect(widget()); }
    EditField *edit() const { return static_cast<EditField *>(widget()); }

    // The text interface is a second base with its own address within the object, so the cast must
    // come before the pointer turns into void *.
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // Searches anew at each call, among the direct children of the field's parent only; a label
    // placed deeper or elsewhere is not found, and of several with this buddy the first wins.
    TextLabel *label() const
    {
        if (!edit()->parentWidget())
            return nullptr;
        const auto siblings
                = edit()->parentWidget()->findChildren<TextLabel *>(Qt::FindDirectChildrenOnly);
        for (TextLabel *l : siblings) {
            if (l->buddy() == edit())
                return l;
        }
        return nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        // A name set on the field itself comes first, through the base class; the label is the
        // fallback, and without one the name is empty.
        if (t == QAccessible::Name && edit()->accessibleName().isEmpty()) {
            const TextLabel *l = label();
            return l ? l->plainText() : QString();
        }
        if (t == QAccessible::Value)
            return edit()->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !edit()->isReadOnly();
        s.readOnly = edit()->isReadOnly();
        s.selectableText = true;
        s.offscreen = isOutOfView(widget());
        return s;
    }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto rels = QAccessibleWidget::relations(match);
        if (match & QAccessible::Label) {
            if (TextLabel *l = label())
                rels.append({ QAccessible::queryAccessibleInterface(l), QAccessible::Label });
        }
        return rels;
    }

    // Selection and caret.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // The end offset is the one after the last selected character: "bc" in "abcd" gives 1 and
        // 3.
        if (selectionIndex != 0 || !edit()->hasSelectedText())
            return;
        *startOffset = edit()->selectionStart();
        *endOffset = edit()->selectionEnd();
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        const int length = characterCount();
        startOffset = std::clamp(startOffset, 0, length);
        endOffset = std::clamp(endOffset, 0, length);
        // QLineEdit takes a start and a length. Offsets in reverse order, 4 and 1, give the length
        // -3, which selects backward from 4.
        edit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }

    // Text.
    QString text(int startOffset, int endOffset) const override
    {
        const QString all = edit()->text();
        // A negative end means the end of the text. It is settled first because the clamp below
        // needs an upper bound not under 0; a start past the end then gives an empty string.
        if (endOffset < 0 || endOffset > all.size())
            endOffset = int(all.size());
        startOffset = std::clamp(startOffset, 0, endOffset);
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(edit()->text().size()); }

    // The item at, before or after an offset: 0 to the length; beyond that, an error.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                         int *endOffset) const override
    {
        return item(offset, boundary, 0, startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                             int *endOffset) const override
    {
        return item(offset, boundary, -1, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                            int *endOffset) const override
    {
        return item(offset, boundary, 1, startOffset, endOffset);
    }

    QRect characterRect(int offset) const override
    {
        const QString all = edit()->text();
        if (offset < 0 || offset >= all.size())
            return {};
        const QRect box = edit()->characterBox(offset);
        return toScreenPixels(edit(), QRect(edit()->mapToGlobal(box.topLeft()), box.size()));
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        // The point comes in screen pixels, while the test and cursorPositionAt() both need the
        // field's own coordinates.
        const QPoint local = fromScreenPixels(edit(), point);
        if (!shownPart(edit()).contains(local))
            return -1;
        return edit()->cursorPositionAt(local);
    }
    void scrollToSubstring(int, int) override { }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        const int length = characterCount();
        if (offset < 0 || offset > length) {
            *startOffset = *endOffset = -1;
            return {};
        }
        *startOffset = 0;
        *endOffset = length;
        return {};
    }

private:
    // The item containing offset (step 0), or the one before (-1) or after (1) it. At the end of
    // the text a character is the empty one there, and any longer item is the last one.
    QString item(int offset, QAccessible::TextBoundaryType boundary, int step, int *startOffset,
                 int *endOffset) const
    {
        const QString all = edit()->text();
        const int length = int(all.size());
        if (offset < 0 || offset > length) {
            *startOffset = *endOffset = -1;
            return {};
        }
        const QList<int> starts = itemStarts(all, boundary);
        // starts: 0 = s0 < s1 < ... < sn = length; item i runs from s[i] to s[i + 1].
        const int items = int(starts.size()) - 1;
        // upper_bound finds the first start past the offset, so the entry before it begins the
        // item holding the offset: in "ab cd" by words, offset 2 gives item 1, the space, and a
        // step leads to "ab" or "cd".
        int at = int(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin()) - 1;
        // At the length, at equals items, one past the last item. Characters keep that, so the one
        // before offset 5 is "d"; words go back to "cd", and the one before it is the space.
        if (offset == length && (boundary != QAccessible::CharBoundary || items == 0))
            at = std::max(0, items - 1);
        const int wanted = at + step;
        // Stepping off either end is no error: both offsets report the end reached, 0 or the
        // length, where a bad offset gives -1.
        if (wanted < 0 || wanted >= items) {
            *startOffset = *endOffset = wanted < 0 ? 0 : length;
            return {};
        }
        *startOffset = starts.at(wanted);
        *endOffset = starts.at(wanted + 1);
        return all.mid(*startOffset, *endOffset - *startOffset);
    }
};

} // namespace

QAccessibleInterface *editFieldAccessible(EditField *edit)
{
    return new EditAccessible(edit);
}

} // namespace ui
