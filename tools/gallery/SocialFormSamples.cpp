/*
 * Builds widgets that each show one page of a social-insurance form filled with sample data.
 * String functions write the form's XML, and a widget class or the shared TFormsPageSample
 * template turns it into a document and shows a location of it on a page. The classes here follow
 * one order: register the pages, make the kind from its row, make and load the document, show a
 * location, then put the page's box widget into a layout. TPvpojOlderPageSample differs in that it
 * starts from an empty new report and writes values into it. The functions at the end pair each
 * page class with the kind row, document class and text that suit it.
 */
#include "tools/gallery/SocialFormSamples.h"
#include "tools/gallery/FormsPageSample.h"

#include "filing/document/TLocation.h"
#include "filing/document/TLocationList.h"
#include "formengine/BlankPageClasses.h"
#include "formengine/TBlankContainer.h"
#include "formengine/widgets/TBlankBoxWidget.h"
#include "formengine/widgets/TBlankWidgets.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/nempri/NempriKinds.h"
#include "kinds/social/nempri/NempriPeriods.h"
#include "kinds/social/nempri/TNempriBlank2010.h"
#include "kinds/social/nempri/TNempriBlank2015.h"
#include "kinds/social/nempri/TNempriBlank2016.h"
#include "kinds/social/nempri/TNempriBlank2018.h"
#include "kinds/social/nempri/TNempriBlank2020.h"
#include "kinds/social/nempri/TNempriDocument2017.h"
#include "kinds/social/nempri/TNempriDocument2020.h"
#include "kinds/social/nempri/TNempriDocument2025.h"
#include "kinds/social/nempri/TNempriDruhDlg2025.h"
#include "kinds/social/nempri/TNempriFrontBlank2025.h"
#include "kinds/social/nempri/TNempriPages2025.h"
#include "kinds/social/onz/OnzKinds.h"
#include "kinds/social/onz/TOnzBlank2009.h"
#include "kinds/social/onz/TOnzDocument.h"
#include "kinds/social/onz/TOnzBlank2022.h"
#include "kinds/social/onz/TOnzBlank2024.h"
#include "kinds/social/onz/TOnzDocument2024.h"
#include "kinds/social/pos/PosKinds.h"
#include "kinds/social/pos/TPosBlank2009.h"
#include "kinds/social/pos/TPosDocument2009.h"
#include "kinds/social/pvpoj/PvpojKinds.h"
#include "kinds/social/pvpoj/PvpojPeriods.h"
#include "kinds/social/pvpoj/TPvpojBlank2015.h"
#include "kinds/social/pvpoj/TPvpojBlank2025.h"
#include "kinds/social/pvpoj/TPvpojDocument2016.h"
#include "kinds/social/pvpoj/TPvpojDocument2025.h"
#include "kinds/social/pvpoj/TPvpojZamestnanciBlank2025.h"
#include "kinds/social/prihl/PrihlKinds.h"
#include "kinds/social/prihl/TPrihlBlank2005.h"
#include "kinds/social/prihl/TPrihlDocument2005.h"
#include "kinds/social/reldp/ReldpKinds.h"
#include "kinds/social/reldp/TReldpBlank2005.h"
#include "kinds/social/reldp/TReldpBlank2009.h"
#include "kinds/social/reldp/TReldpDocument2005.h"
#include "kinds/social/reldp/TReldpDocument2009.h"
#include "kinds/social/usrcert/TUsrCertBlank2009.h"
#include "kinds/social/usrcert/TUsrCertBlank2015.h"
#include "kinds/social/usrcert/TUsrCertDocument2009.h"
#include "kinds/social/usrcert/TUsrCertDocument2015.h"
#include "kinds/social/usrcert/UsrCertKinds.h"

#include <QTimer>
#include <QVBoxLayout>
#include <array>

