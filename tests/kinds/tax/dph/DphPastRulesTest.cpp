/*
 * Builds a small VAT return as XML text, loads it into a document of one of the past kinds, opens
 * a page on it and compares the reports, the controls or the saved XML with fixed expectations.
 * CleanReturn supplies a return that draws no report, and the tests make their special inputs by
 * replacing or appending text in it, so a report can be traced to that one change. PastPage joins
 * document and page. Page edits have to pass through SaveData before Value is asked for them,
 * because Value reads the document and not the controls.
 */
#include "filing/document/TDocumentReportList.h"
#include "formengine/BlankPageClasses.h"
#include "formengine/TBlankCustomEdit.h"
#include "formengine/TBlankMark.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "foundation/xml/MsXml.h"
#include "kinds/tax/dph/TDphPastDocument.h"
#include "tests/kinds/tax/TaxPage.h"
#include "tests/kinds/tax/dph/DphTestPage.h"

#include <gtest/gtest.h>

// The pages of the VAT returns of 2005 to 2012, headless: what each version
// shows, rebuilds and reports.

namespace {

// A regular quarterly return of a legal person that the page of each version
// finds nothing wrong with.
QString CleanReturn(const char* form, const char* year, const QString& more = QString())
{
    // DPHDP1 carries the activity code as c_okec1, while the later forms carry it as c_okec. The
    // wrong attribute for a form would leave the return without its code, and the tests expecting
    // no reports depend on a complete header.
    const bool dp1 = QLatin1String(form) == u"DPHDP1";
    // Several tests replace pieces of this text literally, such as c_ufo="451" or the three opr_
    // attributes in a row. Changing the order, the spacing or a value here makes those
    // replacements miss, so search the tests for the piece first.
    const QString subject = QStringLiteral(
        "<VetaP c_ufo=\"451\" c_pracufo=\"2001\" dic=\"25596641\" typ_ds=\"P\" zkrobchjm=\"Firma s.r.o.\" naz_obce=\"Praha\" psc=\"11000\" "
        "opr_prijmeni=\"Novák\" opr_jmeno=\"Jan\" opr_postaveni=\"jednatel\"/>");
    // The filing date takes the same year as rok: "2007" gives rok="2007" and d_poddp="20.4.2007".
    // A case that changes the year therefore moves both together.
    const QString head = QStringLiteral("<VetaD dapdph_forma=\"B\" ctvrt=\"1\" rok=\"%1\" typ_platce=\"P\" "
                                        "d_poddp=\"20.4.%1\"%2/>")
                             .arg(QLatin1String(year), dp1 ? QStringLiteral(" c_okec1=\"1\"") : QStringLiteral(" c_okec=\"620000\""));
    // The form name fills both the opening and the closing tag. All four values go into one arg
    // call, which substitutes them in a single pass, so a percent sign inside the records is not
    // taken for a placeholder. Extra records land behind VetaP, after the header records.
    return QStringLiteral("<Pisemnost><%1>%2%3%4</%1></Pisemnost>").arg(QLatin1String(form), head, subject, more);
}

using TPastPage = TTaxPage<TMfdsDocument, TDphBlank>;

// The return loaded as a document of the kind, its page showing it.
TPastPage PastPage(const PureRef<TKindFactory>& kind, const QString& text)
{
    // Runs for each page built, so a test needs no setup of its own and can run alone or in any
    // order.
    RegisterDphKinds();
    // The reference returned by CreateDocument is a temporary that lives to the end of this
    // statement, long enough for document to take hold of the object.
    PureRef<TMfdsDocument> document(kind->CreateDocument()->AsObject<TMfdsDocument>());
    TXmlDocument xml = TXmlDocument::Create();
    // A bad text edit in a test stops here with the text in the message, instead of showing up
    // later as a puzzling difference in reports.
    if (!xml.LoadXml(text))
        throw EXmlParseError(QStringLiteral("No XML: ") + text);
    document->LoadXml(xml);
    // The page is made after the document has its data, since it is to show the loaded return.
    PureRef<TDphBlank> page = ShowDphPage(*document);
    // Document and page travel together. Moving the reference leaves the document itself where it
    // is, so the page still works on the same object.
    return TPastPage(std::move(document), std::move(page));
}

QString Value(TPastPage& page, const QString& path)
{
    // Reads the XML of the document, not the controls. A value typed into the page has to be saved
    // with SaveData before it is looked up here.
    return XmlGetText(page.Document->GetFormElement(), path);
}

} // namespace

