/*
 * Follows the 2023 notice from loading to sending: the date marks, the page's checks, the layout
 * on saving, the subtitle, a new document and a round trip against stored files. Zamer and Notice
 * build the XML text, Load turns it into a document, and TOzuspojPage lays a page over it. What
 * was ticked or typed on the page is read from the document only after SaveData has written it
 * there. Each test makes its own documents, so they share nothing but constant texts.
 */
#include "foundation/xml/MsXml.h"
#include "kinds/social/ozuspoj/OzuspojKinds.h"
#include "kinds/social/ozuspoj/TOzuspojBlank2023.h"
#include "kinds/social/ozuspoj/TOzuspojDocument2023.h"
#include "tests/kinds/social/TemplateFormsTest.h"

#include <gtest/gtest.h>

namespace {

using TOzuspojPage = TFormsTestPage<TOzuspojDocument2023, TOzuspojBlank2023>;

// %1 takes a whole zamer element and %2 the surname. Both are filled in by one arg call, so a
// percent sign inside the inserted text is not replaced again. The root carries partialAccept so
// that the loading test can see it dropped.
QString Notice(const QString& zamer, const QString& surname = QStringLiteral("Dvořák"))
{
    return QStringLiteral(
               "<podaniOzuspoj xmlns=\"http://schemas.cssz.cz/POJ/OZUSPOJ23\" partialAccept=\"1\"><formularOzuspoj>"
               "%1<zamestnavatel><vs>1234567890</vs><IC>25596641</IC><nazev>ACME s.r.o.</nazev></zamestnavatel>"
               "<zamestnanec><jmeno>Petr</jmeno><prijmeni>%2</prijmeni><datumNarozeni>1990-03-01</datumNarozeni>"
               "</zamestnanec><pracovnik><jmeno/><prijmeni/><telefon/><email/></pracovnik></formularOzuspoj>"
               "</podaniOzuspoj>")
        .arg(zamer, surname);
}

// The marks are raw attribute text set directly behind the element name, so they must begin with a
// space. Without them the element has no meta_ attributes and loading has to work them out from
// the dates.
QString Zamer(const QString& type, const QString& from, const QString& to, const QString& marks = QString())
{
    return QStringLiteral("<zamer%4><typPodani>%1</typPodani><kodOSSZ>220</kodOSSZ><datumOd>%2</datumOd>"
                          "<datumDo>%3</datumDo></zamer>")
        .arg(type, from, to, marks);
}

PureRef<TOzuspojDocument2023> Load(const QString& text)
{
    return LoadFormsDocument<TOzuspojDocument2023>(OzuspojKind2023Id, text);
}

// These wordings are spliced into the expected messages, so they must match the page's texts
// letter for letter.
const QString MarkFrom = QStringLiteral("Záměr uplatňovat slevu na pojistném ode dne");
const QString MarkTo = QStringLiteral("Skončení uplatňování slevy na pojistném ke dni");

} // namespace

TEST(Ozuspoj2023, LoadingMarksTheDatesItFindsAndKeepsMarksItHas)
{
    struct TCase
    {
        QString Zamer;
        const char* From;
        const char* To;
    };
    // A date that is filled gets "A" and one that is not gets "N": the first case has only a
    // start, hence A and N. The single space in the second case counts as no date. In the third
    // the given "N" stays although the start is filled, while the empty end mark is treated as
    // missing and becomes "N".
    const TCase cases[] = {
        {Zamer(QStringLiteral("1"), QStringLiteral("2026-01-01"), QString()), "A", "N"},
        {Zamer(QStringLiteral("2"), QStringLiteral(" "), QStringLiteral("2026-06-30")), "N", "A"},
        {Zamer(QStringLiteral("1"), QStringLiteral("2026-01-01"), QString(),
               QStringLiteral(" meta_datumOd=\"N\" meta_datumDo=\"\"")),
         "N", "N"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Zamer.toStdString());
        const PureRef<TOzuspojDocument2023> document = Load(Notice(test.Zamer));
        const TXmlNode root = document->Xml().DocumentElement();
        // Asks for the attribute node, because an attribute left in place but empty would have to
        // fail as well.
        EXPECT_FALSE(root.GetAttributeNode(QStringLiteral("partialAccept")));
        const TXmlNode zamer = root.SelectSingleNode(QStringLiteral("formularOzuspoj/zamer"));
        EXPECT_EQ(zamer.GetAttribute(QStringLiteral("meta_datumOd")), QLatin1String(test.From));
        EXPECT_EQ(zamer.GetAttribute(QStringLiteral("meta_datumDo")), QLatin1String(test.To));
    }
}