namespace {

// Two sibling elements rather than one tree, since the reports put this text directly under
// prehled at %1. The text holds Czech letters, so it must be read with QString::fromUtf8, as the
// reports do.
const char* const Employer =
    "<okres><kodOSSZ>220</kodOSSZ></okres>"
    "<zamestnavatel><vs>1234567890</vs><IC>25596641</IC><nazev>Modrá louka s.r.o.</nazev>"
    "<adresa><ulice>Masarykovo náměstí</ulice><cisloDomu>12</cisloDomu><obec>Benešov</obec><PSC>25601</PSC>"
    "<stat>CZ</stat></adresa></zamestnavatel>";

// Goes in at %2 of the reports, behind the sums. Like Employer it is a run of siblings, UTF-8
// encoded.
const char* const Contact = "<platebniUdaje><bankaCisloUctu>123456789/0800</bankaCisloUctu></platebniUdaje>"
                            "<pracovnik><jmeno>Jana</jmeno><prijmeni>Dvořáková</prijmeni>"
                            "<telefon>+420 777 123 456</telefon><email>jana@modralouka.cz</email></pracovnik>";

QString Report(int year)
{
    // Only 2015 is told apart: any other year gives the report of March 2017 below. The sums here
    // agree: the bases 30000 and 10001 make 40001, and 1950 + 650 + 10001 make the total of 12601.
    // When one amount changes, the totals have to be changed by hand.
    if (year == 2015)
        return QStringLiteral("<pvpoj><prehled typPrehledu=\"Z\" verze=\"2015.0\" "
                              "corrIDStorna=\"0123456789ABCDEF0123456789ABCDEF\"><obdobi><mesic>11</mesic>"
                              "<rok>2015</rok></obdobi>%1<pojistne>"
                              "<uhrnVymerovacichZakladuPbezDS>30000</uhrnVymerovacichZakladuPbezDS>"
                              "<uhrnPojistnehoPbezDS>1950</uhrnPojistnehoPbezDS>"
                              "<uhrnVymerovacichZakladuPsDS>10001</uhrnVymerovacichZakladuPsDS>"
                              "<uhrnPojistnehoPsDS>650</uhrnPojistnehoPsDS>"
                              "<uhrnVymerovacichZakladu>40001</uhrnVymerovacichZakladu>"
                              "<uhrnPojistneho>10001</uhrnPojistneho><pojistneCelkem>12601</pojistneCelkem>"
                              "</pojistne>%2<datumVyplneni>2015-12-10</datumVyplneni>"
                              "<poznamka>Opravený úhrn vyměřovacích základů zaměstnanců s důchodovým spořením."
                              "</poznamka></prehled></pvpoj>")
            .arg(QString::fromUtf8(Employer), QString::fromUtf8(Contact));
    // The employees' part is one amount here, without the split of the 2015 report: 2600 + 10001 =
    // 12601. Both fragments go in with one arg call, which fills %1 and %2 in a single pass and
    // doesn't search the inserted text for further places.
    return QStringLiteral("<pvpoj><prehled typPrehledu=\"N\" verze=\"2016.0\"><obdobi><mesic>3</mesic>"
                          "<rok>2017</rok></obdobi>%1<pojistne>"
                          "<uhrnVymerovacichZakladu>40001</uhrnVymerovacichZakladu>"
                          "<pojistneZamestnance>2600</pojistneZamestnance>"
                          "<pojistneZamestnavatele>10001</pojistneZamestnavatele>"
                          "<pojistneCelkem>12601</pojistneCelkem></pojistne>%2"
                          "<datumVyplneni>2017-04-15</datumVyplneni></prehled></pvpoj>")
        .arg(QString::fromUtf8(Employer), QString::fromUtf8(Contact));
}

// Owns the report, its kind and the page its box widget shows.
class TPvpojPageSample : public QWidget
{
public:
    explicit TPvpojPageSample(int year)
    {
        setWindowTitle(QStringLiteral("Přehled o výši pojistného"));
        // The gallery's kind list holds its own sample kinds: the report's
        // kind is made from its row outside the list.
        RegisterPvpojPages();
        // The same test as in Report, so that the kind, the text and the page below all belong to
        // one period.
        const bool is2015 = year == 2015;
        FKind = PureNew<TPvpojKind>(
            PvpojKindRow(is2015 ? QStringLiteral("CSSZ_PVPOJ_2015") : QStringLiteral("CSSZ_PVPOJ_2016")));
        TXmlDocument xml = GlobalMsXml().CreateDocument();
        xml.LoadXml(Report(year));
        // Both periods are read by the same document class. What differs is the kind it is made
        // for and the page that shows it.
        FDocument = CreateKindDocument<TPvpojDocument2016>(*FKind);
        FDocument->LoadXml(xml);
        // Both arms must give one type that fits FPage, so TPvpojBlank2015 has to remain
        // convertible to TPvpojBlank2016.
        FPage = is2015 ? PureNew<TPvpojBlank2015>() : PureNew<TPvpojBlank2016>();
        FPage->ShowLocation(FDocument->PageLocation().get());
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(CreateBlankWidgets(FPage->Box(), this));
        resize(780, 1180);
    }

private:
    // Members are destroyed in reverse order of declaration: the page's reference goes first, then
    // the document's, then the kind's. Keep the kind first, as the document is made from it.
    PureRef<TKindFactory> FKind;
    PureRef<TPvpojDocument2016> FDocument;
    PureRef<TPvpojBlank2016> FPage;
};

// A new report of an older period, filled as a regular report of its first
// month, on its own page.
class TPvpojOlderPageSample : public QWidget
{
public:
    explicit TPvpojOlderPageSample(const QString& kindId)
    {
        // The row gives the window title, the kind and the function that makes the document, so an
        // older period needs no case of its own in this class.
        const TKindRow& row = PvpojKindRow(kindId);
        setWindowTitle(row.Title);
        RegisterPvpojPages();
        FKind = PureNew<TPvpojKind>(row);
        // The row's maker returns a general YDocument, and made holds it until FDocument has taken
        // it. The document has to be a TPvpojDocument2016 or a class derived from it: the cast
        // gives null for anything else, and InitNew is called at once.
        const PureRef<YDocument> made = row.DocumentMaker(FKind.get());
        FDocument = PureRef<TPvpojDocument2016>(dynamic_cast<TPvpojDocument2016*>(made.get()));
        // Has to come before the values are written, because the loop below fills only the nodes
        // it finds.
        FDocument->InitNew();
        // The period supplies the month and year to fill in, so the report is always dated within
        // the period of its own kind.
        const TPvpojPeriod& period = FDocument->Period();
        const TXmlNode report = FDocument->Xml().DocumentElement().SelectSingleNode(QStringLiteral("prehled"));
        // Paths are relative to the prehled element, and @ marks an attribute. The list is one set
        // for all the older periods, so it may name nodes that a given period's report does not
        // have. The amounts are fixed and are not computed from one another here.
        const std::initializer_list<std::pair<const char*, QString>> values = {
            {"@typPrehledu", QStringLiteral("N")},
            {"okres/kodOSSZ", QStringLiteral("220")},
            {"obdobi/mesic", QString::number(period.First.Month)},
            {"obdobi/rok", QString::number(period.First.Year)},
            {"zamestnavatel/vs", QStringLiteral("1234567890")},
            {"zamestnavatel/nazev", QStringLiteral("Modrá louka s.r.o.")},
            {"zamestnavatel/adresa/obec", QStringLiteral("Benešov")},
            {"zamestnavatel/adresa/cisloDomu", QStringLiteral("12")},
            {"zamestnavatel/adresa/PSC", QStringLiteral("25601")},
            {"zamestnavatel/adresa/stat", QStringLiteral("CZ")},
            {"zamestnavatel/sazba", QStringLiteral("2")},
            {"pojistne/uhrnVymerovacichZakladu", QStringLiteral("40000")},
            {"pojistne/uplatneniSnizeniVymerovacihoZakladu", QStringLiteral("A")},
            {"pojistne/snizenyVymerovaciZakladZamestnavatele", QStringLiteral("30000")},
            {"nahradyMzdy/uhrnZuctovanychNahrad", QStringLiteral("3001")},
            {"pracovnik/prijmeni", QStringLiteral("Dvořáková")},
            {"pracovnik/jmeno", QStringLiteral("Jana")},
        };
        // A path that finds no node is passed over and nothing is created, so the report keeps the
        // structure InitNew gave it.
        for (const auto& [path, value] : values)
            if (TXmlNode node = report.SelectSingleNode(QLatin1String(path)))
                node.SetText(value);
        // The location names the page class and CreateBlank makes the page. The returned reference
        // is a temporary that lives to the end of the statement, long enough for FPage to take the
        // page. The class must derive from TPvpojBlank2016, since a failed cast gives null and the
        // next line uses it.
        FPage = PureRef<TPvpojBlank2016>(
            dynamic_cast<TPvpojBlank2016*>(CreateBlank(FDocument->PageLocation()->GetPageClass()).get()));
        FPage->ShowLocation(FDocument->PageLocation().get());
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(CreateBlankWidgets(FPage->Box(), this));
        resize(780, 1180);
    }

private:
    PureRef<TKindFactory> FKind;
    PureRef<TPvpojDocument2016> FDocument;
    PureRef<TPvpojBlank2016> FPage;
};

QString NempriRows()
{
    // Twelve months of 2016 whose incomes rise by 150, from 28650 in January to 30300 in December.
    // They add up to 12 * 28500 + 150 * 78 = 353700, and only February has excluded days, 3 of
    // them. The forms that use these rows state 353700 and 3 as their totals, so a change here
    // must be made there too.
    QString rows;
    for (int month = 1; month <= 12; ++month)
        rows += QStringLiteral("<polozka><kalendarniMesic>%1</kalendarniMesic><kalendarniRok>2016</kalendarniRok>"
                               "<zapocitatelnyPrijem>%2</zapocitatelnyPrijem><vylouceneDny>%3</vylouceneDny></polozka>")
                    .arg(month)
                    .arg(28500 + month * 150)
                    .arg(month == 2 ? 3 : 0);
    return rows;
}

QString NempriAttachment(const char* name, const char* type, const char* comment)
{
    // The content is the same for each attachment, whatever type is passed. The arguments go into
    // attribute values as they are, so they must not contain a quotation mark, an ampersand or an
    // opening angle bracket, which would break the XML.
    return QStringLiteral("<priloha nazev=\"%1\" typ=\"%2\" base64data=\"JVBERi0xLjQ=\" komentar=\"%3\"/>")
        .arg(QString::fromUtf8(name), QString::fromUtf8(type), QString::fromUtf8(comment));
}

QString NempriForm()
{
    // The income and excluded-day totals and the coun attribute are written by hand. They have to
    // match the sums of NempriRows and the three attachments joined below. Both inserted texts go
    // in with one arg call, so a percent sign in an attachment's comment would not be taken for a
    // place.
    return QStringLiteral(
               "<NEMPRI version=\"2017.0\"><datovaVeta><dokument><druhDavky>NEM</druhDavky><cisloPotvrzeni>"
               "EA12345678</cisloPotvrzeni><kodOSSZ>220</kodOSSZ><zahranicni>N</zahranicni></dokument><zamestnani>"
               "<nazevZamestnavatel>Modrá louka s.r.o.</nazevZamestnavatel><ICZamestnavatel>25596641"
               "</ICZamestnavatel><VSZamestnavatel>1234567890</VSZamestnavatel><zamestnanOd>2010-03-01"
               "</zamestnanOd><druhCinnosti>1</druhCinnosti></zamestnani><pojistenec><prijmeni>Dvořáková"
               "</prijmeni><jmeno>Jana</jmeno><rodneCislo>8555051230</rodneCislo></pojistenec><rozhodneObdobi>"
               "<rozhodneObdobiOd>2016-01-01</rozhodneObdobiOd><rozhodneObdobiDo>2016-12-31</rozhodneObdobiDo>"
               "<polozky>%1</polozky><zapocitatelnyPrijemCelkem>353700</zapocitatelnyPrijemCelkem>"
               "<vylouceneDnyCelkem>3</vylouceneDnyCelkem></rozhodneObdobi><potvrzeniZamestnavatele>"
               "<pocetOdpracovanychHodin>4.50</pocetOdpracovanychHodin><pracovniDoba>8.00</pracovniDoba>"
               "</potvrzeniZamestnavatele><prilohaStrana2><pracoval>A</pracoval><pobiraDuchod>N</pobiraDuchod>"
               "<jeStudentem>N</jeStudentem><spadaDoPrazdnin>N</spadaDoPrazdnin><dobaVolnaPrvniZamestnani>N"
               "</dobaVolnaPrvniZamestnani><volnoBezNahrady>N</volnoBezNahrady><prevedenaNaJinouPraci>N"
               "</prevedenaNaJinouPraci><exekuce>N</exekuce><insolvence>N</insolvence><kontaktniPracovnik>"
               "Petr Malý</kontaktniPracovnik><kontaktniTelefon>+420 777 123 456</kontaktniTelefon>"
               "<kontaktniEmail>mzdy@modralouka.cz</kontaktniEmail><podanoV>Benešov</podanoV><prilohy coun=\"3\">"
               "%2</prilohy></prilohaStrana2></datovaVeta></NEMPRI>")
        .arg(NempriRows(),
             NempriAttachment("neschopenka.pdf", "application/pdf", "Rozhodnutí o dočasné pracovní neschopnosti") +
                 NempriAttachment("mzdovy_list.xlsx",
                                  "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
                                  "Mzdový list za rok 2016") +
                 NempriAttachment("sken.jpg", "image/jpeg", "Potvrzení zaměstnavatele"));
}

// Object names of the sheets inside the page's box, looked up by number with at(): 0 and 1 are the
// two form sheets, 2 the attachments. Any other number, a negative one too, throws
// std::out_of_range, because the index is converted to an unsigned type.
constexpr std::array<const char*, 3> NempriSheets{"Page1", "Page2", "PageAttachments"};

// Owns the filing, its kind and the page its box widget shows, scrolled to
// one sheet.
class TNempriPageSample : public QWidget
{
public:
    // The period's sheets ("2017"); "2018" shows the 2017 filing on the
    // sheets from June 2017.
    TNempriPageSample(int sheet, const QString& period)
    {
        setWindowTitle(QStringLiteral("Příloha k žádosti o dávku"));
        // The gallery's kind list holds its own sample kinds: the filing's
        // kind is made from its row outside the list.
        RegisterNempriPages();
        // "2018" has no kind of its own here. It borrows the 2017 row and differs only in the
        // benefit code and the page class chosen below.
        const bool from2018 = period == u"2018";
        // Any period but "2018" is appended to the prefix as it stands, so "2016" asks for the row
        // CSSZ_NEMPRI_2016. The period must therefore be one the rows know.
        FKind = CreateNempriKind(NempriKindRow(QStringLiteral("CSSZ_NEMPRI_") +
                                               (from2018 ? QStringLiteral("2017") : period)));
        TXmlDocument xml = GlobalMsXml().CreateDocument();
        // The angle brackets in the searched text limit the change to the druhDavky value. A plain
        // NEM would also be found in the NEMPRI element names and would spoil the document.
        xml.LoadXml(from2018 ? NempriForm().replace(QStringLiteral(">NEM<"), QStringLiteral(">DLO<")) : NempriForm());
        // All the periods shown by this class are read by the 2017 document class, and only the
        // page changes with the period.
        FDocument = PureNew<TNempriDocument2017>(FKind.get());
        FDocument->LoadXml(xml);
        // The branches cover the named periods and the last one catches the rest, "2017" among
        // them. FPage has the type of the 2017 page, so each page class assigned here must convert
        // to it.
        if (from2018)
            FPage = PureNew<TNempriBlank2018>();
        else if (period == u"2016")
            FPage = PureNew<TNempriBlank2016>();
        else if (period == u"2015")
            FPage = PureNew<TNempriBlank2015>();
        else if (period == u"2010")
            FPage = PureNew<TNempriBlank2010>();
        else
            FPage = PureNew<TNempriBlank2017>();
        // The list asked for without a parent holds the forms, and the sample has one, at item 0.
        // Its single page carries all the sheets, which is why a sheet is chosen by scrolling and
        // not by another location.
        FPage->ShowLocation(FDocument->GetLocationList(lmContents, nullptr)->GetItem(0).get());
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        // Kept in a variable, unlike in the other samples, because the delayed scroll needs the
        // box widget itself.
        TBlankBoxWidget* box = CreateBlankWidgets(FPage->Box(), this);
        layout->addWidget(box);
        // Searches the box's child objects by name and type. The result is null when no item has
        // that name, so the names in NempriSheets must follow those used in the pages.
        auto* page =
            FPage->Box().findChild<TBlankItem*>(QLatin1String(NempriSheets.at(static_cast<std::size_t>(sheet))));
        // Scrolled once the widget has its size.
        QTimer::singleShot(0, box, [box, page] { box->ScrollIntoViewAll(page); });
        resize(780, 1180);
    }

private:
    PureRef<TKindFactory> FKind;
    PureRef<TNempriDocument2017> FDocument;
    PureRef<TNempriBlank2017> FPage;
};

// A sickness form of the attachment of 2020, paid to a Czech account, with a
// file kept as the notice of 2025 keeps it.
QString NempriForm2020()
{
    // Uses the same monthly rows as NempriForm, hence the period of 2016 and the same totals of
    // 353700 and 3. An attachment is an element with children here, not one with attributes, so
    // NempriAttachment cannot be used for it. There is one attachment, and coun says so.
    return QStringLiteral(
               "<NEMPRI version=\"2020.0\"><datovaVeta><dokument><zahranicni>N</zahranicni><cisloPotvrzeni>"
               "EA12345678</cisloPotvrzeni><kodOSSZ>220</kodOSSZ><druhDavky>NEM</druhDavky><opravnePodani>A"
               "</opravnePodani></dokument><pojistenec><jmeno>Jana</jmeno><prijmeni>Dvořáková</prijmeni><rodneCislo>"
               "8555051230</rodneCislo></pojistenec><zamestnani><VSZamestnavatel>1234567890</VSZamestnavatel>"
               "<ICZamestnavatel>25596641</ICZamestnavatel><nazevZamestnavatel>Modrá louka s.r.o."
               "</nazevZamestnavatel><zamestnanOd>2010-03-01</zamestnanOd><druhCinnosti>1</druhCinnosti>"
               "</zamestnani><rozhodneObdobi><rozhodneObdobiOd>2016-01-01</rozhodneObdobiOd><rozhodneObdobiDo>"
               "2016-12-31</rozhodneObdobiDo><polozky>%1</polozky><zapocitatelnyPrijemCelkem>353700"
               "</zapocitatelnyPrijemCelkem><vylouceneDnyCelkem>3</vylouceneDnyCelkem></rozhodneObdobi>"
               "<potvrzeniZamestnavatele><pocetOdpracovanychHodin>4.50</pocetOdpracovanychHodin><pracovniDoba>8.00"
               "</pracovniDoba></potvrzeniZamestnavatele><prilohaStrana2><pracoval>A</pracoval><pobiraDuchod>N"
               "</pobiraDuchod><jeStudentem>N</jeStudentem><spadaDoPrazdnin>N</spadaDoPrazdnin>"
               "<dobaVolnaPrvniZamestnani>N</dobaVolnaPrvniZamestnani><volnoBezNahrady>N</volnoBezNahrady>"
               "<prevedenaNaJinouPraci>N</prevedenaNaJinouPraci><exekuce>N</exekuce><insolvence>N</insolvence>"
               "<kontaktniPracovnik>Petr Malý</kontaktniPracovnik><kontaktniTelefon>+420 777 123 456"
               "</kontaktniTelefon><kontaktniEmail>mzdy@modralouka.cz</kontaktniEmail><podanoV>Benešov</podanoV>"
               "<platebniSpojeni><vyplatitUcetCR>true</vyplatitUcetCR><ucetCZ><predcisli>19</predcisli><ucetCislo>"
               "123456789</ucetCislo><bankaKod>0100</bankaKod></ucetCZ></platebniSpojeni><prilohy coun=\"1\">"
               "<priloha><nazev>neschopenka</nazev><typ>application/pdf</typ><komentar>Rozhodnutí o dočasné "
               "pracovní neschopnosti</komentar><base64data>JVBERi0xLjQ=</base64data></priloha></prilohy>"
               "</prilohaStrana2></datovaVeta></NEMPRI>")
        .arg(NempriRows());
}

// A form of the attachment of 2020 on one of its three sheets.
class TNempri2020PageSample : public QWidget
{
public:
    explicit TNempri2020PageSample(int sheet)
    {
        setWindowTitle(QStringLiteral("Příloha k žádosti o dávku (od 2020)"));
        RegisterNempriPages();
        // The row is found through the identifier constant, while TNempriPageSample puts its
        // identifier together from the period.
        FKind = CreateNempriKind(NempriKindRow(NempriKind2020Id));
        TXmlDocument xml = GlobalMsXml().CreateDocument();
        xml.LoadXml(NempriForm2020());
        // This period has its own document class, so the kind, the text, the document and the page
        // all have to be those of 2020.
        FDocument = PureNew<TNempriDocument2020>(FKind.get());
        FDocument->LoadXml(xml);
        FPage = PureNew<TNempriBlank2020>();
        FPage->ShowLocation(FDocument->GetLocationList(lmContents, nullptr)->GetItem(0).get());
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        TBlankBoxWidget* box = CreateBlankWidgets(FPage->Box(), this);
        layout->addWidget(box);
        // The 2020 page uses the same three sheet names, so the array and its limits apply here as
        // well.
        auto* page =
            FPage->Box().findChild<TBlankItem*>(QLatin1String(NempriSheets.at(static_cast<std::size_t>(sheet))));
        // A zero timer runs once control is back in the event loop, after the constructor has
        // ended and the widget has been given its size. With box as the context object, the call
        // is dropped if the box widget is destroyed before that.
        QTimer::singleShot(0, box, [box, page] { box->ScrollIntoViewAll(page); });
        resize(780, 1400);
    }

private:
    PureRef<TKindFactory> FKind;
    PureRef<TNempriDocument2020> FDocument;
    PureRef<TNempriBlank2020> FPage;
};

// A care form of the notice of 2025 at the start of the event: its front
// page with the event marks.
class TNempri2025PageSample : public QWidget
{
public:
    TNempri2025PageSample()
    {
        setWindowTitle(QStringLiteral("Oznámení zaměstnavatele o žádosti zaměstnance o dávku"));
        RegisterNempriPages();
        FKind = CreateNempriKind(NempriKindRow(NempriKind2025Id));
        TXmlDocument xml = GlobalMsXml().CreateDocument();
        // The three marks oseVznik, oseTrvani and oseUkonceni are true, true and false, so the
        // front page shows both set and unset marks. Only one month is listed, and both totals
        // repeat its values, 40000 and 0. The text has no places to fill and is loaded as it
        // stands.
        xml.LoadXml(QStringLiteral(
            "<NEMPRI version=\"1.0\"><datovaVeta><dokument><kodOSSZ>220</kodOSSZ><druhDavky>OSE</druhDavky>"
            "<cisloRozhodnuti>EA12345678</cisloRozhodnuti><zahranicni>false</zahranicni></dokument><pojistenec>"
            "<jmeno>Karel</jmeno><prijmeni>Egner</prijmeni><rodneCislo>7909091234</rodneCislo></pojistenec>"
            "<zamestnani><VSZamestnavatel>1234567890</VSZamestnavatel><ICZamestnavatel>25596641</ICZamestnavatel>"
            "<nazevZamestnavatel>ACME s.r.o.</nazevZamestnavatel><zamestnanOd>2015-03-01</zamestnanOd>"
            "<druhCinnosti>1</druhCinnosti></zamestnani><rozhodneObdobi><rozhodneObdobiOd>2024-01-01"
            "</rozhodneObdobiOd><rozhodneObdobiDo>2024-12-31</rozhodneObdobiDo><seznamObdobi><obdobi>"
            "<kalendarniMesic>1</kalendarniMesic><kalendarniRok>2024</kalendarniRok><zapocitatelnyPrijem>40000"
            "</zapocitatelnyPrijem><vylouceneDny>0</vylouceneDny></obdobi></seznamObdobi>"
            "<zapocitatelnyPrijemCelkem>40000</zapocitatelnyPrijemCelkem><vylouceneDnyCelkem>0"
            "</vylouceneDnyCelkem></rozhodneObdobi><davka><ose><oseVznik>true</oseVznik><oseTrvani>true"
            "</oseTrvani><oseUkonceni>false</oseUkonceni><potvrzeniZamestnavatele><pracoval>true</pracoval>"
            "<pocetOdpracovanychHodin>4</pocetOdpracovanychHodin><pracovniDoba>8</pracovniDoba>"
            "</potvrzeniZamestnavatele></ose></davka></datovaVeta></NEMPRI>"));
        FDocument = PureNew<TNempriDocument2025>(FKind.get());
        FDocument->LoadXml(xml);
        FPage = PureNew<TNempriFrontBlank2025>();
        // Item 0 of the list without a parent is the form itself, and it is shown directly on the
        // front page class. The further pages need a second list, as TNempri2025SecondPageSample
        // shows.
        FPage->ShowLocation(FDocument->GetLocationList(lmContents, nullptr)->GetItem(0).get());
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(CreateBlankWidgets(FPage->Box(), this));
        resize(780, 1080);
    }

private:
    PureRef<TKindFactory> FKind;
    PureRef<TNempriDocument2025> FDocument;
    PureRef<TNempriFrontBlank2025> FPage;
};

// A page of a form of the notice of 2025 ("Strana 2" unless told; -1 the
// last, "Přílohy"), filled, beside its front page's essentials.
template <class Page>
class TNempri2025SecondPageSample : public QWidget
{
public:
    // The template argument is the page class to show, and page is the place of that page in the
    // form's list. Nothing here checks one against the other, so the caller must pass a pair that
    // belongs together. The text in davka goes inside the davka element, and rest follows it as
    // further siblings.
    TNempri2025SecondPageSample(const QString& title, const char* druh, const QString& davka, const QString& rest,
                                int page = 1)
    {
        setWindowTitle(title);
        RegisterNempriPages();
        FKind = CreateNempriKind(NempriKindRow(NempriKind2025Id));
        TXmlDocument xml = GlobalMsXml().CreateDocument();
        // The front page gets only the office, the benefit code and the name. The code must fit
        // the element passed in davka, for example NEM with nem. All three places are filled in
        // one pass, so the long texts passed in are not searched for places again.
        xml.LoadXml(QStringLiteral("<NEMPRI version=\"1.0\"><datovaVeta><dokument><kodOSSZ>220</kodOSSZ><druhDavky>%1"
                                   "</druhDavky></dokument><pojistenec><jmeno>Karel</jmeno><prijmeni>Egner</prijmeni>"
                                   "</pojistenec><davka>%2</davka>%3</datovaVeta></NEMPRI>")
                        .arg(QLatin1String(druh), davka, rest));
        FDocument = PureNew<TNempriDocument2025>(FKind.get());
        FDocument->LoadXml(xml);
        // Pages are reached in two steps: the list without a parent gives the form, and the list
        // asked for with that form as parent gives the form's pages.
        const PureRef<YLocation> form = FDocument->GetLocationList(lmContents, nullptr)->GetItem(0)->CopyLocation();
        FPage = PureNew<Page>();
        const PureRef<YLocationList> pages = FDocument->GetLocationList(lmContents, form.get());
        // A negative number counts from the end of the list. In a list of five pages -1 gives item
        // 4, the last, while the default 1 gives the second. The number must stay within the list
        // either way.
        FPage->ShowLocation(pages->GetItem(page < 0 ? pages->GetCount() + page : page).get());
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(CreateBlankWidgets(FPage->Box(), this));
        resize(780, 1080);
    }

private:
    // The same order as in the other samples: the kind outlives the document, and the document
    // outlives the page.
    PureRef<TKindFactory> FKind;
    PureRef<TNempriDocument2025> FDocument;
    PureRef<Page> FPage;
};

QString Nempri2025Contact(const char* way, const QString& payment)
{
    // The way is the name of an element, written as a true mark, and payment is the XML of its
    // details placed behind it. An empty payment leaves the mark alone, as for cash. The caller
    // has to pass details that fit the way. The message has a line break so that the field shows
    // more than one line.
    return QStringLiteral("<dalsiSdeleni>Mzda se vyplácí k 15. dni měsíce.\nDotazy prosím na mzdovou účetní."
                          "</dalsiSdeleni><kontaktPracovnik><telefon>+420 123 456 789</telefon><email>mzdy@acme.cz"
                          "</email><kontaktniPracovnik>Eva Mzdová</kontaktniPracovnik></kontaktPracovnik>"
                          "<platebniSpojeni><%1>true</%1>%2</platebniSpojeni>")
        .arg(QLatin1String(way), payment);
}

QString Nempri2025Confirmation(const char* tag)
{
    // The tag is the benefit's element and fills both its start and its end, so one text serves
    // nem and vpm. Where an answer has details it is true and they are given: the kind of pension,
    // the unpaid leave from 1 to 14 May 2025 and the transfer on 7 April 2025.
    return QStringLiteral("<%1><potvrzeniZamestnavatele><pobiraDuchod>true</pobiraDuchod><druhDuchodu>S</druhDuchodu>"
                          "<jeStudentem>true</jeStudentem><spadaDoPrazdnin>false</spadaDoPrazdnin>"
                          "<dobaVolnaPrvniZamestnani>false</dobaVolnaPrvniZamestnani><volnoBezNahrady>true"
                          "</volnoBezNahrady><volnoBezNahradyOd>2025-05-01</volnoBezNahradyOd><volnoBezNahradyDo>"
                          "2025-05-14</volnoBezNahradyDo><nastupujePPM>false</nastupujePPM><prevedenaNaJinouPraci>"
                          "true</prevedenaNaJinouPraci><datumNaJinouPraci>2025-04-07</datumNaJinouPraci><exekuce>"
                          "false</exekuce><insolvence>false</insolvence></potvrzeniZamestnavatele></%1>")
        .arg(QLatin1String(tag));
}

QString Nempri2025Children()
{
    // The loop below runs to a fixed 10, the length of this array, so the two must be changed
    // together.
    const char* const names[] = {"Adam", "Barbora", "Cyril", "Dana", "Emil", "Filip", "Gabriela", "Hana", "Ivan", "Jana"};
    QString children;
    // Child 0 is Adam, born 2025-05-10, with number 1, and the last is born on 2025-05-19 with
    // number 10. The day is i + 10, which has two digits for each child, so it needs no padding in
    // the date.
    for (int i = 0; i < 10; ++i)
        children += QStringLiteral("<dite><jmeno>%1</jmeno><prijmeni>Egnerová</prijmeni><datumNarozeni>2025-05-%2"
                                   "</datumNarozeni><poradoveCisloDitete>%3</poradoveCisloDitete></dite>")
                        .arg(QLatin1String(names[i]))
                        .arg(i + 10)
                        .arg(i + 1);
    // The children are collected first and go in as one piece inside deti, between the reason for
    // care and the end of the application.
    return QStringLiteral("<ppm><potvrzeniZamestnavatele><pobiraDuchod>false</pobiraDuchod><nastupujePPM>false"
                          "</nastupujePPM><prevedenaNaJinouPraci>false</prevedenaNaJinouPraci><exekuce>false</exekuce>"
                          "<insolvence>false</insolvence></potvrzeniZamestnavatele><zadostODavku><odeDne>2025-05-20"
                          "</odeDne><duvodPece>ROZ</duvodPece><deti>%1</deti></zadostODavku></ppm>")
        .arg(children);
}

// A long-term care form at its start and end: the person cared for, the days
// of care, a schedule of shifts, days worked and days off.
QString Nempri2025LongTermCare()
{
    // Turns pairs of days in April 2025 into a named list of periods. The days are padded to two
    // digits, so the pair 1 and 11 becomes 2025-04-01 to 2025-04-11. A single day is a pair of
    // equal numbers.
    const auto obdobi = [](const char* list, std::initializer_list<std::pair<int, int>> days) {
        QString rows;
        for (const auto& [from, to] : days)
            rows += QStringLiteral("<obdobi><od>2025-04-%1</od><do>2025-04-%2</do></obdobi>")
                        .arg(from, 2, 10, QLatin1Char('0'))
                        .arg(to, 2, 10, QLatin1Char('0'));
        // The list name fills the start and end tags, and the rows go in between. No pairs would
        // give an empty list element.
        return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(list), rows);
    };
    // The four lists fit together. The days worked, 7, 15 and 23, each lie within a planned shift,
    // and the days off, 18 and 21, lie between shifts. The care runs over 1 to 11 and 14 to 30
    // April, inside the application's dates. The start and end marks are true and the one for
    // duration is false.
    return QStringLiteral("<dlo><dloVznik>true</dloVznik><dloTrvani>false</dloTrvani><dloUkonceni>true</dloUkonceni>"
                          "<potvrzeniZamestnavatele><jeStudentem>false</jeStudentem><prevedenaNaJinouPraci>false"
                          "</prevedenaNaJinouPraci><volnoBezNahrady>false</volnoBezNahrady></potvrzeniZamestnavatele>"
                          "<zadostODavku><odeDne>2025-04-01</odeDne><doDne>2025-04-30</doDne><osetrovanaOsoba>"
                          "<jmeno>Anna</jmeno><prijmeni>Egnerová</prijmeni><datumNarozeni>1948-02-11</datumNarozeni>"
                          "</osetrovanaOsoba><kodVztah>MA</kodVztah><jeStridani>false</jeStridani>"
                          "<narokNaPPMjinouOsobou>false</narokNaPPMjinouOsobou><spolecnaDomacnost>true"
                          "</spolecnaDomacnost><pecovalOsobne>true</pecovalOsobne>%1</zadostODavku>"
                          "<podkladyProVyplatDavky><pracovniDobaPoslDenPD>8</pracovniDobaPoslDenPD>"
                          "<pocetOdpracHodinPoslDenPD>2.5</pocetOdpracHodinPoslDenPD><datumNavratDoPrace>2025-05-02"
                          "</datumNavratDoPrace><planovaneSmeny>true</planovaneSmeny>%2%3<maVolno>true</maVolno>%4"
                          "</podkladyProVyplatDavky></dlo>")
        .arg(obdobi("pecovalVeDnech", {{1, 11}, {14, 30}}),
             obdobi("seznamRozvrhuSmen", {{1, 4}, {7, 11}, {14, 17}, {22, 25}, {28, 30}}),
             obdobi("seznamPraceVeDnech", {{7, 7}, {15, 15}, {23, 23}}), obdobi("pracovniVolno", {{18, 18}, {21, 21}}));
}

