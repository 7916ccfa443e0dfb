/*
 * Shows a modal message box centred on the primary screen, whose copy shortcut puts the text on
 * the clipboard with a beep, and counts the beeps made through beep().
 */
#include "messagebox.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>

namespace ui {

namespace {

int g_beeps = 0;

class MessageBox : public QMessageBox
{
public:
    MessageBox(const QString &title, const QString &text)
        : QMessageBox(QMessageBox::NoIcon, title, text, QMessageBox::Ok)
    { }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->matches(QKeySequence::Copy)) {
            // Only the message is copied, without caption or button; the return below keeps the
            // base class from handling the key as well.
            QGuiApplication::clipboard()->setText(text());
            beep();
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
};

} // namespace

void showMessage(const QString &text)
{
    MessageBox box(QCoreApplication::applicationName(), text);
    box.setObjectName(QStringLiteral("messageBox"));
    box.setWindowModality(Qt::ApplicationModal);
    // Sized first, because the centring below uses the box's width and height.
    box.adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect r = box.frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        box.move(r.topLeft());
    }
    box.exec();
}

void beep()
{
    ++g_beeps;
    QApplication::beep();
}

int beepCount()
{
    return g_beeps;
}

} // namespace ui
