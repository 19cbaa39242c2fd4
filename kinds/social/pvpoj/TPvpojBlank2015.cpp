/*
 * Computes the 2015 sheet in linked steps: two base rows are summed, the employer's premium is
 * taken from that sum, and the total adds it to the two other premium rows. Later steps read
 * fields set by earlier ones, so the order has to stay. A change of office refreshes the label
 * with its name, and verification adds an e-mail warning to the inherited period check.
 */
#include "kinds/social/pvpoj/TPvpojBlank2015.h"

#include "formengine/TBlankNumberEdit.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/numbers/TBlankExpression.h"

const TPvpojPeriod& TPvpojBlank2015::Period() const
{
    return PvpojPeriod(QStringLiteral("CSSZ_PVPOJ_2015"));
}

void TPvpojBlank2015::AddHandlers(TBlankHandlers& handlers)
{
    // Keeps the inherited handlers, which call the virtual Compute() and so reach this sheet's
    // version.
    TPvpojBlank2016::AddHandlers(handlers);
    handlers.Add("cbxKodOsszDataChange", TNotifyEvent([this](QObject*) { OfficeDataChange(); }));
}

void TPvpojBlank2015::Compute()
{
    const auto number = [this](const char* field, const char* name) {
        return BlankNumberOfEdit(Named<TBlankNumberEdit>(QLatin1String(field)), QString::fromUtf8(name));
    };
    auto& employerBases = Named<TBlankNumberEdit>(QStringLiteral("edtUhrnVymerovacichZakladu"));
    employerBases.SetComputed(number("edtUhrnVymerovacichZakladuPbezDS", "ř.1 základy")
                                  ->Plus(number("edtUhrnVymerovacichZakladuPsDS", "ř.2 základy"),
                                         QStringLiteral("ř.3 základy")));
    auto& employer = Named<TBlankNumberEdit>(QStringLiteral("edtUhrnPojistneho"));
    // Bases of 6000 and 4001 sum to 10001; 25 per cent of that is 2500.25, rounded up to 2501.
    employer.SetComputed(number("edtUhrnVymerovacichZakladu", "ř.3 základy")
                             ->PercentOf(TDecimal(25), false, QStringLiteral("z toho procentuelně"))
                             ->Round(drRndPos, 0));
    Named<TBlankNumberEdit>(QStringLiteral("edtPojistneCelkem"))
        .SetComputed(number("edtUhrnPojistnehoPbezDS", "ř.1 pojistné")
                         ->Plus(number("edtUhrnPojistnehoPsDS", "ř.2 pojistné"), QString())
                         ->Plus(number("edtUhrnPojistneho", "ř.3 pojistné"), QStringLiteral("ř.4")));
}

void TPvpojBlank2015::OfficeDataChange()
{
    Named<TBlankLabel>(QStringLiteral("lblNazevOsszValue"))
        .SetCaption(Named<TBlankDictionaryCombo>(QStringLiteral("cbxKodOssz")).GetEntryValue());
}

void TPvpojBlank2015::AfterVerifyData(TBlankReportList& reports)
{
    TPvpojBlank2016::AfterVerifyData(reports);
    auto& email = Named<TBlankCustomEdit>(QStringLiteral("edtKontaktEmail"));
    // An e-mail in fmEmpty mode, left blank or already invalid is not examined further.
    if (email.FillingMode() == TFillingMode::fmEmpty || !email.IsFilledAndValid())
        return;
    const QString text = email.Text();
    // Both characters are required, so a text such as name@host brings the warning.
    if (!text.contains(u'@') || !text.contains(u'.'))
        reports.AddWarningFmt(
            QStringLiteral("Emailová adresa v položce %s není vyplněna správně neobsahuje zavináč \"@\" nebo tečku \".\"."),
            {email.FriendlyName()}, &email);
}
