// What the program loads to open its window: only the faces the start screen shows, no image
// format plugin; what it leaves for later is measured before it shows. Each check runs in a fresh
// process, in this order, since a face or plugin once loaded stays.
#include "formfixture.h"

#include "ui/pushbutton.h"
#include "ui/textlabel.h"

#include <QFile>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>

class TstStartup : public QObject
{
    Q_OBJECT
private slots:
    void startScreenLoadsNothingHiddenNeeds();
    void namesMeasuredWhenFirstShown();
    void iconIsTheCompiledInPicture();
};

// The lines of this process's memory map that name the given text: files mapped (font files,
// plugins).
static QStringList mapped(const QString &text)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read /proc/self/maps");
    QStringList lines;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        if (QString::fromLocal8Bit(line).contains(text, Qt::CaseInsensitive))
            lines.append(QString::fromLocal8Bit(line));
    }
    return lines;
}

static std::unique_ptr<TForm1> g_form;

// The start screen is up and drawn without opening the names' face (Andika), which only the
// hidden names use, and without loading any image format plugin (the icon is read by QtGui
// itself).
void TstStartup::startScreenLoadsNothingHiddenNeeds()
{
    g_form = openForm();
    QVERIFY(QTest::qWaitForWindowExposed(g_form.get()));
    g_form->repaint();
    QCOMPARE(mapped(QStringLiteral("imageformats")), QStringList());
    QCOMPARE(mapped(QStringLiteral("andika")), QStringList());
    // The check sees faces: the start screen's own are mapped.
    QVERIFY(!mapped(QStringLiteral("Liberation")).isEmpty());
}

// Shown by «Начать», each name has the size of its text in its own face, as if it had been
// measured when the window was built; and only now is that face opened.
void TstStartup::namesMeasuredWhenFirstShown()
{
    QVERIFY(g_form);
    QTest::keyClick(g_form->Button1, Qt::Key_Space);
    g_form->repaint();
    for (ui::TextLabel *label :
         { g_form->Label1, g_form->Label2, g_form->Label3, g_form->Label4, g_form->Label5 }) {
        QVERIFY(label->isVisible());
        QCOMPARE(label->font().family(), QStringLiteral("Andika"));
        const QFontMetrics fm(label->font());
        QCOMPARE(label->size(),
                 QSize(fm.size(Qt::TextSingleLine | Qt::TextShowMnemonic, label->text()).width(),
                       fm.height()));
    }
    QVERIFY(!mapped(QStringLiteral("andika")).isEmpty());
}

// The window's icon is the program's 32 x 32 picture, as a reader of the XPM file sees it.
void TstStartup::iconIsTheCompiledInPicture()
{
    QVERIFY(g_form);
    const QImage icon
            = g_form->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage file
            = QImage(QStringLiteral(AMINOQUIZ_ICON_XPM)).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!file.isNull());
    QCOMPARE(icon.size(), QSize(32, 32));
    QCOMPARE(icon, file);
    g_form.reset();
}

QTEST_MAIN(TstStartup)
#include "tst_startup.moc"
