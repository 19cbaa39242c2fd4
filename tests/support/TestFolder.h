#pragma once

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A private temporary folder per test, removed when the test ends.
class TestFolder
{
public:
    TestFolder() { EXPECT_TRUE(FDir.isValid()); }
    QString Path() const { return FDir.path(); }
    QString File(const QString& name) const { return QDir(FDir.path()).filePath(name); }

private:
    QTemporaryDir FDir;
};
