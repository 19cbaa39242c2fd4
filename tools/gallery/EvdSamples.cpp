/*
 * Builds one window for each sample page of an extract, going from made-up XML to a page on
 * screen. The page number picks an entry of Samples, which settles the kind, the year and whether
 * the header or a table page is shown. Extract writes the header XML and takes 45 lines from
 * Lines. TEvdPageSample loads that text into a document of the chosen kind, asks the document for
 * a location and shows the page class the location names.
 */
#include "tools/gallery/EvdSamples.h"

#include "filing/mfds/TMfdsKind.h"
#include "formengine/BlankPageClasses.h"
#include "formengine/widgets/TBlankBoxWidget.h"
#include "formengine/widgets/TBlankWidgets.h"
#include "foundation/xml/MsXml.h"
#include "kinds/tax/evd/EvdKinds.h"
#include "kinds/tax/evd/TEvdDocument2011x2012.h"

#include <QVBoxLayout>
#include <array>

namespace {

// The sample's kind and year per page.
struct TEvdSample
{
    // Index into EvdKindRows(), not a sample number: rows 0 and 1 serve two samples each.
    std::size_t Row;
    const char* Year;
    bool Table;
};

// The rows of EvdKindRows: 0 2015, 1 2012B, 3 2011.
const std::array<TEvdSample, 5> Samples{{{1, "2013", false}, {0, "2015", false}, {3, "2011", true},
                                         {1, "2013", true}, {0, "2015", true}}};

QString Lines(int count, const char* year)
{
    // Emission allowances are code 2 before 2015 and 11 from 2015.
    const bool from2015 = QLatin1String(year) == u"2015";
    const std::array<const char*, 4> codes{"1", "4", "5", from2015 ? "11" : "2"};
    const std::array<const char*, 4> units{"gram", "", "kilogram", "kus"};
    QString lines;
    for (int i = 0; i < count; ++i) {
        const std::size_t kind = static_cast<std::size_t>(i) % codes.size();
        // Each arg call fills the lowest place mark still left, so the calls must keep the order
        // of %1 to %6. For i = 1 in 2013 this gives dic_dod 10007919, code 4, the date 2.3.2013, a
        // base of 15517 and no quantity, as that unit is empty. The remainder by 28 keeps the day
        // within 1 to 28.
        lines += QStringLiteral("<VetaE dic_dod=\"%1\" kod_pred_pl=\"%2\" d_uskut_pl=\"%3.3.%4\" zakl_dane=\"%5\"%6/>")
                     .arg(10000000 + i * 7919)
                     .arg(QLatin1String(codes[kind]))
                     .arg(i % 28 + 1)
                     .arg(QLatin1String(year))
                     .arg(12000 + i * 3517)
                     .arg(*units[kind] ? QStringLiteral(" roz_pl=\"%1\" roz_pl_j=\"%2\"").arg(i + 1).arg(QLatin1String(units[kind]))
                                       : QString());
    }
    return lines;
}

QString Extract(const TEvdSample& sample)
{
    // The one arg call fills both places of %1, the year and the date. It binds before the +, so
    // the text from Lines is not searched for place marks.
    return QStringLiteral("<Pisemnost><DPHEVD><VetaD k_uladis=\"DPH\" dokument=\"EVD\" typ_vypisu=\"D\" mesic=\"3\" "
                          "rok=\"%1\" d_poddp=\"20.4.%1\"/><VetaP c_ufo=\"451\" c_pracufo=\"2002\" dic=\"25596641\" "
                          "typ_ds=\"P\" zkrobchjm=\"Stavby a.s.\" naz_obce=\"Praha\" ulice=\"Vodičkova\" c_pop=\"7\" "
                          "psc=\"11000\" zast_kod=\"4a\" zast_typ=\"P\" zast_nazev=\"Poradci s.r.o.\" "
                          "zast_ic=\"25596641\" opr_prijmeni=\"Veselý\" opr_jmeno=\"Karel\" opr_postaveni=\"předseda\" "
                          "sest_prijmeni=\"Malá\" sest_jmeno=\"Eva\" sest_telef=\"602111222\"/>")
               .arg(QLatin1String(sample.Year)) +
           Lines(45, sample.Year) + QStringLiteral("</DPHEVD></Pisemnost>");
}

// Owns the extract and the page its box widget shows.
class TEvdPageSample : public QWidget
{
public:
    explicit TEvdPageSample(int page)
    {
        setWindowTitle(QStringLiteral("Výpis z evidence"));
        // The gallery lists sample kinds under the extract's identifiers.
        RegisterEvdPages();
        // at() throws for a page outside 0 to 4; a negative one becomes a huge index and throws
        // too.
        const TEvdSample& sample = Samples.at(static_cast<std::size_t>(page));
        FKind = PureNew<TMfdsKind>(EvdKindRows()[sample.Row]);
        TXmlDocument xml = GlobalMsXml().CreateDocument();
        xml.LoadXml(Extract(sample));
        FDocument = PureRef<TEvdDocument2011x2012>(FKind->CreateDocument()->AsObject<TEvdDocument2011x2012>());
        FDocument->LoadXml(xml);
        const PureRef<YLocation> location =
            sample.Table ? FDocument->GetTablePageLocation(0) : FDocument->GetHeaderLocation();
        FPage = CreateBlank(location->GetPageClass());
        FPage->ShowLocation(location.get());
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(CreateBlankWidgets(FPage->Box(), this));
        resize(780, 1180);
    }

private:
    PureRef<TKindFactory> FKind;
    PureRef<TEvdDocument2011x2012> FDocument;
    PureRef<TBlank> FPage;
};

} // namespace

QWidget* CreateEvdPageSample(int page)
{
    return new TEvdPageSample(page);
}
