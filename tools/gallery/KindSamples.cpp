/*
 * Fills two dialogs for choosing a form's kind with sample kinds. The period dialog gets three
 * variants adapted from one support kind, while the new-form dialog gets a list built from the
 * kind table, with titles looked up by family and periods read out of the identifiers. Both
 * functions return a new dialog without showing it.
 */
#include "tools/gallery/KindSamples.h"

#include "filing/editor/TSpecifyKindDlg.h"
#include "filing/kinds/TKindList.h"
#include "shell/dialogs/TSelectKindDlg.h"
#include "tests/support/kinds/SupportKinds.h"

#include <map>

namespace {

// A period of the premium report as the dialog offers it.
PureRef<YKind> SampleKind(const QString& id, const QString& period)
{
    // The three periods are adapted from the same 2025 kind, and only the id and the period are
    // replaced. The rest of the row is therefore alike even for the older ones. The lambda refers
    // to the arguments of this function, so it must run within the call.
    return AdaptedSupportKind(QStringLiteral("CSSZ_PVPOJ_2025"), [&](TKindRow& row) {
        row.Id = id;
        row.Period = period;
    });
}

// The forms' titles by family, for the new-form dialog's sample.
const std::map<TKindFamily, QString>& FamilyTitles()
{
    // Built on the first call and kept for the rest of the run, which is why a reference to it can
    // be returned.
    static const std::map<TKindFamily, QString> titles{
        {TKindFamily::Kohla, QStringLiteral("Kontrolní hlášení DPH")},
        {TKindFamily::Dph, QStringLiteral("Přiznání k DPH")},
        {TKindFamily::Vies, QStringLiteral("Souhrnné hlášení k DPH")},
        {TKindFamily::Bomes, QStringLiteral("Žádost o chybějící měsíční daňový bonus")},
        {TKindFamily::Silda, QStringLiteral("Přiznání k dani silniční")},
        {TKindFamily::Evd, QStringLiteral("Výpis z evidence pro daňové účely podle §92a zákona o DPH")},
        {TKindFamily::Duhla, QStringLiteral("Hlášení k záloze na pojistné na důchodové spoření")},
        {TKindFamily::Prezec, QStringLiteral("Oznámení o změně údajů zaměstnance")},
        {TKindFamily::Regzec, QStringLiteral("Registrace zaměstnavatele")},
        {TKindFamily::Onz, QStringLiteral("Oznámení o nástupu do zaměstnání")},
        {TKindFamily::Nempri, QStringLiteral("Příloha k žádosti o dávku nemocenského pojištění")},
        {TKindFamily::Vpdpp, QStringLiteral("Přehled o příjmech a výdajích OSVČ")},
        {TKindFamily::Ozuspoj, QStringLiteral("Oznámení o změně zdravotní pojišťovny")},
        {TKindFamily::Hzupn, QStringLiteral("Hlášení o ukončení pracovní neschopnosti")},
        {TKindFamily::Pvpoj, QStringLiteral("Přehled o výši pojistného")},
        {TKindFamily::Reldp, QStringLiteral("Evidenční list důchodového pojištění")},
        {TKindFamily::Pos, QStringLiteral("Potvrzení o studiu")},
        {TKindFamily::UsrCert, QStringLiteral("Oznámení o certifikátu pro podepisování")},
    };
    return titles;
}

// A kind of the table's row, titled by its family and its period.
PureRef<TKind> OfferedKind(const TKindTableRow& tableRow)
{
    TKindRow row;
    row.Id = QString::fromLatin1(tableRow.Id);
    row.Family = tableRow.Family;
    // The prefix of the identifier decides the authority: MFDS_ means tax, and anything else
    // counts as social.
    row.Authority = row.Id.startsWith(u"MFDS_") ? TKindAuthority::Tax : TKindAuthority::Social;
    // The lookup throws std::out_of_range for a family without a title, so a family that gains a
    // new-form position in the kind table needs an entry in FamilyTitles too.
    row.Title = FamilyTitles().at(row.Family);
    // Takes what follows the second underscore: CSSZ_PVPOJ_2025 yields 2025 and the text " (od
    // 2025)". An identifier of only two parts yields nothing and falls back to 2005.
    const QString period = row.Id.section(u'_', 2);
    row.Period = QStringLiteral(" (od %1)").arg(period.isEmpty() ? QStringLiteral("2005") : period);
    row.Offered = true;
    return CreateRowKind(row);
}

} // namespace

QWidget* CreateNewFormDialogSample()
{
    const PureRef<TKindList> kinds = PureNew<TKindList>();
    // Rows at position 0 are passed over before OfferedKind is called, so their families need no
    // title.
    for (const TKindTableRow& row : KindTable())
        if (row.NewFormPosition != 0)
            kinds->AddKind(OfferedKind(row));
    return new TSelectKindDlg(NewFormGroups(kinds.get()));
}

QWidget* CreateKindDialogSample()
{
    // The periods run from the newest to the oldest and meet without a gap: the last ends in
    // 6.2023, the middle one covers 7.2023 to 12.2024 and the first starts in 1.2025.
    return new TSpecifyKindDlg({SampleKind(QStringLiteral("CSSZ_PVPOJ_2025"), QStringLiteral(" (od 1.2025)")),
                                SampleKind(QStringLiteral("CSSZ_PVPOJ_2023"), QStringLiteral(" (od 7.2023 do 12.2024)")),
                                SampleKind(QStringLiteral("CSSZ_PVPOJ_2021"), QStringLiteral(" (od 1.2021 do 6.2023)"))});
}
