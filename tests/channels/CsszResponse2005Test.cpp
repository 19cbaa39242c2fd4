/*
 * Checks how an answer in the 2005 format is sorted into records of forms and general records.
 * Answer2005 puts a body into a GovTalk error envelope and loads the response from it, and Record
 * builds the single items of that body. The tests then read the records by index, load them a
 * second time from the response's own document, and ask a response that was never loaded.
 */
#include "channels/cssz/TCsszResponse2005.h"
#include "channels/govtalk/TGovTalkResponse.h"
#include "foundation/collections/TPureList.h"
#include "tests/support/TestCsszGateway.h"

#include <gtest/gtest.h>

namespace {

// The envelope always carries one GovTalk error of its own, so that error is counted apart from
// whatever the body reports.
PureRef<TCsszResponse2005> Answer2005(const QByteArray& body)
{
    const QByteArray message =
        "<GovTalkMessage xmlns=\"http://www.govtalk.gov.uk/CM/envelope\"><Header><MessageDetails>"
        "<Qualifier>error</Qualifier><Function>submit</Function></MessageDetails></Header><GovTalkDetails>"
        "<GovTalkErrors><Error><RaisedBy>AAS</RaisedBy><Number>3001</Number><Type>business</Type></Error>"
        "</GovTalkErrors></GovTalkDetails><Body>"
        + body + "</Body></GovTalkMessage>";
    const PureRef<TGovTalkResponse> govTalk = PureNew<TGovTalkResponse>();
    govTalk->LoadFromText(QString::fromUtf8(message));
    const PureRef<TCsszResponse2005> response = PureNew<TCsszResponse2005>();
    response->LoadFromGovTalk(govTalk.get());
    return response;
}

// The key goes into the last field and the first stays empty, because this format identifies a
// form by its first column and not by a sequence number.
TTestResultItem Record(const QString& col1, const QString& result, const QString& errNum, const QString& errMsg)
{
    return {QString(), result, errNum, errMsg, col1};
}

} // namespace

TEST(CsszResponse2005, ReadsFormAndGeneralRecords)
{
    // Of the seven records, the three with a key belong to forms. Of the four without one, two
    // become general records; the OK one and the error with neither number nor text are dropped.
    const PureRef<TCsszResponse2005> response = Answer2005(TestCsszErrorResponseBody(
        {Record(QStringLiteral("8001011234"), QStringLiteral(" ok "), QString(), QString()),
         Record(QStringLiteral(" 8001011234 "), QStringLiteral("ERROR"), QString(),
                QStringLiteral("RELDP - Chybné datum nástupu; prihl - Chybí adresa;")),
         Record(QStringLiteral("7552301234"), QStringLiteral("ERROR"), QStringLiteral("17"), QString()),
         Record(QString(), QStringLiteral("ERROR"), QStringLiteral("5"), QString()),
         Record(QString(), QStringLiteral("ERROR"), QString(), QStringLiteral(" Obecná chyba ")),
         Record(QString(), QStringLiteral("OK"), QStringLiteral("1"), QStringLiteral("Nic")),
         Record(QString(), QStringLiteral("ERROR"), QString(), QString())},
        1, QStringLiteral("Chyba {Duplicitní podání}")));

    EXPECT_EQ(response->GovTalkErrors().GetCount(), 1);
    ASSERT_EQ(response->ApplicationErrors().GetCount(), 1);
    EXPECT_EQ(response->ApplicationErrors().GetItem(0).Number, 1);

    ASSERT_EQ(response->FormRecordCount(), 3);
    // The result " ok " counts as OK, so spaces and letter case don't matter. Its message is the
    // plain "OK", which counts as one part.
    EXPECT_TRUE(response->IsRecordOk(0));
    EXPECT_EQ(response->RecordMessage(0), QStringLiteral("OK"));
    EXPECT_EQ(response->RecordMessageCount(0), 1);

    EXPECT_FALSE(response->IsRecordOk(1));
    EXPECT_EQ(response->RecordKey(1), QStringLiteral("8001011234"));
    // The text is split at semicolons and the part before each " - " is cut off, so "prihl - Chybí
    // adresa" becomes "Chybí adresa". The closing semicolon adds no third, empty part.
    ASSERT_EQ(response->RecordMessageCount(1), 2);
    EXPECT_EQ(response->RecordMessagePart(1, 0), QStringLiteral("Chybné datum nástupu"));
    EXPECT_EQ(response->RecordMessagePart(1, 1), QStringLiteral("Chybí adresa"));

    // With a number but no text, the message is made up from the number, here 17. General records
    // follow the same rule below with 5.
    EXPECT_EQ(response->RecordMessage(2), QStringLiteral("Chyba číslo 17 (server úřadu nevrátil podrobnější popis)"));
    EXPECT_EQ(response->RecordMessageCount(2), 1);

    ASSERT_EQ(response->GeneralRecordCount(), 2);
    EXPECT_EQ(response->GeneralRecordText(0), QStringLiteral("Chyba číslo 5 (server úřadu nevrátil podrobnější popis)"));
    EXPECT_EQ(response->GeneralRecordText(1), QStringLiteral("Obecná chyba"));

    // From storage, the same records.
    response->LoadFromElement(response->GetDocument().DocumentElement());
    // Loading again must replace the records. If it added to them, the count would be six.
    EXPECT_EQ(response->FormRecordCount(), 3);
    EXPECT_EQ(response->RecordMessagePart(1, 1), QStringLiteral("Chybí adresa"));
    // Three records have the indexes 0 to 2, so 3 is the first one out of range.
    EXPECT_THROW(response->RecordKey(3), EListError);
}

TEST(CsszResponse2005, AnAnswerWithoutBodyHasNoRecords)
{
    // Nothing is loaded here: a new response must answer with empty lists and no signature instead
    // of failing.
    const PureRef<TCsszResponse2005> response = PureNew<TCsszResponse2005>();
    EXPECT_EQ(response->FormRecordCount(), 0);
    EXPECT_EQ(response->GeneralRecordCount(), 0);
    EXPECT_EQ(response->ApplicationErrors().GetCount(), 0);
    EXPECT_FALSE(response->Sign().Signed());
}
