/*
 * Sums three premium rows into the total and then takes half of the wage compensations off it. The
 * field accessors, the rate key, ComputeDeduction() and WarnUnlessZero() also serve older sheets,
 * which derive from this class and combine them in their own computing and verification.
 * ComputeDeduction() reads the total from its field, so the total has to be set or entered before
 * it runs.
 */
#include "kinds/social/pvpoj/TPvpojBlank2013.h"

#include "filing/document/TBlankReportList.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/numbers/TBlankExpression.h"

const TPvpojPeriod& TPvpojBlank2013::Period() const
{
    return PvpojPeriod(QStringLiteral("CSSZ_PVPOJ_2013"));
}

TBlankNumberEdit& TPvpojBlank2013::Compensations()
{
    return Named<TBlankNumberEdit>(QStringLiteral("edtUhrnZuctovanychNahrad"));
}

TBlankNumberEdit& TPvpojBlank2013::HalfOfCompensations()
{
    return Named<TBlankNumberEdit>(QStringLiteral("edtPolovinaZuctovanychNahrad"));
}

QString TPvpojBlank2013::RateKey()
{
    return Named<TBlankDictionaryCombo>(QStringLiteral("cbxSazba")).GetKey();
}

void TPvpojBlank2013::Compute()
{
    const auto number = [this](const char* field, const char* name) {
        return BlankNumberOfEdit(Named<TBlankNumberEdit>(QLatin1String(field)), QString::fromUtf8(name));
    };
    Named<TBlankNumberEdit>(QStringLiteral("edtPojistneCelkem"))
        .SetComputed(number("edtUhrnPojistnehoPbezDS", "ř.1 pojistné")
                         ->Plus(number("edtUhrnPojistnehoPsDS", "ř.2 pojistné"), QString())
                         ->Plus(number("edtUhrnPojistneho", "ř.3 pojistné"), QStringLiteral("ř.4")));
    ComputeDeduction();
}

void TPvpojBlank2013::ComputeDeduction()
{
    TBlankNumberEdit& half = HalfOfCompensations();
    // The half is set before the difference that reads it. With a total of 10000 and compensations
    // of 1001, the half is 500.5 rounded up to 501 and the difference is 9499.
    half.SetComputed(BlankNumberOfEdit(Compensations(), QStringLiteral("náhrady mzdy"))
                         ->DividedBy(TDecimal(2), false, QStringLiteral("1/2 náhrad mzdy"))
                         ->Round(drRndPos, 0));
    Named<TBlankNumberEdit>(QStringLiteral("edtRozdilPojistneNahrady"))
        .SetComputed(BlankNumberOfEdit(Named<TBlankNumberEdit>(QStringLiteral("edtPojistneCelkem")),
                                       QStringLiteral("pojistné celkem"))
                         ->Minus(BlankNumberOfEditDef(half, QStringLiteral("1/2 náhrad mzdy"), TDecimal(0)),
                                 QStringLiteral("pojistné k úhradě")));
}

void TPvpojBlank2013::AfterVerifyData(TBlankReportList& reports)
{
    CheckPeriod(reports);
    // Applies to every report type, as this check does not ask ReportType().
    if (RateKey() == u"1")
        WarnUnlessZero(reports, {&Compensations(), &HalfOfCompensations()},
                       QStringLiteral("Zaměstnavatel se základní procentní sazbou (v položce Kód sazby má \"1\") musí "
                                      "do položky %s vyplnit nulu."));
}

void TPvpojBlank2013::WarnUnlessZero(TBlankReportList& reports, std::initializer_list<TBlankNumberEdit*> fields,
                                     const QString& pattern)
{
    for (TBlankNumberEdit* field : fields) {
        // A locked half of 501 would only repeat the warning already given for the compensations
        // of 1001 it was computed from.
        if (field->Locking() && field->Locked())
            continue;
        if (field->IsFilledAndValid() && field->GetAsInteger() != 0)
            reports.AddWarningFmt(pattern, {field->FriendlyName()}, field);
    }
}
