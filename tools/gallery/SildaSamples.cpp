/*
 * Builds widgets that each show one page of a road-tax return filled with sample data. A string
 * function writes the whole return as XML: FilledReturn for TSildaPageSample, OlderReturn for
 * TSildaOlderPageSample. The widget's constructor loads the XML into a TSildaDocument2022, has the
 * totals computed, asks the document for the wanted location and shows it on a page whose box
 * widget fills the widget. Both constructors register the pages and get the kind before they make
 * the document. The kinds sit in function statics, so later samples use them again.
 */
#include "tools/gallery/SildaSamples.h"

#include "filing/document/TLocationList.h"
#include "filing/kinds/TKindFactory.h"
#include "formengine/BlankPageClasses.h"
#include "formengine/widgets/TBlankBoxWidget.h"
#include "formengine/widgets/TBlankWidgets.h"
#include "foundation/xml/MsXml.h"
#include "kinds/tax/silda/SildaKinds.h"
#include "kinds/tax/silda/TSildaDocument2022.h"

#include <QVBoxLayout>
#include <map>

namespace {

QString FilledReturn()
{
    QString vehicles;
    // Each arg call fills the lowest numbered place left, so the calls must stay in the order of
    // the numbers. Vehicle 1 becomes plate 2AB1037, k_drvoz 6, p_naprav 3, hmotnost 11.50,
    // vyse_dan_vozidlo 1900 and 1591.35 in both kc_danbos and kc_dpovin. The step of 37 keeps the
    // plates distinct.
    for (int i = 1; i <= 45; ++i)
        vehicles += QStringLiteral("<VetaO spz=\"%1AB%2\" k_drvoz=\"%3\" p_naprav=\"%4\" hmotnost=\"%5.50\" "
                                   "vyse_dan_vozidlo=\"%6\" md_dpovin=\"12\" kc_danbos=\"%7.35\" kc_dpovin=\"%7.35\" "
                                   "typ_rdapdsl2=\"V\"/>")
                        .arg(i % 9 + 1)
                        .arg(1000 + i * 37)
                        .arg(i % 3 == 0 ? QStringLiteral("5") : QStringLiteral("6"))
                        .arg(2 + i % 3)
                        .arg(10 + i % 20)
                        .arg(1800 + i * 100)
                        .arg(1500 + i * 91);
    return QStringLiteral(
               "<Pisemnost><DSLDP3>"
               "<VetaD c_ufo_cil=\"452\" dapdsl_forma=\"D\" d_zjist=\"15.3.2024\" rok=\"2023\" zdobd_od=\"1.1.2023\" "
               "zdobd_do=\"31.12.2023\" typ_dapdsl=\"A\" kc_poznpopo=\"150000.00\"/>"
               "<VetaP c_pracufo=\"2108\" dic=\"25596641\" typ_ds=\"P\" zkrobchjm=\"Doprava Kladno, s.r.o.\" "
               "naz_obce=\"Kladno\" ulice=\"Průmyslová\" c_pop=\"1450\" psc=\"27201\" c_telef=\"+420312123456\" "
               "email=\"ucetni@dopravakladno.cz\" opr_prijmeni=\"Dvořák\" opr_jmeno=\"Petr\" "
               "opr_postaveni=\"jednatel\" sest_prijmeni=\"Malá\" sest_jmeno=\"Eva\"/>") +
           vehicles +
           QStringLiteral("<VetaR kod_sekce=\"D\" poradi=\"1\" t_prilohy=\"Dodatečně zjištěná vozidla.\"/>"
                          "</DSLDP3></Pisemnost>");
}

// Owns the return and the page its box widget shows.
class TSildaPageSample : public QWidget
{
public:
    explicit TSildaPageSample(int page)
    {
        setWindowTitle(QStringLiteral("Přiznání k dani silniční"));
        // The gallery lists sample kinds under the road tax's identifiers.
        RegisterSildaPages();
        // Made by the first sample and kept until the program ends, because the document gets only
        // a plain pointer to it. The row is taken by position, so the first row must stay the one
        // that suits TSildaDocument2022.
        static const PureRef<TKindFactory> kind = CreateRowKind(SildaKindRows().front());
        TXmlDocument xml = GlobalMsXml().CreateDocument();
        xml.LoadXml(FilledReturn());
        FDocument = PureNew<TSildaDocument2022>(kind.get());
        FDocument->LoadXml(xml);
        // The XML gives amounts for each vehicle but no sums, so this runs after the load and
        // before a page is shown.
        FDocument->ComputeTotals();
        const PureRef<YLocationList> pages = FDocument->GetLocationList(lmVerification, nullptr);
        // Header, the first of the two vehicle pages, section III, the files.
        const int index = page < 2 ? page : page + 1;
        // Pages 0 and 1 are items 0 and 1. Page 2 is item 3, which steps over the second vehicles
        // page that 45 vehicles need at 40 lines a page. Page 3 takes the last item and leaves
        // index unused.
        const PureRef<YLocation> location = pages->GetItem(page == 3 ? pages->GetCount() - 1 : index);
        FPage = CreateBlank(location->GetPageClass());
        FPage->ShowLocation(location.get());
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(CreateBlankWidgets(FPage->Box(), this));
        resize(780, 1180);
    }

private:
    PureRef<TSildaDocument2022> FDocument;
    PureRef<TBlank> FPage;
};

// A return of 2021 or of 2015 of 12 vehicles, partly by engine volume with
// months and days, and two advances paid.
QString OlderReturn(const QString& identifier)
{
    // Any identifier other than Silda2015 gives a DSLDP2 return of 2021.
    const bool of2015 = identifier == Silda2015;
    const QString form = of2015 ? QStringLiteral("DSLDP1") : QStringLiteral("DSLDP2");
    const QString year = of2015 ? QStringLiteral("2015") : QStringLiteral("2021");
    QString vehicles;
    for (int i = 1; i <= 12; ++i) {
        const bool car = i % 3 == 0;
        // Places %3 and %11 take a whole attribute with its leading space, or an empty string that
        // still uses up the place and keeps the later values in step. Vehicle 6 is a car: plate
        // 7AB1222, d_regmes 7, d_regrok 2011, sazbadsl 3000, and the only one with k_osvoboz.
        vehicles += QStringLiteral("<VetaO spz=\"%1AB%2\"%3 d_regmes=\"%4\" d_regrok=\"%5\" k_drvoz=\"%6\" %7 "
                                   "sazbadsl=\"%8\" md_dpovin1=\"%9\" kc_danbos=\"%10.00\" kc_dpovin=\"%10.00\"%11/>")
                        .arg(i % 9 + 1)
                        .arg(1000 + i * 37)
                        .arg(of2015 && i == 2 ? QStringLiteral(" doplnspz=\"R\"") : QString())
                        .arg(i % 12 + 1)
                        .arg(2005 + i)
                        .arg(car ? QStringLiteral("1") : QStringLiteral("5"))
                        .arg(car ? QStringLiteral("objemmot=\"1998\"") : QStringLiteral("p_naprav=\"3\" hmotnost=\"24.00\""))
                        .arg(car ? 3000 : 14400)
                        .arg(car ? QStringLiteral("112") : QStringLiteral("12"))
                        .arg(car ? 3000 : 14400)
                        .arg(i == 6 ? QStringLiteral(" k_osvoboz=\"C\" md_osvob1=\"312\"") : QString());
    }
    return QStringLiteral("<Pisemnost><%1><VetaD c_ufo_cil=\"452\" dapdsl_forma=\"B\" rok=\"%2\" zdobd_od=\"1.1.%2\" "
                          "zdobd_do=\"31.12.%2\" typ_dapdsl=\"A\"/>"
                          "<VetaP c_pracufo=\"2108\" dic=\"25596641\" typ_ds=\"P\" zkrobchjm=\"Doprava Kladno, s.r.o.\" "
                          "naz_obce=\"Kladno\" ulice=\"Průmyslová\" c_pop=\"1450\" psc=\"27201\" "
                          "c_telef=\"+420312123456\" c_komds=\"123456789\" k_bank=\"0800\" opr_prijmeni=\"Dvořák\" "
                          "opr_jmeno=\"Petr\" opr_postaveni=\"jednatel\" sest_prijmeni=\"Malá\" sest_jmeno=\"Eva\"/>"
                          "<VetaZ d_zal=\"15.4.%2\" kc_castka=\"30000.00\"/><VetaZ d_zal=\"15.7.%2\" "
                          "kc_castka=\"30000.00\"/>")
               .arg(form, year) +
           vehicles + QStringLiteral("</%1></Pisemnost>").arg(form);
}

// Owns an older return and the page its box widget shows.
class TSildaOlderPageSample : public QWidget
{
public:
    TSildaOlderPageSample(const QString& identifier, int page)
    {
        setWindowTitle(QStringLiteral("Přiznání k dani silniční"));
        RegisterSildaPages();
        // One kind for each identifier, made on first use. References into a std::map stay valid
        // when other entries are added.
        static std::map<QString, PureRef<TKindFactory>> kinds;
        PureRef<TKindFactory>& kind = kinds[identifier];
        // The identifier must be that of a row: without a match the kind stays empty, and it is
        // used right below.
        for (const TKindRow& row : SildaKindRows())
            if (!kind && row.Id == identifier)
                kind = CreateRowKind(row);
        TXmlDocument xml = GlobalMsXml().CreateDocument();
        xml.LoadXml(OlderReturn(identifier));
        FDocument = PureRef<TSildaDocument2022>(kind->CreateDocument()->AsObject<TSildaDocument2022>());
        FDocument->LoadXml(xml);
        FDocument->ComputeTotals();
        // Page 0, and any number other than 1 and 2, keeps this header location.
        PureRef<YLocation> location = FDocument->GetSubjectLocation();
        if (page == 1)
            location = FDocument->GetVehicleTable().GetPageLocations(false, QString())->GetItem(0)->CopyLocation();
        else if (page == 2)
            location = FDocument->GetTaxLocation();
        FPage = CreateBlank(location->GetPageClass());
        FPage->ShowLocation(location.get());
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(CreateBlankWidgets(FPage->Box(), this));
        resize(page == 1 ? 1220 : 780, 1180);
    }

private:
    PureRef<TSildaDocument2022> FDocument;
    PureRef<TBlank> FPage;
};

} // namespace

QWidget* CreateSildaPageSample(int page)
{
    return new TSildaPageSample(page);
}

QWidget* CreateOlderSildaPageSample(const QString& identifier, int page)
{
    return new TSildaOlderPageSample(identifier, page);
}
