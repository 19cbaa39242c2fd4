/*
 * Checks the process-wide kind list from registration to use: which kinds it holds and in what
 * order, how it picks candidates for an XML document, how identifiers are looked up, and which
 * offices, titles, pages and documents a kind hands out. The fixture registers the support kinds
 * before a test body runs, and the list is then shared by the tests that follow in the process.
 * Nothing can join the list once it is built, so the expectations must hold whether or not an
 * earlier test built it. The response services are process-wide too, and a test that sets one has
 * to leave it as the next test expects.
 */
#include "filing/cssz/TCsszOffice.h"
#include "filing/mfds/TMfdsKind.h"
#include "filing/mfds/TMfdsOffice.h"
#include "filing/offices/TOfficeFactory.h"
#include "filing/pages/TMfdsOutcomePage.h"
#include "filing/pages/TMfdsReceiptPage.h"
#include "tests/filing/FilingTestKinds.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// A text that does not parse is reported as a failure, but the document is still returned and the
// test goes on.
TXmlDocument Xml(const QString& text)
{
    TXmlDocument document = TXmlDocument::Create();
    EXPECT_TRUE(document.LoadXml(text));
    return document;
}

// Counts how often it is made; in no list.
class TCountedTestKind : public TCsszKind
{
    PURE_CLASS(TCountedTestKind, TCsszKind)
public:
    // The count belongs to the class and is never reset, so it covers the whole process. Making
    // this kind in another test other than through GetOrCreateKind would break the singleton test.
    TCountedTestKind() : TCsszKind(CountedRow()) { ++Made; }
    static inline int Made = 0;

private:
    // Static because its result is an argument of the base constructor, which runs before any part
    // of this object exists.
    static TKindRow CountedRow()
    {
        TKindRow row;
        row.Id = QStringLiteral("CSSZ_COUNTED");
        row.Authority = TKindAuthority::Social;
        return row;
    }
};

class KindListTest : public ::testing::Test
{
protected:
    // Runs before each test and sets CsszResponseService anew, so a test that emptied it does not
    // disturb the next one. MfdsResponseService is not set here.
    void SetUp() override { RegisterFilingTestKinds(); }

    // Keeps the order of the kinds, so comparing the result also checks the order of the
    // candidates.
    static QStringList Identifiers(const std::vector<PureRef<YKind>>& kinds)
    {
        QStringList identifiers;
        for (const PureRef<YKind>& kind : kinds)
            identifiers << kind->GetIdentifier();
        return identifiers;
    }
};

TEST_F(KindListTest, ListHoldsTheRegisteredKindsInTableOrderAsTheFilingServices)
{
    const PureRef<TKindList>& list = MasterKindList();
    EXPECT_EQ(MasterKindList().get(), list.get()) << "the list is built once";
    // An assertion that stops the test, because the loop below uses this list's count to index the
    // other one.
    ASSERT_EQ(GetKindList()->GetCount(), list->GetCount()) << "the filing services answer the same kinds";
    for (int i = 0; i < list->GetCount(); ++i)
        EXPECT_EQ(GetKindList()->GetKind(i).get(), list->GetKind(i).get()) << i;
    QStringList identifiers;
    for (int i = 0; i < list->GetCount(); ++i)
        identifiers << list->GetItem(i)->Id();
    // Social kinds come before tax kinds, and within a form the newer period comes first.
    // Recognition offers its candidates in this same order.
    EXPECT_EQ(identifiers, (QStringList{"CSSZ_PVPOJ_2025", "CSSZ_PVPOJ_2023", "CSSZ_OSVC", "MFDS_DPH_2026",
                                        "MFDS_DPH_2025", "MFDS_DPH_2024", "MFDS_DPH_2021"}));
    // Both sides are brought to YOffice* so that the same base part of the object is compared.
    EXPECT_EQ(MfdsOffice().get(), static_cast<YOffice*>(TMfdsOffice::Instance().get()));
    EXPECT_EQ(CsszOffice().get(), static_cast<YOffice*>(TCsszOffice::Instance().get()));
    EXPECT_EQ(TMfdsOffice::Instance()->Id(), QStringLiteral("MFDS"));
    EXPECT_EQ(TCsszOffice::Instance()->Id(), QStringLiteral("CSSZ"));

    // The table: every identifier once, in its one order.
    EXPECT_EQ(KindTable().size(), 75u);
    EXPECT_STREQ(KindTable().front().Id, "CSSZ_VPDPP_2024");
    // Index 53 means that 53 rows stand before this one. A row inserted or removed further up
    // shifts it and fails here, even if the total were corrected.
    EXPECT_STREQ(KindTable()[53].Id, "MFDS_DPH");
    EXPECT_EQ(KindTable()[53].Family, TKindFamily::Dph);
    EXPECT_STREQ(KindTable().back().Id, "MFDS_KOHLA_2016");
    // A set drops repeats: with one identifier used twice, 75 rows would leave 74 entries.
    QSet<QString> unique;
    for (const TKindTableRow& row : KindTable())
        unique.insert(QString::fromLatin1(row.Id));
    EXPECT_EQ(unique.size(), 75);
}