// 45 employees for whom the employer claims the discount.
QString SampleEmployees()
{
    // The arrays are shorter than the list and are used in rotation. A first name and a surname
    // with the same index always meet, and with 5 names and 4 reasons a name gets the same reason
    // again only after 20 employees.
    static const std::array<const char*, 5> surnames{"Nováková", "Svoboda", "Dvořák", "Černá", "Procházka"};
    static const std::array<const char*, 5> names{"Eva", "Petr", "Jan", "Marie", "Tomáš"};
    static const std::array<const char*, 4> reasons{"A", "B", "G", "E"};
    QString lines;
    // Month and day are built from one digit each behind a fixed one, so they remain valid: months
    // 01 to 09 and days 10 to 19. Employee 0 is born 1960-01-10 with a base of 18000, employee 44
    // is born 2004-09-14 with a base of 29000.
    for (int i = 0; i < 45; ++i) {
        // Compares the text, not the pointers. Reason G is the one that goes without the
        // kratsiPracovniDoba element; A, B and E get it.
        const bool shortTime = reasons[static_cast<std::size_t>(i % 4)] != QLatin1String("G");
        // This form of arg takes strings only, so the numbers are converted first. It fills all
        // eight places in one pass. The last place holds a whole element or nothing.
        lines += QStringLiteral("<zamestnanec><jmeno>%1</jmeno><prijmeni>%2</prijmeni>"
                                "<datumNarozeni>%3-0%4-1%5</datumNarozeni><vymerovaciZaklad>%6</vymerovaciZaklad>"
                                "<duvodSlevy>%7</duvodSlevy>%8</zamestnanec>")
                     .arg(QString::fromUtf8(names[static_cast<std::size_t>(i % 5)]),
                          QString::fromUtf8(surnames[static_cast<std::size_t>(i % 5)]), QString::number(1960 + i),
                          QString::number(1 + i % 9), QString::number(i % 10), QString::number(18000 + 250 * i),
                          QLatin1String(reasons[static_cast<std::size_t>(i % 4)]),
                          shortTime ? QStringLiteral("<kratsiPracovniDoba>20.00</kratsiPracovniDoba>") : QString());
    }
    return lines;
}

