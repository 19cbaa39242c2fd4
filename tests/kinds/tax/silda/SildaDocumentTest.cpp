/*
 * Checks the road tax document without any page: which kind recognises a file, how totals and
 * differences are computed, what loading and saving change in the records, and which locations the
 * document lists. The tests build a return from short record strings, call one document operation
 * and read attributes or child names back. As the results are written into the document's own XML,
 * ComputeTotals or PrepareForSave has to run before the values are read. Loading already numbers
 * the vehicles, so that test needs no further call.
 */
#include "filing/document/TDocumentReport.h"
#include "filing/document/TDocumentReportList.h"
#include "filing/document/TLocationList.h"
#include "foundation/xml/MsXml.h"
#include "tests/kinds/tax/silda/SildaTestKinds.h"

#include <gtest/gtest.h>

namespace {

// LoadXml reports failure by its result. Turning it into an exception keeps a mistyped sample from
// passing as a document that no kind recognises.
TXmlDocument Xml(const QString& text)
{
    TXmlDocument xml = TXmlDocument::Create();
    if (!xml.LoadXml(text))
        throw EXmlParseError(QStringLiteral("No XML: ") + text);
    return xml;
}

// The text goes in unchecked, so the tests can also make lines such as "abc" or a negative amount.
QString Vehicle(const QString& partialTax)
{
    return QStringLiteral("<VetaO kc_dpovin=\"%1\"/>").arg(partialTax);
}

QStringList ChildNames(const TXmlNode& form)
{
    QStringList names;
    for (TXmlNode child = form.FirstChild(); child; child = child.NextSibling())
        names << child.NodeName();
    return names;
}

// Verifies the whole document with an empty location and an empty page list, then joins each text
// to the caption of its place with "@", so one comparison covers both the wording and where the
// warning leads.
QStringList Warnings(TSildaDocument2022& document)
{
    TDocumentReportList reports;
    TFormPageList pages;
    document.VerifyDocument(EmptyLocation().get(), pages, reports);
    QStringList texts;
    for (int i = 0; i < reports.GetCount(); ++i)
        texts << reports.Items(i).Text + u'@' + reports.Items(i).Location()->GetCaption();
    return texts;
}

} // namespace

// The element name selects the form and, for DSLDP1 alone, the year selects the period. DSLDP2
// belongs to the 2021 kind even with the year 2030 or "x", and DSLDP3 needs no year. Within DSLDP1
// the spaces around " 2015 " are ignored, 2023 still goes to the 2016 kind, and an absent year or
// 2014 leaves both older kinds answering that the period is another one.
TEST(TSildaKinds, EachKindAnswersItsVersionAndYear)
{
    using enum TKindRecognition;
    struct TCase
    {
        const char* Document;
        TKindRecognition Answer2022;
        TKindRecognition Answer2021;
        TKindRecognition Answer2016;
        TKindRecognition Answer2015;
    };
    const QList<TCase> cases = {
        {R"(<Pisemnost><DSLDP1><VetaD rok=" 2015 "/></DSLDP1></Pisemnost>)", NotThisForm, NotThisForm,
         ThisFormOtherPeriod, ThisKind},
        {R"(<Pisemnost><DSLDP1><VetaD rok="2014"/></DSLDP1></Pisemnost>)", NotThisForm, NotThisForm,
         ThisFormOtherPeriod, ThisFormOtherPeriod},
        {R"(<Pisemnost><DSLDP1><VetaD/></DSLDP1></Pisemnost>)", NotThisForm, NotThisForm, ThisFormOtherPeriod,
         ThisFormOtherPeriod},
        {R"(<Pisemnost><DSLDP1><VetaD rok="2023"/></DSLDP1></Pisemnost>)", NotThisForm, NotThisForm, ThisKind,
         ThisFormOtherPeriod},
        {R"(<Pisemnost><DSLDP2><VetaD rok="2030"/></DSLDP2></Pisemnost>)", NotThisForm, ThisKind, NotThisForm,
         NotThisForm},
        {R"(<Pisemnost><DSLDP2><VetaD rok="x"/></DSLDP2></Pisemnost>)", NotThisForm, ThisKind, NotThisForm,
         NotThisForm},
        {R"(<Pisemnost><DSLDP3><VetaD/></DSLDP3></Pisemnost>)", ThisKind, NotThisForm, NotThisForm, NotThisForm},
        {R"(<Pisemnost><DPHDP3><VetaD rok="2022"/></DPHDP3></Pisemnost>)", NotThisForm, NotThisForm, NotThisForm,
         NotThisForm},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Document);
        const TXmlDocument xml = Xml(QString::fromUtf8(test.Document));
        EXPECT_EQ(SildaTestKind(Silda2022)->RecogniseDocument(xml), test.Answer2022);
        EXPECT_EQ(SildaTestKind(Silda2021)->RecogniseDocument(xml), test.Answer2021);
        EXPECT_EQ(SildaTestKind(Silda2016)->RecogniseDocument(xml), test.Answer2016);
        EXPECT_EQ(SildaTestKind(Silda2015)->RecogniseDocument(xml), test.Answer2015);
    }
}