TEST_F(KindListTest, RecognitionTable)
{
    // The cases fix the order of decisions. A known name in meta_KindId settles the matter alone,
    // even for MFDS_DPH_2021, which no structure leads to. Otherwise a kind that accepts the
    // document wins: for 2025, MFDS_DPH_2026 stands earlier in the list but merely offers itself
    // for another period, so MFDS_DPH_2025 is the single answer. When no kind accepts, as for
    // 2019, the other-period candidates are returned together.
    const struct
    {
        const char* Case;
        TXmlDocument Document;
        // Compared with its order; an empty list means that no kind claims the document.
        QStringList Candidates;
    } cases[] = {
        {"the kind's own year; an earlier other-period candidate is dropped", TaxXml("2025"), {"MFDS_DPH_2025"}},
        {"other periods only: every candidate, in list order", TaxXml("2019"), {"MFDS_DPH_2026", "MFDS_DPH_2024"}},
        {"a named kind wins over an earlier kind whose own test accepts the document",
         TaxXml("2025", "meta_KindId=\"MFDS_DPH_2024\""), {"MFDS_DPH_2024"}},
        {"a named kind drops the earlier other-period candidates", TaxXml("2019", "meta_KindId=\"MFDS_DPH_2024\""),
         {"MFDS_DPH_2024"}},
        {"a kind that never accepts a structure is found by its name",
         TaxXml("2019", "meta_KindId=\"MFDS_DPH_2021\""), {"MFDS_DPH_2021"}},
        {"names are compared with their letter case", TaxXml("2019", "meta_KindId=\"mfds_dph_2024\""),
         {"MFDS_DPH_2026", "MFDS_DPH_2024"}},
        {"an unknown name leaves the structure to decide", TaxXml("2025", "meta_KindId=\"MFDS_XYZ\""),
         {"MFDS_DPH_2025"}},
        {"a social-like kind by namespace and version",
         Xml("<pvpoj xmlns=\"" + PvpojNamespace + "\" verze=\"2023.0\"/>"), {"CSSZ_PVPOJ_2023"}},
        {"a social-like document of an unknown version",
         Xml("<pvpoj xmlns=\"" + PvpojNamespace + "\" verze=\"2019.0\"/>"), {"CSSZ_PVPOJ_2025", "CSSZ_PVPOJ_2023"}},
        {"no kind knows it", Xml(QStringLiteral("<Pisemnost><DPHKH1><VetaD rok=\"2025\"/></DPHKH1></Pisemnost>")), {}},
        {"an empty document", TXmlDocument::Create(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        EXPECT_EQ(Identifiers(MasterKindList()->DetectKinds(c.Document)), c.Candidates);
    }
}

TEST_F(KindListTest, KindsAreFoundByTheirExactIdentifier)
{
    const PureRef<TKindList>& list = MasterKindList();
    EXPECT_EQ(list->KindById(QStringLiteral("MFDS_DPH_2024")).get(),
              static_cast<TKind*>(SupportKind(QStringLiteral("MFDS_DPH_2024")).get()));
    // The two lookups differ when nothing matches: FindKind answers an empty reference, KindById
    // throws.
    EXPECT_FALSE(list->FindKind(QStringLiteral("mfds_dph_2024")));
    try {
        // A try block rather than EXPECT_THROW, because the message is checked as well as the
        // type.
        list->KindById(QStringLiteral("mfds_dph_2024"));
        FAIL() << "an identifier in other letter case was found";
    } catch (const EDocumentError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unknown kind identifier \"mfds_dph_2024\"."));
    }
}

TEST_F(KindListTest, KindsAreSingletonsOfTheirClass)
{
    // The kind is asked for by type twice and then by its class value. All three requests must end
    // at one object, so the constructor runs once.
    const PureRef<TCountedTestKind> first = GetOrCreateKind<TCountedTestKind>();
    EXPECT_EQ(GetOrCreateKind<TCountedTestKind>().get(), first.get());
    EXPECT_EQ(GetOrCreateKind(PureClassOf<TCountedTestKind>()).get(), static_cast<TKindFactory*>(first.get()));
    EXPECT_EQ(TCountedTestKind::Made, 1) << "a kind class was made twice";
    EXPECT_EQ(MasterKindList()->FindKind(QStringLiteral("MFDS_DPH_2025")).get(),
              static_cast<TKind*>(SupportKind(QStringLiteral("MFDS_DPH_2025")).get()))
        << "the list holds the singletons";
}

