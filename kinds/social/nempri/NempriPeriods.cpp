/*
 * Builds the seven periods as records and finds one by its identifier. The records of 2025 and
 * 2020 start empty and name an XML template, while the other five form a chain of copies: 2018 and
 * 2016 start from 2017, 2015 from 2016, and 2010 from 2015. Each copy overrides only what differs,
 * so a change to a base record reaches every period below it that does not set the same field. The
 * finished table is built once and handed out read-only, so references into it stay valid for the
 * rest of the run.
 */
#include "kinds/social/nempri/NempriPeriods.h"

#include "foundation/object/Exception.h"
#include "foundation/text/PureFormat.h"
#include "kinds/social/nempri/TNempriBlank2010.h"
#include "kinds/social/nempri/TNempriBlank2015.h"
#include "kinds/social/nempri/TNempriBlank2016.h"
#include "kinds/social/nempri/TNempriBlank2018.h"
#include "kinds/social/nempri/TNempriBlank2020.h"

#include <array>

namespace {

// No schema of this period is public: the order is that of the record
// layout the form's elements are described in.
QStringList ElementOrder2017()
{
    // Both the spelling and the position of a path count. The earlier periods take paths out of
    // this list by exact text, so a path renamed here must be renamed in their calls of Without
    // too, or it silently stays in. The list has 48 paths; 2016 is left with 46, 2015 with 44 and
    // 2010 with 42.
    return {
        QStringLiteral("dokument/druhDavky"),
        QStringLiteral("dokument/cisloPotvrzeni"),
        QStringLiteral("dokument/kodOSSZ"),
        QStringLiteral("dokument/nazevOSSZ"),
        QStringLiteral("dokument/zahranicni"),
        QStringLiteral("dokument/poznamka"),
        QStringLiteral("zamestnani/nazevZamestnavatel"),
        QStringLiteral("zamestnani/ICZamestnavatel"),
        QStringLiteral("zamestnani/VSZamestnavatel"),
        QStringLiteral("zamestnani/zamestnanOd"),
        QStringLiteral("zamestnani/zamestnanDo"),
        QStringLiteral("zamestnani/druhCinnosti"),
        QStringLiteral("pojistenec/prijmeni"),
        QStringLiteral("pojistenec/jmeno"),
        QStringLiteral("pojistenec/rodneCislo"),
        QStringLiteral("rozhodneObdobi/rozhodneObdobiOd"),
        QStringLiteral("rozhodneObdobi/rozhodneObdobiDo"),
        QStringLiteral("rozhodneObdobi/polozky/polozka/kalendarniMesic"),
        QStringLiteral("rozhodneObdobi/polozky/polozka/kalendarniRok"),
        QStringLiteral("rozhodneObdobi/polozky/polozka/zapocitatelnyPrijem"),
        QStringLiteral("rozhodneObdobi/polozky/polozka/vylouceneDny"),
        QStringLiteral("rozhodneObdobi/zapocitatelnyPrijemCelkem"),
        QStringLiteral("rozhodneObdobi/vylouceneDnyCelkem"),
        QStringLiteral("rozhodneObdobi/pravdepodobnaVysePrijmu"),
        QStringLiteral("potvrzeniZamestnavatele/pocetOdpracovanychHodin"),
        QStringLiteral("potvrzeniZamestnavatele/pracovniDoba"),
        QStringLiteral("prilohaStrana2/pracoval"),
        QStringLiteral("prilohaStrana2/prijemMalyRozsah"),
        QStringLiteral("prilohaStrana2/pobiraDuchod"),
        QStringLiteral("prilohaStrana2/druhDuchodu"),
        QStringLiteral("prilohaStrana2/jeStudentem"),
        QStringLiteral("prilohaStrana2/spadaDoPrazdnin"),
        QStringLiteral("prilohaStrana2/dobaVolnaPrvniZamestnani"),
        QStringLiteral("prilohaStrana2/volnoBezNahrady"),
        QStringLiteral("prilohaStrana2/nastupujePPM"),
        QStringLiteral("prilohaStrana2/prevedenaNaJinouPraci"),
        QStringLiteral("prilohaStrana2/exekuce"),
        QStringLiteral("prilohaStrana2/insolvence"),
        QStringLiteral("prilohaStrana2/volnoBezNahradyOd"),
        QStringLiteral("prilohaStrana2/volnoBezNahradyDo"),
        QStringLiteral("prilohaStrana2/narozeniDitete"),
        QStringLiteral("prilohaStrana2/datumNaJinouPraci"),
        QStringLiteral("prilohaStrana2/dalsiSdeleni"),
        QStringLiteral("prilohaStrana2/kontaktniPracovnik"),
        QStringLiteral("prilohaStrana2/kontaktniTelefon"),
        QStringLiteral("prilohaStrana2/kontaktniEmail"),
        QStringLiteral("prilohaStrana2/podanoV"),
        QStringLiteral("prilohaStrana2/prilohy/priloha"),
    };
}

// The base of four other periods. BenefitGroup, Attachments and DropsPartialAccept keep the
// defaults of the struct, and Template stays empty because this period sorts by ElementOrder.
TNempriPeriod Period2017()
{
    TNempriPeriod period;
    period.KindId = QStringLiteral("CSSZ_NEMPRI_2017");
    period.PeriodText = QStringLiteral(" (od 2.2017 do 5.2017)");
    period.Manual = QStringLiteral("CsszNempri2017.htm");
    period.NamespaceName = QStringLiteral("NEMPRI 2017");
    period.Version = QStringLiteral("2017.0");
    period.EnvelopeType = QStringLiteral("NEMPRI17");
    period.SenderMode = smXmlAndHtml;
    period.ElementOrder = ElementOrder2017();
    // Stores the address of the function and does not call it, so building the table asks for no
    // page class yet.
    period.PageClass = &PureClassOf<TNempriBlank2017>;
    return period;
}

// The one page frame of three sheets over a template, whose file states its
// namespace and version.
TNempriPeriod Period2020()
{
    // Starts from an empty record and not from 2017, so ElementOrder stays empty and the order
    // comes from the template.
    TNempriPeriod period;
    period.KindId = NempriKind2020Id;
    period.PeriodText = QStringLiteral(" (od 2020)");
    period.Manual = QStringLiteral("CsszNempri2020.htm");
    period.NamespaceName = QStringLiteral("NEMPRI 2020");
    period.Template = QStringLiteral("NempriTemplate2020Xml.xml");
    period.Version = QStringLiteral("2020.0");
    period.EnvelopeType = QStringLiteral("NEMPRI20");
    period.SenderMode = smXmlAndHtml;
    period.PageClass = &PureClassOf<TNempriBlank2020>;
    period.BenefitGroup = QStringLiteral("Nempri2018_DruhDavky");
    return period;
}

// The sheets of 2017 with the long-term care allowance, in the same layout.
TNempriPeriod Period2018()
{
    // Keeps the element order, the sender mode and the two flags of 2017; the fields set below are
    // all that differ.
    TNempriPeriod period = Period2017();
    period.KindId = NempriKind2018Id;
    period.PeriodText = QStringLiteral(" (od 6.2017 do 2019)");
    period.Manual = QStringLiteral("CsszNempri2018.htm");
    period.NamespaceName = QStringLiteral("NEMPRI 2018");
    period.Version = QStringLiteral("2018.0");
    period.EnvelopeType = QStringLiteral("NEMPRI18");
    period.PageClass = &PureClassOf<TNempriBlank2018>;
    period.BenefitGroup = QStringLiteral("Nempri2018_DruhDavky");
    return period;
}

// Takes the list by value, so the caller's list changes only when the result is assigned back. A
// path is compared whole and its first match removed; a path that is not in the list is passed
// over without an error.
QStringList Without(QStringList order, std::initializer_list<const char*> paths)
{
    for (const char* path : paths)
        order.removeOne(QLatin1String(path));
    return order;
}

TNempriPeriod Period2016()
{
    TNempriPeriod period = Period2017();
    period.KindId = QStringLiteral("CSSZ_NEMPRI_2016");
    period.PeriodText = QStringLiteral(" (od 2016 do 1.2017)");
    period.Manual = QStringLiteral("CsszNempri2016.htm");
    period.NamespaceName = QStringLiteral("NEMPRI 2016");
    period.Version = QStringLiteral("2016.0");
    period.EnvelopeType = QStringLiteral("NEMPRI16");
    // Removing "prilohaStrana2/volnoBezNahrady" leaves the paths ending in "Od" and "Do" in place,
    // because whole strings are compared and not beginnings.
    period.ElementOrder = Without(period.ElementOrder, {"prilohaStrana2/volnoBezNahrady", "prilohaStrana2/kontaktniEmail"});
    period.PageClass = &PureClassOf<TNempriBlank2016>;
    period.BenefitGroup = QStringLiteral("Nempri2010_DruhDavky");
    return period;
}

// Files of this period carry no version and no sender, nor any attachment.
TNempriPeriod Period2015()
{
    TNempriPeriod period = Period2016();
    period.KindId = QStringLiteral("CSSZ_NEMPRI_2015");
    period.PeriodText = QStringLiteral(" (od 5.2015 do 2016)");
    period.Manual = QStringLiteral("CsszNempri2015.htm");
    period.NamespaceName = QStringLiteral("NEMPRI 2015 (2.0.0)");
    // The copy brought "2016.0" along, so it has to be cleared explicitly.
    period.Version.clear();
    period.EnvelopeType = QStringLiteral("NEMPRI15");
    period.SenderMode = smNone;
    // The path of the attachments goes together with the Attachments flag set to false below; the
    // two have to agree.
    period.ElementOrder = Without(period.ElementOrder, {"dokument/zahranicni", "prilohaStrana2/datumNaJinouPraci",
                                                        "prilohaStrana2/prilohy/priloha"});
    // The new path goes directly behind "narozeniDitete". As "datumNaJinouPraci" was removed just
    // before, its next neighbour is "dalsiSdeleni". The anchor must be in the list: indexOf gives
    // -1 for a missing path, and -1 + 1 = 0 would put the new one at the very front.
    period.ElementOrder.insert(period.ElementOrder.indexOf(QStringLiteral("prilohaStrana2/narozeniDitete")) + 1,
                               QStringLiteral("prilohaStrana2/neredukovanyDVZPPM"));
    period.PageClass = &PureClassOf<TNempriBlank2015>;
    period.Attachments = false;
    period.DropsPartialAccept = false;
    return period;
}

// Inherits from 2015 the empty version, no sender, no attachments and the kept "partialAccept",
// and through it the benefit group that 2016 set. The path 2015 inserted stays in the order as
// well.
TNempriPeriod Period2010()
{
    TNempriPeriod period = Period2015();
    period.KindId = QStringLiteral("CSSZ_NEMPRI_2010");
    period.PeriodText = QStringLiteral(" (od 2010 do 4.2015)");
    period.Manual = QStringLiteral("CsszNempri2010.htm");
    period.NamespaceName = QStringLiteral("NEMPRI 2010 (1.0.0)");
    period.EnvelopeType = QStringLiteral("NEMPRI10");
    period.ElementOrder = Without(period.ElementOrder, {"prilohaStrana2/exekuce", "prilohaStrana2/insolvence"});
    period.PageClass = &PureClassOf<TNempriBlank2010>;
    return period;
}

// PageClass stays null here, so code that calls it has to test it first. ElementOrder is empty in
// favour of the template, and the benefit group is the default of the struct.
TNempriPeriod Period2025()
{
    TNempriPeriod period;
    period.KindId = NempriKind2025Id;
    period.PeriodText = QStringLiteral(" (od 2025)");
    period.Manual = QStringLiteral("CsszNempri2025.htm");
    period.NamespaceName = QStringLiteral("NEMPRI 2025");
    period.Template = QStringLiteral("NempriTemplate2025Xml.xml");
    period.Version = QStringLiteral("1.0");
    period.EnvelopeType = QStringLiteral("NEMPRI25");
    period.SenderMode = smDataBoxReport;
    return period;
}

} // namespace

std::span<const TNempriPeriod> NempriPeriods()
{
    // Filled at the first call and kept from then on. The size has to follow the list: with too
    // few initialisers the array would end in blank records with an empty KindId, and with too
    // many it does not compile.
    static const std::array<TNempriPeriod, 7> periods{Period2025(), Period2020(), Period2018(), Period2017(), Period2016(), Period2015(),
                                                      Period2010()};
    return periods;
}

// Compares the identifiers exactly, letter case included, and returns a reference into the static
// table, so the caller need not copy the record.
const TNempriPeriod& NempriPeriod(const QString& kindId)
{
    for (const TNempriPeriod& period : NempriPeriods())
        if (period.KindId == kindId)
            return period;
    // Reached by an empty identifier too, as every period has one.
    throw EPureError(PureFormat(QStringLiteral("No period of the benefit-claim attachment is named %s."), kindId));
}
