/*
 * Checks the 2009 kind of the RELDP document against XML written in the tests: how it is
 * recognised, what its row and factories give, and how a document is created, read, copied,
 * verified, numbered and sent. Load wraps forms in a RELDP root and Form writes one eldp09, so a
 * test states only what differs. Forms are reached through the locations the document lists, and
 * results are compared as XML text or report texts. WholeDocumentReports calls VerifyDocument
 * directly with an empty page list, which keeps reports of single pages out of the result.
 */
#include "channels/cssz/TCsszOutcomePage2009.h"
#include "channels/cssz/TCsszReceiptPage.h"
#include "filing/editor/TCsszMultiTools.h"
#include "filing/kinds/FormPages.h"
#include "filing/pages/TCsszMultiSummaryPage.h"
#include "kinds/social/reldp/ReldpKinds.h"
#include "kinds/social/reldp/TReldpDocument2009.h"
#include "foundation/xml/MsXml.h"
#include "tests/kinds/social/FormsTestPage.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

const QString KindId = QStringLiteral("CSSZ_RELDP_2009");

// The root argument replaces the root's whole attribute text, so a caller that adds a namespace
// has to repeat the version. Both texts go into one arg call, which substitutes in a single pass,
// so a percent sign inside the forms is not taken for a placeholder.
PureRef<TReldpDocument2009> Load(const QString& forms, const QString& root = QStringLiteral("version=\"2009.1\""))
{
    return LoadFormsDocument<TReldpDocument2009>(KindId, QStringLiteral("<RELDP %1>%2</RELDP>").arg(root, forms));
}

// Both arguments are put into the XML as they are and must already be valid attribute text. The
// comp element carries fro as well as cre, because the test of NewForm needs one attribute that is
// dropped and one that is kept.
QString Form(const QString& surname, const QString& vs = QStringLiteral("1234567890"))
{
    return QStringLiteral("<eldp09 dep=\"220\"><client><name sur=\"%1\" fir=\"Jan\"/></client>"
                          "<comp nam=\"ACME\" id=\"25596641\" vs=\"%2\" fro=\"2001-02-03\" cre=\"2010-01-05\"/>"
                          "</eldp09>")
        .arg(surname, vs);
}

QStringList WholeDocumentReports(TReldpDocument2009& document)
{
    TDocumentReportList reports;
    TFormPageList pages;
    document.VerifyDocument(EmptyLocation().get(), pages, reports);
    return ReportTexts(reports);
}

} // namespace

TEST(TReldpKind2009, RecognisesTheRootTheFormAndTheVersionTogether)
{
    struct TCase
    {
        const char* Xml;
        TKindRecognition Expected;
    };
    // Each refused case breaks one condition and keeps the others: no form, another version, no
    // version, another root. The second case shows that a default namespace on the root does not
    // hinder recognition.
    const TCase cases[] = {
        {"<RELDP version=\"2009.1\"><eldp09/></RELDP>", TKindRecognition::ThisKind},
        {"<RELDP xmlns=\"urn:any\" version=\"2009.1\"><eldp09/></RELDP>", TKindRecognition::ThisKind},
        {"<RELDP version=\"2009.1\"/>", TKindRecognition::NotThisForm},
        {"<RELDP version=\"2009.2\"><eldp09/></RELDP>", TKindRecognition::NotThisForm},
        {"<RELDP><eldp09/></RELDP>", TKindRecognition::NotThisForm},
        {"<POSTP version=\"2009.1\"><eldp09/></POSTP>", TKindRecognition::NotThisForm},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Xml);
        TXmlDocument xml = TXmlDocument::Create();
        // A text that fails to parse must stop the test here, otherwise NotThisForm could be the
        // answer for a document that was never loaded.
        ASSERT_TRUE(xml.LoadXml(QString::fromUtf8(test.Xml)));
        EXPECT_EQ(ReldpKind2009Instance()->RecogniseDocument(xml), test.Expected);
    }
}

