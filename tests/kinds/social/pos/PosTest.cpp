/*
 * Tests the 2009 confirmation of study at three levels: the kind with its row and summary page,
 * the document with its forms, subtitle and checks across forms, and the page with its code,
 * correction date and period. Load puts the root around the given forms, so a test writes only
 * pos09 elements and joins several for a document of several forms. Page tests lay a TPage over
 * such a document and call SaveData before they read what was stored.
 */
#include "filing/kinds/FormPages.h"
#include "filing/pages/TCsszMultiSummaryPage.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/pos/PosKinds.h"
#include "kinds/social/pos/TPosBlank2009.h"
#include "kinds/social/pos/TPosDocument2009.h"
#include "tests/kinds/social/FormsTestPage.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

using TPage = TFormsTestPage<TPosDocument2009, TPosBlank2009>;
const QString KindId = QStringLiteral("CSSZ_POS_2009");

// The version has to be 2009.1, the one the kind accepts; the first test shows 2009.2 being
// refused.
PureRef<TPosDocument2009> Load(const QString& forms)
{
    return LoadFormsDocument<TPosDocument2009>(KindId,
                                               QStringLiteral("<POSTP version=\"2009.1\">%1</POSTP>").arg(forms));
}

// Forms made here differ only in the surname unless a school is given, so by default they agree on
// the school. The arguments go into the XML unescaped and must not contain quotes, ampersands or
// angle brackets.
QString Pupil(const QString& surname, const QString& school = QStringLiteral("Gymnazium"))
{
    return QStringLiteral("<pos09 dep=\"220\"><client><name sur=\"%1\" fir=\"Eva\"/></client>"
                          "<comp nam=\"%2\" id=\"1\" vs=\"12345678\" cre=\"2010-01-05\">"
                          "<adr str=\"Dlouha\" num=\"1\" cit=\"Praha\" pnu=\"11000\"/></comp></pos09>")
        .arg(surname, school);
}

QStringList WholeDocumentReports(TPosDocument2009& document)
{
    TDocumentReportList reports;
    TFormPageList pages;
    document.VerifyDocument(EmptyLocation().get(), pages, reports);
    return ReportTexts(reports);
}

} // namespace

TEST(TPosKind2009, RecognisesTheRootTheFormAndTheVersionAndListsTheSchool)
{
    // The second and third texts each change one thing in the first: the form is missing, or the
    // version is another. Each condition is thus seen to matter alone.
    const std::pair<const char*, TKindRecognition> cases[] = {
        {"<POSTP version=\"2009.1\"><pos09/></POSTP>", TKindRecognition::ThisKind},
        {"<POSTP version=\"2009.1\"/>", TKindRecognition::NotThisForm},
        {"<POSTP version=\"2009.2\"><pos09/></POSTP>", TKindRecognition::NotThisForm},
    };
    for (const auto& [text, expected] : cases) {
        TXmlDocument xml = TXmlDocument::Create();
        ASSERT_TRUE(xml.LoadXml(QString::fromUtf8(text)));
        EXPECT_EQ(PosKind2009Instance()->RecogniseDocument(xml), expected) << text;
    }
    const TKindRow& row = PosKindRows()[0];
    EXPECT_EQ(static_cast<int>(row.Family), 509);
    EXPECT_TRUE(row.Offered);
    EXPECT_EQ(row.AnswerPrefixes, "POS09:|POS:");
    EXPECT_EQ(row.Manual, "CsszPos2009.htm");
    EXPECT_EQ(PosKind2009Instance()->GetFullTitle(), "Potvrzení o studiu (od 2009)");
    auto* kind = dynamic_cast<TKindFactory*>(PosKind2009Instance().get());
    // The cast gives null for another class, and ASSERT then ends the test before the pointer is
    // used.
    ASSERT_TRUE(kind);
    const std::unique_ptr<TSummaryPage> summary = kind->CreateSummaryPage();
    auto* multi = dynamic_cast<TCsszMultiSummaryPage*>(summary.get());
    ASSERT_TRUE(multi);
    // The paths start at the pos09 element, as in Pupil, and lead to the school under comp. The
    // two columns, with a title before the path, hold the pupil's and the form's own data.
    EXPECT_EQ(QStringList({multi->NamePath, multi->StreetPath, multi->HouseNumberPath, multi->TownPath,
                           multi->PostCodePath, multi->CompanyIdPath, multi->VariableSymbolPath, multi->Column1,
                           multi->Column2}),
              (QStringList{"comp/@nam", "comp/adr/@str", "comp/adr/@num", "comp/adr/@cit", "comp/adr/@pnu",
                           "comp/@id", "comp/@vs", "Rodné číslo|client/@bno", "Typ|@typ|Pos2009_Typ"}));
}

