/*
 * Shows filled social insurance forms on their pages, with the XML of the forms kept here as
 * constants. Each function registers the pages of its family, then hands TFormsPageSample a title,
 * a kind made from a row of the family's table and the XML text. The document and page classes are
 * template arguments, and they have to fit both the kind row and the XML. The constants hold
 * accented letters in UTF-8, so they are read with fromUtf8.
 */
#include "tools/gallery/NewerSocialSamples.h"
#include "tools/gallery/FormsPageSample.h"

#include "kinds/social/hzupn/HzupnKinds.h"
#include "kinds/social/hzupn/THzupnBlank2021.h"
#include "kinds/social/hzupn/THzupnBlank2020.h"
#include "kinds/social/hzupn/THzupnDocument2021.h"
#include "kinds/social/ozuspoj/OzuspojKinds.h"
#include "kinds/social/ozuspoj/TOzuspojBlank2023.h"
#include "kinds/social/ozuspoj/TOzuspojDocument2023.h"
#include "kinds/social/vpdpp/TVpdppBlank2024.h"
#include "kinds/social/vpdpp/TVpdppDocument2024.h"
#include "kinds/social/vpdpp/VpdppKinds.h"

namespace {

// A fragment without the outer PodaniHZUPN element, which the two functions using it add with
// different versions. All dates but the birth date begin with 2026-, and CreateHzupn2020PageSample
// relies on that to move them to another year.
const char* const Employee =
    "<FormularHZUPN><dokument><hlasZamest>A</hlasZamest><hlasOsoby>N</hlasOsoby>"
    "<cisloPotvrzeni>EA1234567</cisloPotvrzeni><kodOSSZ>220</kodOSSZ><datumVystaveni>2026-12-01</datumVystaveni>"
    "</dokument><pojistenec><jmeno>Jan</jmeno><prijmeni>Novák</prijmeni><rodCislo>8005041237</rodCislo>"
    "<datumNar>1980-05-04</datumNar></pojistenec><zamestnani><nazevZamestnavatel>Modrá louka s.r.o."
    "</nazevZamestnavatel><ICZamestnavatel>25596641</ICZamestnavatel><variabilniSymbol>1234567890"
    "</variabilniSymbol></zamestnani><potvrzeniZamestnavatele><navratDoPrace>A</navratDoPrace>"
    "<datumNavratDoPrace>2026-11-20</datumNavratDoPrace><pocetOdpracHodinPoslDenPD>4.5</pocetOdpracHodinPoslDenPD>"
    "<pracovniDobaPoslDenPD>8</pracovniDobaPoslDenPD></potvrzeniZamestnavatele><praceVeDnech><interval>"
    "<pracovalOd>2026-11-02</pracovalOd><pracovalDo>2026-11-03</pracovalDo></interval><meta_empty_interval/>"
    "<interval><pracovalOd>2026-11-09</pracovalOd><pracovalDo>2026-11-09</pracovalDo></interval></praceVeDnech>"
    "</FormularHZUPN>";

// The same kind of fragment with the two hlas flags the other way round. It leaves out the
// employment and the worked intervals, so those parts of the page have nothing to show from the
// XML.
const char* const InsuredPerson =
    "<FormularHZUPN><dokument><hlasZamest>N</hlasZamest><hlasOsoby>A</hlasOsoby><zahranicni>A</zahranicni>"
    "<cisloPotvrzeni>SK 77</cisloPotvrzeni><kodOSSZ>220</kodOSSZ><datumVystaveni>2026-12-02</datumVystaveni>"
    "<opravnePodani>A</opravnePodani></dokument><pojistenec><jmeno>Eva</jmeno><prijmeni>Svobodová</prijmeni>"
    "<titul>Ing.</titul><datumNar>1975-02-14</datumNar></pojistenec><potvrzeniZamestnavatele>"
    "<datumNavratDoPrace>2026-11-30</datumNavratDoPrace></potvrzeniZamestnavatele></FormularHZUPN>";

// A whole document with its own root element, so it is passed on as it is. The end date is present
// but empty.
const char* const Discount =
    "<podaniOzuspoj><formularOzuspoj><zamer><typPodani>1</typPodani><kodOSSZ>220</kodOSSZ>"
    "<datumOd>2026-02-01</datumOd><datumDo/></zamer><zamestnavatel><vs>1234567890</vs><IC>25596641</IC>"
    "<nazev>Modrá louka s.r.o.</nazev></zamestnavatel><zamestnanec><jmeno>Petr</jmeno><prijmeni>Dvořák</prijmeni>"
    "<datumNarozeni>1990-03-01</datumNarozeni><rodneCislo>9003011238</rodneCislo></zamestnanec><pracovnik>"
    "<jmeno>Jana</jmeno><prijmeni>Dvořáková</prijmeni><telefon>+420 777 123 456</telefon>"
    "<email>jana@modralouka.cz</email></pracovnik></formularOzuspoj></podaniOzuspoj>";

// Also complete with its root element. Its period, month 03 of 2026, agrees with the employment's
// start on 2026-03-02; change them together.
const char* const Income =
    "<podaniVpdpp><formularVpdpp><hlavicka><obdobiMesic>03</obdobiMesic><obdobiRok>2026</obdobiRok>"
    "<kodOssz>220</kodOssz></hlavicka><zamestnavatel><nazev>Modrá louka s.r.o.</nazev><ico>25596641</ico>"
    "<vs>1234567890</vs></zamestnavatel><zamestnanec><prijmeni>Kováčová</prijmeni><jmeno>Jana</jmeno>"
    "<datumNarozeni>1995-07-12</datumNarozeni><mistoNarozeni>Košice</mistoNarozeni><pohlavi>Z</pohlavi>"
    "<rodnePrijmeni>Kováčová</rodnePrijmeni><kodZdravotniPojistovny>111</kodZdravotniPojistovny>"
    "<statniObcanstvi>SK</statniObcanstvi></zamestnanec><vykazPrijmu><akce>2</akce>"
    "<zamestnaniOd>2026-03-02</zamestnaniOd><kodDpp>T</kodDpp><zmr>false</zmr>"
    "<prijmyZuctovane>12500</prijmyZuctovane><prijemPoSkonceni>false</prijemPoSkonceni></vykazPrijmu>"
    "</formularVpdpp></podaniVpdpp>";

} // namespace