// A regular report of March 2025 with 45 employees as stored: section B as
// the page computed it, section C left to the document, row 16 typed over
// (unlocked).
QString Report2025()
{
    // The sums agree: 310000 + 11520 + 8040 = 329560 for the employer, and with the employees'
    // 88125 the total is 417685. The pojistneUhrada of 350000 equals neither that total nor the
    // total less the discount of 3000, so a typed-over amount can be told at sight. The attribute
    // meta_locked_pojistneUhrada goes with it and names the same element.
    return QStringLiteral("<pvpoj><prehled typPrehledu=\"N\" verze=\"2025.0\" meta_locked_pojistneUhrada=\"no\">"
                          "<okres><kodOSSZ>220</kodOSSZ><nazevOSSZ>Benešov</nazevOSSZ></okres>"
                          "<obdobi><mesic>3</mesic><rok>2025</rok></obdobi>%1<pojistne>"
                          "<zakladZamestnavateleA>1250000</zakladZamestnavateleA>"
                          "<pojistneZamestnavateleA>310000</pojistneZamestnavateleA>"
                          "<zakladZamestnavateleB>40000</zakladZamestnavateleB>"
                          "<pojistneZamestnavateleB>11520</pojistneZamestnavateleB>"
                          "<zakladZamestnavateleC>30000</zakladZamestnavateleC>"
                          "<pojistneZamestnavateleC>8040</pojistneZamestnavateleC>"
                          "<pojistneZamestnavateleCelkem>329560</pojistneZamestnavateleCelkem>"
                          "<pojistneZamestnance>88125</pojistneZamestnance>"
                          "<pojistneCelkem>417685</pojistneCelkem></pojistne>"
                          "<slevyZamestnancu><pocetZamestnancu>2</pocetZamestnancu>"
                          "<uhrnVymerovacichZakladu>60000</uhrnVymerovacichZakladu>"
                          "<pojistneSleva>3000</pojistneSleva></slevyZamestnancu>"
                          "<pojistneUhrada>350000</pojistneUhrada>%2"
                          "<datumVyplneni>2025-04-10</datumVyplneni><slevaZamestnanci>%3</slevaZamestnanci>"
                          "</prehled></pvpoj>")
        .arg(QString::fromUtf8(Employer), QString::fromUtf8(Contact), SampleEmployees());
}

