// The least a Qt Widgets program does to show a 620 x 348 window with one label, ending after the
// label's first paint.
#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace {
class QuitAfterPaint : public QObject
{
protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return false;
    }
};
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(620, 348);
    QLabel label(QStringLiteral("Начать"), &window);
    QuitAfterPaint quit;
    label.installEventFilter(&quit);
    window.show();
    return QApplication::exec();
}