TEST(TPosDocument2009, ANewDocumentANewFormAndTheSubtitle)
{
    const PureRef<TPosDocument2009> fresh = NewFormsDocument<TPosDocument2009>(KindId);
    fresh->InitNew();
    // The creation date is today's, so the expected text has to be put together at run time.
    EXPECT_EQ(fresh->Xml().DocumentElement().Xml(),
              QStringLiteral("<POSTP version=\"2009.1\"><pos09><comp cre=\"%1\"/></pos09></POSTP>")
                  .arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
    EXPECT_EQ(fresh->FormType(), "POSTP09");
    EXPECT_EQ(fresh->GetMessageClass(), "CSSZ_POSTP");

    const PureRef<TPosDocument2009> school = Load(Pupil(QStringLiteral("NOVÁKOVÁ")));
    // The new form takes over the office and the whole school from the form it is given, including
    // the old creation date, but not the client. It therefore has no name to show and is captioned
    // as empty.
    const PureRef<YLocation> added = school->NewForm(FormLocations(*school).front().get());
    EXPECT_EQ(added->GetNode().Xml(),
              "<pos09 dep=\"220\"><comp nam=\"Gymnazium\" id=\"1\" vs=\"12345678\" cre=\"2010-01-05\">"
              "<adr str=\"Dlouha\" num=\"1\" cit=\"Praha\" pnu=\"11000\"/></comp></pos09>");
    EXPECT_EQ(added->GetCaption(), "Prázdný formulář");

    // Up to three surnames are listed, sorted and with only the first letter capital, however they
    // were written. From four on the subtitle gives a count instead, in the Czech plural that
    // fits: "žáci" for 4, "žáků" for 5.
    EXPECT_EQ(Load(Pupil("NOVÁKOVÁ") + Pupil("beranová") + Pupil("Adamová"))->GetSubtitle(),
              "Adamová, Beranová, Nováková");
    EXPECT_EQ(Load(Pupil("A") + Pupil("B") + Pupil("C") + Pupil("D"))->GetSubtitle(), "4 žáci");
    EXPECT_EQ(Load(Pupil("A") + Pupil("B") + Pupil("C") + Pupil("D") + Pupil("E"))->GetSubtitle(), "5 žáků");
}

TEST(TPosDocument2009, TheSchoolMustBeAlikeOnEveryForm)
{
    EXPECT_EQ(WholeDocumentReports(*Load(Pupil("A") + Pupil("B"))), QStringList());
    const QStringList differ = WholeDocumentReports(*Load(Pupil("A") + Pupil("B", QStringLiteral("Jiná škola"))));
    // ASSERT is needed here because front() may not be called on an empty list.
    ASSERT_EQ(differ.size(), 1);
    EXPECT_TRUE(differ.front().contains(QStringLiteral("Název školy"))) << differ.front().toStdString();
}

TEST(TPosBlank2009, TheStudyCodeTheCorrectionDateAndThePeriod)
{
    struct TCase
    {
        const char* Name;
        const char* Cod1;
        const char* Cod2;
        const char* Type;
        const char* Correction;
        const char* From;
        const char* To;
        QStringList Expected;
    };
    const QString code = QStringLiteral("Položka Kód obsahuje nedovolenou kombinaci znaků.");
    // Each case breaks one rule at most and keeps the other fields valid, so it expects one
    // message or none. V with a plus is refused but P with a plus is not. A correction date is
    // required with type 51 and refused with 01. A period of a single day passes, while an end one
    // day before the start does not.
    const TCase cases[] = {
        {"V+", "V", "+", "01", "", "1.9.2009", "30.6.2010", {code}},
        {"P+", "P", "+", "01", "", "1.9.2009", "30.6.2010", {}},
        {"01 corrected", "S", "S", "01", "1.1.2010", "1.9.2009", "30.6.2010",
         {"Položka Oprava ze dne se vyplňuje jen u opravného formuláře (tj. pokud má položka Typ hodnotu 51)."}},
        {"51 without date", "S", "S", "51", "", "1.9.2009", "30.6.2010",
         {"Povinná položka Oprava ze dne není vyplněna."}},
        {"same day", "S", "S", "01", "", "1.9.2009", "1.9.2009", {}},
        {"end first", "S", "S", "01", "", "2.9.2009", "1.9.2009",
         {"Chybně vyplněný rozsah od-do (datum konce je dřívější než datum počátku)."}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TPage page(Load(QStringLiteral("<pos09/>")));
        page.Field<TBlankDictionaryCombo>(QStringLiteral("cbxCod1")).SetKey(QString::fromUtf8(test.Cod1));
        page.Field<TBlankDictionaryCombo>(QStringLiteral("cbxCod2")).SetKey(QString::fromUtf8(test.Cod2));
        page.Type(QStringLiteral("cbxTyp"), QString::fromUtf8(test.Type));
        page.Type(QStringLiteral("edtDre"), QString::fromUtf8(test.Correction));
        page.Type(QStringLiteral("edtItemsT1Fro"), QString::fromUtf8(test.From));
        page.Type(QStringLiteral("edtItemsT1To"), QString::fromUtf8(test.To));
        // The form is otherwise empty and may draw further reports, so only those on the three
        // matters under test are kept.
        const QStringList reports = page.Reports().filter(
            QRegularExpression(QStringLiteral("Kód obsahuje|Oprava ze dne|rozsah od-do")));
        EXPECT_EQ(reports, test.Expected);
    }
}

TEST(TPosBlank2009, TheCodeIsStoredAsTwoCharactersAndAOneCharacterCodeLoads)
{
    TPage stored(Load(QStringLiteral("<pos09><items><t1 cod=\"V\"/></items></pos09>")));
    EXPECT_EQ(stored.Field<TBlankDictionaryCombo>(QStringLiteral("cbxCod1")).GetKey(), "V");
    EXPECT_EQ(stored.Field<TBlankDictionaryCombo>(QStringLiteral("cbxCod2")).GetKey(), "");
    // The missing second character is filled with a space, so the first keeps its place and the
    // stored code is two long.
    EXPECT_EQ(stored.Page->GetCod(), "V ");
    stored.Type(QStringLiteral("cbxDep"), QStringLiteral("220"));
    stored.Page->SaveData();
    EXPECT_EQ(stored.Value(QStringLiteral("items/t1/@cod")), "V ");
    // Nobody typed this name: it follows from the office code 220 entered above.
    EXPECT_EQ(stored.Value(QStringLiteral("@nam")), "Benešov");
    TPage none(Load(QStringLiteral("<pos09/>")));
    none.Page->SaveData();
    // With neither character chosen the code stays empty and is not saved as two spaces.
    EXPECT_EQ(none.Value(QStringLiteral("items/t1/@cod")), "");
}
