/*
 * Checks the registration and pre-registration documents of 2026, from recognising a text to
 * saving it back. Most tests load one or two employee elements and then compare what the document
 * derives from them: captions, page locations, new forms, office and subject, or the reports of
 * its verification. Both kinds are handled through the same document class, and many cases run the
 * same input through each to pin down where they differ. There is no fixture; each test makes its
 * own documents.
 */
#include "filing/document/TDocumentReportList.h"
#include "filing/kinds/FormPages.h"
#include "filing/kinds/TKindList.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/regzec/TPrezecBlank2026.h"
#include "kinds/social/regzec/TRegzecBlank2026.h"
#include "tests/kinds/social/GoldenFiles.h"
#include "tests/kinds/social/TemplateFormsTest.h"
#include "tests/kinds/social/regzec/RegzecTestForms.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

const QString Golden = QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/kinds/social/regzec/golden/");

// Text that is no XML throws instead of counting as unrecognised, so a typing error in a case
// can't pass as NotThisForm. The id must be one the master kind list holds.
TKindRecognition Recognise(const QString& kindId, const QString& text)
{
    TXmlDocument xml = TXmlDocument::Create();
    if (!xml.LoadXml(text))
        throw EXmlParseError(QStringLiteral("The test document is no XML."));
    return MasterKindList()->KindById(kindId)->RecogniseDocument(xml);
}

// The captions come in the order of the form locations, which is sorted and need not be the order
// in the text.
QStringList Captions(TDocument& document)
{
    QStringList captions;
    for (const PureRef<YLocation>& form : FormLocations(document))
        captions << form->GetCaption();
    return captions;
}

// The page list is only there because the call needs one; the texts of the reports are all that is
// kept.
QStringList Check(TRegzecDocument2026& document)
{
    TFormPageList pages;
    TDocumentReportList reports;
    document.VerifyDocument(EmptyLocation().get(), pages, reports);
    return ReportTexts(reports);
}

} // namespace

TEST(Regzec2026, EachKindKnowsOnlyItsTemplatesNamespace)
{
    struct TCase
    {
        QString KindId;
        QString Text;
        TKindRecognition Expected;
    };
    const QString regzec = RegzecNamespace();
    const QString prezec = PrezecNamespace();
    // Root name and namespace must both match. Each is therefore wrong alone in some case: the
    // right namespace on the other kind's root, the right root with the other kind's namespace,
    // with a similar one or with none.
    const TCase cases[] = {
        {RegzecKind2026Id, QStringLiteral("<REGZEC xmlns=\"%1\"/>").arg(regzec), TKindRecognition::ThisKind},
        {RegzecKind2026Id, QStringLiteral("<REGZEC xmlns=\"http://schemas.cssz.cz/REGZEC/2026\"/>"),
         TKindRecognition::NotThisForm},
        {RegzecKind2026Id, QStringLiteral("<REGZEC/>"), TKindRecognition::NotThisForm},
        {RegzecKind2026Id, QStringLiteral("<PREZEC xmlns=\"%1\"/>").arg(regzec), TKindRecognition::NotThisForm},
        {PrezecKind2026Id, QStringLiteral("<PREZEC xmlns=\"%1\"/>").arg(prezec), TKindRecognition::ThisKind},
        {PrezecKind2026Id, QStringLiteral("<PREZEC xmlns=\"%1\"/>").arg(regzec), TKindRecognition::NotThisForm},
        {PrezecKind2026Id, QStringLiteral("<REGZEC xmlns=\"%1\"/>").arg(prezec), TKindRecognition::NotThisForm},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(QString(test.KindId + u' ' + test.Text).toStdString());
        EXPECT_EQ(Recognise(test.KindId, test.Text), test.Expected);
    }
}

TEST(Regzec2026, ALoadedFilingNeverAcceptsPartially)
{
    // Covers the attribute set to "A", present but empty, and missing; all three must end as "N".
    for (const char* attribute : {" partialAccept=\"A\"", " partialAccept=\"\"", ""}) {
        SCOPED_TRACE(attribute);
        const PureRef<TRegzecDocument2026> document =
            LoadRegzec(QStringLiteral("<employee act=\"1\"/>"), QLatin1String(attribute));
        // The loaded document itself must already say "N", not only the sentence made from it for
        // sending.
        EXPECT_EQ(document->Xml().DocumentElement().GetAttribute(QStringLiteral("partialAccept")), u"N");
        EXPECT_EQ(document->GetSentence().DocumentElement().GetAttribute(QStringLiteral("partialAccept")), u"N");
    }
}

