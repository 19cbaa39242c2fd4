/*
 * Checks the document side of the report kinds from 2013 back to 2009: which kind takes a file,
 * what their rows say, what a new report holds and how a January 2012 report changes its layout on
 * loading. ReportFile and Xml build the small files, and Answer asks one kind about one of them.
 * The later tests load or create whole reports and read them back with ReportValue, whose paths
 * start at "prehled". Versions, envelopes and namespaces do not map one to one onto the kinds,
 * which is what the tables spell out.
 */
#include "filing/authority/FormNamespaces.h"
#include "filing/kinds/TKindFactory.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/pvpoj/PvpojPeriods.h"
#include "tests/kinds/social/pvpoj/PvpojTestPage.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// The order counts: the answers in the recognition table are matched to these kinds by index.
const QStringList OlderKinds = {QStringLiteral("CSSZ_PVPOJ_2013"), QStringLiteral("CSSZ_PVPOJ_2012"),
                                QStringLiteral("CSSZ_PVPOJ_2012L"), QStringLiteral("CSSZ_PVPOJ_2011"),
                                QStringLiteral("CSSZ_PVPOJ_2010"), QStringLiteral("CSSZ_PVPOJ_2009")};

TXmlDocument Xml(const QString& text)
{
    TXmlDocument xml = TXmlDocument::Create();
    // A slip in a test's own XML ends in an exception here and not in a puzzling answer from the
    // kind.
    if (!xml.LoadXml(text))
        throw EXmlParseError(QStringLiteral("The test file is no XML."));
    return xml;
}

// A report file: its version ("" none), its year ("" no element) and root
// attributes.
TXmlDocument ReportFile(const QString& version, const QString& year, const QString& rootAttributes = {})
{
    // The attribute is left out for a null string alone. An empty string that is not null would
    // write verze="", which is a different file.
    const QString verze = version.isNull() ? QString() : QStringLiteral(" verze=\"%1\"").arg(version);
    const QString obdobi = year.isNull() ? QString() : QStringLiteral("<obdobi><rok>%1</rok></obdobi>").arg(year);
    return Xml(QStringLiteral("<pvpoj%1><prehled%2>%3</prehled></pvpoj>").arg(rootAttributes, verze, obdobi));
}

int Answer(const QString& kindId, const TXmlDocument& file)
{
    // As a number the answer fits the digit table below and is readable in a failure message.
    return static_cast<int>(PvpojTestKindOf(kindId)->RecogniseDocument(file));
}

} // namespace

