// The real program over a data folder of 50,000 filings in three companies,
// walked as a user would: the tree, a company's first listing page,
// scrolling to the end, three rows marked and moved "do Koše" from the bar,
// and the tree's mark where they went. The data folder is written by the
// tool tools/sampledata. With DOKALIS_SCREENSHOT_DIR the window's picture is
// saved after each step.
#include "tests/shell/AppChildProcess.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

constexpr int Filings = 50000;
constexpr int Companies = 3;
constexpr int InProgressPerCompany = 20;

// The archived filings of the first company as the tool spreads them: the
// filing of rank A by age belongs to company A mod 3; the newest are in
// progress, then every tenth is in the bin.
int FirstCompanyArchive()
{
    int count = 0;
    for (int rank = 0; rank < Filings; ++rank)
        if (rank % Companies == 0 && rank >= InProgressPerCompany * Companies && rank % 10 != 0)
            ++count;
    return count;
}

// The words of a printed line after its tag.
QStringList Words(const QString& line)
{
    return line.split(u' ').mid(1);
}

TEST(LargeDataFolderTest, AUserWalksFiftyThousandFilingsToTheEndAndMovesThreeToTheBin)
{
    const TPrivateUserFolders folders;
    QProcess generator;
    generator.start(QStringLiteral(DOKALIS_SAMPLEDATA),
                    {QStringLiteral("--filings"), QString::number(Filings),
                     folders.File(QStringLiteral("data/Orbo/Dokalis/Dbase/Dokalis.fdb"))});
    ASSERT_TRUE(generator.waitForFinished(120000));
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();

    QStringList environment{QStringLiteral("CHILD_WALK=1")};
    if (const QString pictures = qEnvironmentVariable("DOKALIS_SCREENSHOT_DIR"); !pictures.isEmpty())
        environment << QStringLiteral("CHILD_WALK_PICTURES=") + pictures;
    TChild child(folders, {}, environment);
    ASSERT_EQ(child.Finish(180000), 0) << child.Output().toStdString();
    const QString output = child.Output();
    SCOPED_TRACE(output.toStdString());

    EXPECT_EQ(child.WaitForLine(QStringLiteral("TREE")),
              QStringLiteral("TREE Rozpracované|Novák a syn s.r.o.|Pekárna Křupka|Účetnictví Dvořáková"));
    const QStringList branch = child.WaitForLine(QStringLiteral("BRANCH ")).mid(7).split(u'|');
    ASSERT_GE(branch.size(), 2);
    EXPECT_EQ(branch.front(), QStringLiteral("Novák a syn s.r.o."));
    EXPECT_EQ(branch.back(), QStringLiteral("Koš"));

    const int firstPage = Words(child.WaitForLine(QStringLiteral("PAGE "))).value(0).toInt();
    const QStringList end = Words(child.WaitForLine(QStringLiteral("END ")));
    EXPECT_GT(firstPage, 0);
    EXPECT_LT(firstPage, FirstCompanyArchive());
    EXPECT_EQ(end.value(0).toInt(), FirstCompanyArchive());
    EXPECT_GE(end.value(1).toInt(), (FirstCompanyArchive() - firstPage) / 300);

    EXPECT_EQ(Words(child.WaitForLine(QStringLiteral("MARKED "))).value(0).split(u',').size(), 3);
    const QStringList bar = Words(child.WaitForLine(QStringLiteral("BAR ")));
    EXPECT_EQ(bar.value(0), QStringLiteral("1"));
    EXPECT_TRUE(bar.mid(1).join(u' ').split(u'|').contains(QStringLiteral("do Koše")));

    EXPECT_EQ(Words(child.WaitForLine(QStringLiteral("MOVED "))).value(0), QStringLiteral("0"));
    EXPECT_EQ(child.WaitForLine(QStringLiteral("INBIN ")), QStringLiteral("INBIN 3"));
    EXPECT_EQ(child.WaitForLine(QStringLiteral("HIGHLIGHT")), QStringLiteral("HIGHLIGHT Novák a syn s.r.o./Koš"));
}

} // namespace