TEST(Ozuspoj2023, EachGroupOfChecksRunsOnlyWhenTheOnesBeforeFoundNothing)
{
    const QString ending = QStringLiteral("Typ podání - skončení záměru");
    struct TCase
    {
        const char* Name;
        QString Zamer;
        QStringList Expected;
    };
    // The first and the last case also have their dates the wrong way round, so a second message
    // would appear if checking went on after the first fault. The two mark cases set their marks
    // by hand, since marks derived on loading would agree with the dates. Equal dates pass: only
    // an end before the start is reported.
    const TCase cases[] = {
        // The type's fault alone: the later dates are not looked at.
        {"ending with both marks",
         Zamer(QStringLiteral("2"), QStringLiteral("2026-06-30"), QStringLiteral("2026-01-01")),
         {QStringLiteral("Pokud je %1 nesmí být zaškrtnuto %2.").arg(ending, MarkFrom)}},
        {"a mark without its date",
         Zamer(QStringLiteral("1"), QString(), QString(), QStringLiteral(" meta_datumOd=\"A\" meta_datumDo=\"N\"")),
         {QStringLiteral("Pokud je zaškrtnuto %1 musí být položka Datum uplatnění záměru vyplněna.").arg(MarkFrom)}},
        {"a date without its mark",
         Zamer(QStringLiteral("1"), QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"),
               QStringLiteral(" meta_datumOd=\"A\" meta_datumDo=\"N\"")),
         {QStringLiteral("Pokud není zaškrtnuto %1 musí být položka Datum skončení záměru prázdná.").arg(MarkTo)}},
        {"the end before the start",
         Zamer(QStringLiteral("3"), QStringLiteral("2026-06-30"), QStringLiteral("2026-01-01")),
         {QStringLiteral("Datum skončení záměru nemůže být dřívější než Datum uplatnění záměru.")}},
        {"equal dates", Zamer(QStringLiteral("3"), QStringLiteral("2026-06-30"), QStringLiteral("2026-06-30")), {}},
        {"no type", Zamer(QString(), QStringLiteral("2026-06-30"), QStringLiteral("2026-01-01")),
         {QStringLiteral("E: Není označen Typ podání.")}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TOzuspojPage page(Load(Notice(test.Zamer)));
        // The whole list is compared, so an extra message fails the case just as a missing one
        // does.
        EXPECT_EQ(page.Reports(), test.Expected);
    }
}

// The notice starts with two of the four parts, in the wrong order, and with an unknown element,
// stary. Saving has to add zamestnavatel and pracovnik, move zamer to the front and drop stary,
// yet keep the surname.
TEST(Ozuspoj2023, SavingLaysTheFormOutAsTheTemplate)
{
    const PureRef<TOzuspojDocument2023> document =
        Load(QStringLiteral("<podaniOzuspoj xmlns=\"http://schemas.cssz.cz/POJ/OZUSPOJ23\"><formularOzuspoj>"
                            "<zamestnanec><prijmeni>Dvořák</prijmeni></zamestnanec><zamer><typPodani>1</typPodani>"
                            "</zamer><stary/></formularOzuspoj></podaniOzuspoj>"));
    TOzuspojPage page(document);
    // Loading found no start date and so marked it "N"; the tick turns that to "A" before the date
    // is typed.
    page.Field<TBlankMark>(QStringLiteral("mrkDatumOd")).SetChecked(true);
    page.Type(QStringLiteral("edtDatumOd"), QStringLiteral("1.2.2026"));
    page.Page->SaveData();
    const TXmlNode form = document->Xml().DocumentElement().SelectSingleNode(QStringLiteral("formularOzuspoj"));
    QStringList names;
    for (TXmlNode child = form.FirstChild(); child; child = child.NextSibling())
        names << child.LocalName();
    EXPECT_EQ(names, (QStringList{QStringLiteral("zamer"), QStringLiteral("zamestnavatel"),
                                  QStringLiteral("zamestnanec"), QStringLiteral("pracovnik")}));
    // The date is typed with the day first and stored with the year first: 1.2.2026 is the first
    // of February.
    EXPECT_EQ(XmlGetText(form, QStringLiteral("zamer/datumOd")), u"2026-02-01");
    EXPECT_EQ(XmlGetText(form, QStringLiteral("zamer/@meta_datumOd")), u"A");
    EXPECT_EQ(XmlGetText(form, QStringLiteral("zamestnanec/prijmeni")), u"Dvořák");
    const TCarriedNamespaces namespaces;
    const TXmlNode sent = document->GetSentence().DocumentElement();
    EXPECT_EQ(sent.NamespaceUri(), u"http://schemas.cssz.cz/POJ/OZUSPOJ23");
    // The mark just read from the document must stay behind: what is sent may not contain a meta_
    // attribute anywhere.
    EXPECT_FALSE(document->GetSentence().SaveToBytes().contains("meta_"));
}

TEST(Ozuspoj2023, TheSubtitleNamesTheEmployeeAndAnEndOrACancellation)
{
    // Type 1 adds nothing to the surname, 2 adds the ending and 3 the cancellation. With no
    // surname the dash goes too, leaving "storno" alone.
    const struct
    {
        const char* Type;
        const char* Surname;
        const char* Subtitle;
    } cases[] = {{"1", "Dvořák", "Dvořák"}, {"2", "Dvořák", "Dvořák - skončení"}, {"3", "Dvořák", "Dvořák - storno"},
                 {"3", "", "storno"}};
    for (const auto& test : cases) {
        const PureRef<TOzuspojDocument2023> document =
            Load(Notice(Zamer(QLatin1String(test.Type), QString(), QString()), QString::fromUtf8(test.Surname)));
        EXPECT_EQ(document->GetSubtitle(), QString::fromUtf8(test.Subtitle));
        EXPECT_TRUE(document->GetCaption().endsWith(QString::fromUtf8(test.Subtitle)));
    }
    const PureRef<TOzuspojDocument2023> document = Load(Notice(Zamer(QStringLiteral("1"), QString(), QString())));
    // The office name is found from the code 220 that Zamer writes, and the subject key below
    // comes from the vs element in Notice.
    EXPECT_EQ(document->GetOfficeName(), u"OSSZ Benešov");
    QString name;
    QString value;
    document->GetSubjectKey(name, value);
    EXPECT_EQ(name + u'=' + value, u"vars=1234567890");
}

TEST(Ozuspoj2023, ANewNoticeHoldsEveryElementEmpty)
{
    const PureRef<TOzuspojDocument2023> document = NewTemplateDocument<TOzuspojDocument2023>(OzuspojKind2023Id);
    const TXmlNode root = document->Xml().DocumentElement();
    ASSERT_TRUE(root);
    EXPECT_TRUE(root.SelectSingleNode(QStringLiteral("formularOzuspoj/pracovnik/email")));
    // The text of the root is that of all its descendants joined, so this one check covers every
    // element.
    EXPECT_TRUE(root.Text().isEmpty());
    EXPECT_FALSE(document->Xml().SaveToBytes().contains("_tags"));
}

TEST(Ozuspoj2023, ANoticeSavesBackUnchanged)
{
    const TCarriedNamespaces namespaces;
    const QString folder = QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/kinds/social/ozuspoj/golden/");
    const QString name = QStringLiteral("CSSZ_OZUSPOJ_2023-start");
    // The second round loads the expected result of the first. Both must end in the same saved
    // file and the same sentence, which shows that saving again changes nothing more.
    for (const QString& source : QStringList{name + QStringLiteral(".xml"), name + QStringLiteral(".saved.xml")}) {
        SCOPED_TRACE(source.toStdString());
        const PureRef<TOzuspojDocument2023> document = Load(QString::fromUtf8(ReadGoldenFile(folder + source)));
        TOzuspojPage page(document);
        EXPECT_EQ(page.Reports(), QStringList());
        page.Page->SaveData();
        document->PrepareForSave();
        // The marks are removed after PrepareForSave and before the comparison, so the stored file
        // does not depend on them.
        RemoveBuildMarks(*document);
        ExpectGoldenFile(document->Xml().SaveToBytes(), folder, name + QStringLiteral(".saved.xml"));
        ExpectGoldenFile(document->GetSentence().SaveToBytes(), folder, name + QStringLiteral(".sentence.xml"));
    }
}
