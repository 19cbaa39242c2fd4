#pragma once

#include "tests/kinds/social/AttachmentPageTools.h"
#include "tests/store/TestAppPaths.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

class TBlankBox;
class TBlankDynamicTable;
class TBlankPopupMenu;

// What the tests of the social forms' attachment pages set up alike: the
// files the user would choose, the program's paths, whose temporary folder
// receives the opened copies, and the checks of a copy and of an export.
class TAttachmentPageTest : public ::testing::Test
{
protected:
    // A file of the test's folder holding size bytes.
    QString File(const QString& name, qint64 size) const;
    // The files of every temporary folder the program made.
    QStringList TempEntries() const;
    // The line's menu button selected, as when its menu is used.
    static void SelectLineMenu(TBlankBox& box, const TBlankDynamicTable& table, int line);
    // The names of the menu's enabled items, separators aside.
    static QStringList EnabledItems(const TBlankPopupMenu& menu);
    // The desktop was asked once to open a copy of the name holding the
    // bytes, readable by the user alone, in a temporary folder of the run.
    void ExpectOpenedCopy(const TUrlRecorder& desktop, const QString& name, const QByteArray& bytes) const;
    // The exported file holds the bytes.
    static void ExpectFileHolds(const QString& path, const QByteArray& bytes);

    TestFolder FFiles;
    TestAppPaths FPaths;
};
