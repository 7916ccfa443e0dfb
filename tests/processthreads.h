#pragma once

#include <QDir>
#include <QFile>
#include <QStringList>

#include <unistd.h>

// The names of this process's threads but the main one, as the system lists them.
inline QStringList otherThreads()
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    QStringList names;
    for (const QString &thread : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(thread + QStringLiteral("/comm")));
        if (thread.toLongLong() != getpid() && comm.open(QIODevice::ReadOnly))
            names.append(QString::fromLocal8Bit(comm.readAll().trimmed()));
    }
    return names;
}
