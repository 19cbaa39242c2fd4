/*
 * Shows pages of VAT returns that are kept here as XML texts. The functions at the end choose a
 * text, put the year into it where it has a marker, and pair it with the kind of the matching
 * form. TDphPageSample then takes both through the whole path: the kind creates a document, the
 * document loads the XML, its first location names a page class, and the blank of that class is
 * shown by box widgets. The view is scrolled to the wanted paper page once the event loop runs.
 * Text and kind have to belong together, as the element names differ between the forms.
 */
#include "tools/gallery/TaxFormSamples.h"

#include "filing/document/TLocationList.h"
#include "formengine/TBlankContainer.h"
#include "formengine/widgets/TBlankBoxWidget.h"
#include "formengine/widgets/TBlankWidgets.h"
#include "foundation/xml/MsXml.h"
#include "formengine/BlankPageClasses.h"
#include "kinds/tax/dph/DphKinds.h"
#include "filing/mfds/TMfdsDocument.h"

#include <QTimer>
#include <QVBoxLayout>
#include <array>

namespace {

// The amounts agree with each other: 2100 + 120 gives dan_zocelk 2220, 840 at 94.50 percent rounds
// to 794, 840 + 794 gives odp_zocelk 1634, and 2220 - 1634 gives dano 586. Change them together.
// The reason in section O runs over two VetaR rows ordered by poradi, and the space that ends the
// first keeps the words apart when they are joined. The year is fixed, so the text has no marker
// for arg().
const char* const FilledReturn =
    "<Pisemnost><DPHDP3>"
    "<VetaD dapdph_forma=\"E\" d_zjist=\"3.3.2026\" mesic=\"1\" rok=\"2026\" typ_platce=\"P\" trans=\"A\" "
    "kod_zo=\"M\" c_okec=\"620000\" d_poddp=\"20.3.2026\"/>"
    "<VetaP c_ufo=\"451\" c_pracufo=\"2001\" dic=\"25596641\" typ_ds=\"P\" zkrobchjm=\"Modrá louka s.r.o.\" "
    "naz_obce=\"Praha\" ulice=\"Dlouhá\" c_pop=\"12\" c_orient=\"3\" psc=\"11000\" c_telef=\"+420222333444\" "
    "email=\"ucetni@modralouka.cz\" stat=\"Česká republika\" zast_kod=\"4c\" zast_typ=\"P\" "
    "zast_nazev=\"Daně a čísla s.r.o.\" zast_ic=\"46505334\" sest_prijmeni=\"Malá\" sest_jmeno=\"Eva\" "
    "sest_telef=\"222333445\"/>"
    "<Veta1 obrat23=\"10000\" dan23=\"2100\" obrat5=\"1000\" dan5=\"120\" opr_dane_zd=\"-500\" "
    "opr_dane_dan=\"-105\"/>"
    "<Veta2 dod_zb=\"2000\"/>"
    "<Veta4 pln23=\"4000\" odp_tuz23_nar=\"840\" odp_tuz23=\"840\" odp_sum_nar=\"840\" odp_sum_kr=\"840\"/>"
    "<Veta5 koef_p20_nov=\"94.50\" odp_uprav_kf=\"794\"/>"
    "<Veta6 dan_zocelk=\"2220\" odp_zocelk=\"1634\" dano_da=\"0\" dano_no=\"0\" dano=\"586\"/>"
    "<VetaR kod_sekce=\"D\" poradi=\"1\" t_prilohy=\"Oprava základu daně z faktury č. 2026-014 (dobropis).\"/>"
    "<VetaR kod_sekce=\"O\" poradi=\"1\" t_prilohy=\"Dodatečné přiznání nahrazuje dodatečné přiznání podané \"/>"
    "<VetaR kod_sekce=\"O\" poradi=\"2\" t_prilohy=\"10.3.2026.\"/>"
    "</DPHDP3></Pisemnost>";

// A supplementary return of the 2013 and 2015 forms, row 62 computed.
const char* const FilledOlderReturn =
    "<Pisemnost><DPHDP3>"
    "<VetaD dapdph_forma=\"D\" d_zjist=\"3.3.2015\" ctvrt=\"4\" rok=\"%1\" typ_platce=\"P\" trans=\"A\" "
    "kod_zo=\"Q\" c_okec=\"620000\" d_poddp=\"20.3.2015\"/>"
    "<VetaP c_ufo=\"451\" c_pracufo=\"2005\" dic=\"25596641\" typ_ds=\"P\" zkrobchjm=\"Modrá louka s.r.o.\" "
    "naz_obce=\"Praha\" ulice=\"Dlouhá\" c_pop=\"12\" psc=\"11000\" c_telef=\"222333444\" "
    "zast_kod=\"4a\" zast_typ=\"F\" zast_prijmeni=\"Veselý\" zast_jmeno=\"Petr\" zast_ev_cislo=\"1234\" "
    "sest_prijmeni=\"Malá\" sest_jmeno=\"Eva\" sest_telef=\"222333445\"/>"
    "<Veta1 obrat23=\"10000\" dan23=\"2100\" obrat5=\"1000\" dan5=\"150\"/>"
    "<Veta2 dod_zb=\"2000\"/>"
    "<Veta4 pln23=\"4000\" odp_tuz23_nar=\"840\" odp_tuz23=\"840\" odp_sum_nar=\"840\" odp_sum_kr=\"840\"/>"
    "<Veta5 koef_p20_nov=\"94.50\" odp_uprav_kf=\"794\"/>"
    "<Veta6 dan_vrac=\"50\" dan_zocelk=\"2200\" odp_zocelk=\"1634\" dano=\"566\"/>"
    "<VetaR kod_sekce=\"D\" poradi=\"1\" t_prilohy=\"Oprava základu daně z faktury č. 117 (dobropis).\"/>"
    "<VetaR kod_sekce=\"O\" poradi=\"1\" t_prilohy=\"Dobropis č. 117 je přiložen v listinné podobě.\"/>"
    "</DPHDP3></Pisemnost>";

// Returns of the versions 14 (2007), 15 and 16 (2009, 2010) and 17 (2012,
// the 2011B kind).
const char* const FilledReturn2005 =
    "<Pisemnost><DPHDP1>"
    "<VetaD k_uladis=\"DPH\" dokument=\"DP1\" dapdph_forma=\"B\" ctvrt=\"2\" rok=\"2007\" typ_platce=\"P\" "
    "c_okec1=\"74140\" d_poddp=\"25.7.2007\"/>"
    "<VetaP c_ufo=\"001\" dic=\"25596641\" typ_ds=\"P\" zkrobchjm=\"Modrá louka s.r.o.\" naz_obce=\"Praha\" "
    "psc=\"11000\" ulice=\"Dlouhá\" c_pop=\"12\" c_orient=\"3\" opr_prijmeni=\"Novák\" opr_jmeno=\"Jan\" "
    "opr_postaveni=\"jednatel\" sest_prijmeni=\"Malá\" sest_jmeno=\"Eva\" sest_telef=\"222333445\"/>"
    "<VetaB trans=\"A\" obrat23=\"10000\" dan23=\"1900\" obrat5=\"1000\" dan5=\"50\" pln23=\"4000\" "
    "odp_tuz23_nar=\"760\" odp_sum_nar=\"760\" dod_zb=\"2000\" koef_p20_nov=\"94.50\" dan_zocelk=\"1950\" "
    "odp_zocelk=\"760\" dano_da=\"1190\" tri_pozb=\"300\"/>"
    "</DPHDP1></Pisemnost>";

// The marker %1 stands in three places, and a single arg() call replaces them all with the year.
// The amounts stay the same for each year: 1900 + 90 + 95 gives dan_zocelk 2085, 760 + 190 + 20
// gives odp_zocelk 970, and the difference is dano_da 1115.
const char* const FilledReturn2009 =
    "<Pisemnost><DPHDP2>"
    "<VetaD k_uladis=\"DPH\" dokument=\"DP2\" dapdph_forma=\"D\" d_zjist=\"3.3.%1\" mesic=\"6\" "
    "rok=\"%1\" typ_platce=\"P\" trans=\"A\" kod_zo=\"M\" c_okec=\"620000\" d_poddp=\"20.7.%1\"/>"
    "<VetaP c_ufo=\"001\" dic=\"25596641\" typ_ds=\"P\" zkrobchjm=\"Modrá louka s.r.o.\" dodobchjm=\"a spol.\" "
    "naz_obce=\"Praha\" psc=\"11000\" ulice=\"Dlouhá\" c_pop=\"12\" c_telef=\"222333444\" "
    "stat=\"ČESKÁ REPUBLIKA\" zast_kod=\"4a\" zast_typ=\"F\" zast_prijmeni=\"Veselý\" zast_jmeno=\"Petr\" "
    "opr_prijmeni=\"Novák\" opr_jmeno=\"Jan\" opr_postaveni=\"jednatel\" sest_prijmeni=\"Malá\" "
    "sest_jmeno=\"Eva\" sest_telef=\"222333445\"/>"
    "<Veta1 obrat23=\"10000\" dan23=\"1900\" obrat5=\"1000\" dan5=\"90\" zlato=\"500\" dan_zlato=\"95\"/>"
    "<Veta2 dod_zb=\"2000\"/><Veta3 tri_pozb=\"300\" tri_dozb=\"300\"/>"
    "<Veta4 pln23=\"4000\" odp_tuz23_nar=\"760\" dov_cu23=\"1000\" odp_cu23_nar=\"190\" odp_sum_nar=\"950\"/>"
    "<Veta5 koef_p20_nov=\"94.5\" odp_uprav_kf=\"0\"/>"
    "<Veta6 vyrov_odp=\"20\" dan_zocelk=\"2085\" odp_zocelk=\"970\" dano_da=\"1115\" dano=\"115\"/>"
    "</DPHDP2></Pisemnost>";

// Object names of the paper pages inside the blank, in the order of the page numbers 0 to 4 that
// callers pass. The constructor looks the page up by this name, so a changed spelling would no
// longer find it.
constexpr std::array<const char*, 5> PaperPages{"Page1", "Page2", "PageAppendixReasons", "PageGeneralAttachment",
                                                "PageFileAttachments"};

// Owns the return and the page its box widget shows.
class TDphPageSample : public QWidget
{
public:
    // Turns the page number into its name. A number outside 0 to 4 makes at() throw
    // std::out_of_range before anything is built.
    TDphPageSample(const QString& records, const PureRef<TKindFactory>& kind, int paperPage)
        : TDphPageSample(records, kind, QLatin1String(PaperPages.at(paperPage)))
    {
    }
    // Page classes are registered first, because the blank is later created from the class that
    // the location names. The document must have loaded the XML before its locations are asked
    // for.
    TDphPageSample(const QString& records, const PureRef<TKindFactory>& kind, const QString& paperPage)
    {
        setWindowTitle(QStringLiteral("Přiznání k DPH"));
        // The gallery lists sample kinds under the VAT return's identifiers.
        RegisterDphPages();
        TXmlDocument xml = GlobalMsXml().CreateDocument();
        xml.LoadXml(records);
        // The kind hands out its document in a general form. It is taken here as a TMfdsDocument,
        // whose LoadXml and GetLocationList are used below.
        FDocument = PureRef<TMfdsDocument>(kind->CreateDocument()->AsObject<TMfdsDocument>());
        FDocument->LoadXml(xml);
        // The first location is the one shown, so the list for lmVerification must have at least
        // one entry.
        const PureRef<YLocation> location = FDocument->GetLocationList(lmVerification, nullptr)->GetItem(0);
        // Kept in a field because the widgets below show this blank's box and do not work on a
        // copy of their own.
        FPage = CreateBlank(location->GetPageClass());
        FPage->ShowLocation(location.get());
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        TBlankBoxWidget* box = CreateBlankWidgets(FPage->Box(), this);
        layout->addWidget(box);
        // Gives null when the form has no page of this name, so callers have to name a page of the
        // form they chose. The timer is tied to box: if the sample is deleted before the event
        // loop runs, the call is dropped and box is not touched.
        auto* page = FPage->Box().findChild<TBlankItem*>(paperPage);
        // Scrolled once the widget has its size.
        QTimer::singleShot(0, box, [box, page] { box->ScrollIntoViewAll(page); });
        resize(780, 1180);
    }

private:
    // Declared before FPage, so the page is released first, while the document is still held.
    PureRef<TMfdsDocument> FDocument;
    PureRef<TBlank> FPage;
};

} // namespace

