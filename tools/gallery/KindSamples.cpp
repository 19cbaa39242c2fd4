#include "tools/gallery/KindSamples.h"

#include "filing/editor/TSpecifyKindDlg.h"
#include "tests/support/kinds/SupportKinds.h"

namespace {

// A period of the premium report as the dialog offers it.
PureRef<YKind> SampleKind(const QString& id, const QString& period)
{
    return AdaptedSupportKind(QStringLiteral("CSSZ_PVPOJ_2025"), [&](TKindRow& row) {
        row.Id = id;
        row.Period = period;
    });
}

} // namespace

QWidget* CreateKindDialogSample()
{
    return new TSpecifyKindDlg({SampleKind(QStringLiteral("CSSZ_PVPOJ_2025"), QStringLiteral(" (od 1.2025)")),
                                SampleKind(QStringLiteral("CSSZ_PVPOJ_2023"), QStringLiteral(" (od 7.2023 do 12.2024)")),
                                SampleKind(QStringLiteral("CSSZ_PVPOJ_2021"), QStringLiteral(" (od 1.2021 do 6.2023)"))});
}
