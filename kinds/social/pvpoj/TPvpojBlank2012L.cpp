/*
 * Saves the total premium a second time, under uhrnPojistneho, after the inherited save has
 * finished. Cancelling reports skip the checks altogether, and the rate check looks at the
 * compensations alone.
 */
#include "kinds/social/pvpoj/TPvpojBlank2012L.h"

#include "filing/document/TBlankReportList.h"
#include "formengine/TBlankNumberEdit.h"
#include "foundation/xml/MsXml.h"

const TPvpojPeriod& TPvpojBlank2012L::Period() const
{
    return PvpojPeriod(QStringLiteral("CSSZ_PVPOJ_2012L"));
}

void TPvpojBlank2012L::AfterSaveData(const TXmlNode& report)
{
    TPvpojBlank2012::AfterSaveData(report);
    const TXmlNode premium = report.SelectSingleNode(QStringLiteral("pojistne"));
    if (!premium)
        return;
    const TXmlNode total = premium.SelectSingleNode(QStringLiteral("pojistneCelkem"));
    TXmlNode copy = XmlSelectNode(premium, QStringLiteral("uhrnPojistneho"), TXmlSelectMode::Create);
    // Without a total the copy is emptied, so no older value stays in it.
    copy.SetText(total ? total.Text() : QString());
}

void TPvpojBlank2012L::AfterVerifyData(TBlankReportList& reports)
{
    if (ReportType() == TPvpojReportType::Cancelling)
        return;
    CheckPeriod(reports);
    TBlankNumberEdit& compensations = Compensations();
    // A filled but invalid value warns too; GetAsInteger() is read only once the value is known to
    // be valid.
    if (RateKey() == u"1" && compensations.IsFilled() &&
        !(compensations.IsValid() && compensations.GetAsInteger() == 0))
        reports.AddWarningFmt(BasicRateMessage, {compensations.FriendlyName()}, &compensations);
}