// One file, the answer of every older period: 0 this kind, 1 not this form,
// 2 this form of another period.
TEST(PvpojOlderKinds, EachFileIsTakenByTheOnePeriodOfItsVersionAndYear)
{
    struct TCase
    {
        QString Version;
        QString Year;
        // 2013, 2012, 2012L, 2011, 2010, 2009
        std::array<int, 6> Answers;
    };
    // Version 2010.1 belongs to two kinds, so the year decides: 2010 goes to the 2010 kind and
    // 2011 to the 2011 kind, while the other of the two answers 2. The year is read with blanks
    // around it, and " 2013 " still goes to the 2011 kind. With no year or a word for it neither
    // can claim the file and both answer 2. The January kind answers 1 throughout, since none of
    // these files carries its stored id.
    const QList<TCase> cases = {
        {QStringLiteral("2013.0"), QStringLiteral("2014"), {0, 1, 1, 1, 1, 1}},
        {QStringLiteral("2012.0"), QStringLiteral("2012"), {1, 0, 1, 1, 1, 1}},
        {QStringLiteral("2010.1"), QStringLiteral("2011"), {1, 1, 1, 0, 2, 1}},
        {QStringLiteral("2010.1"), QStringLiteral(" 2013 "), {1, 1, 1, 0, 2, 1}},
        {QStringLiteral("2010.1"), QStringLiteral("2010"), {1, 1, 1, 2, 0, 1}},
        {QStringLiteral("2010.1"), QString(), {1, 1, 1, 2, 2, 1}},
        {QStringLiteral("2010.1"), QStringLiteral("leden"), {1, 1, 1, 2, 2, 1}},
        {QStringLiteral("2009.2"), QStringLiteral("2009"), {1, 1, 1, 1, 1, 0}},
        {QString(), QStringLiteral("2011"), {1, 1, 1, 1, 1, 1}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(QString(test.Version + u'/' + test.Year).toStdString());
        const TXmlDocument file = ReportFile(test.Version, test.Year);
        for (int i = 0; i < OlderKinds.size(); ++i)
            EXPECT_EQ(Answer(OlderKinds[i], file), test.Answers[static_cast<std::size_t>(i)]) << OlderKinds[i].toStdString();
    }
    // A file in its namespace is read by the elements' local names.
    const TXmlDocument spaced = Xml(QStringLiteral("<pvpoj xmlns=\"%1\"><prehled verze=\"2010.1\"><obdobi><rok>2010</rok>"
                                                   "</obdobi></prehled></pvpoj>")
                                        .arg(PvpojTestNamespace2010));
    EXPECT_EQ(Answer(QStringLiteral("CSSZ_PVPOJ_2010"), spaced), 0);
    EXPECT_EQ(Answer(QStringLiteral("CSSZ_PVPOJ_2011"), spaced), 2);
    // January 2012 opens only as what it was stored as.
    const TXmlDocument january =
        ReportFile(QStringLiteral("2010.1"), QStringLiteral("2012"), QStringLiteral(" meta_KindId=\"CSSZ_PVPOJ_2012L\""));
    // The stored id makes the January kind accept the file but does not make the 2011 kind refuse
    // it: both answer 0.
    EXPECT_EQ(Answer(QStringLiteral("CSSZ_PVPOJ_2012L"), january), 0);
    EXPECT_EQ(Answer(QStringLiteral("CSSZ_PVPOJ_2011"), january), 0);
}

// Three kinds share the envelope PVPOJ10, and of the six the January one alone is not offered.
TEST(PvpojOlderKinds, RowsNameTheirEnvelopeTitleAndOffer)
{
    struct TCase
    {
        const char* Kind;
        const char* Envelope;
        const char* LongTitle;
        bool Offered;
        QString Prefixes;
    };
    // The namespaces are fetched by name, so the expected prefixes follow the list of namespaces.
    const QString ns2013 = RequiredFormNamespace(QStringLiteral("PVPOJ 2013"));
    const QString ns2009 = RequiredFormNamespace(QStringLiteral("PVPOJ 2009"));
    const QList<TCase> cases = {
        {"CSSZ_PVPOJ_2013", "PVPOJ13", "Přehled o výši pojistného (od 2013 do 2014)", true,
         QStringLiteral("PVPOJ:|PVPOJ13:|") + ns2013 + u':'},
        // No public source gives the namespaces of 2012 and 2010: the answers'
        // texts lose no prefix that could be wrong.
        {"CSSZ_PVPOJ_2012", "PVPOJ12", "Přehled o výši pojistného (za 2012)", true, QStringLiteral("PVPOJ:|PVPOJ12:")},
        {"CSSZ_PVPOJ_2012L", "PVPOJ10", "Přehled o výši pojistného (za leden 2012)", false,
         QStringLiteral("PVPOJ:|PVPOJ10:")},
        {"CSSZ_PVPOJ_2011", "PVPOJ10", "Přehled o výši pojistného (za 2011)", true, QStringLiteral("PVPOJ:|PVPOJ10:")},
        {"CSSZ_PVPOJ_2010", "PVPOJ10", "Přehled o výši pojistného (za 2010)", true, QStringLiteral("PVPOJ:|PVPOJ10:")},
        {"CSSZ_PVPOJ_2009", "PVPOJ09", "Přehled o výši pojistného a vyplacených dávkách (za 2009)", true,
         QStringLiteral("PVPOJ:|") + ns2009 + u':'},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Kind);
        const QString id = QLatin1String(test.Kind);
        const TKindRow& row = PvpojKindRow(id);
        EXPECT_EQ(row.Offered, test.Offered);
        EXPECT_EQ(row.AnswerPrefixes, test.Prefixes);
        EXPECT_EQ(PvpojTestKindOf(id)->GetFullTitle(), QString::fromUtf8(test.LongTitle));
        EXPECT_EQ(NewPvpojReportOf(id)->FormType(), QLatin1String(test.Envelope));
    }
}

TEST(PvpojOlderKinds, ANewReportIsItsTemplateWithTodaysDate)
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    for (const QString& id : OlderKinds) {
        SCOPED_TRACE(id.toStdString());
        const PureRef<TPvpojDocument2016> report = NewPvpojReportOf(id);
        EXPECT_EQ(ReportValue(*report, QStringLiteral("pracovnik/datumVyplneni")), today);
        // ReportValue gives "(none)" for an element that is not there. In these kinds the date
        // belongs under "pracovnik", so a second date directly under "prehled", where the 2016
        // form has it, would be wrong.
        EXPECT_EQ(ReportValue(*report, QStringLiteral("datumVyplneni")), "(none)");
        EXPECT_EQ(ReportValue(*report, QStringLiteral("@verze")), PvpojPeriod(id).Version);
        // From 2012 back the template's text is the report: its declaration
        // and no provenance comment.
        const QByteArray text = report->Xml().SaveToBytes();
        // The two sides are both true for 2013 and both false for the other kinds, so one line
        // covers the comment's presence and its absence.
        EXPECT_EQ(text.contains("Source"), id == u"CSSZ_PVPOJ_2013");
        EXPECT_TRUE(text.startsWith("<?xml"));
    }
    const PureRef<TPvpojDocument2016> report2009 = NewPvpojReportOf(QStringLiteral("CSSZ_PVPOJ_2009"));
    // The attribute is a pair, the namespace and the schema's file name with a blank between them.
    EXPECT_EQ(report2009->Xml().DocumentElement().SelectSingleNode(QStringLiteral("prehled")).GetAttribute(
                  QStringLiteral("xsi:schemaLocation")),
              RequiredFormNamespace(QStringLiteral("PVPOJ 2009")) + QStringLiteral(" PVPOJ_2009_2_0.xsd"));
    const TXmlDocument sentence = report2009->GetSentence();
    EXPECT_EQ(sentence.DocumentElement().NamespaceUri(), RequiredFormNamespace(QStringLiteral("PVPOJ 2009")));
    // The 2011 kind has no namespace of its own and sends in that of 2010.
    EXPECT_EQ(NewPvpojReportOf(QStringLiteral("CSSZ_PVPOJ_2011"))->GetSentence().DocumentElement().NamespaceUri(),
              PvpojTestNamespace2010);
}