QWidget* CreateDphPageSample(int paperPage)
{
    return new TDphPageSample(QString::fromUtf8(FilledReturn), DphKind2026BInstance(), paperPage);
}

// Any year other than 2015 selects the 2013 kind, but the year is written into the return just as
// given. In this text 2100 + 150 less dan_vrac 50 gives dan_zocelk 2200, and taking off 1634
// leaves dano 566.
QWidget* CreateOlderDphPageSample(int year, int paperPage)
{
    const PureRef<TKindFactory> kind = year == 2015 ? DphKind2015Instance() : DphKind2013Instance();
    return new TDphPageSample(QString::fromUtf8(FilledOlderReturn).arg(year), kind, paperPage);
}

// Here the page goes by its name and not by a number, so PaperPages is not consulted.
QWidget* CreatePastDphPageSample(int version, const char* paperPage)
{
    const QString page = QLatin1String(paperPage);
    switch (version) {
    case 14:
        // This text has its year, 2007, written in, so there is no arg() call. Its 1900 + 50 gives
        // dan_zocelk 1950, and less 760 gives dano_da 1190.
        return new TDphPageSample(QString::fromUtf8(FilledReturn2005), DphKind2005Instance(), page);
    case 15:
        return new TDphPageSample(QString::fromUtf8(FilledReturn2009).arg(2009), DphKind2009Instance(), page);
    case 16:
        return new TDphPageSample(QString::fromUtf8(FilledReturn2009).arg(2010), DphKind2010Instance(), page);
    // Takes version 17 and every number not listed above.
    default:
        return new TDphPageSample(QString::fromUtf8(FilledOlderReturn).arg(2012), DphKind2011BInstance(), page);
    }
}

// Looks the form version up in a small table and gives null for a version that is not in it.
QWidget* CreateVzor20To24DphPageSample(int vzor, int paperPage)
{
    // Kind is a function and not an instance, so just the kind of the matching row is asked for.
    // Year goes into the return's text and need not equal the year in the kind's name: version 21
    // pairs DphKind2019Instance with 2020, and version 20 pairs DphKind2016Instance with 2017.
    struct TVzor
    {
        int Vzor;
        PureRef<TKindFactory> (*Kind)();
        int Year;
    };
    static const std::array<TVzor, 5> kinds{{{24, DphKind2024Instance, 2024},
                                             {23, DphKind2022Instance, 2022},
                                             {22, DphKind2021Instance, 2021},
                                             {21, DphKind2019Instance, 2020},
                                             {20, DphKind2016Instance, 2017}}};
    for (const TVzor& kind : kinds)
        if (kind.Vzor == vzor)
            return new TDphPageSample(QString::fromUtf8(FilledOlderReturn).arg(kind.Year), kind.Kind(), paperPage);
    return nullptr;
}
