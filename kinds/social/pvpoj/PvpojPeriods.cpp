#include "kinds/social/pvpoj/PvpojPeriods.h"

#include "filing/authority/FormNamespaces.h"
#include "foundation/system/VexCommon.h"
#include "foundation/xml/MsXml.h"

namespace {

constexpr TFillingMode Optional = TFillingMode::fmOptionally;
constexpr TFillingMode Required = TFillingMode::fmMandatory;
constexpr TFillingMode Empty = TFillingMode::fmEmpty;

// Columns: no type, regular, corrective, cancelling.
QList<TPvpojFilling> FillingMatrix()
{
    return {
        {QStringLiteral("secCorrIdStorna"), {Optional, Empty, Required, Required}},
        {QStringLiteral("secPoznamka"), {Optional, Optional, Required, Required}},
        {QStringLiteral("secB"), {Optional, Required, Required, Empty}},
        {QStringLiteral("secC"), {Optional, Optional, Optional, Empty}},
        {QStringLiteral("secD"), {Optional, Optional, Optional, Empty}},
    };
}

QList<TPvpojDropped> Dropped()
{
    return {{QStringLiteral("secB"), QStringLiteral("pojistne")},
            {QStringLiteral("secC"), QStringLiteral("platebniUdaje")},
            {QStringLiteral("secD"), QStringLiteral("pracovnik")}};
}

// The report from January 2025: the employer's premium by the three kinds of
// base, the employer's discount from the employee list and the employees'
// discounts, each with its own rule by report type.
TPvpojPeriod Period2025()
{
    TPvpojPeriod period;
    period.KindId = QStringLiteral("CSSZ_PVPOJ_2025");
    period.PeriodText = QStringLiteral(" (od 1.2025)");
    period.Manual = QStringLiteral("CsszPvpoj2025.htm");
    period.Template = QStringLiteral("PvpojTemplate2025Xml.xml");
    period.NamespaceName = QStringLiteral("PVPOJ 2025");
    period.Version = QStringLiteral("2025.0");
    period.EnvelopeType = QStringLiteral("PVPOJ25");
    period.FurtherAnswerPrefixes = {QStringLiteral("PVPOJ25_LT"), QStringLiteral("PVPOJ25_LT_G")};
    period.SenderMode = smDataBoxReport;
    period.CaptionWithSubtitle = true;
    period.Filling = {
        {QStringLiteral("secCorrIdStorna"), {Optional, Empty, Required, Required}},
        {QStringLiteral("secPoznamka"), {Optional, Optional, Required, Required}},
        {QStringLiteral("secZakladZamestnavatele"), {Optional, Optional, Optional, Empty}},
        {QStringLiteral("secB"), {Optional, Optional, Optional, Empty}, QStringLiteral("PojistneZamestnavateleABC")},
        {QStringLiteral("secB"), {Optional, Required, Required, Empty}, QStringLiteral("VzdyUvedenePolozky")},
        {QStringLiteral("secC"), {Optional, Optional, Optional, Empty}},
        {QStringLiteral("secD"), {Optional, Optional, Optional, Empty}},
        {QStringLiteral("secE"), {Optional, Required, Required, Empty}},
        {QStringLiteral("secF"), {Optional, Optional, Optional, Empty}},
    };
    period.First = {2025, 1};
    period.Last = PvpojOpenEnd;
    period.PeriodReportKind = rkWarning;
    period.PeriodMessage = QStringLiteral("Tento formulář je určen pouze pro období od 1.2025 (pro starší období "
                                          "použíjte odpovídající formulář).");
    return period;
}

TPvpojPeriod Period2016()
{
    TPvpojPeriod period;
    period.KindId = QStringLiteral("CSSZ_PVPOJ_2016");
    period.PeriodText = QStringLiteral(" (od 2016 do 6.2019)");
    period.Manual = QStringLiteral("CsszPvpoj2016.htm");
    period.Template = QStringLiteral("PvpojTemplate2016Xml.xml");
    period.NamespaceName = QStringLiteral("PVPOJ 2016 (also kinds 2019/2019B)");
    period.Version = QStringLiteral("2016.0");
    period.EnvelopeType = QStringLiteral("PVPOJ16");
    period.SenderMode = smXmlAndHtml;
    period.CaptionWithSubtitle = true;
    period.Sections = {{QStringLiteral("secZahlavi"), QStringLiteral("Záhlaví")},
                       {QStringLiteral("secA"), QStringLiteral("A. Základní identifikace")},
                       {QStringLiteral("secB"), QStringLiteral("B. Pojistné odváděné za zaměstnance a za zaměstnavatele")},
                       {QStringLiteral("secC"), QStringLiteral("C. Bankovní spojení")},
                       {QStringLiteral("secD"), QStringLiteral("D. Kontaktní pracovník")},
                       {QStringLiteral("secE"), QStringLiteral("E. Datum vyplnění")}};
    period.Filling = FillingMatrix();
    period.DroppedWhenEmpty = Dropped();
    period.First = {2016, 1};
    period.Last = {2019, 6};
    period.PeriodReportKind = rkError;
    period.PeriodMessage = QStringLiteral("Tento formulář je určen pouze pro období od roku 2016 do 6.2019 (pro jiné "
                                          "období použíjte odpovídající formulář).");
    return period;
}

TPvpojPeriod Period2015()
{
    TPvpojPeriod period = Period2016();
    period.KindId = QStringLiteral("CSSZ_PVPOJ_2015");
    period.PeriodText = QStringLiteral(" (za 2015)");
    period.Manual = QStringLiteral("CsszPvpoj2015.htm");
    period.Template = QStringLiteral("PvpojTemplate2015Xml.xml");
    period.NamespaceName = QStringLiteral("PVPOJ 2015");
    period.Version = QStringLiteral("2015.0");
    period.EnvelopeType = QStringLiteral("PVPOJ15");
    period.SenderMode = smNone;
    period.CaptionWithSubtitle = false;
    period.Sections = {{QStringLiteral("secHeader"), QStringLiteral("Záhlaví")},
                       {QStringLiteral("secA"), QStringLiteral("A. Identifikace zaměstnavatele")},
                       {QStringLiteral("secB"), QStringLiteral("B. Pojistné odváděné za zaměstnance a zaměstnavatele")},
                       {QStringLiteral("secC"), QStringLiteral("C. Bankovní spojení")},
                       {QStringLiteral("secD"), QStringLiteral("D. Kontaktní pracovník")},
                       {QStringLiteral("secE"), QStringLiteral("E. Datum vyplnění")},
                       {QStringLiteral("secPoznamka"), QStringLiteral("Poznámka")}};
    period.First = {2015, 1};
    period.Last = {2015, 12};
    period.PeriodReportKind = rkWarning;
    period.PeriodMessage = QStringLiteral(
        "Tento formulář je určen pouze pro období roku 2015 (pro jiné období použíjte odpovídající formulář).");
    return period;
}

} // namespace