// What InitNew writes, today's date standing as "TODAY" in the golden files.
TEST(Regzec2026, NewFilingsHoldOneFormWithTheDayOfFilling)
{
    // Has to be the day that InitNew writes, in the same format, or the replacement below finds
    // nothing to replace.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const auto expect = [&today](TDocument& document, const QString& name) {
        const QString root = document.Xml().DocumentElement().Xml();
        // The copy is needed because replace changes the string in place and the original is
        // const. The line feed is added because the element's XML ends without one while the
        // golden file has it.
        ExpectGoldenFile(QString(root).replace(today, QStringLiteral("TODAY")).toUtf8() + '\n', Golden, name);
        EXPECT_EQ(Captions(document), QStringList{QStringLiteral("Prázdný formulář")});
    };
    expect(*NewTemplateDocument<TRegzecDocument2026>(RegzecKind2026Id), QStringLiteral("CSSZ_REGZEC_2026-new.xml"));
    // The pre-registration is made through the registration's class too; only the kind id tells
    // them apart here.
    expect(*NewTemplateDocument<TRegzecDocument2026>(PrezecKind2026Id), QStringLiteral("CSSZ_PREZEC_2026-new.xml"));
}

TEST(Regzec2026, TheNameOfAPayrollNoteIsImportedOnlyWhenItNamesSomeoneWithAnIdentifier)
{
    // The note is an XML comment inside the client element. The blanks around the surname are
    // deliberate: the expected value has none.
    const QString named = QStringLiteral("<!-- <personifikace><prijmeni> Dvořák </prijmeni><jmeno>Jan</jmeno>"
                                         "</personifikace> -->");
    struct TCase
    {
        const char* Name;
        bool Prezec;
        QString Client;
        // "meta_prijmeni|meta_jmeno|meta_bno|meta_ikmpsv"; empty: nothing written.
        QString Meta;
    };
    // An import needs a well-formed note with the root "personifikace", a name that is not blank,
    // and an identifier on the client. The registration accepts either identifier, the
    // pre-registration only the birth number. A note with a document type that points to an
    // outside entity must be left alone like a malformed one.
    const TCase cases[] = {
        {"names and a birth number", false, QStringLiteral("<client bno=\" 8001011234 \">%1</client>").arg(named),
         QStringLiteral("Dvořák|Jan|8001011234|")},
        {"names and IK MPSV alone", false, QStringLiteral("<client ikmpsv=\"1234567890\">%1</client>").arg(named),
         QStringLiteral("Dvořák|Jan||1234567890")},
        {"a note that is not well-formed", false,
         QStringLiteral("<client bno=\"8001011234\"><!-- <personifikace><prijmeni>Dvořák</personifikace> --></client>"),
         QString()},
        {"another root", false,
         QStringLiteral("<client bno=\"8001011234\"><!-- <osoba><prijmeni>Dvořák</prijmeni></osoba> --></client>"),
         QString()},
        {"a note without names", false,
         QStringLiteral("<client bno=\"8001011234\"><!-- <personifikace><prijmeni> </prijmeni></personifikace> -->"
                        "</client>"),
         QString()},
        {"a client without both identifiers", false, QStringLiteral("<client>%1</client>").arg(named), QString()},
        {"an entity the note may not expand", false,
         QStringLiteral("<client bno=\"8001011234\"><!-- <!DOCTYPE personifikace [<!ENTITY x SYSTEM "
                        "\"file:///etc/passwd\">]><personifikace><prijmeni>&x;</prijmeni></personifikace> --></client>"),
         QString()},
        {"pre-registration with a birth number", true, QStringLiteral("<client bno=\"8001011234\">%1</client>").arg(named),
         QStringLiteral("Dvořák|Jan|8001011234")},
        {"pre-registration with IK MPSV alone", true, QStringLiteral("<client ikmpsv=\"1234567890\">%1</client>").arg(named),
         QString()},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        const QString form = QStringLiteral("<employee>%1</employee>").arg(test.Client);
        // The conversion gives both branches of the conditional one type.
        const PureRef<TRegzecDocument2026> document =
            test.Prezec ? PureRef<TRegzecDocument2026>(LoadPrezec(form)) : LoadRegzec(form);
        const TXmlNode employee = document->Forms().front();
        QStringList meta;
        for (const char* name : {"meta_prijmeni", "meta_jmeno", "meta_bno", "meta_ikmpsv"})
            if (employee.GetAttributeNode(QLatin1String(name)))
                meta << employee.GetAttribute(QLatin1String(name));
        EXPECT_EQ(meta.join(u'|'), test.Meta);
        // A note that was imported is removed from the client; one that was not stays where it
        // was, so nothing is lost.
        const bool commentLeft = static_cast<bool>(employee.SelectSingleNode(QStringLiteral("client/comment()")));
        EXPECT_EQ(commentLeft, test.Meta.isEmpty());
        // The imported names are the program's own: nothing of them is sent.
        EXPECT_FALSE(document->GetSentence().DocumentElement().Xml().contains(u"meta_"));
    }
}

