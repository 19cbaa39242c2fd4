/*
 * Exercises a 2018 filing from raw bytes to the sentence that is sent. Text goes through Parse
 * into an XML tree and through Load into a document with a newly made kind; recognition needs only
 * the tree. The tree carries no namespace while it is edited, so the saving tests call
 * PrepareForSave before they take its bytes. The last test also runs the forms through their pages
 * and compares the saved and the sent XML with golden files.
 */
#include "filing/document/TLocation.h"
#include "filing/document/TLocationList.h"
#include "kinds/social/nempri/NempriPeriods.h"
#include "kinds/social/nempri/TNempriBlank2018.h"
#include "kinds/social/nempri/TNempriDocument2018.h"
#include "tests/kinds/social/GoldenFiles.h"
#include "tests/kinds/social/nempri/NempriTestPage.h"

#include <gtest/gtest.h>

namespace {

// Serves on both sides: the recognition cases write it into xmlns, and the saving test expects it
// back from the file it rereads.
const QString Namespace2018 = QStringLiteral("http://schemas.cssz.cz/nem/NEMPRI18");
// The macro must expand to a string literal, since it is joined to the path at compile time. The
// closing slash is needed because file names are appended as they are.
const QString GoldenFolder = QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/kinds/social/nempri/golden/");

// Registers before it looks up the row, and does so on each call, so a test can run alone or in
// any order. RegisterNempriKinds therefore has to bear being repeated.
PureRef<TNempriKind2017> Kind2018()
{
    RegisterNempriKinds();
    return CreateNempriKind(NempriKindRow(NempriKind2018Id));
}

TXmlDocument Parse(const QByteArray& bytes)
{
    // A text that does not parse ends the test with an exception here, so no later check runs on
    // an empty or partial tree.
    TXmlDocument xml = TXmlDocument::Create();
    if (!xml.LoadBytes(bytes))
        throw EXmlParseError(QStringLiteral("The test document is no XML."));
    return xml;
}

PureRef<TNempriDocument2018> Load(const QByteArray& bytes)
{
    PureRef<TNempriDocument2018> document = PureNew<TNempriDocument2018>(Kind2018().get());
    document->LoadXml(Parse(bytes));
    return document;
}

} // namespace

// The period is told by its root, its namespace and its version together.
TEST(Nempri2018, IsRecognisedByRootNamespaceAndVersion)
{
    struct TCase
    {
        const char* Root;
        QString Namespace;
        const char* Version;
        TKindRecognition Expected;
    };
    // Only the first row matches. The others each change one thing from it: two the version, one
    // the namespace, one leaves the namespace out, and the last changes the root. A kind that
    // ignored one of the three would fail its row.
    const TCase cases[] = {
        {"NEMPRI", Namespace2018, "2018.0", TKindRecognition::ThisKind},
        {"NEMPRI", Namespace2018, "2020.0", TKindRecognition::NotThisForm},
        {"NEMPRI", Namespace2018, "2017.0", TKindRecognition::NotThisForm},
        {"NEMPRI", QStringLiteral("http://schemas.cssz.cz/nem/NEMPRI20"), "2018.0", TKindRecognition::NotThisForm},
        {"NEMPRI", QString(), "2018.0", TKindRecognition::NotThisForm},
        {"PodaniHZUPN", Namespace2018, "2018.0", TKindRecognition::NotThisForm},
    };
    for (const TCase& test : cases) {
        // The root fills both the opening and the closing tag. An empty namespace leaves out the
        // whole attribute instead of writing an empty one, so the fifth case reads <NEMPRI
        // version="2018.0"><datovaVeta/></NEMPRI>.
        const QString text =
            QStringLiteral("<%1%2 version=\"%3\"><datovaVeta/></%1>")
                .arg(QLatin1String(test.Root),
                     test.Namespace.isEmpty() ? QString() : QStringLiteral(" xmlns=\"%1\"").arg(test.Namespace),
                     QLatin1String(test.Version));
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(Kind2018()->RecogniseDocument(Parse(text.toUtf8())), test.Expected);
    }
}

