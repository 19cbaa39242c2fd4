/*
 * Checks that loading the Qt translation turns standard dialog buttons from English into Czech.
 */
#include "ui/dialogs/QtTranslation.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

QString ButtonText(QDialogButtonBox::StandardButton which)
{
    QDialogButtonBox box(which);
    return box.button(which)->text();
}

} // namespace

TEST(QtTranslationTest, StandardButtonsSpeakCzechOnceLoaded)
{
    // Without this a translation already active would let the later checks pass on their own.
    ASSERT_EQ(ButtonText(QDialogButtonBox::Cancel), QStringLiteral("Cancel"));

    ASSERT_TRUE(InstallQtTranslation(*QApplication::instance()));
    const auto translator = QApplication::instance()->findChild<QTranslator*>();
    EXPECT_EQ(ButtonText(QDialogButtonBox::Cancel), QStringLiteral("Zrušit"));
    EXPECT_EQ(ButtonText(QDialogButtonBox::Yes), QStringLiteral("&Ano"));

    // The translator works application-wide; left installed, it would change button texts for
    // later tests in this process.
    QCoreApplication::removeTranslator(translator);
    delete translator;
}
