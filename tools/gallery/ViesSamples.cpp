/*
 * Shows pages of recapitulative VAT statements whose XML is put together here. Two helpers
 * generate the repeated rows from their index, so each run gives the same data. Every widget class
 * follows the same steps: it registers the page classes, loads the XML into a document of its
 * kind, picks a location by the page number, and shows the blank of that location's page class in
 * box widgets. The classes differ in the kind, in the rows and in how a page number becomes a
 * location.
 */
#include "tools/gallery/ViesSamples.h"

#include "filing/kinds/TKindFactory.h"
#include "formengine/BlankPageClasses.h"
#include "formengine/widgets/TBlankBoxWidget.h"
#include "formengine/widgets/TBlankWidgets.h"
#include "foundation/xml/MsXml.h"
#include "kinds/tax/vies/TViesDocument.h"
#include "kinds/tax/vies/TViesDocument2020.h"
#include "kinds/tax/vies/ViesKinds.h"

#include <QVBoxLayout>
#include <array>

namespace {

// Rows go through these in turn and start again after the sixth, so row index 6 is DE once more.
const std::array<const char*, 6> States{"DE", "AT", "SK", "PL", "FR", "HU"};

// Makes count rows whose values follow from the index. Index 7 gives k_stat AT (7 % 6 = 1), c_vat
// 100055433, k_pln_eu 3, pln_pocet 3 and pln_hodnota 36619. It is also the one row with k_storno,
// so fewer than 8 rows contain none. The k_storno text brings its own trailing space, because %1
// stands directly before k_stat. A count of 0 gives an empty string.
QString Lines(int count)
{
    QString lines;
    for (int i = 0; i < count; ++i)
        lines += QStringLiteral("<VetaR %1k_stat=\"%2\" c_vat=\"%3\" k_pln_eu=\"%4\" pln_pocet=\"%5\" pln_hodnota=\"%6\"/>")
                     .arg(i == 7 ? QStringLiteral("k_storno=\"A\" ") : QString())
                     .arg(QLatin1String(States[static_cast<std::size_t>(i) % States.size()]))
                     .arg(100000000 + i * 7919)
                     .arg(i % 4)
                     .arg(i % 5 + 1)
                     .arg(12000 + i * 3517);
    return lines;
}

// Page 1 gets a quarterly statement of 2009 with three rows. Any other page gets the monthly one
// of June 2013 with 40 rows, so pages 0 and 2 show two sides of the same statement.
QString Statement(int page)
{
    if (page == 1)
        return QStringLiteral(
                   "<Pisemnost><DPHSHV><VetaD k_uladis=\"DPH\" dokument=\"SHV\" shvies_forma=\"R\" ctvrt=\"4\" "
                   "rok=\"2009\" d_poddp=\"15.1.2010\"/><VetaP c_ufo=\"9\" dic=\"25596641\" typ_ds=\"P\" "
                   "zkrobchjm=\"Exportní s.r.o.\" naz_obce=\"Brno\" ulice=\"Husova\" c_pop=\"5\" psc=\"60200\" "
                   "opr_prijmeni=\"Novák\" opr_jmeno=\"Jan\" opr_postaveni=\"jednatel\" sest_prijmeni=\"Malá\" "
                   "sest_jmeno=\"Eva\" sest_telef=\"602111222\"/>") +
               Lines(3) + QStringLiteral("</DPHSHV></Pisemnost>");
    return QStringLiteral("<Pisemnost><DPHSHV><VetaD k_uladis=\"DPH\" dokument=\"SHV\" shvies_forma=\"N\" mesic=\"6\" "
                          "rok=\"2013\" d_poddp=\"20.7.2013\"/><VetaP c_ufo=\"451\" c_pracufo=\"2002\" "
                          "dic=\"25596641\" typ_ds=\"P\" zkrobchjm=\"Obchod a.s.\" naz_obce=\"Praha\" "
                          "ulice=\"Vodičkova\" c_pop=\"7\" psc=\"11000\" stat=\"ČESKÁ REPUBLIKA\" zast_kod=\"4a\" "
                          "zast_typ=\"P\" zast_nazev=\"Poradci s.r.o.\" zast_ic=\"25596641\" opr_prijmeni=\"Veselý\" "
                          "opr_jmeno=\"Karel\" opr_postaveni=\"předseda\" sest_prijmeni=\"Malá\" sest_jmeno=\"Eva\" "
                          "sest_telef=\"602111222\"/>") +
           Lines(40) + QStringLiteral("</DPHSHV></Pisemnost>");
}

// Owns the statement and the page its box widget shows.
class TViesPageSample : public QWidget
{
public:
    // Page 0 is the header page of the 2013 statement, 1 the header page of the 2009 one, and 2
    // the lines page of the 2013 one.
    explicit TViesPageSample(int page)
    {
        setWindowTitle(QStringLiteral("Souhrnné hlášení k DPH"));
        // The gallery lists sample kinds under the statement's identifiers.
        RegisterViesPages();
        // Both kinds are made with the first sample, whichever page it shows, and are then reused
        // by later ones.
        static const PureRef<TKindFactory> regional = MakeViesKind(ViesKindRow(Vies2010B));
        static const PureRef<TKindFactory> older = MakeViesKind(ViesKindRow(Vies2005));
        TXmlDocument xml = GlobalMsXml().CreateDocument();
        xml.LoadXml(Statement(page));
        // The test for page 1 has to stay the same as in Statement, so that the 2009 text is
        // loaded by the older kind and the 2013 text by the other.
        FDocument = PureRef<TViesDocument>(
            (page == 1 ? older : regional)->CreateDocument()->AsObject<TViesDocument>());
        FDocument->LoadXml(xml);
        // The 0 is the index of the first row, so the lines page starts at the beginning of the
        // statement.
        const PureRef<YLocation> location =
            page == 2 ? FDocument->GetLinesPageLocation(0) : FDocument->GetHeaderPageLocation();
        // The location decides which page class is created, so header and lines pages need no
        // separate code from here on.
        FPage = CreateBlank(location->GetPageClass());
        FPage->ShowLocation(location.get());
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(CreateBlankWidgets(FPage->Box(), this));
        resize(780, 1180);
    }

private:
    // Declared before FPage, so that the page is released before the document it shows.
    PureRef<TViesDocument> FDocument;
    PureRef<TBlank> FPage;
};

// The statement of 2015 to 2019 of 45 rows: its subject page, or the first
// or second lines page.
class TVies2015PageSample : public QWidget
{
public:
    // Page 0 is the subject page, and 1 and 2 are the lines pages.
    explicit TVies2015PageSample(int page)
    {
        setWindowTitle(QStringLiteral("Souhrnné hlášení k DPH (od 2015 do 2019)"));
        RegisterViesPages();
        static const PureRef<TKindFactory> kind = MakeViesKind(ViesKindRow(Vies2015));
        TXmlDocument xml = GlobalMsXml().CreateDocument();
        xml.LoadXml(QStringLiteral("<Pisemnost><DPHSHV><VetaD k_uladis=\"DPH\" dokument=\"SHV\" shvies_forma=\"R\" "
                                   "ctvrt=\"3\" rok=\"2017\" d_poddp=\"20.10.2017\"/><VetaP c_ufo=\"451\" "
                                   "c_pracufo=\"2002\" dic=\"25596641\" typ_ds=\"P\" zkrobchjm=\"Obchod a.s.\" "
                                   "naz_obce=\"Praha\" ulice=\"Vodičkova\" c_pop=\"7\" psc=\"11000\" "
                                   "stat=\"ČESKÁ REPUBLIKA\" opr_prijmeni=\"Veselý\" opr_jmeno=\"Karel\" "
                                   "opr_postaveni=\"předseda\" sest_prijmeni=\"Malá\" sest_jmeno=\"Eva\" "
                                   "sest_telef=\"602111222\"/>") +
                    Lines(45) + QStringLiteral("</DPHSHV></Pisemnost>"));
        FDocument = PureRef<TViesDocument>(kind->CreateDocument()->AsObject<TViesDocument>());
        FDocument->LoadXml(xml);
        // Turns the page number into the index of its first row, at 40 rows to a page. Page 1
        // starts at row 0 and page 2 at row 40, which leaves the last 5 of the 45 rows for it.
        // Page 3 would start at 80, past the end of the rows.
        const PureRef<YLocation> location = page == 0 ? FDocument->GetHeaderPageLocation()
                                                      : FDocument->GetLinesPageLocation((page - 1) * 40);
        FPage = CreateBlank(location->GetPageClass());
        FPage->ShowLocation(location.get());
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(CreateBlankWidgets(FPage->Box(), this));
        resize(780, 1180);
    }

private:
    PureRef<TViesDocument> FDocument;
    PureRef<TBlank> FPage;
};

// Makes count VetaS rows. k_cos runs 1, 2, 3 and starts again, and a row with 3 also carries
// c_vat_puv. Index 2 gives SK, c_vat 200015838, k_cos 3 and c_vat_puv 300000002. That attribute
// brings its own leading space, as %4 follows the closing quote directly, and its inner arg() is
// finished before the outer text is filled.
QString CallOffStock(int count)
{
    QString rows;
    for (int i = 0; i < count; ++i)
        rows += QStringLiteral("<VetaS k_stat=\"%1\" c_vat=\"%2\" k_cos=\"%3\"%4/>")
                    .arg(QLatin1String(States[static_cast<std::size_t>(i) % States.size()]))
                    .arg(200000000 + i * 7919)
                    .arg(i % 3 + 1)
                    .arg(i % 3 == 2 ? QStringLiteral(" c_vat_puv=\"%1\"").arg(300000000 + i) : QString());
    return rows;
}

// The statement from 2020: its subject page, the second page of 45 section B
// rows (with the check sums) or its section C page.
class TVies2020PageSample : public QWidget
{
public:
    // The XML holds 45 VetaR rows for section B and 6 VetaS rows for section C, of which the third
    // and the sixth have c_vat_puv.
    explicit TVies2020PageSample(int page)
    {
        setWindowTitle(QStringLiteral("Souhrnné hlášení k DPH (od 2020)"));
        RegisterViesPages();
        static const PureRef<TKindFactory> kind = MakeViesKind(ViesKindRow(Vies2020));
        TXmlDocument xml = GlobalMsXml().CreateDocument();
        xml.LoadXml(QStringLiteral("<Pisemnost><DPHSHV><VetaD k_uladis=\"DPH\" dokument=\"SHV\" shvies_forma=\"R\" "
                                   "mesic=\"3\" rok=\"2024\" d_poddp=\"10.04.2024\"/><VetaP c_ufo=\"451\" "
                                   "c_pracufo=\"2002\" dic=\"25596641\" typ_ds=\"P\" zkrobchjm=\"Obchod a.s.\" "
                                   "naz_obce=\"Praha\" ulice=\"Vodičkova\" c_pop=\"7\" psc=\"11000\" "
                                   "stat=\"ČESKÁ REPUBLIKA\" zast_kod=\"4a\" zast_typ=\"P\" "
                                   "zast_nazev=\"Poradci s.r.o.\" zast_ic=\"25596641\" opr_prijmeni=\"Veselý\" "
                                   "opr_jmeno=\"Karel\" opr_postaveni=\"předseda\" sest_prijmeni=\"Malá\" "
                                   "sest_jmeno=\"Eva\" sest_telef=\"602111222\"/>") +
                    Lines(45) + CallOffStock(6) + QStringLiteral("</DPHSHV></Pisemnost>"));
        // Taken as a TViesDocument2020 and not as the TViesDocument used above, because the
        // subject location and the section tables are asked of this type.
        FDocument = PureRef<TViesDocument2020>(kind->CreateDocument()->AsObject<TViesDocument2020>());
        FDocument->LoadXml(xml);
        // The subject page is the starting choice and stays for every page number other than 1 and
        // 2.
        PureRef<YLocation> location = FDocument->GetSubjectLocation();
        // Item 1 is the second page of section B, so the rows must fill more than one page. With
        // few enough rows to fit on one page there would be no such item.
        if (page == 1)
            location = FDocument->GetSectionBTable().GetPageLocations(false, QString())->GetItem(1)->CopyLocation();
        else if (page == 2)
            location = FDocument->GetSectionCTable().GetPageLocations(false, QString())->GetItem(0)->CopyLocation();
        FPage = CreateBlank(location->GetPageClass());
        FPage->ShowLocation(location.get());
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(CreateBlankWidgets(FPage->Box(), this));
        resize(780, 1180);
    }

private:
    // The order of these two fields matters as in the classes above: the page goes before its
    // document.
    PureRef<TViesDocument2020> FDocument;
    PureRef<TBlank> FPage;
};

} // namespace

QWidget* CreateVies2020PageSample(int page)
{
    return new TVies2020PageSample(page);
}

QWidget* CreateViesPageSample(int page)
{
    return new TViesPageSample(page);
}

QWidget* CreateVies2015PageSample(int page)
{
    return new TVies2015PageSample(page);
}