// The program keeps the form in no namespace while it is edited; the saved
// file states the period's, or it would not open as this period again.
TEST(Nempri2018, ANewDocumentSavedCarriesTheNamespaceAndOpensAsThisPeriod)
{
    const PureRef<TNempriDocument2018> document = PureNew<TNempriDocument2018>(Kind2018().get());
    document->InitNew();
    // Comparing the whole text shows that a new document has one empty form, the version and no
    // xmlns.
    EXPECT_EQ(document->Xml().DocumentElement().Xml(), QStringLiteral("<NEMPRI version=\"2018.0\"><datovaVeta/></NEMPRI>"));
    document->PrepareForSave();
    const QByteArray saved = document->Xml().SaveToBytes();
    // The saved bytes are parsed again, so the namespace checked is the one a reader of the file
    // would see, not a property of the tree in memory.
    const TXmlDocument reread = Parse(saved);
    EXPECT_EQ(reread.DocumentElement().NamespaceUri(), Namespace2018) << saved.constData();
    EXPECT_EQ(Kind2018()->RecogniseDocument(reread), TKindRecognition::ThisKind);

    // Opened again and saved, it keeps one declaration and no namespace while
    // edited.
    const PureRef<TNempriDocument2018> reopened = Load(saved);
    EXPECT_EQ(reopened->Xml().DocumentElement().NamespaceUri(), QString());
    reopened->PrepareForSave();
    const QByteArray again = reopened->Xml().SaveToBytes();
    // Counts the declarations in the whole file, so one repeated on a child element would fail as
    // well as one missing from the root.
    EXPECT_EQ(again.count("xmlns="), 1) << again.constData();
}

// A filing of one form is listed collapsed, its sheets below it.
TEST(Nempri2018, AOneFormFilingIsListedCollapsed)
{
    const PureRef<TNempriDocument2018> document = PureNew<TNempriDocument2018>(Kind2018().get());
    document->InitNew();
    const PureRef<YLocationList> forms = document->GetLocationList(lmContents, RootLocation().get());
    ASSERT_EQ(forms->GetCount(), 1);
    // Compared for equality, so an added LocationExpanded would fail. The 2020 form is listed
    // expanded in the same situation.
    EXPECT_EQ(forms->GetItem(0)->GetFlags(), LocationHasChildren);
    // The form's own location is the parent here, which asks for the sheets below it instead of
    // the forms below the root.
    const PureRef<YLocationList> sheets = document->GetLocationList(lmContents, forms->GetItem(0).get());
    QStringList captions;
    for (int i = 0; i < sheets->GetCount(); ++i)
        captions << sheets->GetItem(i)->GetPagePath().GetText() + u'=' + sheets->GetItem(i)->GetCaption();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Page1=Strana 1"), QStringLiteral("Page2=Strana 2"),
                                     QStringLiteral("PageAttachments=Přílohy")}));
}

// Three forms, one of the long-term care allowance, as another program
// writes them, then as this one saved them: each form checked clean, the
// filing saved in the authority's order with its namespace, and sent in it.
TEST(Nempri2018, ThreeFormsSaveBackUnchangedAndSendInTheNamespace)
{
    const QString name = QStringLiteral("CSSZ_NEMPRI_2018-three");
    // Both sources are held to the same two golden files. The second source is itself the expected
    // output of the first, so saving a saved file must change nothing more.
    for (const QString& source : QStringList{name + QStringLiteral(".xml"), name + QStringLiteral(".saved.xml")}) {
        SCOPED_TRACE(source.toStdString());
        const PureRef<TNempriDocument2018> document = Load(ReadGoldenFile(GoldenFolder + source));
        const std::vector<PureRef<YLocation>> forms = NempriForms(*document);
        // Stops here on a wrong count, as the loop below relies on exactly three forms.
        ASSERT_EQ(forms.size(), 3u);
        for (int form = 0; form < 3; ++form) {
            SCOPED_TRACE(form);
            // The three pages work on one document, so by the end of the loop it holds what each
            // page's SaveData wrote, and the filing is saved once as a whole.
            TNempriTestPage page(document, form, PureNew<TNempriBlank2018>());
            EXPECT_EQ(page.Reports(), QStringList());
            page.Blank->SaveData();
        }
        document->PrepareForSave();
        // Runs after PrepareForSave, so that provenance comments and the product version are gone
        // from the final tree and take no part in the comparison with the golden file.
        document->RemoveProvenanceComments(QStringLiteral("Editor"));
        // A filing without a VENDOR element gives an empty node, and the step is skipped.
        if (TXmlNode vendor = document->Xml().DocumentElement().SelectSingleNode(QStringLiteral("VENDOR")))
            vendor.RemoveAttribute(QStringLiteral("productVersion"));
        ExpectGoldenFile(document->Xml().SaveToBytes(), GoldenFolder, name + QStringLiteral(".saved.xml"));
        ExpectGoldenFile(document->GetSentence().SaveToBytes(), GoldenFolder, name + QStringLiteral(".sentence.xml"));
    }
}
