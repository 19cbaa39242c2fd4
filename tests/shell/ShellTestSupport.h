#pragma once

#include "foundation/system/TApplicationVersionInfo.h"
#include "tests/support/EnvironmentOverride.h"
#include "tests/support/TestFolder.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// Stands a version of the program in, as a release or a test build, for one
// test.
class TVersionOverride
{
public:
    TVersionOverride(int major, int minor, int release, int build, bool testBuild)
    {
        TFileVersionFlags flags;
        flags.set(vfDebug, testBuild);
        SetApplicationVersionInfo(
            PureNew<TApplicationVersionInfo>(PureNew<TPureVersion>(major, minor, release, build), flags));
    }
    ~TVersionOverride() { SetApplicationVersionInfo(nullptr); }
    TVersionOverride(const TVersionOverride&) = delete;
    TVersionOverride& operator=(const TVersionOverride&) = delete;
};

// The user's configuration, data, cache and runtime folders in a private
// folder for one test, so that the registry stand-in and the program's
// folders are the test's own.
class TPrivateUserFolders
{
public:
    TPrivateUserFolders()
        : FConfig("XDG_CONFIG_HOME", FFolder.File(QStringLiteral("config"))),
          FData("XDG_DATA_HOME", FFolder.File(QStringLiteral("data"))),
          FCache("XDG_CACHE_HOME", FFolder.File(QStringLiteral("cache"))),
          FRuntime("XDG_RUNTIME_DIR", FFolder.File(QStringLiteral("runtime")))
    {
        QDir().mkdir(FFolder.File(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString Path() const { return FFolder.Path(); }
    QString File(const QString& name) const { return FFolder.File(name); }

private:
    TestFolder FFolder;
    TEnvironmentOverride FConfig;
    TEnvironmentOverride FData;
    TEnvironmentOverride FCache;
    TEnvironmentOverride FRuntime;
};

inline void WriteFile(const QString& fileName, const QByteArray& content)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << fileName.toStdString();
    file.write(content);
}

// The owner's, group's and others' permissions of a file, without Qt's
// bits of the current user.
inline QFile::Permissions AccessBits(const QString& fileName)
{
    return QFileInfo(fileName).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

inline QByteArray ReadFile(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the action once a visible top-level window of class T is up; a
// window the action leaves open is a failure and is closed, so that no test
// can hang.
template <class T>
void WhenWindowShown(std::function<void(T&)> action, int attempts = 200)
{
    QTimer::singleShot(10, [action, attempts] {
        T* window = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* candidate = qobject_cast<T*>(widget); candidate && candidate->isVisible())
                window = candidate;
        if (!window) {
            if (attempts > 0)
                WhenWindowShown<T>(action, attempts - 1);
            else
                ADD_FAILURE() << "the window was not shown";
            return;
        }
        action(*window);
        if (window->isVisible()) {
            ADD_FAILURE() << "the window is still open";
            window->close();
        }
    });
}