TEST(TReldpKind2009, RowAndFactoriesAreThoseOfTheRecord)
{
    // The test relies on the 2009 kind being the first row of the table; a row put before it would
    // make the expectations below read another kind.
    const TKindRow& row = ReldpKindRows()[0];
    EXPECT_EQ(row.Id, KindId);
    EXPECT_EQ(static_cast<int>(row.Family), 506);
    EXPECT_EQ(ReldpKind2009Instance()->GetFullTitle(), "Evidenční listy důchodového pojištění (od 2009)");
    EXPECT_EQ(row.ShortTitle, "Evidenční listy");
    EXPECT_TRUE(row.Offered);
    EXPECT_EQ(row.Manual, "CsszReldp2009.htm");
    EXPECT_EQ(row.AnswerPrefixes, "ELDP09:|ELDP:");
    EXPECT_TRUE(dynamic_cast<TCsszMultiTools*>(row.ToolsMaker().get()));
    auto* kind = dynamic_cast<TKindFactory*>(ReldpKind2009Instance().get());
    ASSERT_TRUE(kind);
    EXPECT_TRUE(dynamic_cast<TCsszOutcomePage2009*>(kind->CreateOutcomePage().get()));
    // The receipt and summary pages are held in owning pointers because their members are read
    // afterwards. The outcome page above is a temporary, used only for the cast within its own
    // statement.
    const std::unique_ptr<TReceiptPage> receipt = kind->CreateReceiptPage();
    ASSERT_TRUE(dynamic_cast<TCsszReceiptPage*>(receipt.get()));
    EXPECT_TRUE(static_cast<TCsszReceiptPage*>(receipt.get())->ShowGmt);
    const std::unique_ptr<TSummaryPage> summary = kind->CreateSummaryPage();
    auto* multi = dynamic_cast<TCsszMultiSummaryPage*>(summary.get());
    ASSERT_TRUE(multi);
    EXPECT_EQ(multi->NamePath, "comp/@nam");
    EXPECT_EQ(multi->CompanyIdPath, "comp/@id");
    EXPECT_EQ(multi->VariableSymbolPath, "comp/@vs");
    EXPECT_EQ(multi->StreetPath, "");
    EXPECT_EQ(multi->Column1, "Rodné číslo|client/@bno");
    EXPECT_EQ(multi->Column2, "Typ|@typ|Eldp2009_Typ");
}

TEST(TReldpDocument2009, ANewDocumentHoldsOneFormWithOnlyItsCreationDate)
{
    const PureRef<TReldpDocument2009> document = NewFormsDocument<TReldpDocument2009>(KindId);
    document->InitNew();
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(document->Xml().DocumentElement().Xml(),
              QStringLiteral("<RELDP version=\"2009.1\"><eldp09><comp cre=\"%1\"/></eldp09></RELDP>").arg(today));
    // Writing the creation date into a new document does not count as an edit.
    EXPECT_FALSE(document->IsEdited());
    EXPECT_EQ(document->GetSubjectName(), "");
    EXPECT_EQ(document->FormType(), "ELDP09");
    EXPECT_EQ(document->GetMessageClass(), "CSSZ_RELDP");
    EXPECT_EQ(document->OrderAttribute(), "sqnr");
    EXPECT_EQ(document->SenderMode(), smNone);
    const std::vector<PureRef<YLocation>> forms = FormLocations(*document);
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms.front()->GetCaption(), "Prázdný formulář");
    QStringList sections;
    // With the form as parent, the contents mode lists its three sections, while the printing mode
    // below lists nothing under the same form.
    for (const PureRef<YLocation>& section : FormLocations(*document, lmContents, forms.front().get()))
        sections << section->GetPagePath().GetText() + u' ' + section->GetCaption();
    EXPECT_EQ(sections, (QStringList{"Page/Section1 Identifikace pojištěnce", "Page/Section2 Průběh pojištění v daném roce",
                                     "Page/Section3 Identifikační údaje zaměstnavatele a podpisy"}));
    EXPECT_TRUE(FormLocations(*document, lmPrinting, forms.front().get()).empty());
}

TEST(TReldpDocument2009, SubjectAndOfficeComeFromTheFirstForm)
{
    // The symbol is stored with a blank at each end, and GetSubjectKey must return it without
    // them.
    const PureRef<TReldpDocument2009> document = Load(Form(QStringLiteral("Adam"), QStringLiteral(" 1234567890 ")));
    EXPECT_EQ(document->GetSubjectName(), "ACME");
    QString name;
    QString value;
    document->GetSubjectKey(name, value);
    EXPECT_EQ(name, "vars");
    EXPECT_EQ(value, "1234567890");
    EXPECT_EQ(document->GetOfficeName(), "OSSZ Benešov");
    // An office code with no known name gives an empty name, not the code itself.
    EXPECT_EQ(Load(QStringLiteral("<eldp09 dep=\"999\"/>"))->GetOfficeName(), "");
}

