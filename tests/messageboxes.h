#pragma once

#include "tform1.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <QWindow>

#include <functional>

// What a message box showed, recorded as it opened, and whether the answer closed it.
struct BoxSeen
{
    bool seen = false;
    QString title;
    QString text;
    // Its text as a screen reader hears it.
    QString spoken;
    QMessageBox::Icon icon = QMessageBox::Information;
    QStringList buttons;
    bool modal = false;
    bool parentIsForm = false;
    bool transientForForm = false;
    Qt::WindowFlags flags;
    int width = 0;
    QIcon windowIcon;
    bool closed = false;
};

// Records the next message box once it is open, then answers it.
inline void answerNextBox(BoxSeen *seen, std::function<void(QMessageBox *)> answer)
{
    QTimer::singleShot(0, [seen, answer = std::move(answer)] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen->seen = true;
        seen->title = box->windowTitle();
        seen->text = box->text();
        if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
            seen->spoken = QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
        seen->icon = box->icon();
        seen->modal = box->isModal();
        seen->parentIsForm = box->parentWidget() == Form1;
        seen->transientForForm = box->windowHandle() && Form1
                && box->windowHandle()->transientParent() == Form1->windowHandle();
        seen->flags = box->windowFlags();
        seen->width = box->width();
        seen->windowIcon = box->windowIcon();
        for (QAbstractButton *b : box->buttons())
            seen->buttons << b->text().remove(u'&');
        answer(box);
        seen->closed = !box->isVisible();
    });
}