// A regular report of May 2024 with 45 employees as stored: section B as the
// page computed it at the rescuers' rate of 2024, sections C and D left to
// the document.
QString Report2023()
{
    // The sums agree: 310000 + 11120 = 321120 for the employer, and with the employees' 83850 the
    // total is 404970. The employee list is the one used for 2025, under the same slevaZamestnanci
    // element, so both reports can go through TPvpojListPageSample.
    return QStringLiteral("<pvpoj><prehled typPrehledu=\"N\" verze=\"2023.0\">"
                          "<okres><kodOSSZ>220</kodOSSZ><nazevOSSZ>Benešov</nazevOSSZ></okres>"
                          "<obdobi><mesic>5</mesic><rok>2024</rok></obdobi>%1<pojistne>"
                          "<uhrnVymerovacichZakladuBezni>1250000</uhrnVymerovacichZakladuBezni>"
                          "<pojistneZamestnavateleBezni>310000</pojistneZamestnavateleBezni>"
                          "<uhrnVymerovacichZakladuZachranari>40000</uhrnVymerovacichZakladuZachranari>"
                          "<pojistneZamestnavateleZachranari>11120</pojistneZamestnavateleZachranari>"
                          "<pojistneZamestnavateleCelkem>321120</pojistneZamestnavateleCelkem>"
                          "<pojistneZamestnance>83850</pojistneZamestnance>"
                          "<pojistneCelkem>404970</pojistneCelkem></pojistne>%2"
                          "<datumVyplneni>2024-06-10</datumVyplneni><slevaZamestnanci>%3</slevaZamestnanci>"
                          "</prehled></pvpoj>")
        .arg(QString::fromUtf8(Employer), QString::fromUtf8(Contact), SampleEmployees());
}

// Owns a report with an employee list (2025 or 2023), its kind and one of its
// pages.
class TPvpojListPageSample : public QWidget
{
public:
    TPvpojListPageSample(const QString& kindId, const QString& text, bool employees)
    {
        setWindowTitle(QStringLiteral("Přehled o výši pojistného"));
        RegisterPvpojPages();
        // The identifier and the text come from the caller and must be of the same period, since
        // the row decides which document class reads the text.
        const TKindRow& row = PvpojKindRow(kindId);
        FKind = PureNew<TPvpojKind>(row);
        TXmlDocument xml = GlobalMsXml().CreateDocument();
        xml.LoadXml(text);
        const PureRef<YDocument> made = row.DocumentMaker(FKind.get());
        // Both periods are handled through TPvpojDocument2025, so the row's maker must return that
        // class or one derived from it. The cast gives null otherwise, and LoadXml is called
        // straight away.
        FDocument = PureRef<TPvpojDocument2025>(dynamic_cast<TPvpojDocument2025*>(made.get()));
        FDocument->LoadXml(xml);
        PureRef<YLocation> location;
        // The employees' page is the first page of a table, found by the caption that the
        // document's own paths give. A list of 45 employees may take more pages than the one
        // shown.
        if (employees) {
            location = FDocument->GetTableManager()
                           .GetPageLocations(false, FDocument->ListPaths().EmployeesCaption)
                           ->GetItem(0);
        } else {
            // The stored text leaves some sections to the document, so they are computed before
            // the main page is shown. The employees' page shows the stored lines and does without
            // this.
            FDocument->Recompute();
            location = FDocument->CreateMainPageLocation();
        }
        // The page class comes from the location, because the main page and the employees' page
        // have different ones.
        FPage = CreateBlank(location->GetPageClass());
        FPage->ShowLocation(location.get());
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(CreateBlankWidgets(FPage->Box(), this));
        resize(780, 1180);
    }

private:
    // The page is held as a plain TBlank, as its class is known only once the location has been
    // chosen.
    PureRef<TKindFactory> FKind;
    PureRef<TPvpojDocument2025> FDocument;
    PureRef<TBlank> FPage;
};

QString RecordRow(int row, const char* code, const char* from, const char* to, int days, int base)
{
    // The year 2010 is part of the text, so from and to are month and day only, as in 01-01. The
    // number of days is written as passed and is not checked against the dates.
    return QStringLiteral("<t1 row=\"%1\" cod=\"%2\" sre=\"N\" fro=\"2010-%3\" to=\"2010-%4\" din=\"%5\" "
                          "dex=\"\" inc=\"%6\" dar=\"\"/>")
        .arg(QString::number(row), QLatin1String(code), QLatin1String(from), QLatin1String(to), QString::number(days),
             QString::number(base));
}