// Compares the full list, so the order of the rows, newest first, is fixed along with their texts.
TEST(TSildaKinds, TheRowsCarryTheTitlesAndManualsOfTheirPeriods)
{
    QStringList titles;
    for (const TKindRow& row : SildaKindRows())
        titles << row.Id + u'|' + row.Title + row.Period + u'|' + row.Manual;
    EXPECT_EQ(titles, QStringList({
                          "MFDS_SILDA_2022|Přiznání k dani silniční (od 2022)|MfdsSilda2022.htm",
                          "MFDS_SILDA_2021|Přiznání k dani silniční (za 2021)|MfdsSilda2021.htm",
                          "MFDS_SILDA_2016|Přiznání k dani silniční (od 2016 do 2020)|MfdsSilda2016.htm",
                          "MFDS_SILDA_2015|Přiznání k dani silniční (za 2015)|MfdsSilda2015.htm",
                      }));
}

TEST(TSildaDocument2022, TheTotalIsTheExactSumRoundedUpToWholeCrowns)
{
    struct TCase
    {
        QString Vehicles;
        const char* Total;
    };
    const QList<TCase> cases = {
        {Vehicle("100.40") + Vehicle("200.20"), "301.00"},
        // A sum of doubles gives 8832.000000000002 and one crown too many.
        {Vehicle("6970.35") + Vehicle("1814.12") + Vehicle("47.53"), "8832.00"},
        {Vehicle("1234.01"), "1235.00"},
        {Vehicle("-10.50") + Vehicle("5"), "-5.00"},
        {QStringLiteral("<VetaO/><VetaO kc_dpovin=\"\"/>"), "(none)"},
        {QString(), "(none)"},
        {Vehicle("12") + Vehicle("abc"), "(none)"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Vehicles.toStdString());
        // The old total of 7 must be replaced or removed; a computation that simply gave up would
        // leave it and fail the "(none)" cases.
        const PureRef<TSildaDocument2022> document =
            LoadSildaDocument(QStringLiteral("<VetaD vysldan_po=\"7\"/>") + test.Vehicles);
        document->ComputeTotals();
        EXPECT_EQ(SildaValue(*document, "VetaD/@vysldan_po"), test.Total);
    }
}

// One vehicle is enough to silence the warning, so the second half guards against it being raised
// regardless of the records.
TEST(TSildaDocument2022, AReturnWithoutVehiclesWarnsAtTheFirstVehiclePage)
{
    const PureRef<TSildaDocument2022> empty = LoadSildaDocument(QStringLiteral("<VetaD/>"));
    EXPECT_EQ(Warnings(*empty), QStringList({"Oddíl Údaje o vozidlech neobsahuje žádný řádek.@Údaje o vozidlech"}));
    const PureRef<TSildaDocument2022> one = LoadSildaDocument(QStringLiteral("<VetaD/>") + Vehicle("1"));
    EXPECT_TRUE(Warnings(*one).isEmpty());
}

