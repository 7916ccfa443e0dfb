#pragma once

#include "tform1.h"

#include "accessibility.h"

#include <QApplication>
#include <QTest>

#include <memory>

// A freshly built and shown main window, as the program opens it.
// Its narration timed by the clock given.
inline std::unique_ptr<TForm1> openForm(bool show = true,
                                        Narration::Clock clock = Narration::steadyClock)
{
    ui::installAccessibility();
    auto form = std::make_unique<TForm1>(nullptr, std::move(clock));
    const QString error = form->load();
    if (!error.isEmpty())
        qFatal("window description: %s", qPrintable(error));
    if (show) {
        form->show();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("window did not become active");
    }
    return form;
}

// Pointer buttons through the window, so the event goes to whatever lies under the pointer.
inline void press(QWidget *form, QPoint pos, Qt::MouseButton b = Qt::LeftButton)
{
    QTest::mousePress(form->windowHandle(), b, {}, pos);
}
inline void release(QWidget *form, QPoint pos, Qt::MouseButton b = Qt::LeftButton)
{
    QTest::mouseRelease(form->windowHandle(), b, {}, pos);
}
inline void click(QWidget *form, QPoint pos, Qt::MouseButton b = Qt::LeftButton)
{
    QTest::mouseClick(form->windowHandle(), b, {}, pos);
}
inline void doubleClick(QWidget *form, QPoint pos)
{
    QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, pos);
}
inline void moveTo(QWidget *form, QPoint pos)
{
    QTest::mouseMove(form->windowHandle(), pos);
}

// A control's place on the content plane.
inline QPoint contentPlace(const TForm1 &form, const QWidget *w)
{
    return w->pos() + form.scrollPosition();
}