QString Record()
{
    // The first four rows cover 2010 without a gap: 90 + 91 + 62 + 122 = 365 days. Row 5 has no
    // dates and no days, so it is written out here and not made by RecordRow, which always writes
    // a full date. The row numbers are given by hand and run on from 1 to 5.
    return QStringLiteral("<RELDP version=\"2009.1\"><eldp09 yer=\"2010\" typ=\"02\" dep=\"220\">"
                          "<client bno=\"7504281235\"><name sur=\"Dvořák\" fir=\"Jan\" tit=\"Ing.\"/>"
                          "<birth dat=\"1975-04-28\" nam=\"Dvořák\" cit=\"Benešov\"/>"
                          "<adr str=\"Dlouhá\" num=\"12\" pnu=\"25601\" cit=\"Benešov\" cnt=\"CZ\"/></client>"
                          "<items>%1</items><comp nam=\"Modrá louka s.r.o.\" id=\"25596641\" vs=\"1234567890\" "
                          "fro=\"2005-03-01\" cre=\"2011-01-10\"/></eldp09></RELDP>")
        .arg(RecordRow(1, "1++", "01-01", "03-31", 90, 60000) + RecordRow(2, "1++", "04-01", "06-30", 91, 62000) +
             RecordRow(3, "A++", "07-01", "08-31", 62, 18000) + RecordRow(4, "1D+", "09-01", "12-31", 122, 90000) +
             QStringLiteral("<t1 row=\"5\" cod=\"1P+\" sre=\"N\" fro=\"\" to=\"\" din=\"\" inc=\"4000\"/>"));
}

QString Confirmation()
{
    // Fixed text with one item. The school stands in the comp element and has an address of its
    // own, apart from the student's.
    return QStringLiteral("<POSTP version=\"2009.1\"><pos09 typ=\"01\" dep=\"220\"><client bno=\"9055121240\">"
                          "<name sur=\"Nováková\" fir=\"Eva\" nat=\"CZ\"/><birth dat=\"1990-05-12\" "
                          "nam=\"Nováková\" cit=\"Benešov\"/><adr str=\"Krátká\" num=\"3\" cit=\"Benešov\" "
                          "pnu=\"25601\" cnt=\"CZ\"/></client><items><t1 cod=\"SS\" fro=\"2005-09-01\" "
                          "to=\"2009-06-30\"/></items><comp nam=\"Gymnázium Benešov\" id=\"61664651\" "
                          "vs=\"12345678\" cre=\"2010-01-05\"><adr str=\"Husova\" num=\"470\" cit=\"Benešov\" "
                          "pnu=\"25601\"/></comp></pos09></POSTP>");
}

// A record of 2006 with three periods of insurance and three other periods.
QString Record2005()
{
    // The two t1 rows cover January to September 2006 with 181 and 92 days, and the three t2 rows
    // take one month each up to December. Each kind of row is numbered from 1 by itself. Only the
    // second t1 row has the m8 mark, and only the first has dex.
    return QStringLiteral("<RELDP><reldp yer=\"2006\" typ=\"02\"><client bno=\"7504280003\"><name sur=\"Dvořák\" "
                          "fir=\"Jan\"/><birth dat=\"1975-04-28\" nam=\"Dvořák\" cit=\"Benešov\"/><adr "
                          "str=\"Krátká\" num=\"7\" pnu=\"25601\" cit=\"Benešov\"/></client><items><t1 row=\"1\" "
                          "cod=\"1++\" fro=\"2006-01-01\" to=\"2006-06-30\" din=\"181\" dex=\"3\" inc=\"120000\"/>"
                          "<t1 row=\"2\" cod=\"A++\" fro=\"2006-07-01\" to=\"2006-09-30\" din=\"92\" m8=\"X\" "
                          "inc=\"95000\"/><t2 row=\"1\" cod=\"V\" fro=\"2006-10-01\" to=\"2006-10-31\"/><t2 "
                          "row=\"2\" cod=\"M\" fro=\"2006-11-01\" to=\"2006-11-30\"/><t2 row=\"3\" cod=\"C\" "
                          "fro=\"2006-12-01\" to=\"2006-12-31\"/></items><comp nam=\"Stavby Benešov s.r.o.\" "
                          "id=\"25596641\" vs=\"1234567890\" fro=\"2005-03-01\" cre=\"2007-01-10\"><adr "
                          "str=\"Dlouhá\" num=\"12\" cit=\"Benešov\" pnu=\"25601\"/></comp></reldp></RELDP>");
}

// A registration of 2006 of an employee living abroad.
QString Registration2005()
{
    // The person has two addresses: adr is the one abroad, with the country SK, and fdr is one in
    // Praha without a country. This fills both address parts of the page.
    return QStringLiteral("<PRIHL><employee act=\"1\" dep=\"121\" dat=\"2006-03-01\"><client bno=\"7504280003\">"
                          "<name sur=\"Dvořák\" fir=\"Jan\"/><birth dat=\"1975-04-28\" nam=\"Dvořák\" "
                          "cit=\"Benešov\"/><adr str=\"Hlavná\" num=\"7\" cit=\"Bratislava\" pnu=\"81101\" "
                          "cnt=\"SK\"/><stat mal=\"M\" sta=\"2\" chl=\"2\" cnt=\"SK\"/><fdr str=\"Krátká\" "
                          "num=\"3\" cit=\"Praha\" pnu=\"15000\"/></client><comp nam=\"Stavby Praha s.r.o.\" "
                          "vs=\"1234567890\" id=\"25596641\" cni=\"CZ\" str=\"Dlouhá\" num=\"12\" cit=\"Praha\" "
                          "pnu=\"15000\" cnt=\"CZ\"/><job rel=\"0\" per=\"CZ\" ear=\"25000\" day=\"5\" "
                          "tim=\"37.5\" fro=\"2006-03-01\"/></employee></PRIHL>");
}

// A start of employment, filled in the whole of its first form.
QString EmploymentNotice()
{
    // Attributes without a value are written empty and not left out, such as fro, to and ona. The
    // client has two addresses, adr and cdr, so that both address parts of the form are filled.
    return QStringLiteral(
        "<ONZ version=\"2009.1\"><employee act=\"1\" fro=\"\" dep=\"220\" dat=\"2010-02-01\">"
        "<job fro=\"2010-02-01\" to=\"\" rel=\"1\" per=\"CZ\" sme=\"N\"/>"
        "<client bno=\"7801010019\"><name sur=\"Novák\" fir=\"Jan\" tit=\"Ing.\" ona=\"\"/>"
        "<birth dat=\"1978-01-01\" nam=\"Novák\" cit=\"Benešov\"/>"
        "<adr str=\"Krátká\" num=\"3\" cit=\"Benešov\" pos=\"\" pnu=\"25601\" cnt=\"CZ\"/>"
        "<cdr str=\"Dlouhá\" num=\"12\" cit=\"Praha\" pos=\"\" pnu=\"11000\" cnt=\"CZ\"/>"
        "<stat mal=\"M\" cnt=\"CZ\"/></client>"
        "<comp nam=\"Firma, s.r.o.\" id=\"12345678\" vs=\"1234567890\" nvs=\"\"/>"
        "<pens typ=\"\" tak=\"\"/><insh cnr=\"111\"/><insp nam=\"\"/><inso nam=\"\"/></employee></ONZ>");
}

// A start of employment from 7.2024 with its unemployment data, ten periods
// of pension insurance and two attachments.
QString EmploymentNotice2024()
{
    // Ten whole calendar years, 2000 to 2009, each from 1 January to 31 December. One arg call
    // replaces both uses of %1, so the two dates of a period have the same year.
    QString periods;
    for (int year = 2000; year < 2010; ++year)
        periods += QStringLiteral("<pensionperiod fro=\"%1-01-01\" to=\"%1-12-31\"/>").arg(year);
    // The periods go inside unemplcomp, behind its attributes. The second attachment has an empty
    // description, so both cases of that field can be seen. The text serves the pages of 2024 and
    // of 2022 alike.
    return QStringLiteral(
        "<ONZ version=\"1.3\"><employee act=\"1\" dep=\"220\" dat=\"2024-08-02\">"
        "<client bno=\"7801010019\"><name sur=\"Novák\" fir=\"Jan\" tit=\"Ing.\"/>"
        "<birth dat=\"1978-01-01\" nam=\"Novák\" cit=\"Benešov\"/><stat mal=\"M\" cnt=\"CZ\"/>"
        "<adr str=\"Krátká\" num=\"3\" cit=\"Benešov\" pos=\"25601\" pnu=\"25601\" cnt=\"CZ\"/></client>"
        "<comp nam=\"Firma, s.r.o.\" id=\"12345678\" vs=\"1234567890\"/>"
        "<job fro=\"2024-08-01\" rel=\"1\" per=\"CZ\" sme=\"N\"/><insh cnr=\"111\"/>"
        "<unemplcomp typeempl=\"1\" avgmonear=\"28500\" belong=\"N\" fullpay=\"N\">%1</unemplcomp>"
        "<attachs><attach name=\"smlouva.pdf\" data=\"JVBERi0=\" desc=\"Pracovní smlouva\"/>"
        "<attach name=\"vypoved.docx\" data=\"UEsDBA==\" desc=\"\"/></attachs></employee></ONZ>")
        .arg(periods);
}

