#include "tools/gallery/SocialFormSamples.h"

#include "formengine/widgets/TBlankBoxWidget.h"
#include "formengine/widgets/TBlankWidgets.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/pvpoj/PvpojKinds.h"
#include "kinds/social/pvpoj/TPvpojBlank2015.h"
#include "kinds/social/pvpoj/TPvpojDocument2015.h"

#include <QVBoxLayout>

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

} // namespace

QWidget* CreatePvpojPageSample(int year)
{
    return new TPvpojPageSample(year);
}
