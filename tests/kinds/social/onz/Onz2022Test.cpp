/*
 * Checks the 2022 kind of the ONZ filing: the versions it recognises, how a loaded 1.0 is saved,
 * the checks and code lists of its page and the limit of its pension periods. The kind uses the
 * document class TOnzDocument2024 with a page class of its own, TOnzBlank2022. Load2022 wraps an
 * employee element in the ONZ root and loads it; the page tests start from Complete, which gives
 * no reports by itself, and change just what the case is about.
 */
#include "formengine/TBlankSection.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "kinds/social/onz/OnzKinds.h"
#include "kinds/social/onz/TOnzBlank2022.h"
#include "kinds/social/onz/TOnzDocument2024.h"
#include "kinds/social/onz/TOnzFormTables.h"
#include "tests/kinds/social/AttachmentPageTools.h"
#include "tests/kinds/social/FormsTestPage.h"

#include <gtest/gtest.h>

namespace {

using TPage2022 = TFormsTestPage<TOnzDocument2024, TOnzBlank2022>;

PureRef<TOnzDocument2024> Load2022(const QString& employee, const QString& version = QStringLiteral("1.1"))
{
    // The version goes into the quoted attribute unescaped, so a caller can close the quote and
    // add further attributes after it.
    return LoadFormsDocument<TOnzDocument2024>(
        QStringLiteral("CSSZ_ONZ_2022"), QStringLiteral("<ONZ version=\"%1\">%2</ONZ>").arg(version, employee));
}

// A form complete but for what each case types; the dates lie in 2023.
const QString Complete = QStringLiteral(
    "<employee act=\"3\" fro=\"2023-08-01\" dep=\"220\" dat=\"2023-08-10\"><client bno=\"7801010019\">"
    "<name sur=\"Novák\" fir=\"Jan\"/><birth dat=\"1978-01-01\" nam=\"Novák\"/></client>"
    "<comp nam=\"Firma\" vs=\"1234567890\"/><job fro=\"2023-08-01\" rel=\"1\"/></employee>");

} // namespace

TEST(TOnzKind2022, VersionsOneZeroAndOneOneAreItsOwnAndTheOthersAreNot)
{
    // A version of the root element and the Id of the one kind that must claim it.
    struct TCase
    {
        const char* Version;
        const char* Kind;
    };
    const TCase cases[] = {
        {"1.0", "CSSZ_ONZ_2022"},
        {"1.1", "CSSZ_ONZ_2022"},
        {"1.2", "CSSZ_ONZ_2024"},
        {"1.3", "CSSZ_ONZ_2024"},
        {"2009.1", "CSSZ_ONZ_2009"},
    };
    // The kinds of three periods are asked about the same document, as a version must not be
    // claimed twice.
    const PureRef<TKind> kinds[] = {OnzKind2009Instance(), OnzKind2022Instance(), OnzKind2024Instance()};
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Version);
        TXmlDocument xml = TXmlDocument::Create();
        ASSERT_TRUE(xml.LoadXml(QStringLiteral("<ONZ version=\"%1\"><employee/></ONZ>").arg(QLatin1String(test.Version))));
        QStringList recognising;
        for (const PureRef<TKind>& kind : kinds)
            if (kind->RecogniseDocument(xml) == TKindRecognition::ThisKind)
                recognising << kind->Row().Id;
        // Comparing the whole list fails both when no kind claims the version and when two do.
        EXPECT_EQ(recognising, QStringList{QLatin1String(test.Kind)});
    }
    const TKindRow& row = OnzKind2022Instance()->Row();
    EXPECT_EQ(OnzKind2022Instance()->GetFullTitle(),
              "Oznámení o nástupu do zaměstnání / skončení zaměstnání (od 4.2022)");
    EXPECT_EQ(row.Manual, "CsszOnz2022.htm");
    EXPECT_EQ(row.AnswerPrefixes, "ONZ22_LT:|ONZ22_LT_G:|ONZ22:|ONZ:");
    EXPECT_EQ(static_cast<int>(row.Family), 505);
}