// A certificate of the program's own test data (self-signed, "Jana Testová"),
// as the notice carries it.
const char* const NoticeCertificate =
    "MIIDRTCCAi2gAwIBAgICWhcwDQYJKoZIhvcNAQELBQAwOjELMAkGA1UEBhMCQ1oxEzARBgNVBAoMCkZpcm1hIFRlc3QxFjAU"
    "BgNVBAMMDUphbmEgVGVzdG92w6EwIBcNMjYxMjE3MTMzMDQzWhgPMjEyNjExMjMxMzMwNDNaMDoxCzAJBgNVBAYTAkNaMRMw"
    "EQYDVQQKDApGaXJtYSBUZXN0MRYwFAYDVQQDDA1KYW5hIFRlc3RvdsOhMIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKC"
    "AQEAv+kBK9GycmsPwj03UmgA1Uc6Jtw15jX2syo+X+OZ8viT8a6aTZ+TJuE7s6iRHVSouVGqn3tMLy+xyzQNBgcyIrPuGNAj"
    "gIYGeq0fsHRpJ9JHIn9gdY+9GOtMByBM+bfO+0WgZfVde6OpPHiF8lD0Yn62dbIq+P5f5UfXkZaORIhEX8yqFGjNQNwqMpfQ"
    "hJ6yvIvY9Jide58PqZ9NInriJ3ddruIclKYzdrlJucIWo+8qShQe6/bV5Te3g9SfRvZXyGgkuhRI+y34DXyOxdEPf5Rn/0GP"
    "Rsucl6zlul4RCmvwHUBdeWAm6DrycsL0mmmu16zaOVhFqk5Z0yWhXOVj/wIDAQABo1MwUTAdBgNVHQ4EFgQUb4T5IkXv8rVb"
    "Z0Z2usoe96NjELswHwYDVR0jBBgwFoAUb4T5IkXv8rVbZ0Z2usoe96NjELswDwYDVR0TAQH/BAUwAwEB/zANBgkqhkiG9w0B"
    "AQsFAAOCAQEAc+AQCY6AqdU3G1DC+dQRaVthGTm5zYArAm5YRV/3yMxgzXtuClRsgOttEBAr+Px8cTmbZ5PS6nlllv3WITqT"
    "LhBr3tGnm4cCcr/lRyqsD/fd+ZPVdTNY7dN4E2NtF7oKbuARvOkGQQYDaAHNYbAwIB49EDWUdvKCHT07KpwJET50TSGAOYMj"
    "7iLRxhvbEnRfXVR/mQgNiQOHnnuXsQTGzD/gn7BuvNwhb41EotHjQMGOlhe8+KL2cT7xPY0GW/ozA2MbGmlHHsNBIFpyiwOh"
    "J1RbDyOxrdx3mZCO7s4GqnwK2aGbczzauLqJSWlOFJmbfmMKdt/PQGhB4ESzdupM4Q==";

// A certificate notice of 2009, filled, with or without its certificates.
QString CertificateNotice(bool certificates)
{
    // Without certificates this stays empty. The notice then keeps its data element, with nothing
    // in it, and has no meta_SignCert element at all.
    const QString certificate = certificates ? QString::fromLatin1(NoticeCertificate) : QString();
    // The inner text gets its certificate here, before it goes into the notice as a whole at %2
    // below. The same certificate is used for the notice's data and for the signature.
    const QString signing = certificates ? QStringLiteral("<meta_SignCert><Public><Certificate Purpose=\"Signature\">"
                                                          "%1</Certificate></Public></meta_SignCert>")
                                               .arg(certificate)
                                         : QString();
    // The part for the signing certificate belongs inside cert here, next to data. The notice of
    // 2015 has it outside, directly under the root.
    return QStringLiteral("<usrcert version=\"2009.1\"><cert sqnr=\"1\" meta_ClassId=\"CSSZ_ONZ\">"
                          "<emp sur=\"Testová\" fir=\"Jana\" bno=\"7851011234\"/>"
                          "<comp dep=\"220\" vs=\"1234567890\"/><data>%1</data>%2</cert></usrcert>")
        .arg(certificate, signing);
}

// A certificate notice of 2015 with both certificates chosen.
QString CertificateNotice2015()
{
    // One argument fills both places, so the notified certificate and the signing one are the
    // same. The list of certificates closes before meta_SignCert begins, which the page class and
    // document of 2015 go with.
    return QStringLiteral("<usrcert version=\"2015.1\"><client bno=\"7851011234\"/><certs><cert sqnr=\"1\">"
                          "<data>%1</data></cert></certs><meta_SignCert><Public>"
                          "<Certificate Purpose=\"Signature\">%1</Certificate></Public></meta_SignCert></usrcert>")
        .arg(QString::fromLatin1(NoticeCertificate));
}

} // namespace

// The widget is made without a parent, here and in the functions below, so the caller has to place
// or delete it. The document and page go with it.
QWidget* CreateNempriPageSample(int sheet, const QString& period)
{
    return new TNempriPageSample(sheet, period);
}

QWidget* CreateNempri2020PageSample(int sheet)
{
    return new TNempri2020PageSample(sheet);
}

QWidget* CreateNempri2025PageSample()
{
    return new TNempri2025PageSample();
}

QWidget* CreateNempri2025SecondPageSample(const QString& druh)
{
    // Each branch ties together what must agree: the page class, the benefit code, the benefit's
    // own element and a way of payment with its details. The ways differ from branch to branch, so
    // the samples show a Czech account, an address, a foreign account and cash.
    if (druh == u"NEM")
        return new TNempri2025SecondPageSample<TNempriNemBlank2025>(
            QStringLiteral("Nemocenské – strana 2"), "NEM", Nempri2025Confirmation("nem"),
            Nempri2025Contact("vyplatitUcetCR", QStringLiteral("<ucetCZ><predcisli>19</predcisli><ucetCislo>123456789"
                                                               "</ucetCislo><bankaKod>0100</bankaKod></ucetCZ>")));
    if (druh == u"VPM")
        return new TNempri2025SecondPageSample<TNempriVpmBlank2025>(
            QStringLiteral("Vyrovnávací příspěvek – strana 2"), "VPM", Nempri2025Confirmation("vpm"),
            Nempri2025Contact("vyplatitAdresa", QStringLiteral("<adresa><obec>Praha</obec><ulice>Dlouhá</ulice>"
                                                               "<cisloPopis>12</cisloPopis><psc>11000</psc></adresa>")));
    // The children take the place of the general confirmation here, as Nempri2025Children brings a
    // ppm element with a confirmation of its own. The foreign account needs more details than a
    // Czech one: country, IBAN, bank name and the kind of bank code.
    if (druh == u"PPM")
        return new TNempri2025SecondPageSample<TNempriPpmBlank2025>(
            QStringLiteral("Peněžitá pomoc v mateřství – strana 2"), "PPM", Nempri2025Children(),
            Nempri2025Contact("vyplatitUcetCizina",
                              QStringLiteral("<ucetZahranicni><stat>DE</stat><IBAN>DE89370400440532013000</IBAN>"
                                             "<bankaNazev>Commerzbank</bankaNazev><bankaTypId>BIC</bankaTypId>"
                                             "<bankaKod>COBADEFFXXX</bankaKod></ucetZahranicni>")));
    // The account has no predcisli, unlike that of the NEM sample, so an account number without a
    // prefix is shown as well.
    if (druh == u"DLO")
        return new TNempri2025SecondPageSample<TNempriDloBlank2025>(
            QStringLiteral("Dlouhodobé ošetřovné – strana 2"), "DLO", Nempri2025LongTermCare(),
            Nempri2025Contact("vyplatitUcetCR", QStringLiteral("<ucetCZ><ucetCislo>123456789</ucetCislo><bankaKod>0800"
                                                               "</bankaKod></ucetCZ>")));
    // DLO3 is not a benefit code but this function's name for the next page of the same DLO form.
    // The document therefore still gets DLO, the page class is the second one for long-term care,
    // and the last argument 2 picks item 2 of the form's pages.
    if (druh == u"DLO3")
        return new TNempri2025SecondPageSample<TNempriDlo2Blank2025>(
            QStringLiteral("Dlouhodobé ošetřovné – strana 3"), "DLO", Nempri2025LongTermCare(),
            Nempri2025Contact("vyplatitUcetCR", QString()), 2);
    // Reached for OPP and for any other value, so an unknown code shows this page. The two periods
    // worked, 3 to 4 and 8 July 2025, lie between the start on 1 July and the return to work on 15
    // July. Payment in cash has no details, hence the empty string.
    return new TNempri2025SecondPageSample<TNempriOppBlank2025>(
        QStringLiteral("Otcovská – strana 2"), "OPP",
        QStringLiteral("<opp><zadostODavku><odeDne>2025-07-01</odeDne><dite><jmeno>Jakub</jmeno><prijmeni>Egner"
                       "</prijmeni><datumNarozeni>2025-06-28</datumNarozeni></dite><duvodOtcovske>OTC</duvodOtcovske>"
                       "</zadostODavku><podkladyProVyplatDavky><pracovniDobaPoslDenPD>7.5</pracovniDobaPoslDenPD>"
                       "<pocetOdpracHodinPoslDenPD>3.25</pocetOdpracHodinPoslDenPD><planovaneSmeny>true"
                       "</planovaneSmeny><planovaneSmenyOdpracoval>false</planovaneSmenyOdpracoval>"
                       "<datumNavratDoPrace>2025-07-15</datumNavratDoPrace><seznamPraceVeDnech><obdobi><od>2025-07-03"
                       "</od><do>2025-07-04</do></obdobi><obdobi><od>2025-07-08</od><do>2025-07-08</do></obdobi>"
                       "</seznamPraceVeDnech></podkladyProVyplatDavky></opp>"),
        Nempri2025Contact("vyplatitHotovost", QString()));
}

