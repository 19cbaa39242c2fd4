#include "tools/gallery/KindSamples.h"

#include "filing/TCsszKind.h"
#include "filing/editor/TSpecifyKindDlg.h"

namespace {

// A period of the premium report as the dialog offers it; it recognises nothing.
class TSampleKind : public TCsszKind
{
    PURE_CLASS(TSampleKind, TCsszKind)
public:
    TSampleKind(const QString& id, const QString& period)
    {
        FId = id;
        FFamily = TKindFamily::Pvpoj;
        FTitle = QStringLiteral("Přehled o výši pojistného");
        FLongTitle = FTitle + period;
        FShortTitle = QStringLiteral("Přehled pojistného");
    }

protected:
    TKindRecognition Recognise(const TXmlDocument&) override { return TKindRecognition::NotThisForm; }
};

} // namespace

QWidget* CreateKindDialogSample()
{
    return new TSpecifyKindDlg({PureNew<TSampleKind>(QStringLiteral("CSSZ_PVPOJ_2025"), QStringLiteral(" (od 1.2025)")),
                                PureNew<TSampleKind>(QStringLiteral("CSSZ_PVPOJ_2023"),
                                                     QStringLiteral(" (od 7.2023 do 12.2024)")),
                                PureNew<TSampleKind>(QStringLiteral("CSSZ_PVPOJ_2021"),
                                                     QStringLiteral(" (od 1.2021 do 6.2023)"))});
}