TEST_F(KindListTest, RegistryRefusesWhatTheTableDoesNotAllow)
{
    // The getter yields a valid kind, so a refusal can come from the identifier alone.
    const TKindGetter getter = [] { return PureRef<TKind>(SupportKind(QStringLiteral("MFDS_DPH_2026"))); };
    // These messages are expected even when an earlier test has already built the list, so the
    // checks for a repeated or unknown identifier must come before the check for a built list.
    const struct
    {
        const char* Identifier;
        const char* Message;
    } cases[] = {
        {"MFDS_DPH_2026", "Kind \"MFDS_DPH_2026\" is registered twice."},
        {"MFDS_DPH_2027", "Kind \"MFDS_DPH_2027\" is not in the table of kinds."},
        {"mfds_dph_2020", "Kind \"mfds_dph_2020\" is not in the table of kinds."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Identifier);
        try {
            RegisterKind(QString::fromLatin1(c.Identifier), getter);
            FAIL() << "the registration was taken";
        } catch (const EPureError& e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.Message));
        }
    }
    // The count is not needed; the call makes sure the list is built when this test runs alone.
    MasterKindList()->GetCount();
    try {
        // This identifier has to be a table row that nothing has registered. Otherwise one of the
        // refusals above would answer first.
        RegisterKind(QStringLiteral("MFDS_DPH_2022"), getter);
        FAIL() << "a kind joined the built list";
    } catch (const EPureError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Kind \"MFDS_DPH_2022\" is registered after the kind list was built."));
    }
}

TEST_F(KindListTest, KindsGiveTheirFieldsAndFactories)
{
    const PureRef<TKindFactory> tax = SupportKind(QStringLiteral("MFDS_DPH_2026"));
    const PureRef<TKindFactory> plain = SupportKind(QStringLiteral("CSSZ_OSVC"));
    EXPECT_EQ(tax->Office().get(), static_cast<YOffice*>(TMfdsOffice::Instance().get()));
    EXPECT_EQ(plain->Office().get(), static_cast<YOffice*>(TCsszOffice::Instance().get()));
    EXPECT_EQ(tax->GetFullTitle(), QStringLiteral("Přiznání k DPH (vzor 2026)"));
    EXPECT_EQ(plain->GetFullTitle(), QStringLiteral("Přehled OSVČ")) << "no period text: the title";
    EXPECT_TRUE(tax->IsSameKind(*SupportKind(QStringLiteral("MFDS_DPH_2026"))));
    EXPECT_FALSE(tax->IsSameKind(*plain));
    // A plain yes or no has no way to say "this form, another period", so a kind that recognises
    // by match never becomes an other-period candidate.
    EXPECT_EQ(RecognitionFromMatch(true), TKindRecognition::ThisKind);
    EXPECT_EQ(RecognitionFromMatch(false), TKindRecognition::NotThisForm);

    // What a kind's class does not provide.
    const struct
    {
        const char* Message;
        std::function<void()> Call;
    } missing[] = {
        {"Method TCsszKind.CreateDocument is not implemented.", [&] { plain->CreateDocument(); }},
        {"Method TCsszKind.CreateResponse is not implemented.", [&] { plain->CreateResponse(); }},
        {"Method TCsszKind.CreateOutcomePage is not implemented.", [&] { plain->CreateOutcomePage(); }},
        {"Method TMfdsKind.CreateManualPage is not implemented.", [&] { tax->CreateManualPage(); }},
        {"Method TMfdsKind.CreateSummaryPage is not implemented.", [&] { tax->CreateSummaryPage(); }},
    };
    for (const auto& m : missing) {
        SCOPED_TRACE(m.Message);
        try {
            m.Call();
            FAIL() << "the operation is provided";
        } catch (const EMethodNotImplemented& e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(m.Message));
        }
    }

    // The plain pages, the tax office's own, and the parts of other rows
    // through their registrations.
    EXPECT_TRUE(plain->CreateReceiptPage());
    EXPECT_TRUE(plain->CreateSentencePage());
    EXPECT_TRUE(dynamic_cast<TMfdsOutcomePage*>(tax->CreateOutcomePage().get()));
    EXPECT_TRUE(dynamic_cast<TMfdsReceiptPage*>(tax->CreateReceiptPage().get()));
    EXPECT_TRUE(dynamic_cast<TTestFilingDocument*>(tax->CreateDocument().get()));
    // Counts on MfdsResponseService being empty at this point.
    EXPECT_THROW(tax->CreateResponse(), EPureError) << "nothing registered";
    MfdsResponseService.Set([] { return PureRef<YReceivedData>(PureNew<TTestResponse>()); });
    EXPECT_TRUE(tax->CreateResponse());
    // Emptied again because the fixture does not do it; a repeated run in the same process would
    // otherwise fail the check for a missing registration above.
    MfdsResponseService.Set({});
    EXPECT_THROW(plain->CreateTools(), EPureError) << "nothing registered";
}

} // namespace
