/*
 * A line edit that offers typed characters to the KeyPress signal before Qt acts on them.
 * typedCharacter() reduces a key event to one character, or to null for keys that skip the signal.
 * A handler can swallow the key by setting the character to null; otherwise the original event
 * goes on to QLineEdit.
 */
#include "editfield.h"

#include "focusrules.h"

#include <QKeyEvent>

#include <limits>

namespace ui {

EditField::EditField(QWidget *parent)
    : QLineEdit(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Lifts QLineEdit's default limit of 32767 characters.
    setMaxLength(std::numeric_limits<int>::max());
    setAttribute(Qt::WA_NoMousePropagation);
    setAcceptDrops(false);
}

void EditField::setVisible(bool visible)
{
    releaseFocusBeforeHiding(this, visible);
    QLineEdit::setVisible(visible);
}

QChar EditField::typedCharacter(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods & (Qt::AltModifier | Qt::MetaModifier))
        return {};
    const int key = event->key();
    switch (key) {
    case Qt::Key_Backspace:
        return QChar(8);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(13);
    case Qt::Key_Escape:
        return QChar(27);
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return {};
    default:
        break;
    }
    if (mods & Qt::ControlModifier) {
        // Letters give control codes 1 to 26: Ctrl+A is 1, Ctrl+V is 22. Clipboard shortcuts
        // therefore pass through KeyPress too, and a handler can block them.
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return QChar(key - Qt::Key_A + 1);
        if (key == Qt::Key_BracketLeft)
            return QChar(27);
        if (key == Qt::Key_Backslash)
            return QChar(28);
        if (key == Qt::Key_BracketRight)
            return QChar(29);
        return {};
    }
    const QString text = event->text();
    if (text.isEmpty() || text.at(0).unicode() == 127)
        return {};
    return text.at(0);
}

void EditField::keyPressEvent(QKeyEvent *event)
{
    QChar key = typedCharacter(event);
    if (key.isNull()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    emit KeyPress(this, key);
    // Only null is acted on. Any other character a handler puts here is ignored, because QLineEdit
    // reads the event itself.
    if (key.isNull()) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace ui