std::span<const TPvpojPeriod> PvpojPeriods()
{
    static const std::array<TPvpojPeriod, 3> periods{Period2025(), Period2016(), Period2015()};
    return periods;
}

const TPvpojPeriod& PvpojPeriod(const QString& kindId)
{
    for (const TPvpojPeriod& period : PvpojPeriods())
        if (period.KindId == kindId)
            return period;
    throw EPureError(PureFormat(QStringLiteral("No premium report period is named %s."), kindId));
}

QString PvpojAnswerPrefixes(const TPvpojPeriod& period)
{
    QString prefixes = QStringLiteral("PVPOJ:|") + period.EnvelopeType + QStringLiteral(":|");
    for (const QString& prefix : period.FurtherAnswerPrefixes)
        prefixes += prefix + QStringLiteral(":|");
    return prefixes + RequiredFormNamespace(period.NamespaceName) + u':';
}

TXmlDocument PvpojTemplate(const TPvpojPeriod& period)
{
    TXmlDocument xml = TXmlDocument::Create();
    if (!xml.LoadXml(LoadResourceText(period.Template, QStringLiteral("FILE"))))
        throw EXmlParseError(PureFormat(QStringLiteral("The template %s is no well-formed XML."), period.Template));
    return xml;
}

QString PvpojFillingMessage(TFillingMode mode, TPvpojReportType type)
{
    if (type == TPvpojReportType::None)
        return {};
    QString pattern;
    if (mode == TFillingMode::fmMandatory)
        pattern = QStringLiteral("Položka #s musí být %s přehledu vyplněna.");
    else if (mode == TFillingMode::fmEmpty)
        pattern = QStringLiteral("Položka #s se %s přehledu nevyplňuje.");
    else
        return {};
    const QString phrase = type == TPvpojReportType::Regular      ? QStringLiteral("v řádném")
                           : type == TPvpojReportType::Corrective ? QStringLiteral("v opravném")
                                                                  : QStringLiteral("ve storno");
    return ReplaceChars(pattern.replace(QStringLiteral("%s"), phrase), QStringLiteral("#"), QStringLiteral("%"));
}
