/*
 * Pins down the fixed list of submission channels and the translation between channels and their
 * identifiers. The first test compares the texts of the list entry by entry and checks that the
 * other ways to reach it give the same result. The second uses entries of that list as the
 * expected answers for lookups.
 */
#include "foundation/collections/PureBoxes.h"
#include "store/TSubmissionChannelList.h"
#include "tests/database/DbaseTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(SubmissionChannel, TheFixedListInItsOrder)
{
    const PureRef<YImmutableSubmissionChannelList>& channels = SubmissionChannels();
    EXPECT_EQ(SubmissionChannels(), channels);
    EXPECT_TRUE(channels->IsFrozen());
    ASSERT_EQ(channels->GetCount(), 3);
    // Each row holds identifier, caption, title and description. The order matters too: the entry
    // at index 0 is the default channel.
    const QStringList expected[] = {
        {QStringLiteral("ISDS"), QStringLiteral("Datové schránky"), QStringLiteral("Datové schránky"),
         QStringLiteral("podání formulářů a dokumentů bez nutnosti elektronického podpisu")},
        {QStringLiteral("EPO"), QStringLiteral("EPO"), QStringLiteral("Systém Daňové správy EPO"),
         QStringLiteral("podání daňových formulářů pomocí elektronického podpisu")},
        {QStringLiteral("VREP"), QStringLiteral("VREP"), QStringLiteral("Systém Správy sociálního zabezpečení VREP"),
         QStringLiteral("podání sociálních formulářů pomocí elektronického podpisu")},
    };
    for (int i = 0; i < 3; ++i) {
        const PureRef<YSubmissionChannel> channel = channels->GetItem(i);
        EXPECT_EQ((QStringList{channel->GetId(), channel->GetCaption(), channel->GetTitle(), channel->GetDescription()}),
                  expected[i]);
    }
    EXPECT_EQ(TSubmissionChannel::GetDefault(), channels->GetItem(0));
    EXPECT_EQ(TSubmissionChannel::GetAll(), channels);
    EXPECT_EQ(TSubmissionChannelList::GetAll(), channels);
}

TEST(SubmissionChannel, IdentifiersBothWays)
{
    EXPECT_EQ(TSubmissionChannel::FromId(QStringLiteral("EPO")), SubmissionChannels()->GetItem(1));
    EXPECT_EQ(TSubmissionChannel::FromId(QStringLiteral("VREP")), SubmissionChannels()->GetItem(2));
    // The match is exact, so "epo" is as unknown as "FAX". Unknown, empty and null identifiers
    // give null and do not throw, which lets a caller treat them as no channel.
    for (const QString& unknown : {QStringLiteral("epo"), QStringLiteral("FAX"), QString(), NullString})
        EXPECT_EQ(TSubmissionChannel::FromId(unknown), nullptr) << unknown.toStdString();
    // No channel becomes the null string, the counterpart of the lookup above.
    EXPECT_EQ(TSubmissionChannel::ToId(nullptr), NullString);
    EXPECT_EQ(TSubmissionChannel::ToId(SubmissionChannels()->GetItem(0).get()), QStringLiteral("ISDS"));
}

} // namespace
