/*
 * Checks that text from outside gets each '&' doubled on its way into a menu caption, so that
 * "A&B" becomes "A&&B" and no letter turns into a shortcut.
 */
#include "ui/commands/MenuCaption.h"

#include <QAction>
#include <QKeySequence>
#include <gtest/gtest.h>

TEST(MenuCaptionTest, OutsideTextShowsAsItIsAndGivesNoAccelerator)
{
    struct TCase
    {
        QString Text;
        QString Caption;
    };
    const TCase cases[] = {
        {QStringLiteral("Novák & syn"), QStringLiteral("Novák && syn")},
        {QStringLiteral("A&B"), QStringLiteral("A&&B")},
        {QStringLiteral("&&"), QStringLiteral("&&&&")},
        {QStringLiteral("Firma&"), QStringLiteral("Firma&&")},
        {QStringLiteral("Bez znaku"), QStringLiteral("Bez znaku")},
        {QString(), QString()},
    };
    for (const TCase& c : cases) {
        const QString caption = MenuCaptionOf(c.Text);
        EXPECT_EQ(caption, c.Caption) << c.Text.toStdString();
        QAction item(caption);
        // QAction derives this text by dropping mnemonic marks and reading "&&" as "&", so it must
        // give back the original.
        EXPECT_EQ(item.iconText(), c.Text) << c.Text.toStdString();
        EXPECT_TRUE(QKeySequence::mnemonic(caption).isEmpty()) << c.Text.toStdString();
    }
}
