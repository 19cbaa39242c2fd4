#include "tools/gallery/SocialFormSamples.h"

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
#include "kinds/social/nempri/TNempriDocument2017.h"
#include "kinds/social/nempri/TNempriDocument2025.h"
#include "kinds/social/nempri/TNempriDruhDlg2025.h"
#include "kinds/social/nempri/TNempriFrontBlank2025.h"
#include "kinds/social/pos/PosKinds.h"
#include "kinds/social/pos/TPosBlank2009.h"
#include "kinds/social/pos/TPosDocument2009.h"
#include "kinds/social/pvpoj/PvpojKinds.h"
#include "kinds/social/pvpoj/PvpojPeriods.h"
#include "kinds/social/pvpoj/TPvpojBlank2015.h"
#include "kinds/social/pvpoj/TPvpojBlank2025.h"
#include "kinds/social/pvpoj/TPvpojDocument2015.h"
#include "kinds/social/pvpoj/TPvpojDocument2025.h"
#include "kinds/social/pvpoj/TPvpojZamestnanciBlank2025.h"
#include "kinds/social/reldp/ReldpKinds.h"
#include "kinds/social/reldp/TReldpBlank2009.h"
#include "kinds/social/reldp/TReldpDocument2009.h"

#include <QTimer>
#include <QVBoxLayout>
#include <array>

