/*
 * Shows the application for a missing monthly tax bonus, filled with sample data, as a page
 * scrolled to a chosen paper page. The year decides both the XML that FilledApplication produces
 * and the set of kind, document and page classes. The window loads the XML into the document,
 * shows the document's location on the page and then builds widgets from the page's box.
 */
#include "tools/gallery/BomesSamples.h"

#include "formengine/TBlankContainer.h"
#include "formengine/widgets/TBlankBoxWidget.h"
#include "formengine/widgets/TBlankWidgets.h"
#include "foundation/xml/MsXml.h"
#include "kinds/tax/bomes/BomesKinds.h"
#include "kinds/tax/bomes/TBomesBlank2016.h"
#include "kinds/tax/bomes/TBomesDocument2016.h"

#include <QTimer>
#include <QVBoxLayout>

namespace {

// Puts the year into the period and the bonus date, so 2016 gives bonus_rok "2016" and d_bonus
// "15.4.2016". From 2016 on the first transfer also has the attribute typ_prevedeni; for earlier
// years its place is filled with nothing. The amounts agree with each other: 10000 less 4000 gives
// the 6000 of kc_bonus_vl.
QString FilledApplication(int year)
{
    const QString types = year >= 2016 ? QStringLiteral(" typ_prevedeni=\"N\"") : QString();
    return QStringLiteral(
               "<Pisemnost><DPZMB1>"
               "<VetaD c_ufo_cil=\"452\" zad_typ=\"B\" bonus_mesic=\"3\" bonus_rok=\"%1\" kc_bonus_celk=\"10000\" "
               "kc_zalohy=\"4000\" kc_bonus_vl=\"6000\" d_bonus=\"15.4.%1\" kc_ponech=\"1000\"/>"
               "<VetaP c_pracufo=\"2108\" dic=\"25596641\" typ_ds=\"P\" zkrobchjm=\"Strojírny Kladno, s.r.o.\" "
               "ulice=\"Průmyslová\" c_pop=\"1450\" naz_obce=\"Kladno\" psc=\"27201\" opr_prijmeni=\"Dvořák\" "
               "opr_jmeno=\"Petr\" opr_postaveni=\"jednatel\" sest_prijmeni=\"Malá\" sest_jmeno=\"Eva\" "
               "sest_telef=\"312123456\"/>"
               "<VetaV kc_vraceni=\"2000\" vr_zpusob=\"U\" vr_naz_bank=\"Česká spořitelna\" vr_c_komds=\"1234567890\" "
               "vr_k_bank=\"0800\"/>"
               "<VetaS typ_spravce=\"F\" kc_prevedeni=\"1000\" pr_ufo=\"451\" pr_dan_ufo=\"71\"%2/>"
               "<VetaS typ_spravce=\"C\" kc_prevedeni=\"500\" pr_ucelur=\"1\" pr_dan_celur=\"1\"/>"
               "<VetaR poradi=\"1\" t_prilohy=\"Žádáme o převod části bonusu na úhradu nedoplatků.\"/>"
               "</DPZMB1></Pisemnost>")
        .arg(year)
        .arg(types);
}

// Owns the application and the page its box widget shows.
class TBomesPageSample : public QWidget
{
public:
    TBomesPageSample(int year, const char* paperPage)
    {
        setWindowTitle(QStringLiteral("Žádost o chybějící měsíční daňový bonus"));
        RegisterBomesPages();
        // Every year from 2016 up takes the 2016 classes and every earlier one those of 2015, the
        // same limit as in FilledApplication.
        const bool later = year >= 2016;
        TXmlDocument xml = GlobalMsXml().CreateDocument();
        xml.LoadXml(FilledApplication(year));
        if (later) {
            // The rows are picked by position: the first belongs to the 2016 kind and the second
            // to the 2015 one, so their order in BomesKindRows matters here.
            FKind = PureNew<TBomesKind2016>(BomesKindRows()[0]);
            FDocument = PureNew<TBomesDocument2016>(FKind.get());
            FPage = PureNew<TBomesBlank2016>();
        } else {
            FKind = PureNew<TBomesKind2015>(BomesKindRows()[1]);
            FDocument = PureNew<TBomesDocument2015>(FKind.get());
            FPage = PureNew<TBomesBlank2015>();
        }
        FDocument->LoadXml(xml);
        FPage->ShowLocation(FDocument->GetDocumentLocation().get());
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        TBlankBoxWidget* box = CreateBlankWidgets(FPage->Box(), this);
        layout->addWidget(box);
        // The name must match an item in the box, as the pointer found is used without a check.
        // The timer has the box widget as its context, so the scroll is dropped if that widget is
        // gone before the event loop runs.
        auto* page = FPage->Box().findChild<TBlankItem*>(QLatin1String(paperPage));
        // Scrolled once the widget has its size.
        QTimer::singleShot(0, box, [box, page] { box->ScrollIntoViewAll(page); });
        resize(780, 1180);
    }

private:
    // Declared with the 2014 types because the classes of both branches convert to them.
    PureRef<TKindFactory> FKind;
    PureRef<TBomesDocument2014> FDocument;
    PureRef<TBomesBlank2014> FPage;
};

} // namespace

QWidget* CreateBomesPageSample(int year, const char* paperPage)
{
    return new TBomesPageSample(year, paperPage);
}
