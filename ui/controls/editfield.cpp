#include "editfield.h"

#include "focusrules.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

#include <limits>

namespace ui {

EditField::EditField(QWidget *parent)
    : QLineEdit(parent)
{
    setFocusPolicy(Qt::StrongFocus);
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
    const bool ctrl = mods & Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Backspace:
        return QChar(ctrl ? 127 : 8);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(ctrl ? 10 : 13);
    case Qt::Key_Escape:
        return QChar(27);
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return {};
    default:
        break;
    }
    if (ctrl) {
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

QRect EditField::characterBox(int offset) const
{
    // The caret's box places the text; one font draws it all, so advances give the rest.
    const QString all = text();
    const QFontMetrics metrics = fontMetrics();
    const int caretX = cursorRect().center().x();
    const int x = caretX - metrics.horizontalAdvance(all.left(cursorPosition()))
            + metrics.horizontalAdvance(all.left(offset));
    const QRect caret = cursorRect();
    return QRect(x, caret.top(), metrics.horizontalAdvance(all.mid(offset, 1)), caret.height());
}

void EditField::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+Home and Ctrl+End move the caret to the ends of the one line, as in a native field,
    // rather than scroll the window.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Home || event->key() == Qt::Key_End)
        && (mods & ~Qt::ShiftModifier) == Qt::ControlModifier) {
        const bool mark = mods & Qt::ShiftModifier;
        if (event->key() == Qt::Key_Home)
            home(mark);
        else
            end(mark);
        event->accept();
        return;
    }
    QChar key = typedCharacter(event);
    if (key.isNull()) {
        // A combination with Alt is a key, not a character: it types nothing.
        const QString text = event->text();
        if ((event->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) && !text.isEmpty()
            && text.at(0).isPrint()) {
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    emit KeyPress(this, key);
    if (key.isNull()) {
        event->accept();
        return;
    }
    if (key == QChar(8) && event->key() != Qt::Key_Backspace) {
        backspace(); // Ctrl+H is backspace typed another way
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void EditField::inputMethodEvent(QInputMethodEvent *event)
{
    // Dead keys, compose sequences and input methods commit text without a key press: each of
    // its characters passes KeyPress like a typed one.
    const QString commit = event->commitString();
    QString kept;
    for (qsizetype i = 0; i < commit.size(); ++i) {
        QChar key = commit.at(i);
        const bool pair = key.isHighSurrogate() && i + 1 < commit.size()
                && commit.at(i + 1).isLowSurrogate();
        emit KeyPress(this, key);
        if (!key.isNull()) {
            kept.append(key);
            if (pair)
                kept.append(commit.at(i + 1));
        }
        if (pair)
            ++i; // one character, one answer
    }
    if (kept == commit) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
}

void EditField::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    // The field's height follows its font, as a native field's does.
    if (event->type() == QEvent::FontChange)
        resize(width(), sizeHint().height());
}

void EditField::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    paintFocusFrame(this);
}

} // namespace ui