TEST(TReldpDocument2009, ANewFormTakesTheOfficeAndTheEmployerButNotTheActivityStart)
{
    const PureRef<TReldpDocument2009> document = Load(Form(QStringLiteral("Adam")));
    // The copy keeps dep and the comp attributes nam, id, vs and cre, but loses fro and the whole
    // client element, which is why its caption is again that of an empty form.
    const PureRef<YLocation> copied = document->NewForm(FormLocations(*document).front().get());
    EXPECT_EQ(copied->GetNode().Xml(),
              "<eldp09 dep=\"220\"><comp nam=\"ACME\" id=\"25596641\" vs=\"1234567890\" cre=\"2010-01-05\"/></eldp09>");
    EXPECT_EQ(copied->GetCaption(), "Prázdný formulář");
    EXPECT_TRUE(document->IsEdited());
    // With an empty location there is nothing to copy, so the new form is bare: it gets no comp
    // element and no creation date, unlike the form made by InitNew.
    EXPECT_EQ(document->NewForm(EmptyLocation().get())->GetNode().Xml(), "<eldp09/>");
    // An empty dep is left out of the copy instead of being written as an empty attribute.
    const PureRef<TReldpDocument2009> noOffice = Load(QStringLiteral("<eldp09 dep=\"\"><comp nam=\"X\"/></eldp09>"));
    EXPECT_EQ(noOffice->NewForm(FormLocations(*noOffice).front().get())->GetNode().Xml(),
              "<eldp09><comp nam=\"X\"/></eldp09>");
}

TEST(TReldpDocument2009, TheEmployerMustBeAlikeOnEveryFormOnlyWhenTheBaseChecksPass)
{
    EXPECT_EQ(WholeDocumentReports(*Load(Form(QStringLiteral("Adam")))), QStringList());
    // The two forms differ in surname and in variable symbol, yet exactly one report is expected,
    // since only the employer's data has to agree.
    const QStringList differ =
        WholeDocumentReports(*Load(Form(QStringLiteral("Adam")) + Form(QStringLiteral("Beran"), "1111111111")));
    ASSERT_EQ(differ.size(), 1);
    EXPECT_TRUE(differ.front().contains(QStringLiteral("Variabilní symbol"))) << differ.front().toStdString();
    // Without forms the only report is that of the base checks; the comparison of employers adds
    // nothing to it.
    EXPECT_EQ(WholeDocumentReports(*Load(QString())), QStringList{"E: Dokument neobsahuje žádný formulář."});
}

TEST(TReldpDocument2009, SavingNumbersTheFormsAgainAfterADeleteAndSendsInTheNamespace)
{
    const PureRef<TReldpDocument2009> document =
        Load(Form(QStringLiteral("Adam")) + Form(QStringLiteral("Beran")) + Form(QStringLiteral("Cyril")),
             QStringLiteral("xmlns=\"urn:kept\" version=\"2009.1\""));
    // Index 1 is Beran, the middle form, so numbers taken from the old positions would show up as
    // a gap: 1 and 3 instead of 1 and 2.
    document->DeleteForm(FormLocations(*document).at(1).get());
    // The loaded forms have no sqnr, so the numbers read below can only come from this call.
    document->PrepareForSave();
    QStringList numbers;
    for (const TXmlNode& form : document->Xml().AsNode().SelectNodes(QStringLiteral("RELDP/eldp09")))
        numbers << XmlGetText(form, QStringLiteral("client/name/@sur")) + u'=' + form.GetAttribute("sqnr");
    EXPECT_EQ(numbers, (QStringList{"Adam=1", "Cyril=2"}));
    // The loaded root had the namespace urn:kept, but the sentence must carry the social one. The
    // child is checked too, because in a DOM each element holds its own namespace and does not
    // take it from its parent later.
    const TXmlNode sentRoot = document->GetSentence().DocumentElement();
    EXPECT_EQ(sentRoot.NamespaceUri(), SocialFormsTestNamespace);
    EXPECT_EQ(sentRoot.FirstChild().NamespaceUri(), SocialFormsTestNamespace);
}