// The one vehicle of 999.10 rounds up to 1000.00, and the difference is that total less the last
// known tax: 1000 - 1200 = -200. Form E counts as supplementary too, even with spaces around it.
// In a regular return an old difference is removed unless its meta_locked attribute is "no", which
// keeps the entered value.
TEST(TSildaDocument2022, TheDifferenceOfASupplementaryReturnFollowsItsLocks)
{
    struct TCase
    {
        const char* Header;
        const char* Total;
        const char* Difference;
    };
    // In the last case the total itself is kept by hand, and the difference follows it rather than
    // the vehicles: 5000 - 1200 = 3800.
    const QList<TCase> cases = {
        {R"(dapdsl_forma="D" kc_poznpopo="1200.00")", "1000.00", "-200.00"},
        {R"(dapdsl_forma=" E " kc_poznpopo="0")", "1000.00", "1000.00"},
        {R"(dapdsl_forma="B" kc_poznpopo="1200.00" kc_rozdil="5.00")", "1000.00", "(none)"},
        {R"(dapdsl_forma="B" kc_rozdil="5.00" meta_locked_kc_rozdil="no")", "1000.00", "5.00"},
        {R"(dapdsl_forma="D" kc_poznpopo="1200" vysldan_po="5000.00" meta_locked_vysldan_po="no")", "5000.00",
         "3800.00"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Header);
        const PureRef<TSildaDocument2022> document = LoadSildaDocument(
            QStringLiteral("<VetaD %1/>").arg(QString::fromUtf8(test.Header)) + Vehicle("999.10"));
        document->ComputeTotals();
        EXPECT_EQ(SildaValue(*document, "VetaD/@vysldan_po"), test.Total);
        EXPECT_EQ(SildaValue(*document, "VetaD/@kc_rozdil"), test.Difference);
    }
}

// Either operand may be unreadable, the sum of the lines or the last known tax. In both cases the
// old 5.00 must disappear, because it would no longer match the figures beside it.
TEST(TSildaDocument2022, ASupplementaryReturnWithAValueThatIsNoNumberGetsNoDifference)
{
    struct TCase
    {
        const char* Name;
        QString Vehicles;
        const char* Known;
    };
    const QList<TCase> cases = {
        {"a bad line", Vehicle("1000") + Vehicle("abc"), "1200.00"},
        {"the last known tax", Vehicle("1000"), "abc"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        const PureRef<TSildaDocument2022> document = LoadSildaDocument(
            QStringLiteral("<VetaD dapdsl_forma=\"D\" kc_poznpopo=\"%1\" kc_rozdil=\"5.00\"/>")
                .arg(QLatin1String(test.Known)) +
            test.Vehicles);
        document->ComputeTotals();
        EXPECT_EQ(SildaValue(*document, "VetaD/@kc_rozdil"), "(none)");
    }
}

// Sorting is by record name and keeps equal records in their loaded order, so vehicles A, B and C
// stay in sequence between VetaP and VetaR.
TEST(TSildaDocument2022, SavingOrdersTheRecordsAndNumbersTheVehicles)
{
    const PureRef<TSildaDocument2022> document = LoadSildaDocument(
        QStringLiteral(R"(<VetaR t="x"/><VetaO spz="A"/><VetaP/><VetaO spz="B"/><Prilohy/>)"
                       R"(<VetaD rok="2023" poc_pril="3"/><VetaO spz="C" c_rdapdsl2="9" rok="1999"/>)"));
    document->PrepareForSave();
    const TXmlNode form = document->GetFormElement();
    EXPECT_EQ(ChildNames(form), QStringList({"VetaD", "VetaP", "VetaO", "VetaO", "VetaO", "VetaR", "Prilohy"}));
    // Packs plate, line number and year into one text per vehicle. C arrives with number 9 and
    // year 1999 and must leave as "C3/2023": the number follows the position and the year is taken
    // from VetaD.
    QStringList vehicles;
    for (TXmlNode child = form.FirstChild(); child; child = child.NextSibling())
        if (child.NodeName() == u"VetaO")
            vehicles << child.GetAttribute("spz") + child.GetAttribute("c_rdapdsl2") + u'/' + child.GetAttribute("rok");
    EXPECT_EQ(vehicles, QStringList({"A1/2023", "B2/2023", "C3/2023"}));
    EXPECT_EQ(SildaValue(*document, "VetaD/@k_uladis"), "DSL");
    EXPECT_EQ(SildaValue(*document, "VetaD/@dokument"), "DP3");
    EXPECT_EQ(SildaValue(*document, "VetaD/@poc_pril"), "(none)");
}

// Numbering happens on loading, before any save: the wrong 7 is corrected to 1 and the unnumbered
// line gets 2. XPath positions count from one.
TEST(TSildaDocument2022, LoadingNumbersTheVehicleLines)
{
    const PureRef<TSildaDocument2022> document =
        LoadSildaDocument(QStringLiteral(R"(<VetaD/><VetaO c_rdapdsl2="7"/><VetaO/>)"));
    EXPECT_EQ(SildaValue(*document, "VetaO[1]/@c_rdapdsl2"), "1");
    EXPECT_EQ(SildaValue(*document, "VetaO[2]/@c_rdapdsl2"), "2");
}

// An unknown form such as X is treated like the regular B and yields the bare year, with no
// dangling dash.
TEST(TSildaDocument2022, TheSubtitleNamesEveryFormButTheRegularOne)
{
    struct TCase
    {
        const char* Form;
        const char* Subtitle;
    };
    const QList<TCase> cases = {{"B", "2023"}, {"E", "2023 - dodatečné/opravné"}, {"O", "2023 - řádné/opravné"},
                                {"D", "2023 - dodatečné"}, {"X", "2023"}};
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Form);
        const PureRef<TSildaDocument2022> document =
            LoadSildaDocument(QStringLiteral(R"(<VetaD rok="2023" dapdsl_forma="%1"/>)").arg(test.Form));
        EXPECT_EQ(document->GetSubtitle(), QString::fromUtf8(test.Subtitle));
    }
}