// The flag picks the fragment, which then takes the place of %1 inside the versioned root. Row 0
// of the kind table belongs with the 2021 page here, so a change in the order of the rows changes
// what this sample shows.
QWidget* CreateHzupnPageSample(bool insuredPerson)
{
    RegisterHzupnPages();
    return new TFormsPageSample<THzupnDocument2021, THzupnBlank2021>(
        QStringLiteral("Hlášení zaměstnavatele při ukončení pracovní neschopnosti"),
        MakeHzupnKind(HzupnKindRows()[0]),
        QStringLiteral("<PodaniHZUPN version=\"1.1\">%1</PodaniHZUPN>")
            .arg(QString::fromUtf8(insuredPerson ? InsuredPerson : Employee)));
}

// Reuses the employer's form under an older page: the document class stays THzupnDocument2021,
// while the page class, the kind row and the version in the root differ.
QWidget* CreateHzupn2020PageSample()
{
    RegisterHzupnPages();
    QString form = QString::fromUtf8(Employee);
    // Turns 2026-11-20 into 2020-11-20 and leaves 1980-05-04 alone. The hyphen in the pattern
    // keeps the replacement to the year part of dates, so the same digits inside some other number
    // would not be touched unless a hyphen followed.
    form.replace(QStringLiteral("2026-"), QStringLiteral("2020-"));
    return new TFormsPageSample<THzupnDocument2021, THzupnBlank2020>(
        QStringLiteral("Hlášení zaměstnavatele při ukončení pracovní neschopnosti (od 1.2020)"),
        MakeHzupnKind(HzupnKindRows()[1]), QStringLiteral("<PodaniHZUPN version=\"2020.0\">%1</PodaniHZUPN>").arg(form));
}

// The XML needs no wrapping, unlike that of the incapacity reports. Document, page and kind row 0
// have to stay a matching set.
QWidget* CreateOzuspojPageSample()
{
    RegisterOzuspojPages();
    return new TFormsPageSample<TOzuspojDocument2023, TOzuspojBlank2023>(
        QStringLiteral("Oznámení záměru uplatňovat slevu na pojistném za zaměstnance"),
        MakeOzuspojKind(OzuspojKindRows()[0]), QString::fromUtf8(Discount));
}

// Works like CreateOzuspojPageSample, with the page registration called before the sample is
// constructed.
QWidget* CreateVpdppPageSample()
{
    RegisterVpdppPages();
    return new TFormsPageSample<TVpdppDocument2024, TVpdppBlank2024>(
        QStringLiteral("Výkaz příjmů zaměstnanců činných na základě dohody o provedení práce"),
        MakeVpdppKind(VpdppKindRows()[0]), QString::fromUtf8(Income));
}