TEST(Regzec2026, AFormIsCaptionedByItsNameThenTheImportedNameWhileItsIdentifierStands)
{
    const QString note = QStringLiteral("<!--<personifikace><prijmeni>Dvořák</prijmeni><jmeno>Jan</jmeno>"
                                        "</personifikace>-->");
    struct TCase
    {
        const char* Name;
        bool Prezec;
        QString Form;
        QString Caption;
    };
    // The caption is the first of these that applies: the form's own name, the imported name, IK
    // MPSV, the birth number, the text for an empty form. The imported name counts only while the
    // client still has the identifier it was imported with: with "meta_bno" 8001011234 and a
    // client now at 8501011235, it is passed over and "RČ:8501011235" shows. The pre-registration
    // leaves out the IK MPSV step.
    const TCase cases[] = {
        {"its own name", false,
         QStringLiteral("<employee><client bno=\"8001011234\"><name sur=\" Malá \" fir=\"Eva\"/>%1</client></employee>")
             .arg(note),
         QStringLiteral("Malá Eva")},
        {"a surname alone", false, QStringLiteral("<employee><client><name sur=\"Malá\"/></client></employee>"),
         QStringLiteral("Malá")},
        {"the imported name by birth number", false,
         QStringLiteral("<employee><client bno=\"8001011234\">%1</client></employee>").arg(note),
         QStringLiteral("Dvořák Jan")},
        {"the imported name by IK MPSV", false,
         QStringLiteral("<employee><client ikmpsv=\"1234567890\">%1</client></employee>").arg(note),
         QStringLiteral("Dvořák Jan")},
        {"a birth number changed after the import", false,
         QStringLiteral("<employee meta_prijmeni=\"Dvořák\" meta_jmeno=\"Jan\" meta_bno=\"8001011234\">"
                        "<client bno=\"8501011235\"/></employee>"),
         QStringLiteral("RČ:8501011235")},
        {"IK MPSV before the birth number", false,
         QStringLiteral("<employee><client bno=\"8001011234\" ikmpsv=\" 1234567890 \"/></employee>"),
         QStringLiteral("IKMPSV:1234567890")},
        {"nothing", false, QStringLiteral("<employee/>"), QStringLiteral("Prázdný formulář")},
        {"pre-registration: the birth number, never IK MPSV", true,
         QStringLiteral("<employee><client bno=\"8001011234\" ikmpsv=\"1234567890\"/></employee>"),
         QStringLiteral("RČ:8001011234")},
        {"pre-registration: the imported name", true,
         QStringLiteral("<employee><client bno=\"8001011234\">%1</client></employee>").arg(note),
         QStringLiteral("Dvořák Jan")},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        const PureRef<TRegzecDocument2026> document =
            test.Prezec ? PureRef<TRegzecDocument2026>(LoadPrezec(test.Form)) : LoadRegzec(test.Form);
        EXPECT_EQ(Captions(*document), QStringList{test.Caption});
    }
}