// The empty vehicle that InitNew adds already counts as a row, so a fresh return does not open
// with the warning about an empty vehicle section. No VetaD exists yet, hence no total either.
TEST(TSildaDocument2022, ANewReturnHasOneEmptyVehicleAndNoTotal)
{
    const PureRef<TSildaDocument2022> document = NewSildaDocument();
    document->InitNew();
    EXPECT_EQ(ChildNames(document->GetFormElement()), QStringList({"VetaO"}));
    EXPECT_EQ(SildaValue(*document, "VetaD/@vysldan_po"), "(none)");
    EXPECT_TRUE(Warnings(*document).isEmpty());
}

// A page holds 40 vehicles here, so 41 of them give the ranges 1-40 and 41-41. The three modes
// differ: printing leaves out the general attachments, and verification names both vehicle pages
// without their ranges.
TEST(TSildaDocument2022, TheContentsListTheVehiclePagesWithTheirRanges)
{
    const PureRef<TSildaDocument2022> document =
        LoadSildaDocument(QStringLiteral("<VetaD/>") + SildaVehicles(41) + QStringLiteral("<VetaR kod_sekce=\"O\" poradi=\"1\" t_prilohy=\"x\"/>"));
    PureRef<YLocationList> top = PureNew<TLocationList>();
    // Locations form a tree: the root yields a single node for the return, and that node is then
    // passed in as the parent to obtain the pages.
    document->CollectLocations(lmContents, RootLocation().get(), top.get());
    ASSERT_EQ(top->GetCount(), 1);
    EXPECT_EQ(top->GetItem(0)->GetCaption(), "Přiznání k dani silniční");
    // A new list for each call keeps the entries of one mode from being added to those of the
    // previous one.
    const auto captions = [&](TLocationListMode mode) {
        PureRef<YLocationList> list = PureNew<TLocationList>();
        document->CollectLocations(mode, top->GetItem(0).get(), list.get());
        QStringList texts;
        for (int i = 0; i < list->GetCount(); ++i)
            texts << list->GetItem(i)->GetCaption();
        return texts;
    };
    EXPECT_EQ(captions(lmContents),
              QStringList({"Daňový subjekt", "Údaje o vozidlech 1-40", "Údaje o vozidlech 41-41",
                           "Údaje o dani silniční", "Textová příloha", "Obecné přílohy"}));
    EXPECT_EQ(captions(lmPrinting), QStringList({"Daňový subjekt", "Údaje o vozidlech 1-40", "Údaje o vozidlech 41-41",
                                                 "Údaje o dani silniční", "Textová příloha"}));
    EXPECT_EQ(captions(lmVerification),
              QStringList({"Daňový subjekt", "Údaje o vozidlech", "Údaje o vozidlech", "Údaje o dani silniční",
                           "Textová příloha", "Obecné přílohy"}));
}