QWidget* CreateNempri2025CareSample(int page)
{
    // The days fit each other: care on 10 to 12 and 14 to 16 March 2025, within the application's
    // 10 to 16 March, and work on the 13th, the day left out. Both pages are made from this one
    // text, so together they show a single form.
    const QString ose = QStringLiteral(
        "<ose><oseVznik>true</oseVznik><oseTrvani>true</oseTrvani><oseUkonceni>false</oseUkonceni>"
        "<potvrzeniZamestnavatele><jeStudentem>false</jeStudentem><prevedenaNaJinouPraci>false"
        "</prevedenaNaJinouPraci><volnoBezNahrady>false</volnoBezNahrady></potvrzeniZamestnavatele><zadostODavku>"
        "<odeDne>2025-03-10</odeDne><doDne>2025-03-16</doDne><osetrovanaOsoba><jmeno>Jakub</jmeno><prijmeni>Egner"
        "</prijmeni><rodneCislo>1803101234</rodneCislo></osetrovanaOsoba><uzavrenaSkola><nazevZarizeniSkoly>"
        "Základní škola Benešov, Jiráskova 888</nazevZarizeniSkoly><ICZarizeniSkoly>70888337</ICZarizeniSkoly>"
        "</uzavrenaSkola><spolecnaDomacnost>true</spolecnaDomacnost><jeOsamely>false</jeOsamely><vPeciDiteDo16Let>"
        "true</vPeciDiteDo16Let><narokNaPPMjinouOsobou>true</narokNaPPMjinouOsobou>"
        "<narokNaRPjinaOsobaNecerpaVolnoNeboOSVC>false</narokNaRPjinaOsobaNecerpaVolnoNeboOSVC><jinaFOParagraf57>"
        "true</jinaFOParagraf57><pecovalOsobne>true</pecovalOsobne><pecovalVeDnech><obdobi><od>2025-03-10</od><do>"
        "2025-03-12</do></obdobi><obdobi><od>2025-03-14</od><do>2025-03-16</do></obdobi></pecovalVeDnech>"
        "</zadostODavku><podkladyProVyplatDavky><pracovalPoslDenPD>true</pracovalPoslDenPD><pracovniDobaPoslDenPD>"
        "8</pracovniDobaPoslDenPD><pocetOdpracHodinPoslDenPD>2.5</pocetOdpracHodinPoslDenPD><planovaneSmeny>true"
        "</planovaneSmeny><planovaneSmenyOdpracoval>false</planovaneSmenyOdpracoval><seznamPraceVeDnech><obdobi>"
        "<od>2025-03-13</od><do>2025-03-13</do></obdobi></seznamPraceVeDnech></podkladyProVyplatDavky></ose>");
    const QString rest =
        Nempri2025Contact("vyplatitUcetCR", QStringLiteral("<ucetCZ><ucetCislo>123456789</ucetCislo><bankaKod>0800"
                                                           "</bankaKod></ucetCZ>"));
    // Page 2 means item 2 of the form's pages and needs its own page class. Any other number gives
    // the sheet titled strana 2, at the default item 1.
    if (page == 2)
        return new TNempri2025SecondPageSample<TNempriOse2Blank2025>(QStringLiteral("Ošetřovné – strana 3"), "OSE",
                                                                      ose, rest, 2);
    return new TNempri2025SecondPageSample<TNempriOseBlank2025>(QStringLiteral("Ošetřovné – strana 2"), "OSE", ose,
                                                                 rest);
}

QWidget* CreateNempri2025AttachmentsSample()
{
    // Makes an attachment as an element with children, the way this period stores it. The content
    // is passed as bytes and encoded here, while the attachments of the older forms have it
    // already encoded in their text.
    const auto priloha = [](const char* nazev, const char* typ, const char* komentar, const QByteArray& bytes) {
        return QStringLiteral("<priloha><nazev>%1</nazev><typ>%2</typ><komentar>%3</komentar><base64data>%4"
                              "</base64data></priloha>")
            .arg(QString::fromUtf8(nazev), QLatin1String(typ), QString::fromUtf8(komentar),
                 QString::fromLatin1(bytes.toBase64()));
    };
    // The attachments take the place of the contact and payment details in the rest of the form,
    // and coun must match the three joined here. The -1 picks the last page, so the sample does
    // not depend on how many pages the form has before it.
    return new TNempri2025SecondPageSample<TNempriAttachBlank2025>(
        QStringLiteral("Přílohy"), "NEM", Nempri2025Confirmation("nem"),
        QStringLiteral("<prilohy coun=\"3\">%1</prilohy>")
            .arg(priloha("neschopenka", "application/pdf", "Rozhodnutí o dočasné pracovní neschopnosti", "%PDF-1.4") +
                 priloha("mzdovy_list", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
                         "Mzdový list za rok 2024", "PK") +
                 priloha("sken", "image/jpeg", "Potvrzení zaměstnavatele", "JFIF")),
        -1);
}

QWidget* CreateNempriDruhDialogSample()
{
    // The dialog stands by itself: no pages are registered and no kind or document is made for it.
    // It is returned without being shown or run.
    return new TNempriDruhDlg2025();
}

QWidget* CreatePvpoj2025PageSample(bool employees)
{
    // With employees true the first page of the employee list is shown, otherwise the main page.
    // The identifier and the text must name the same period.
    return new TPvpojListPageSample(QStringLiteral("CSSZ_PVPOJ_2025"), Report2025(), employees);
}

QWidget* CreatePvpoj2023PageSample(bool employees)
{
    // The text is a report of May 2024, but its version is 2023.0, so it belongs to the kind of
    // 2023.
    return new TPvpojListPageSample(QStringLiteral("CSSZ_PVPOJ_2023"), Report2023(), employees);
}

QWidget* CreatePvpojPageSample(int year)
{
    return new TPvpojPageSample(year);
}

QWidget* CreatePvpojOlderPageSample(const QString& kindId)
{
    // The identifier goes on to PvpojKindRow unchanged, so it must be one of that table's. No text
    // is needed, as the sample fills a new report.
    return new TPvpojOlderPageSample(kindId);
}

QWidget* CreateReldpPageSample()
{
    // The pages are registered before the sample is made, as in the classes above. The sample
    // functions from here on do it themselves and leave the loading and showing to
    // TFormsPageSample.
    RegisterReldpPages();
    // The kind is taken by its position in the rows, and nothing compares it with the two template
    // classes. If the order of the rows changes, these numbers must change with it: 0 goes with
    // the record of 2009 and 1 with that of 2005.
    return new TFormsPageSample<TReldpDocument2009, TReldpBlank2009>(
        QStringLiteral("Evidenční list důchodového pojištění"), MakeReldpKind(ReldpKindRows()[0]), Record());
}

QWidget* CreateReldp2005PageSample()
{
    RegisterReldpPages();
    return new TFormsPageSample<TReldpDocument2005, TReldpBlank2005>(
        QStringLiteral("Evidenční list důchodového pojištění 2005"), MakeReldpKind(ReldpKindRows()[1]), Record2005());
}

QWidget* CreatePrihlPageSample()
{
    RegisterPrihlPages();
    return new TFormsPageSample<TPrihlDocument2005, TPrihlBlank2005>(
        QStringLiteral("Přihláška k nemocenskému pojištění"), MakePrihlKind(PrihlKindRows()[0]), Registration2005());
}

QWidget* CreateOnzPageSample()
{
    RegisterOnzPages();
    // Of the rows of this form, 0 is used for the notice of 2009, 1 for that of 2024 and 2 for
    // that of 2022, so the numbers do not follow the years.
    return new TFormsPageSample<TOnzDocument, TOnzBlank2009>(
        QStringLiteral("Oznámení o nástupu do zaměstnání"), MakeOnzKind(OnzKindRows()[0]), EmploymentNotice());
}

QWidget* CreateOnz2024PageSample(const char* sheet)
{
    RegisterOnzPages();
    // The sheet's name is handed on as it is and chooses the part of the page to show, so it must
    // be a name the 2024 page uses.
    return new TFormsPageSample<TOnzDocument2024, TOnzBlank2024>(QStringLiteral("Oznámení o nástupu do zaměstnání 2024"),
                                                                 MakeOnzKind(OnzKindRows()[1]), EmploymentNotice2024(),
                                                                 sheet);
}

QWidget* CreateOnz2022PageSample()
{
    RegisterOnzPages();
    // The notice of 2022 is read by the document class of 2024 and filled from the same text. Only
    // the kind row and the page class are its own. The sheet is fixed to Page1.
    return new TFormsPageSample<TOnzDocument2024, TOnzBlank2022>(QStringLiteral("Oznámení o nástupu do zaměstnání 2022"),
                                                                 MakeOnzKind(OnzKindRows()[2]), EmploymentNotice2024(),
                                                                 "Page1");
}

QWidget* CreateUsrCertPageSample(bool certificates)
{
    RegisterUsrCertPages();
    // The flag changes only the text: the kind, document and page are the same with and without
    // certificates.
    return new TFormsPageSample<TUsrCertDocument2009, TUsrCertBlank2009>(
        QStringLiteral("Oznámení kvalifikovaného certifikátu"), MakeUsrCertKind(UsrCertKindRows()[0]),
        CertificateNotice(certificates));
}

QWidget* CreateUsrCert2015PageSample()
{
    RegisterUsrCertPages();
    // The notice of 2015 has its own document and page classes, so row 1 must not be mixed with
    // the classes of 2009 above.
    return new TFormsPageSample<TUsrCertDocument2015, TUsrCertBlank2015>(
        QStringLiteral("Oznámení kvalifikovaného certifikátu (od 2015)"), MakeUsrCertKind(UsrCertKindRows()[1]),
        CertificateNotice2015());
}

QWidget* CreatePosPageSample()
{
    RegisterPosPages();
    return new TFormsPageSample<TPosDocument2009, TPosBlank2009>(QStringLiteral("Potvrzení o studiu"),
                                                                 MakePosKind(PosKindRows()[0]), Confirmation());
}