TEST(DphPastPages, ACleanReturnOfEachVersionIsReportedNothing)
{
    struct TCase
    {
        PureRef<TKindFactory> Kind;
        const char* Form;
        const char* Year;
    };
    // Each year lies inside the period its version serves, so the year rule stays silent too. Both
    // 2011 kinds take the same form element, DPHDP3.
    for (const TCase& c : {TCase{DphKind2005Instance(), "DPHDP1", "2007"}, TCase{DphKind2009Instance(), "DPHDP2", "2009"},
                           TCase{DphKind2010Instance(), "DPHDP2", "2010"}, TCase{DphKind2011Instance(), "DPHDP3", "2011"},
                           TCase{DphKind2011BInstance(), "DPHDP3", "2012"}}) {
        SCOPED_TRACE(c.Kind->Id().toStdString());
        // The whole list is compared with an empty one, so a failure prints the unexpected report
        // instead of a bare count.
        EXPECT_EQ(PastPage(c.Kind, CleanReturn(c.Form, c.Year)).Reports(), QStringList());
    }
}

TEST(DphPastPages, EachVersionWarnsOfAYearItDoesNotServe)
{
    struct TCase
    {
        PureRef<TKindFactory> Kind;
        const char* Form;
        const char* Year;
        // Null stands for a year the version accepts without a report.
        const char* Warning;
    };
    const char* const until2008 =
        "Tento formulář lze použít pouze pro období do 31.12.2008 (pro jiné období zvolte odpovídající formulář).";
    const char* const only2009 =
        "Tento formulář lze použít pouze pro rok 2009 (pro jiné období zvolte odpovídající formulář).";
    const char* const only2010 =
        "Tento formulář lze použít pouze pro rok 2010 (pro jiné období zvolte odpovídající formulář).";
    const char* const from2011 = "Tento formulář lze použít pouze pro období od 1.1.2011 do 31.12.2012 (pro jiné "
                                 "období zvolte odpovídající formulář).";
    // The cases sit on the edges of each period. Version 14 accepts 2008 and warns of 2009;
    // version 17 warns of 2010 and 2013 and accepts 2012. The years 2009 and 2010 have one form
    // element, DPHDP2, so there the kind alone decides which year is wrong.
    const TCase cases[] = {
        {DphKind2005Instance(), "DPHDP1", "2004", nullptr},
        {DphKind2005Instance(), "DPHDP1", "2008", nullptr},
        {DphKind2005Instance(), "DPHDP1", "2009", until2008},
        {DphKind2009Instance(), "DPHDP2", "2008", only2009},
        {DphKind2009Instance(), "DPHDP2", "2010", only2009},
        {DphKind2010Instance(), "DPHDP2", "2009", only2010},
        {DphKind2010Instance(), "DPHDP2", "2011", only2010},
        {DphKind2011Instance(), "DPHDP3", "2010", from2011},
        {DphKind2011BInstance(), "DPHDP3", "2012", nullptr},
        {DphKind2011BInstance(), "DPHDP3", "2013", from2011},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Kind->Id().toStdString() + " " + c.Year);
        // The expected list holds the one warning or nothing, so a second report beside the right
        // warning fails as well.
        const QStringList expected = c.Warning ? QStringList{QString::fromUtf8(c.Warning)} : QStringList();
        EXPECT_EQ(PastPage(c.Kind, CleanReturn(c.Form, c.Year)).Reports(), expected);
    }
    // The field itself refuses what no return of version 14 can be.
    EXPECT_EQ(PastPage(DphKind2005Instance(), CleanReturn("DPHDP1", "2003")).Reports().size(), 1);
}