// A stored January report of the 2012 layout opens in the 2010 one. Its note
// quotes the 2012 namespace: the text stays as it is, only the elements move.
TEST(PvpojOlderKinds, AJanuaryReportOfThe2012LayoutOpensInThe2010One)
{
    // The upper case keeps the quotation apart from the elements' namespace, so the byte search at
    // the end does not trip over the note.
    const QString note = QStringLiteral("Opraveno, dříve odesláno s xmlns=\"%1\"").arg(PvpojTestNamespace2012.toUpper());
    const QString stored =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                       "<pvpoj xmlns=\"%1\" meta_KindId=\"CSSZ_PVPOJ_2012L\"><prehled verze=\"2012.0\" typPrehledu=\"R\">"
                       "<obdobi><mesic>1</mesic><rok>2012</rok></obdobi><zamestnavatel><vs>1234567890</vs><sazba>2</sazba>"
                       "</zamestnavatel><pojistne><uhrnVymerovacichZakladu>40000</uhrnVymerovacichZakladu>"
                       "<pojistneCelkem>10400</pojistneCelkem></pojistne><poznamka>%2</poznamka></prehled></pvpoj>")
            .arg(PvpojTestNamespace2012, note);
    // Loading does the conversion: what is read below has not been through a page or a save.
    const PureRef<TPvpojDocument2016> report = LoadPvpojReportOf(QStringLiteral("CSSZ_PVPOJ_2012L"), stored);
    EXPECT_EQ(ReportValue(*report, QStringLiteral("@verze")), "2010.1");
    EXPECT_EQ(ReportValue(*report, QStringLiteral("zamestnavatel/pocetZamestnancu")), "0");
    EXPECT_EQ(ReportValue(*report, QStringLiteral("poznamka")), note);
    // The children are gathered in their order, because the comparison is meant to cover the
    // sequence as well as the values. The old layout had one total, 10400. It becomes the sick and
    // pension premium too, and the two "Duchodove" rows are added with 0, so 10400 + 0 still gives
    // the total.
    QStringList premium;
    for (TXmlNode child = report->Xml().DocumentElement().SelectSingleNode(QStringLiteral("prehled/pojistne")).FirstChild();
         child; child = child.NextSibling())
        premium << child.NodeName() + u'=' + child.Text();
    EXPECT_EQ(premium, (QStringList{QStringLiteral("uhrnVymerovacichZakladu=40000"), QStringLiteral("uhrnPojistneho=10400"),
                                    QStringLiteral("uhrnVymerovacichZakladuDuchodove=0"),
                                    QStringLiteral("uhrnPojistnehoDuchodove=0"), QStringLiteral("pojistneCelkem=10400")}));
    const TXmlDocument sentence = report->GetSentence();
    EXPECT_EQ(sentence.DocumentElement().NamespaceUri(), PvpojTestNamespace2010);
    // Searches the bytes that would be sent, so a leftover declaration on an inner element is
    // found too.
    EXPECT_FALSE(sentence.SaveToBytes().contains(PvpojTestNamespace2012.toUtf8()));

    // A report without premiums gets only the version and the count.
    const PureRef<TPvpojDocument2016> bare = LoadPvpojReportOf(
        QStringLiteral("CSSZ_PVPOJ_2012L"), QStringLiteral("<pvpoj><prehled verze=\"2012.0\"/></pvpoj>"));
    EXPECT_EQ(ReportValue(*bare, QStringLiteral("@verze")), "2010.1");
    EXPECT_EQ(ReportValue(*bare, QStringLiteral("zamestnavatel/pocetZamestnancu")), "0");
    // The conversion must not make up a premium part where the stored report had none.
    EXPECT_EQ(ReportValue(*bare, QStringLiteral("pojistne")), "(none)");
}