TEST(OnzDocument2022, ALoadedOneZeroIsSavedAsOneOneInTheSharedNamespace)
{
    // The text closes the version's quote, so the root reads <ONZ version="1.0"
    // partialAccept="N">, with the attribute that loading must drop.
    const PureRef<TOnzDocument2024> document =
        Load2022(Complete, QStringLiteral("1.0\" partialAccept=\"N"));
    // The version is raised and partialAccept gone right after loading, before anything is
    // prepared for saving.
    EXPECT_EQ(document->Xml().DocumentElement().GetAttribute(QStringLiteral("version")), "1.1");
    EXPECT_FALSE(document->Xml().DocumentElement().GetAttributeNode(QStringLiteral("partialAccept")));
    // Must come before GetSentence is read: the namespace and version checked below are those of
    // the prepared sentence.
    document->PrepareForSave();
    const TXmlNode sent = document->GetSentence().DocumentElement();
    EXPECT_EQ(sent.NamespaceUri(), "http://schemas.cssz.cz/ONZ2022");
    EXPECT_EQ(sent.GetAttribute(QStringLiteral("version")), "1.1");

    // A new document starts at 1.1 without any conversion, and its form is shown on the page of
    // 2022.
    const PureRef<TOnzDocument2024> fresh = NewFormsDocument<TOnzDocument2024>(QStringLiteral("CSSZ_ONZ_2022"));
    fresh->InitNew();
    EXPECT_EQ(fresh->Xml().DocumentElement().GetAttribute(QStringLiteral("version")), "1.1");
    EXPECT_EQ(FormLocations(*fresh).front()->GetPageClass(), PureClassOf<TOnzBlank2022>());
}

// The page of 2022 has the fields of 2024, its own code lists and no address
// groups; its checks are those of 2024 without the groups' rules.
TEST(TOnzBlank2022, TheChecksWithoutAddressGroups)
{
    // The fields are typed in the order of the list, and Expected is the full list of reports,
    // empty when the page must stay silent.
    struct TCase
    {
        const char* Name;
        QList<std::pair<const char*, const char*>> Typed;
        QStringList Expected;
    };
    // The first two cases give a street with no other part of the address, and no report may
    // follow. The last one uses 31.12.2008, the day before the 1.1.2009 named in the message, so
    // it tests the nearest date refused.
    const TCase cases[] = {
        {"a contact address of a street only", {{"edtClientCdrStr", "Krátká"}}, {}},
        {"a permanent address of a street only on an end",
         {{"cbxAct", "2"}, {"edtJobTo", "9.8.2023"}, {"edtClientAdrStr", "Krátká"}},
         {}},
        {"a transfer without the new variable symbol",
         {{"cbxAct", "6"}},
         {QStringLiteral("Pro akci Převod zaměstnance k jinému VS (6) musí být položka Nový variabilní symbol "
                         "vyplněna.")}},
        {"a date of validity in 2008",
         {{"edtFro", "31.12.2008"}},
         {QStringLiteral("Tento formulář lze použít pouze pro období od 1.1.2009 (pro období do 1.1.2009 použíjte "
                         "formulář Přihláška k nemocenskému pojištění / odhláška).")}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // A page and document of its own for each case, so that nothing typed in one case reaches
        // the next.
        TPage2022 page(Load2022(Complete));
        for (const auto& [field, text] : test.Typed)
            page.Type(QString::fromUtf8(field), QString::fromUtf8(text));
        EXPECT_EQ(page.Reports(), test.Expected);
    }
    TPage2022 page(Load2022(Complete));
    EXPECT_EQ(page.Field<TBlankDictionaryCombo>(QStringLiteral("cbxInshCnr")).DictionaryGroup(),
              "Onz2009_ZdravPojistovny");
    EXPECT_EQ(page.Field<TBlankDictionaryCombo>(QStringLiteral("cbxUnemplcompRsn")).DictionaryGroup(),
              "ONZ2022_DuvodNeposkytnutiPodkladu");
    // The section of the contact address must be missing from the page altogether, not merely
    // hidden.
    EXPECT_EQ(page.Page->Box().findChild<TBlankSection*>(QStringLiteral("secClientCdr")), nullptr);
}

TEST(TOnzBlank2022, ThirtyPeriodsAtMostTheThirtyFirstIsRefused)
{
    QString periods;
    for (int i = 0; i < 30; ++i)
        periods += QStringLiteral("<pensionperiod fro=\"2000-01-01\"/>");
    // The replacement works on a copy, as replace changes the string it is called on and Complete
    // is shared by the tests. The periods land as the last child of the employee.
    TPage2022 page(Load2022(QString(Complete).replace(QStringLiteral("</employee>"),
                                                      QStringLiteral("<unemplcomp>%1</unemplcomp></employee>").arg(periods))));
    auto& table = page.Field<TBlankDynamicTable>(QStringLiteral("tblPensionPeriods"));
    // Exactly at the limit all 30 lines are shown; the refused Append must leave the count at 30.
    EXPECT_EQ(table.GetLineCount(), 30);
    EXPECT_EQ(MessageOf([&] { page.Page->Tables().PensionPeriods().Lines().Append(); }), "Více řádků už nelze přidat.");
    EXPECT_EQ(table.GetLineCount(), 30);
}