TEST(DphPastPages, Version17OffersTheWorkplaceOnlyToThe2011BKind)
{
    // One and the same file goes to both kinds, so the differences below come from the kind and
    // not from the data.
    const QString file = CleanReturn("DPHDP3", "2012");
    TPastPage past = PastPage(DphKind2011Instance(), file);
    EXPECT_EQ(past.Field<TBlankDictionaryCombo>("cbxCUfo").DictionaryGroup(), u"ufo2009");
    EXPECT_FALSE(past.Field<TBlankItem>("cbxCPracufo").IsVisible());
    EXPECT_FALSE(past.Field<TBlankItem>("lblCPracufo").IsVisible());
    TPastPage regional = PastPage(DphKind2011BInstance(), file);
    EXPECT_EQ(regional.Field<TBlankDictionaryCombo>("cbxCUfo").DictionaryGroup(), u"ufo2013");
    EXPECT_TRUE(regional.Field<TBlankItem>("cbxCPracufo").IsVisible());
    // The office decides the workplaces offered only where there are any.
    regional.Field<TBlankDictionaryCombo>("cbxCUfo").SetKey(QStringLiteral("451"));
    // The change handler is called directly, with no sender, so the check does not rest on SetKey
    // raising the event itself.
    regional.Field<TBlankDictionaryCombo>("cbxCUfo").OnDataChange(nullptr);
    // The office key is joined to the group name behind a bar: office 451 narrows pracUfo2013 to
    // pracUfo2013|451.
    EXPECT_EQ(regional.Field<TBlankDictionaryCombo>("cbxCPracufo").DictionaryGroup(), u"pracUfo2013|451");
    // The same steps on the 2011 page must leave the group without the office suffix, as its
    // workplace field is hidden.
    past.Field<TBlankDictionaryCombo>("cbxCUfo").SetKey(QStringLiteral("451"));
    past.Field<TBlankDictionaryCombo>("cbxCUfo").OnDataChange(nullptr);
    EXPECT_EQ(past.Field<TBlankDictionaryCombo>("cbxCPracufo").DictionaryGroup(), u"pracUfo2013");
}

TEST(DphPastPages, TheOfficeCodeIsKeptAsStored)
{
    for (const auto& [kind, form, year] :
         {std::tuple{DphKind2009Instance(), "DPHDP2", "2009"}, std::tuple{DphKind2010Instance(), "DPHDP2", "2010"},
          std::tuple{DphKind2011Instance(), "DPHDP3", "2011"}, std::tuple{DphKind2011BInstance(), "DPHDP3", "2012"}}) {
        SCOPED_TRACE(kind->Id().toStdString());
        QString file = CleanReturn(form, year);
        // Leading zeros show whether the code is handled as text. Read as a number, 001 would come
        // back as 1.
        file.replace(QStringLiteral("c_ufo=\"451\""), QStringLiteral("c_ufo=\"001\""));
        TPastPage page = PastPage(kind, file);
        // Checked twice: here that loading puts the code into the combo unchanged, and after
        // SaveData that the combo writes it back unchanged.
        EXPECT_EQ(page.Field<TBlankDictionaryCombo>("cbxCUfo").GetKey(), u"001");
        page.Blank->SaveData();
        EXPECT_EQ(Value(page, "VetaP/@c_ufo"), u"001");
    }
}

TEST(DphPastPages, Version16RebuildsItsRecordsFromThePageButKeepsVetaD)
{
    // A second copy of a record, which the page does not show, must not stay.
    const QString more = QStringLiteral("<Veta1 obrat23=\"1000\" dan23=\"200\" rez_pren23=\"5\"/>"
                                        "<Veta6 dano_da=\"200\"/><Veta1 obrat23=\"999\"/>");
    // The file now holds VetaD, VetaP, Veta1, Veta6 and a second Veta1, which is neither complete
    // nor free of repeats. The expected list after saving shows both put right.
    QString file = CleanReturn("DPHDP2", "2010", more);
    // A workplace (2011 and later) and a target office are bound on no page
    // of version 16.
    file.replace(QStringLiteral("<VetaD "), QStringLiteral("<VetaD c_ufo_cil=\"7\" "));
    TPastPage page = PastPage(DphKind2010Instance(), file);
    // The records are rebuilt in this call; before it the document still has the two Veta1 it was
    // loaded with.
    page.Blank->SaveData();
    QStringList records;
    for (TXmlNode child = page.Document->GetFormElement().FirstChild(); child; child = child.NextSibling())
        records << child.NodeName();
    // Order counts in this comparison. Veta2 to Veta5 were not in the file and are written all the
    // same, and Veta1 appears once.
    EXPECT_EQ(records, (QStringList{"VetaD", "VetaP", "Veta1", "Veta2", "Veta3", "Veta4", "Veta5", "Veta6"}));
    // VetaD keeps an attribute that has no field on the page. In the rebuilt records such
    // attributes go: c_pracufo of VetaP and rez_pren23 of Veta1 are both in the file and both gone
    // below.
    EXPECT_EQ(Value(page, "VetaD/@c_ufo_cil"), u"7");
    // QString compares null and empty as equal, so this holds for a missing attribute and for an
    // empty one alike.
    EXPECT_EQ(Value(page, "VetaP/@c_pracufo"), QString());
    EXPECT_EQ(Value(page, "Veta1/@rez_pren23"), QString());
    // The first Veta1 wins: 1000 stays and the 999 of the second copy is dropped.
    EXPECT_EQ(Value(page, "Veta1/@obrat23"), u"1000");
    EXPECT_EQ(Value(page, "Veta6/@dano_da"), u"200");
    EXPECT_EQ(Value(page, "VetaP/@zkrobchjm"), u"Firma s.r.o.");
}

