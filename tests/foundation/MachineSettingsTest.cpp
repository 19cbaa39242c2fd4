/*
 * Checks reading of machine settings by key and value name, with a default for whatever is missing
 * or does not fit. The tests supply the settings either through an override or by pointing to a
 * file, then read them with the typed functions.
 */
#include "foundation/system/MachineSettings.h"
#include "tests/support/MachineSettingsOverride.h"

#include <gtest/gtest.h>

namespace {

// The key is written with backslashes, while the settings below use forward slashes; both must
// lead to the same group.
const QString Key = QStringLiteral("Software\\Orbo\\Dokalis");

} // namespace

TEST(MachineSettings, ReadsValuesUnderTheKeysGroups)
{
    MachineSettingsOverride settings({{"Software/Orbo/Dokalis/Off", 0},
                                      {"Software/Orbo/Dokalis/On", 7},
                                      {"Software/Orbo/Dokalis/Word", "abc"},
                                      {"Software/Orbo/Dokalis/Algorithm", "SHA256"}});
    struct TCase
    {
        const char* Name;
        bool Default;
        bool Expected;
    };
    // Any number other than zero is true, as 7 shows. "Word" holds no number, so it is tried with
    // both defaults to prove that the default decides.
    for (const TCase& c : {TCase{"Off", true, false}, TCase{"On", false, true}, TCase{"Word", true, true},
                           TCase{"Word", false, false}, TCase{"Missing", true, true}, TCase{"Missing", false, false}}) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(RegReadBoolDef(Key, QString::fromLatin1(c.Name), c.Default), c.Expected);
    }
    EXPECT_EQ(RegReadStringDef(Key, QStringLiteral("Algorithm"), QStringLiteral("x")), QStringLiteral("SHA256"));
    // Forward slashes and a trailing slash in the key are accepted too.
    EXPECT_EQ(RegReadStringDef(QStringLiteral("Software/Orbo/Dokalis/"), QStringLiteral("Algorithm"), {}),
              QStringLiteral("SHA256"));
    EXPECT_EQ(RegReadStringDef(Key, QStringLiteral("Missing"), QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_EQ(RegReadStringDef(QStringLiteral("Software\\Other"), QStringLiteral("Algorithm"), QStringLiteral("x")),
              QStringLiteral("x"));
}

TEST(MachineSettings, WithoutAFileEveryValueIsItsDefault)
{
    TestFolder folder;
    SetMachineSettingsFile(folder.File(QStringLiteral("none.ini")));
    EXPECT_TRUE(RegReadBoolDef(Key, QStringLiteral("BlankSmoothTracking"), true));
    EXPECT_EQ(RegReadStringDef(Key, QStringLiteral("Algorithm"), QStringLiteral("x")), QStringLiteral("x"));
    // Setting an empty path brings back the default file name and drops the one in the test
    // folder.
    SetMachineSettingsFile({});
    EXPECT_TRUE(MachineSettingsFile().endsWith(QStringLiteral("Orbo/Dokalis.ini")));
}
