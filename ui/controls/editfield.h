#pragma once

#include <QLineEdit>

namespace ui {

// A single-line text field. Every typed character, control characters included, passes the
// KeyPress event first, which may replace it with 0 to keep it out of the field; so does each
// character an input method commits (dead keys, compose).
class EditField : public QLineEdit
{
    Q_OBJECT
public:
    explicit EditField(QWidget *parent = nullptr);
    void setVisible(bool visible) override;
    // The character a key press types, or 0 for keys that type nothing (arrows, Delete, Tab...).
    static QChar typedCharacter(const QKeyEvent *event);
    // Where the character at offset is drawn, in the field's coordinates.
    QRect characterBox(int offset) const;

signals:
    void KeyPress(QObject *sender, QChar &key);

protected:
    // The native look, and the form's focus frame over its edge while focused.
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void changeEvent(QEvent *event) override;
};

} // namespace ui