TEST(Regzec2026, FormsAreSortedInTheirOwnElementAndShownPageByPage)
{
    // Žák comes first in the text, so the expected order can only come from sorting.
    const PureRef<TRegzecDocument2026> document =
        LoadRegzec(QStringLiteral("<employee><client><name sur=\"Žák\"/></client></employee>"
                                  "<employee><client><name sur=\"Adam\"/></client></employee>"));
    EXPECT_EQ(Captions(*document), (QStringList{QStringLiteral("Adam"), QStringLiteral("Žák")}));
    // Sorting must neither lose a form nor move it out of its "employees" element.
    EXPECT_EQ(document->Xml().DocumentElement().SelectNodes(QStringLiteral("employees/employee")).size(), 2);

    // Giving a form as the parent lists that form's pages instead of the forms.
    const auto pages = [&document](TLocationListMode mode) {
        QStringList captions;
        for (const PureRef<YLocation>& page : FormLocations(*document, mode, FormLocations(*document).front().get()))
            captions << page->GetPagePath().GetText() + u'=' + page->GetCaption();
        return captions;
    };
    EXPECT_EQ(pages(lmContents), (QStringList{QStringLiteral("Page1=Strana 1"), QStringLiteral("Page2=Strana 2"),
                                              QStringLiteral("Page3=Strana 3"), QStringLiteral("PageAttachments=Přílohy")}));
    // Printing leaves out the attachments page, which the contents do list.
    EXPECT_EQ(pages(lmPrinting), (QStringList{QStringLiteral("Page1=Strana 1"), QStringLiteral("Page2=Strana 2"),
                                              QStringLiteral("Page3=Strana 3")}));

    const PureRef<TRegzecDocument2026> prezec = LoadPrezec(QStringLiteral("<employee/>"));
    const std::vector<PureRef<YLocation>> forms = FormLocations(*prezec);
    // Stops the test here, because front() on an empty vector is undefined.
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms.front()->GetPagePath().GetText(), u"Page");
    EXPECT_EQ(forms.front()->GetFlags(), 0);
    // The pre-registration's form is itself the only page, so nothing lies below it.
    EXPECT_EQ(FormLocations(*prezec, lmContents, forms.front().get()).size(), 0u);
}

TEST(Regzec2026, ANewFormTakesTheOfficeTheDayAndTheEmployer)
{
    // Holds values that a new form must take over beside ones it must not: "act", "idform" and the
    // client belong to one employee's form.
    const QString form = QStringLiteral("<employee act=\"1\" dep=\"220\" dat=\"2026-02-01\" idform=\"X\">"
                                        "<client bno=\"8001011234\"/><comp nam=\"ACME\" vs=\"1234567890\" "
                                        "nvs=\"9999999999\"/></employee>");
    struct TCase
    {
        const char* Name;
        PureRef<TRegzecDocument2026> Document;
        QString Expected;
    };
    // The kinds differ in two attributes. The registration takes over the office "dep" but not the
    // employer's "nvs"; the pre-registration does the reverse.
    const TCase cases[] = {
        {"registration", LoadRegzec(form),
         QStringLiteral("<employee dep=\"220\" dat=\"2026-02-01\"><comp nam=\"ACME\" vs=\"1234567890\"/></employee>")},
        {"pre-registration", LoadPrezec(form),
         QStringLiteral("<employee dat=\"2026-02-01\"><comp nam=\"ACME\" vs=\"1234567890\" nvs=\"9999999999\"/>"
                        "</employee>")},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // The existing form is passed in, and the expected values are those it holds.
        const PureRef<YLocation> added = test.Document->NewForm(FormLocations(*test.Document).front().get());
        EXPECT_EQ(added->GetNode().Xml(), test.Expected);
        EXPECT_EQ(added->GetNode().ParentNode().LocalName(), u"employees");
        EXPECT_EQ(test.Document->Forms().size(), 2);
        // Removing the new form must leave the first one in place, so the count goes from 1 to 2
        // and back.
        test.Document->RemoveForm(added->GetNode());
        EXPECT_EQ(test.Document->Forms().size(), 1);
    }
}