namespace {

const char* const Employer =
    "<okres><kodOSSZ>220</kodOSSZ></okres>"
    "<zamestnavatel><vs>1234567890</vs><IC>25596641</IC><nazev>Modrá louka s.r.o.</nazev>"
    "<adresa><ulice>Masarykovo náměstí</ulice><cisloDomu>12</cisloDomu><obec>Benešov</obec><PSC>25601</PSC>"
    "<stat>CZ</stat></adresa></zamestnavatel>";

const char* const Contact = "<platebniUdaje><bankaCisloUctu>123456789/0800</bankaCisloUctu></platebniUdaje>"
                            "<pracovnik><jmeno>Jana</jmeno><prijmeni>Dvořáková</prijmeni>"
                            "<telefon>+420 777 123 456</telefon><email>jana@modralouka.cz</email></pracovnik>";

QString Report(int year)
{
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
        const bool is2015 = year == 2015;
        FKind = PureNew<TPvpojKind>(
            PvpojKindRow(is2015 ? QStringLiteral("CSSZ_PVPOJ_2015") : QStringLiteral("CSSZ_PVPOJ_2016")));
        TXmlDocument xml = GlobalMsXml().CreateDocument();
        xml.LoadXml(Report(year));
        FDocument = is2015 ? PureNew<TPvpojDocument2015>(FKind.get()) : PureNew<TPvpojDocument2016>(FKind.get());
        FDocument->LoadXml(xml);
        FPage = is2015 ? PureNew<TPvpojBlank2015>() : PureNew<TPvpojBlank2016>();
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

// A new report of an older period, filled as a regular report of its first
// month, on its own page.
class TPvpojOlderPageSample : public QWidget
{
public:
    explicit TPvpojOlderPageSample(const QString& kindId)
    {
        const TKindRow& row = PvpojKindRow(kindId);
        setWindowTitle(row.Title);
        RegisterPvpojPages();
        FKind = PureNew<TPvpojKind>(row);
        const PureRef<YDocument> made = row.DocumentMaker(FKind.get());
        FDocument = PureRef<TPvpojDocument2016>(dynamic_cast<TPvpojDocument2016*>(made.get()));
        FDocument->InitNew();
        const TPvpojPeriod& period = FDocument->Period();
        const TXmlNode report = FDocument->Xml().DocumentElement().SelectSingleNode(QStringLiteral("prehled"));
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
            {"nahradyMzdy/uhrnZuctovanychNahrad", QStringLiteral("3001")},
            {"pracovnik/prijmeni", QStringLiteral("Dvořáková")},
            {"pracovnik/jmeno", QStringLiteral("Jana")},
        };
        for (const auto& [path, value] : values)
            if (TXmlNode node = report.SelectSingleNode(QLatin1String(path)))
                node.SetText(value);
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
    return QStringLiteral("<priloha nazev=\"%1\" typ=\"%2\" base64data=\"JVBERi0xLjQ=\" komentar=\"%3\"/>")
        .arg(QString::fromUtf8(name), QString::fromUtf8(type), QString::fromUtf8(comment));
}

QString NempriForm()
{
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
        const bool from2018 = period == u"2018";
        FKind = CreateNempriKind(NempriKindRow(QStringLiteral("CSSZ_NEMPRI_") +
                                               (from2018 ? QStringLiteral("2017") : period)));
        TXmlDocument xml = GlobalMsXml().CreateDocument();
        xml.LoadXml(from2018 ? NempriForm().replace(QStringLiteral(">NEM<"), QStringLiteral(">DLO<")) : NempriForm());
        FDocument = PureNew<TNempriDocument2017>(FKind.get());
        FDocument->LoadXml(xml);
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
        FPage->ShowLocation(FDocument->GetLocationList(lmContents, nullptr)->GetItem(0).get());
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        TBlankBoxWidget* box = CreateBlankWidgets(FPage->Box(), this);
        layout->addWidget(box);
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

// A regular report of March 2025 with 45 employees as stored: section B as
// the page computed it, section C left to the document, row 16 typed over
// (unlocked).
QString Report2025()
{
    static const std::array<const char*, 5> surnames{"Nováková", "Svoboda", "Dvořák", "Černá", "Procházka"};
    static const std::array<const char*, 5> names{"Eva", "Petr", "Jan", "Marie", "Tomáš"};
    static const std::array<const char*, 4> reasons{"A", "B", "G", "E"};
    QString lines;
    for (int i = 0; i < 45; ++i) {
        const bool shortTime = reasons[static_cast<std::size_t>(i % 4)] != QLatin1String("G");
        lines += QStringLiteral("<zamestnanec><jmeno>%1</jmeno><prijmeni>%2</prijmeni>"
                                "<datumNarozeni>%3-0%4-1%5</datumNarozeni><vymerovaciZaklad>%6</vymerovaciZaklad>"
                                "<duvodSlevy>%7</duvodSlevy>%8</zamestnanec>")
                     .arg(QString::fromUtf8(names[static_cast<std::size_t>(i % 5)]),
                          QString::fromUtf8(surnames[static_cast<std::size_t>(i % 5)]), QString::number(1960 + i),
                          QString::number(1 + i % 9), QString::number(i % 10), QString::number(18000 + 250 * i),
                          QLatin1String(reasons[static_cast<std::size_t>(i % 4)]),
                          shortTime ? QStringLiteral("<kratsiPracovniDoba>20.00</kratsiPracovniDoba>") : QString());
    }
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
        .arg(QString::fromUtf8(Employer), QString::fromUtf8(Contact), lines);
}

// Owns the report of 2025, its kind and one of its pages.
class TPvpoj2025PageSample : public QWidget
{
public:
    explicit TPvpoj2025PageSample(bool employees)
    {
        setWindowTitle(QStringLiteral("Přehled o výši pojistného"));
        RegisterPvpojPages();
        FKind = PureNew<TPvpojKind>(PvpojKindRow(QStringLiteral("CSSZ_PVPOJ_2025")));
        TXmlDocument xml = GlobalMsXml().CreateDocument();
        xml.LoadXml(Report2025());
        FDocument = PureNew<TPvpojDocument2025>(FKind.get());
        FDocument->LoadXml(xml);
        if (employees) {
            FPage = PureNew<TPvpojZamestnanciBlank2025>();
            FPage->ShowLocation(FDocument->GetTableManager()
                                    .GetPageLocations(false, TPvpojDocument2025::EmployeesCaption)
                                    ->GetItem(0)
                                    .get());
        } else {
            FDocument->Recompute();
            FPage = PureNew<TPvpojBlank2025>();
            FPage->ShowLocation(FDocument->CreateMainPageLocation().get());
        }
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(CreateBlankWidgets(FPage->Box(), this));
        resize(780, 1180);
    }

private:
    PureRef<TKindFactory> FKind;
    PureRef<TPvpojDocument2025> FDocument;
    PureRef<TBlank> FPage;
};

QString RecordRow(int row, const char* code, const char* from, const char* to, int days, int base)
{
    return QStringLiteral("<t1 row=\"%1\" cod=\"%2\" sre=\"N\" fro=\"2010-%3\" to=\"2010-%4\" din=\"%5\" "
                          "dex=\"\" inc=\"%6\" dar=\"\"/>")
        .arg(QString::number(row), QLatin1String(code), QLatin1String(from), QLatin1String(to), QString::number(days),
             QString::number(base));
}

QString Record()
{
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
    return QStringLiteral("<POSTP version=\"2009.1\"><pos09 typ=\"01\" dep=\"220\"><client bno=\"9055121240\">"
                          "<name sur=\"Nováková\" fir=\"Eva\" nat=\"CZ\"/><birth dat=\"1990-05-12\" "
                          "nam=\"Nováková\" cit=\"Benešov\"/><adr str=\"Krátká\" num=\"3\" cit=\"Benešov\" "
                          "pnu=\"25601\" cnt=\"CZ\"/></client><items><t1 cod=\"SS\" fro=\"2005-09-01\" "
                          "to=\"2009-06-30\"/></items><comp nam=\"Gymnázium Benešov\" id=\"61664651\" "
                          "vs=\"12345678\" cre=\"2010-01-05\"><adr str=\"Husova\" num=\"470\" cit=\"Benešov\" "
                          "pnu=\"25601\"/></comp></pos09></POSTP>");
}

// Owns a filing of one of the 2009 social kinds of many forms, its kind and
// the page of its first form.
template <class Doc, class Page>
class TFormsPageSample : public QWidget
{
public:
    TFormsPageSample(const QString& title, PureRef<TKindFactory> kind, const QString& text) : FKind(std::move(kind))
    {
        setWindowTitle(title);
        TXmlDocument xml = GlobalMsXml().CreateDocument();
        xml.LoadXml(text);
        FDocument = PureNew<Doc>(FKind.get());
        FDocument->LoadXml(xml);
        FPage = PureNew<Page>();
        FPage->ShowLocation(FDocument->GetLocationList(lmContents, nullptr)->GetItem(0).get());
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(CreateBlankWidgets(FPage->Box(), this));
        resize(780, 900);
    }

private:
    PureRef<TKindFactory> FKind;
    PureRef<Doc> FDocument;
    PureRef<Page> FPage;
};

} // namespace

QWidget* CreateNempriPageSample(int sheet, const QString& period)
{
    return new TNempriPageSample(sheet, period);
}

QWidget* CreateNempri2025PageSample()
{
    return new TNempri2025PageSample();
}

QWidget* CreateNempriDruhDialogSample()
{
    return new TNempriDruhDlg2025();
}

QWidget* CreatePvpoj2025PageSample(bool employees)
{
    return new TPvpoj2025PageSample(employees);
}

QWidget* CreatePvpojPageSample(int year)
{
    return new TPvpojPageSample(year);
}

QWidget* CreatePvpojOlderPageSample(const QString& kindId)
{
    return new TPvpojOlderPageSample(kindId);
}

QWidget* CreateReldpPageSample()
{
    RegisterReldpPages();
    return new TFormsPageSample<TReldpDocument2009, TReldpBlank2009>(
        QStringLiteral("Evidenční list důchodového pojištění"), MakeReldpKind(ReldpKindRows()[0]), Record());
}

QWidget* CreatePosPageSample()
{
    RegisterPosPages();
    return new TFormsPageSample<TPosDocument2009, TPosBlank2009>(QStringLiteral("Potvrzení o studiu"),
                                                                 MakePosKind(PosKindRows()[0]), Confirmation());
}
