#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

// Checks that depend on what a process has done before (a face or plugin once loaded stays, a
// query that never returns) run again in a fresh process of the same test executable, alone.

enum class FreshProcess { Passed, Failed, StillRunning };

// Runs the test function in a fresh process, ended when the time is up.
inline FreshProcess runInFreshProcess(const char *function, int timeoutMs = 60000)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("AMINOQUIZ_FRESH_PROCESS"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), { QString::fromLatin1(function) });
    if (!child.waitForFinished(timeoutMs)) {
        child.kill();
        child.waitForFinished();
        return FreshProcess::StillRunning;
    }
    return child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0
            ? FreshProcess::Passed
            : FreshProcess::Failed;
}

inline bool isFreshProcess()
{
    return qEnvironmentVariableIsSet("AMINOQUIZ_FRESH_PROCESS");
}

// At the start of a test function: the check runs in a fresh process, whose verdict is this one's.
#define RUN_IN_FRESH_PROCESS(function)                                                             \
    do {                                                                                           \
        if (!isFreshProcess()) {                                                                   \
            QVERIFY2(runInFreshProcess(function) == FreshProcess::Passed,                          \
                     "the check failed in its own process");                                       \
            return;                                                                                \
        }                                                                                          \
    } while (false)