TEST(Regzec2026, TheOfficeAndTheSubjectComeFromTheFirstForm)
{
    // The blanks around the variable symbol check that the subject key is trimmed.
    const QString form = QStringLiteral("<employee dep=\"220\"><comp nam=\"ACME\" vs=\" 1234567890 \"/></employee>");
    const PureRef<TRegzecDocument2026> regzec = LoadRegzec(form);
    // Only the start is compared, so the test does not depend on the name that the office table
    // gives for 220.
    EXPECT_TRUE(regzec->GetOfficeName().startsWith(u"OSSZ ")) << regzec->GetOfficeName().toStdString();
    EXPECT_EQ(regzec->GetSubjectName(), u"ACME");
    const PureRef<TRegzecDocument2026> prezec = LoadPrezec(form);
    // The pre-registration names a fixed office although "dep" is filled, and gives no subject
    // name although the employer has one.
    EXPECT_EQ(prezec->GetOfficeName(), u"ČSSZ");
    EXPECT_EQ(prezec->GetSubjectName(), QString());
    // The casts give the list a single pointer type; the two references above keep the documents
    // alive during the loop.
    for (TRegzecDocument2026* document : {static_cast<TRegzecDocument2026*>(regzec.get()),
                                          static_cast<TRegzecDocument2026*>(prezec.get())}) {
        QString name;
        QString value;
        document->GetSubjectKey(name, value);
        EXPECT_EQ(name + u'=' + value, u"vars=1234567890");
    }
}

TEST(Regzec2026, TheFormsOfAFilingMustAgreeOnTheEmployer)
{
    // The placeholders stand for the surname, the employer's "id" and its "vs".
    const QString form = QStringLiteral("<employee dep=\"220\"><client><name sur=\"%1\"/></client>"
                                        "<comp nam=\"ACME\" id=\"%2\" vs=\"%3\"/></employee>");
    // The second symbol has a leading blank, which must not count as a difference.
    const PureRef<TRegzecDocument2026> agreeing = LoadRegzec(
        form.arg(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("1234567890"))
        + form.arg(QStringLiteral("B"), QStringLiteral("1"), QStringLiteral(" 1234567890")));
    EXPECT_EQ(Check(*agreeing), QStringList());

    // The registration's page has no IČ: the warning names no control.
    const PureRef<TRegzecDocument2026> otherId = LoadRegzec(
        form.arg(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("1234567890"))
        + form.arg(QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("1234567890")));
    EXPECT_EQ(Check(*otherId),
              QStringList{QStringLiteral("Položka  je vyplněna jinak než na prvním formuláři \"1\" (všechny formuláře v "
                                         "podání musí mít tuto položku stejnou).")});

    // Both "id" and "vs" differ between these forms, yet one report is expected, and it is about
    // the symbol.
    const PureRef<TRegzecDocument2026> prezec = LoadPrezec(
        form.arg(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("1234567890"))
        + form.arg(QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("1111111111")));
    // Check would return the texts alone; the location of the report is needed here as well.
    TFormPageList pages;
    TDocumentReportList reports;
    prezec->VerifyDocument(EmptyLocation().get(), pages, reports);
    // Has to stop the test on a wrong count, since the lines below read the first report.
    ASSERT_EQ(reports.GetCount(), 1) << ReportTexts(reports).join(u'\n').toStdString();
    EXPECT_TRUE(reports.Items(0).Text.startsWith(u"Položka Variabilní symbol je vyplněna jinak"))
        << reports.Items(0).Text.toStdString();
    const PureRef<YLocation>& at = reports.Items(0).Location();
    // The path names the control after the page, so the report leads to the field itself. It
    // points at the second form, the one that departs from the first.
    EXPECT_EQ(at->GetPagePath().GetText(), u"Page/edtCompVs");
    EXPECT_EQ(at->GetNode(), prezec->Forms().at(1));
}

TEST(Regzec2026, FilingsSaveBackUnchanged)
{
    // Each kind is paired with its own page class, while the document class is the same for both.
    ExpectTemplateFormsSavedBack<TRegzecDocument2026, TRegzecBlank2026>(RegzecKind2026Id, QStringLiteral("regzec"),
                                                                        QStringLiteral("CSSZ_REGZEC_2026-periods"));
    ExpectTemplateFormsSavedBack<TRegzecDocument2026, TPrezecBlank2026>(PrezecKind2026Id, QStringLiteral("regzec"),
                                                                        QStringLiteral("CSSZ_PREZEC_2026-two"));
}
