/*
 * Opens stored filings of several form kinds, takes each form through its page, and compares what
 * is saved and what is sent with golden files. Each test is one call of ExpectSavedBackUnchanged,
 * which gets the document and page classes as template arguments and the kind, folder, base name
 * and expected reports as values. The data runs from the file into one document, through a page
 * for each form and back into that document. Output is taken only after the last form has been
 * saved.
 */
#include "kinds/social/onz/TOnzBlank2009.h"
#include "kinds/social/onz/TOnzDocument.h"
#include "kinds/social/onz/TOnzBlank2022.h"
#include "kinds/social/onz/TOnzBlank2024.h"
#include "kinds/social/onz/TOnzDocument2024.h"
#include "kinds/social/pos/TPosBlank2009.h"
#include "kinds/social/prihl/TPrihlBlank2005.h"
#include "kinds/social/prihl/TPrihlDocument2005.h"
#include "kinds/social/pos/TPosDocument2009.h"
#include "kinds/social/reldp/TReldpBlank2005.h"
#include "kinds/social/reldp/TReldpBlank2009.h"
#include "kinds/social/reldp/TReldpDocument2005.h"
#include "kinds/social/reldp/TReldpDocument2009.h"
#include "tests/kinds/social/FormsTestPage.h"
#include "tests/kinds/social/GoldenFiles.h"

#include <gtest/gtest.h>

namespace {

// A filing as another program writes it, then as this one saved it: each
// form opened, checked (clean but for the reports a kind always gives),
// shown and saved; the saved file is the golden one byte for byte, and what
// is sent is the same filing in the namespace.
template <class Doc, class Blank>
void ExpectSavedBackUnchanged(const QString& kindId, const QString& family, const QString& name,
                              const QStringList& pageReports = {})
{
    const QString folder = QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/kinds/social/") + family + u"/golden/";
    // The second pass opens the file the first pass had to produce and must produce it again. For
    // CSSZ_POS_2009-one, the plain file has to become the saved one, and the saved one has to
    // become itself.
    for (const QString& source : QStringList{name + QStringLiteral(".xml"), name + QStringLiteral(".saved.xml")}) {
        SCOPED_TRACE(source.toStdString());
        const PureRef<Doc> document =
            LoadFormsDocument<Doc>(kindId, QString::fromUtf8(ReadGoldenFile(folder + source)));
        const std::size_t forms = FormLocations(*document).size();
        // With no forms found the loop would check no page at all. The assertion ends the helper,
        // so the second file is not tried either.
        ASSERT_GT(forms, 0u);
        for (std::size_t form = 0; form < forms; ++form) {
            // Each form gets a new page on the same document, so form 1 is shown after form 0 has
            // been written back. The count was taken before the loop, and the page's constructor
            // throws if the form is no longer there.
            TFormsTestPage<Doc, Blank> page(document, static_cast<int>(form));
            // Compared as a whole ordered list for each form in both passes, before SaveData, so
            // the reports describe the form as it was loaded.
            EXPECT_EQ(page.Reports(), pageReports);
            page.Page->SaveData();
        }
        document->PrepareForSave();
        // Changes the document in place, so the sentence taken from it below is also made without
        // these comments.
        document->RemoveProvenanceComments(QStringLiteral("Editor"));
        // A filing that names its sender keeps the program's version there.
        if (TXmlNode vendor = document->Xml().DocumentElement().SelectSingleNode(QStringLiteral("VENDOR")))
            vendor.RemoveAttribute(QStringLiteral("productVersion"));
        // Both passes are held against the same two golden files. A difference is recorded without
        // ending the test, so the sentence is still compared; if both passes differ, the output of
        // the second overwrites that of the first.
        ExpectGoldenFile(document->Xml().SaveToBytes(), folder, name + QStringLiteral(".saved.xml"));
        ExpectGoldenFile(document->GetSentence().SaveToBytes(), folder, name + QStringLiteral(".sentence.xml"));
    }
}

} // namespace

TEST(FormsGolden, ARecordOfTwoRowsSavesBackUnchanged)
{
    ExpectSavedBackUnchanged<TReldpDocument2009, TReldpBlank2009>(QStringLiteral("CSSZ_RELDP_2009"),
                                                                  QStringLiteral("reldp"),
                                                                  QStringLiteral("CSSZ_RELDP_2009-two"));
}

TEST(FormsGolden, AConfirmationOfStudySavesBackUnchanged)
{
    ExpectSavedBackUnchanged<TPosDocument2009, TPosBlank2009>(QStringLiteral("CSSZ_POS_2009"), QStringLiteral("pos"),
                                                              QStringLiteral("CSSZ_POS_2009-one"));
}

TEST(FormsGolden, ARecordOf2006WithBothRowListsSavesBackUnchanged)
{
    ExpectSavedBackUnchanged<TReldpDocument2005, TReldpBlank2005>(QStringLiteral("CSSZ_RELDP"), QStringLiteral("reldp"),
                                                                  QStringLiteral("CSSZ_RELDP-two"));
}

TEST(FormsGolden, ARegistrationOf2006SavesBackUnchanged)
{
    ExpectSavedBackUnchanged<TPrihlDocument2005, TPrihlBlank2005>(QStringLiteral("CSSZ_PRIHL"), QStringLiteral("prihl"),
                                                                  QStringLiteral("CSSZ_PRIHL-one"));
}

// The expected text has no "E: " in front, so the report must be of another kind than rkError, and
// each form must give it as its only one.
TEST(FormsGolden, TwoEmploymentNoticesSaveBackUnchanged)
{
    ExpectSavedBackUnchanged<TOnzDocument, TOnzBlank2009>(
        QStringLiteral("CSSZ_ONZ_2009"), QStringLiteral("onz"), QStringLiteral("CSSZ_ONZ_2009-two"),
        {QStringLiteral("Tento formulář již Česká správa sociálního zabezpečení nepříjímá (použíjte novější vzor "
                        "formuláře).")});
}

// The plain and the saved golden are separate files, so the first pass may drop empty elements;
// the second shows that nothing more is lost.
TEST(FormsGolden, AnEmploymentNoticeOf2024LosesItsEmptyElementsButKeepsClientEmployerAndJob)
{
    ExpectSavedBackUnchanged<TOnzDocument2024, TOnzBlank2024>(QStringLiteral("CSSZ_ONZ_2024"), QStringLiteral("onz"),
                                                              QStringLiteral("CSSZ_ONZ_2024-one"));
}

TEST(FormsGolden, AnEmploymentNoticeOf2024KeepsItsPensionPeriodsAndAttachments)
{
    ExpectSavedBackUnchanged<TOnzDocument2024, TOnzBlank2024>(QStringLiteral("CSSZ_ONZ_2024"), QStringLiteral("onz"),
                                                              QStringLiteral("CSSZ_ONZ_2024-tables"));
}

// Pairs the 2022 page with the 2024 document class.
TEST(FormsGolden, AnEmploymentNoticeOf2022IsSavedAsVersion11WithItsPeriodsAndAttachments)
{
    ExpectSavedBackUnchanged<TOnzDocument2024, TOnzBlank2022>(QStringLiteral("CSSZ_ONZ_2022"), QStringLiteral("onz"),
                                                              QStringLiteral("CSSZ_ONZ_2022-tables"));
}