TEST(DphPastPages, Versions15And16WarnOfTheValuesOfASecondCopyOfARecord)
{
    // The first placeholder takes the record name, the second the list of attributes with the
    // values that were not taken.
    const QString untaken = QStringLiteral("Záznam %1 je v souboru vícekrát. Odlišné hodnoty jeho další kopie nebyly "
                                           "převzaty a uložením formuláře se ztratí: %2.");
    struct TCase
    {
        const char* Name;
        const char* Records;
        QStringList Reports;
    };
    // A value is named when it differs from the one already held. In the first case obrat23 is 200
    // against 100, while dan23 is 21 in both copies and goes unmentioned. In the second, dan23="4"
    // fills a gap and is taken, so the Veta1 report lists just 200 and 300. VetaP is reported
    // before Veta1 although its copy stands behind the second record's first one in the file.
    const QList<TCase> cases = {
        {"a row typed twice", R"(<Veta1 obrat23="100" dan23="21"/><Veta1 obrat23="200" dan23="21"/>)",
         {untaken.arg(u"Veta1", u"obrat23 „200“")}},
        {"several records and values",
         R"(<Veta1 obrat23="100"/><VetaP zkrobchjm="Jiná s.r.o." psc="11000"/><Veta1 obrat23="200" dan23="4"/>)"
         R"(<Veta1 obrat23="300"/>)",
         {untaken.arg(u"VetaP", u"zkrobchjm „Jiná s.r.o.“"), untaken.arg(u"Veta1", u"obrat23 „200“, obrat23 „300“")}},
        {"a copy that only adds", R"(<Veta1 obrat23="100"/><Veta1 obrat23="100" dan23="21"/>)", {}},
    };
    for (const PureRef<TKindFactory>& kind : {DphKind2009Instance(), DphKind2010Instance()}) {
        // The year must fit the kind, or the year warning would join the expected reports.
        const char* year = kind == DphKind2009Instance() ? "2009" : "2010";
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(year) + " " + c.Name);
            TPastPage page = PastPage(kind, CleanReturn("DPHDP2", year, QString::fromUtf8(c.Records)));
            EXPECT_EQ(page.Reports(), c.Reports);
            // The whole check names it once.
            RegisterFormPages();
            TDocumentReportList reports;
            // The page has been asked already; this goes through the document's own check. Equal
            // lists mean that the repeated record is not reported a second time there.
            page.Document->Verify(nullptr, reports, nullptr);
            QStringList texts;
            for (int i = 0; i < reports.GetCount(); ++i)
                texts << reports.Items(i).Text;
            EXPECT_EQ(texts, c.Reports);
        }
    }
    // What the page shows stays: the first value of each attribute.
    TPastPage page = PastPage(DphKind2010Instance(),
                              CleanReturn("DPHDP2", "2010", QStringLiteral(R"(<Veta1 obrat23="100"/>)"
                                                                            R"(<Veta1 obrat23="200" dan23="21"/>)")));
    // Here the first copy has no dan23, so after saving obrat23 is 100 from the first copy and
    // dan23 is 21 from the second.
    page.Blank->SaveData();
    EXPECT_EQ(Value(page, "Veta1/@obrat23"), u"100");
    EXPECT_EQ(Value(page, "Veta1/@dan23"), u"21");
}

