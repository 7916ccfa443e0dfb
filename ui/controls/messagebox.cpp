#include "messagebox.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>

namespace ui {

namespace {

int g_beeps = 0;

class MessageBox : public QMessageBox
{
public:
    MessageBox(QWidget *parent, const QString &title, const QString &text)
        // A fixed-size dialog: a close button only, no minimise or maximise.
        : QMessageBox(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent,
                      Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                              | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    {
        // The box sizes itself to its text and button, which leaves a window manager too little
        // title bar for the caption: keep room for it beside the window's icon and close button.
        // Relies on what Qt does not promise: QMessageBox lays itself out in a QGridLayout and
        // takes its size from it (checked on Qt 6.4.2 and 6.8.2; tst_qtreliance fails if either
        // changes).
        if (auto *grid = qobject_cast<QGridLayout *>(layout()))
            grid->addItem(new QSpacerItem(captionWidth(title), 0), grid->rowCount(), 0, 1,
                          grid->columnCount());
    }

    static int captionWidth(const QString &title)
    {
        QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        font.setBold(true);
        const QFontMetrics metrics(font);
        // The icon, the close button and the title bar's margins take about four text heights;
        // title fonts run up to a third larger than the toolkit's own.
        return metrics.horizontalAdvance(title) * 4 / 3 + 4 * metrics.height();
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->matches(QKeySequence::Copy)) {
            QGuiApplication::clipboard()->setText(text());
            beep();
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
};

} // namespace

void showMessage(QWidget *parent, const QString &text)
{
    showMessage(parent, text, text);
}

void showMessage(QWidget *parent, const QString &text, const QString &spoken)
{
    MessageBox box(parent ? parent->window() : nullptr, QCoreApplication::applicationName(), text);
    box.setObjectName(QStringLiteral("messageBox"));
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Orca 48 reads an alert from Qt 6.8 by its name and description only. Orca 43, beside Qt 6.4,
    // reads the box's text itself, and a description besides would say the message twice.
    box.setAccessibleDescription(spoken);
#endif
    // The label holding the text (its object name checked on Qt 6.4 and 6.8).
    if (spoken != text) {
        if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
            label->setAccessibleName(spoken);
    }
    box.setWindowModality(Qt::ApplicationModal);
    box.adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // The box's frame is unknown until it is shown: the main window's, from the same window
        // manager, stands in for it, so that the whole framed box is centred.
        QMargins frame;
        if (const QWidget *main = box.parentWidget()) {
            const QRect outer = main->frameGeometry();
            const QRect inner = main->geometry();
            frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                             outer.right() - inner.right(), outer.bottom() - inner.bottom());
        }
        QRect r = QRect(QPoint(), box.size()).marginsAdded(frame);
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
