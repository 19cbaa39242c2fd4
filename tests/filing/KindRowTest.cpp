/*
 * Checks how a kind described by a row of data behaves, from its recognition rule to its place in
 * the new-form dialog. The first tests run rules directly against small documents, without the
 * kind list. A row is then turned into a kind and its titles, pages and services are tried, and
 * the last test registers the support family and compares the list with the dialog's order. That
 * test does its own registration, as there is no fixture here.
 */
#include "filing/cssz/TCsszKind.h"
#include "filing/kinds/TKindList.h"
#include "filing/mfds/TMfdsKind.h"
#include "foundation/system/VexCommon.h"
#include "tests/filing/FilingTestKinds.h"

#include <gtest/gtest.h>

namespace {

// An empty text skips parsing and gives a document without a root, which is how the table below
// writes its empty documents.
TXmlDocument Xml(const QString& text)
{
    TXmlDocument document = TXmlDocument::Create();
    if (!text.isEmpty()) {
        EXPECT_TRUE(document.LoadXml(text));
    }
    return document;
}

// The year goes into the attribute as given, so blanks and unreadable text reach the rule
// unchanged.
QString TaxForm(const QString& year)
{
    return QStringLiteral("<Pisemnost><DPHDP3><VetaD rok=\"%1\"/></DPHDP3></Pisemnost>").arg(year);
}

constexpr auto This = TKindRecognition::ThisKind;
constexpr auto Not = TKindRecognition::NotThisForm;
constexpr auto Other = TKindRecognition::ThisFormOtherPeriod;

TEST(KindRowTest, RulesAnswerAsTheFormsAreTold)
{
    // The two answers at the end are for a readable year outside the range and for a year that is
    // missing or unreadable, in that order. With this rule 2018 gives Other and "20x0" gives Not;
    // the strict rule swaps them, so 2022 gives Not and an empty year gives Other. Both ends of
    // the range belong to the kind.
    const TTaxRecognition years{QStringLiteral("DPHDP3"), 2019, 2021, Other, Not};
    const TTaxRecognition strict{QStringLiteral("DPHDP3"), 2019, 2021, Not, Other};
    // A reader of its own that takes only digits, and the year as it stands.
    TTaxRecognition untrimmed = years;
    untrimmed.TrimYear = false;
    untrimmed.ReadYear = [](QStringView text) -> std::optional<qint64> {
        bool ok = false;
        const qint64 value = text.toLongLong(&ok);
        // Blanks are refused separately because toLongLong ignores them at the ends: "2020 " would
        // otherwise be read as 2020 and accepted. With no value returned, the rule gives its
        // answer for an unreadable year.
        return ok && !text.contains(u' ') ? std::optional<qint64>(value) : std::nullopt;
    };
    TTaxRecognition exact = years;
    // The exact text takes the place of the range and is compared without trimming, so " 2020" is
    // another period. A missing year also gives Other here, not the Not that this rule holds for
    // unreadable years.
    exact.ExactYear = QStringLiteral("2020");
    // Root name, path to the value, expected value, and the answer when the root fits but the
    // value does not. Another root gives Not whatever that last answer is.
    const TSocialRecognition version{QStringLiteral("pvpoj"), QStringLiteral("verze"), QStringLiteral("2025.0"), Other};
    // The path leads to a child element. When the child is missing, a verze on the root does not
    // stand in for it, and the rule gives its mismatch answer.
    const TSocialRecognition inner{QStringLiteral("pvpoj"), QStringLiteral("prehled/@verze"), QStringLiteral("2025.1"),
                                   Not};
    // Has no value of its own, so the expected namespace is read from the template named in the
    // call.
    const TSocialRecognition space{QStringLiteral("pvpoj"), QStringLiteral("xmlns"), QString(), Other};
    const struct
    {
        const char* Case;
        TKindRecognitionRule Rule;
        QString Document;
        TKindRecognition Answer;
    } cases[] = {
        {"first year", years, TaxForm("2019"), This},
        {"last year", years, TaxForm("2021"), This},
        {"a year before", years, TaxForm("2018"), Other},
        {"a year after, strict", strict, TaxForm("2022"), Not},
        {"a year with blanks", years, TaxForm(" 2020 "), This},
        {"an unreadable year", years, TaxForm("20x0"), Not},
        {"an unreadable year, strict", strict, TaxForm(""), Other},
        {"no year at all", strict, QStringLiteral("<Pisemnost><DPHDP3/></Pisemnost>"), Other},
        {"the reader's year", untrimmed, TaxForm("2020"), This},
        {"a blank the reader refuses, not trimmed", untrimmed, TaxForm("2020 "), Not},
        {"the reader's year outside the kind's", untrimmed, TaxForm("2022"), Other},
        {"the exact text", exact, TaxForm("2020"), This},
        {"another text of the same year", exact, TaxForm(" 2020"), Other},
        {"no year against an exact text", exact, QStringLiteral("<Pisemnost><DPHDP3/></Pisemnost>"), Other},
        {"another tax form", years, QStringLiteral("<Pisemnost><DPHKH1><VetaD rok=\"2020\"/></DPHKH1></Pisemnost>"), Not},
        {"the form not under Pisemnost", years, QStringLiteral("<DPHDP3><VetaD rok=\"2020\"/></DPHDP3>"), Not},
        {"an empty document", years, QString(), Not},
        {"the root's version", version, QStringLiteral("<pvpoj xmlns=\"urn:x\" verze=\"2025.0\"/>"), This},
        {"another version", version, QStringLiteral("<pvpoj verze=\"2023.0\"/>"), Other},
        {"another root", version, QStringLiteral("<nempri verze=\"2025.0\"/>"), Not},
        {"a prefixed root by its local name", version,
         QStringLiteral("<p:pvpoj xmlns:p=\"urn:x\" verze=\"2025.0\"/>"), This},
        {"the root's letter case counts", version, QStringLiteral("<PVPOJ verze=\"2025.0\"/>"), Not},
        {"an element's version", inner, QStringLiteral("<pvpoj xmlns=\"urn:x\"><prehled verze=\"2025.1\"/></pvpoj>"),
         This},
        {"the element missing", inner, QStringLiteral("<pvpoj verze=\"2025.1\"/>"), Not},
        {"the template's namespace", space, QStringLiteral("<pvpoj xmlns=\"urn:test:pvpoj2025\"/>"), This},
        {"another namespace than the template's", space, QStringLiteral("<pvpoj xmlns=\"urn:test:pvpoj2023\"/>"),
         Other},
        {"never", TNeverRecognised{}, TaxForm("2020"), Not},
        {"an empty document, social", version, QString(), Not},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        // The template name is passed in all cases, but it matters to the rule that carries no
        // value.
        EXPECT_EQ(RecogniseByRule(c.Rule, Xml(c.Document), QStringLiteral("KindRowTemplate.xml")), c.Answer);
    }
}

TEST(KindRowTest, ARuleWithoutValueNeedsATemplate)
{
    // The first check passes because the template's own verze is 2025.0. The two failures differ:
    // no template name at all is a usage error, while a name that leads to no resource is a
    // resource error.
    const TSocialRecognition rule{QStringLiteral("pvpoj"), QStringLiteral("verze"), QString(), Not};
    EXPECT_EQ(RecogniseByRule(rule, Xml(QStringLiteral("<pvpoj verze=\"2025.0\"/>")),
                              QStringLiteral("KindRowTemplate.xml")),
              This);
    EXPECT_THROW(RecogniseByRule(rule, Xml(QStringLiteral("<pvpoj verze=\"2025.0\"/>")), QString()), EPureError);
    EXPECT_THROW(RecogniseByRule(rule, Xml(QStringLiteral("<pvpoj verze=\"2025.0\"/>")), QStringLiteral("Missing.xml")),
                 EResNotFound);
}

TEST(KindRowTest, ARowMakesItsKind)
{
    // A copy, so the changes below do not reach the support row that other tests use.
    TKindRow row = SupportKindRow(QStringLiteral("CSSZ_PVPOJ_2025"));
    row.Manual = QStringLiteral("Pvpoj2025.htm");
    row.AnswerPrefixes = QStringLiteral("PVPOJ:|PVPOJ25:");
    row.AnswerReportsErrorCode = true;
    int toolsMade = 0;
    // Returns an empty reference, so the test counts the calls instead of looking at the tools.
    // The counter is declared before the kind and outlives it.
    row.ToolsMaker = [&toolsMade] {
        ++toolsMade;
        return PureRef<YKindTools>();
    };
    const PureRef<TKindFactory> kind = CreateRowKind(row);
    // The row's authority decides the class: this social row gives a TCsszKind, the tax row
    // further down a TMfdsKind.
    EXPECT_TRUE(dynamic_cast<TCsszKind*>(kind.get()));
    EXPECT_EQ(kind->GetFullTitle(), QStringLiteral("Přehled o výši pojistného (verze 2025.0)"));
    EXPECT_EQ(kind->ShortTitle(), QStringLiteral("Přehled pojistného"));
    EXPECT_EQ(kind->Family(), TKindFamily::Pvpoj);
    EXPECT_EQ(kind->CreateManualPage()->ManualFile, QStringLiteral("Pvpoj2025.htm"));
    kind->CreateTools();
    EXPECT_EQ(toolsMade, 1);
    EXPECT_TRUE(dynamic_cast<TTestFilingDocument*>(kind->CreateDocument().get()));

    QString prefixes;
    bool reportsErrorCode = false;
    // Records what the kind passes on, to show that the prefixes and the error code flag of the
    // row arrive unchanged.
    CsszResponseService.Set([&](const QString& given, bool reports) {
        prefixes = given;
        reportsErrorCode = reports;
        return PureRef<YReceivedData>(PureNew<TTestResponse>());
    });
    EXPECT_TRUE(kind->CreateResponse());
    // The function set above writes to local variables through references, so it must be gone from
    // the process-wide service before this test ends.
    CsszResponseService.Set({});
    EXPECT_EQ(prefixes, QStringLiteral("PVPOJ:|PVPOJ25:"));
    EXPECT_TRUE(reportsErrorCode);

    const PureRef<TKindFactory> tax = CreateRowKind(SupportKindRow(QStringLiteral("MFDS_DPH_2025")));
    EXPECT_TRUE(dynamic_cast<TMfdsKind*>(tax.get()));
    EXPECT_TRUE(tax->LongTitle().endsWith(QStringLiteral(" (vzor 2025)")));
    EXPECT_TRUE(CreateRowKind(SupportKindRow(QStringLiteral("CSSZ_OSVC")))->LongTitle().isEmpty())
        << "no period, no long title";
}

TEST(KindRowTest, AFamilyIsRegisteredOnceAndTheDialogOrderIsTheTables)
{
    RegisterFilingTestKinds();
    const std::span<const TKindRow> rows = SupportKindRows();
    // The rows are already registered by the call above, so even a span of one row must be
    // refused.
    EXPECT_THROW(RegisterKindFamily(rows.first(1)), EPureError) << "a second registration of a row";

    const PureRef<TKindList>& list = MasterKindList();
    for (const TKindRow& row : rows)
        EXPECT_EQ(list->FindKind(row.Id).get(), static_cast<TKind*>(SupportKind(row.Id).get()))
            << "one kind per row, kept by the list: " << row.Id.toStdString();

    // Positions 5, 6, 8 (tax) before 46 and 47 (social): not the list's order.
    QStringList offered;
    // The dialog shows a selection: MFDS_DPH_2025 and CSSZ_OSVC are in the kind list but are not
    // offered for new forms.
    for (const PureRef<TKind>& kind : NewFormKinds())
        offered << kind->Id();
    EXPECT_EQ(offered, (QStringList{"MFDS_DPH_2026", "MFDS_DPH_2024", "MFDS_DPH_2021", "CSSZ_PVPOJ_2025",
                                    "CSSZ_PVPOJ_2023"}));
}

} // namespace