TEST(DphPastPages, TheStateMustBeExactlyANameOfTheCodeList)
{
    const char* const wrong = "Položka Stát je vyplněna chybně - zadaný název státu musí přesně odpovídat názvu "
                              "státu v číselníku.";
    // One spelling passes, and the other two differ from it in a single respect each: letter case
    // in the second, the missing accent in the third. Neither is forgiven.
    for (const auto& [state, warned] :
         {std::pair{"NĚMECKO", false}, std::pair{"Německo", true}, std::pair{"NEMECKO", true}}) {
        SCOPED_TRACE(state);
        for (const PureRef<TKindFactory>& kind : {DphKind2010Instance(), DphKind2009Instance()}) {
            QString file = CleanReturn("DPHDP2", kind == DphKind2010Instance() ? "2010" : "2009");
            // The attribute is put in at the front of VetaP. The blank in the search text keeps
            // the tag name whole.
            file.replace(QStringLiteral("<VetaP "), QStringLiteral("<VetaP stat=\"%1\" ").arg(QString::fromUtf8(state)));
            EXPECT_EQ(PastPage(kind, file).Reports(),
                      warned ? QStringList{QString::fromUtf8(wrong)} : QStringList());
        }
    }
}

TEST(DphPastPages, TheHeaderRulesOfVersions15And16)
{
    struct TCase
    {
        const char* Name;
        PureRef<TKindFactory> Kind;
        const char* From;
        const char* To;
        QStringList Reports;
    };
    // Each From is cut out of the clean return and replaced by To. The first case also supplies a
    // surname and a first name, so that the switch to a natural person leaves the addendum as the
    // one thing to report. The last removes three attributes at once and expects three reports in
    // this order.
    const QList<TCase> cases = {
        {"an addendum to a natural person's name", DphKind2010Instance(), "typ_ds=\"P\" zkrobchjm=\"Firma s.r.o.\"",
         "typ_ds=\"F\" prijmeni=\"Nová\" jmeno=\"Eva\" dodobchjm=\"a spol.\"",
         {"Položka Dodatek obchodního jména se vyplňuje jen pro právnickou osobu."}},
        {"a supplementary return without its date", DphKind2010Instance(), "dapdph_forma=\"B\"",
         "dapdph_forma=\"D\"", {"Povinná položka Důvody pro podání dodatečného daňového přiznání zjištěny dne není vyplněna."}},
        {"the form type not marked", DphKind2010Instance(), "dapdph_forma=\"B\" ", "",
         {"Není označen typ daňového přiznání."}},
        {"a legal person without its authorised person", DphKind2009Instance(),
         "opr_prijmeni=\"Novák\" opr_jmeno=\"Jan\" opr_postaveni=\"jednatel\"", "",
         {"Povinná položka Oprávněná osoba - Příjmení není vyplněna.",
          "Povinná položka Oprávněná osoba - Jméno není vyplněna.",
          "Povinná položka Oprávněná osoba - Vztah k daňovému subjektu není vyplněna."}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QString file = CleanReturn("DPHDP2", c.Kind == DphKind2010Instance() ? "2010" : "2009");
        // QString::replace does nothing when the text is not found. Without this check an outdated
        // From would quietly test the unchanged return.
        ASSERT_TRUE(file.contains(QString::fromUtf8(c.From)));
        file.replace(QString::fromUtf8(c.From), QString::fromUtf8(c.To));
        EXPECT_EQ(PastPage(c.Kind, file).Reports(), c.Reports);
    }
}

TEST(DphPastPages, Version14ReportsOnlyTheFirstRowFilledWhenNoTaxArose)
{
    struct TCase
    {
        const char* Name;
        const char* Rows;
        QStringList Reports;
    };
    const QString first = QStringLiteral(
        "Pokud je zaškrtnuto, že nevznikla daňová povinnost, musí byt položka Základ daně - řádek 210 prázdná nebo "
        "nulová.");
    // In the first case two rows are filled and just row 210 is named. Row 810 is reported when it
    // stands alone, so the rule goes beyond the first row of the form. Zeros count as empty, and
    // the calculated tax and the settlement rows are left out of the rule.
    const QList<TCase> cases = {
        {"rows 210 and 310", "obrat23=\"1000\" pln23=\"500\"", {first}},
        {"only row 730, the calculated tax", "dan_zocelk=\"300\"", {}},
        {"the settlement rows of section V", "vypor_odp=\"5\" uprav_odp=\"7\" vyrov_odp=\"9\"", {}},
        {"zeros", "obrat23=\"0\" pln23=\"0\"", {}},
        {"row 810", "tri_pozb=\"12\"",
         {"Pokud je zaškrtnuto, že nevznikla daňová povinnost, musí byt položka Hodnota - řádek 810 prázdná nebo "
          "nulová."}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString rows = QStringLiteral("<VetaB trans=\"N\" %1/>").arg(QLatin1String(c.Rows));
        EXPECT_EQ(PastPage(DphKind2005Instance(), CleanReturn("DPHDP1", "2007", rows)).Reports(), c.Reports);
        // The same rows with trans="A" must draw no report, which shows that the reports above
        // hang on the trans="N" mark and not on the values.
        const QString taxed = QStringLiteral("<VetaB trans=\"A\" %1/>").arg(QLatin1String(c.Rows));
        EXPECT_EQ(PastPage(DphKind2005Instance(), CleanReturn("DPHDP1", "2007", taxed)).Reports(), QStringList());
    }
}

TEST(DphPastPages, Version15RoundsItsCoefficientsToFourPlaces)
{
    // The typed 33,33333 has five decimals, more than either version keeps. Version 15 stores
    // 33.3333 and version 16 stores 33.33. Input uses a decimal comma, the XML a point.
    for (const auto& [kind, year, stored] : {std::tuple{DphKind2009Instance(), "2009", "33.3333"},
                                             std::tuple{DphKind2010Instance(), "2010", "33.33"}}) {
        SCOPED_TRACE(year);
        TPastPage page = PastPage(kind, CleanReturn("DPHDP2", year));
        TypeInto(page.Field<TBlankCustomEdit>(QStringLiteral("edtKoefP20Nov")), QStringLiteral("33,33333"));
        page.Blank->SaveData();
        EXPECT_EQ(Value(page, "Veta5/@koef_p20_nov"), QLatin1String(stored));
    }
}

TEST(DphPastPages, NoVersionComputesItsRows)
{
    for (const auto& [kind, form, year] :
         {std::tuple{DphKind2011BInstance(), "DPHDP3", "2012"}, std::tuple{DphKind2010Instance(), "DPHDP2", "2010"}}) {
        SCOPED_TRACE(year);
        TPastPage page = PastPage(kind, CleanReturn(form, year));
        auto& tax = page.Field<TBlankCustomEdit>(QStringLiteral("edtDan23"));
        TypeInto(tax, QStringLiteral("2100"));
        // The handler may be unset, which is fine here. If there is one, running it must not fill
        // the totals checked below.
        if (tax.OnCompute)
            tax.OnCompute(&tax);
        page.Blank->SaveData();
        // The typed tax is saved, which proves that the edit reached the document. The two totals
        // of Veta6 then stay empty although a tax of 2100 would feed them if the page computed.
        EXPECT_EQ(Value(page, "Veta1/@dan23"), u"2100");
        EXPECT_EQ(Value(page, "Veta6/@dan_zocelk"), QString());
        EXPECT_EQ(Value(page, "Veta6/@dano_da"), QString());
    }
}

TEST(DphPastPages, EachVersionNamesTheRowsThatMustStayEmptyWithoutData)
{
    struct TCase
    {
        PureRef<TKindFactory> Kind;
        const char* Form;
        const char* Year;
        const char* Warning;
    };
    // The wording follows the form: versions 16 and 17 speak of the second side, version 15 of
    // section C, and version 17 names row 1 without the basic rate.
    const TCase cases[] = {
        {DphKind2011BInstance(), "DPHDP3", "2012",
         "Položka Dodání zboží nebo poskytnutí služby s místem plnění v tuzemsku ř.1 - základ daně musí být prázdná "
         "nebo nulová, pokud je zaškrtnuto, že neexistují údaje pro 2. stranu formuláře."},
        {DphKind2010Instance(), "DPHDP2", "2010",
         "Položka Dodání zboží nebo poskytnutí služby s místem plnění v tuzemsku - základní sazba ř.1 - základ daně "
         "musí být prázdná nebo nulová, pokud je zaškrtnuto, že neexistují údaje pro 2. stranu formuláře."},
        {DphKind2009Instance(), "DPHDP2", "2009",
         "Položka Dodání zboží nebo poskytnutí služby s místem plnění v tuzemsku - základní sazba ř.1 - základ daně "
         "musí být prázdná nebo nulová, pokud je zaškrtnuto, že neexistují údaje pro C. oddíl."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Year);
        QString file = CleanReturn(c.Form, c.Year, QStringLiteral("<Veta1 obrat23=\"1000\"/>"));
        // trans="N" in VetaD marks that there are no data, which contradicts the 1000 in Veta1.
        // Either change alone would not make this conflict.
        file.replace(QStringLiteral("<VetaD "), QStringLiteral("<VetaD trans=\"N\" "));
        EXPECT_EQ(PastPage(c.Kind, file).Reports(), QStringList{QString::fromUtf8(c.Warning)});
    }
}
