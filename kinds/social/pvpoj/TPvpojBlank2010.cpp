/*
 * Checks the period and the rate code of a regular or corrective report. The rate warning takes
 * the year as a parameter, so the 2009 sheet can give it too.
 */
#include "kinds/social/pvpoj/TPvpojBlank2010.h"

#include "filing/document/TBlankReportList.h"
#include "formengine/edits/TBlankDictionaryCombo.h"

const TPvpojPeriod& TPvpojBlank2010::Period() const
{
    return PvpojPeriod(QStringLiteral("CSSZ_PVPOJ_2010"));
}

void TPvpojBlank2010::AfterVerifyData(TBlankReportList& reports)
{
    if (!RegularOrCorrective())
        return;
    // The result is dropped: a wrong period does not hold back the rate warning.
    CheckPeriod(reports);
    // An empty code is warned here too, beside its filling report.
    if (RateKey() != u"1")
        WarnRateCode(reports, 2010);
}

void TPvpojBlank2010::WarnRateCode(TBlankReportList& reports, int year)
{
    auto& rate = Named<TBlankDictionaryCombo>(QStringLiteral("cbxSazba"));
    reports.AddWarningFmt(QStringLiteral("Pro všechna období roku %d musí být %s vždy \"1\"."),
                          {year, rate.FriendlyName()}, &rate);
}
