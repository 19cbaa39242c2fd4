#pragma once

#include "tests/shell/ShellTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <signal.h>

// A start of the program in a child process, with the test's own user
// folders; its printed lines are read as it runs. A launcher (a program and
// its arguments) starts the child with the child's own path and arguments
// after its own.
class TChild
{
public:
    TChild(const TPrivateUserFolders& folders, const QStringList& arguments, const QStringList& environment = {},
           const QStringList& launcher = {})
    {
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        for (const auto& [name, folder] : {std::pair{"XDG_CONFIG_HOME", "config"}, std::pair{"XDG_DATA_HOME", "data"},
                                           std::pair{"XDG_CACHE_HOME", "cache"},
                                           std::pair{"XDG_RUNTIME_DIR", "runtime"}})
            variables.insert(QString::fromLatin1(name), folders.File(QString::fromLatin1(folder)));
        variables.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (const QString& item : environment)
            variables.insert(item.section(u'=', 0, 0), item.section(u'=', 1));
        FProcess.setProcessEnvironment(variables);
        FProcess.setProcessChannelMode(QProcess::SeparateChannels);
        const QString child = QCoreApplication::applicationDirPath() + QStringLiteral("/app_child");
        if (launcher.isEmpty())
            FProcess.start(child, arguments);
        else
            FProcess.start(launcher.first(), launcher.mid(1) + QStringList{child} + arguments);
        EXPECT_TRUE(FProcess.waitForStarted(10000));
    }
    ~TChild()
    {
        if (FProcess.state() != QProcess::NotRunning) {
            FProcess.kill();
            FProcess.waitForFinished(10000);
        }
    }

    // The exit code; -1 when it did not end in time.
    int Finish(int timeoutMs = 60000)
    {
        if (!FProcess.waitForFinished(timeoutMs))
            return -1;
        ReadOutput();
        return FProcess.exitStatus() == QProcess::NormalExit ? FProcess.exitCode() : -1;
    }
    // Waits for a line starting with prefix; answers it (empty when none came).
    QString WaitForLine(const QString& prefix, int timeoutMs = 60000)
    {
        QElapsedTimer timer;
        timer.start();
        for (;;) {
            ReadOutput();
            for (const QString& line : FLines)
                if (line.startsWith(prefix))
                    return line;
            if (timer.elapsed() > timeoutMs || FProcess.state() == QProcess::NotRunning)
                return QString();
            FProcess.waitForReadyRead(100);
        }
    }
    bool Running() const { return FProcess.state() != QProcess::NotRunning; }
    void Signal(int signalNumber) { ::kill(static_cast<pid_t>(FProcess.processId()), signalNumber); }
    void Kill()
    {
        ::kill(static_cast<pid_t>(FProcess.processId()), SIGKILL);
        FProcess.waitForFinished(10000);
    }
    QStringList Lines()
    {
        ReadOutput();
        return FLines;
    }
    QString Output() { return Lines().join(u'\n') + QString::fromUtf8(FProcess.readAllStandardError()); }

private:
    void ReadOutput()
    {
        FBuffer += FProcess.readAllStandardOutput();
        qsizetype end;
        while ((end = FBuffer.indexOf('\n')) >= 0) {
            FLines.append(QString::fromUtf8(FBuffer.left(end)));
            FBuffer.remove(0, end + 1);
        }
    }

    QProcess FProcess;
    QByteArray FBuffer;
    QStringList FLines;
};
