/*
 * Sets up an upgrade manager with this program's language, name and version and passes wizard and
 * silent checks on to it. A silent check keeps the live statistics together with a clone; the
 * record is built from the clone, and the manager's accepted-context callback subtracts that same
 * clone from the live object.
 */
#include "shell/upgrade/TApplicationUpgrade.h"

#include "foundation/system/TApplicationVersionInfo.h"
#include "store/widgets/MainWindow.h"

#include <QWidget>

TApplicationUpgrade::TApplicationUpgrade()
{
    FManager.Language = QStringLiteral("CZ");
    FManager.ProductName = QStringLiteral("Dokalis");
    const PureRef<YPureVersion> version = ApplicationVersionInfo()->GetFileVersion();
    FManager.ProductVersion = {version->GetMajor(), version->GetMinor(), version->GetRelease()};
    FManager.AutoTerminationSupported = true;
    FManager.OnCloseRequest = [](bool& answer) {
        if (auto* window = dynamic_cast<QWidget*>(MainWindowService.Find().get()))
            window->close();
        answer = true;
    };
}

void TApplicationUpgrade::StartWizard()
{
    FManager.StartUpgradeWizard();
}

void TApplicationUpgrade::SilentCheck(YApplicationStatistics* statistics, YDbaseTransaction* transaction)
{
    // Both are kept past this call, because the agent's acceptance comes later; the transaction is
    // used only while it runs.
    FStatistics = PureRef<YApplicationStatistics>(statistics);
    FSnapshot = statistics->Clone();
    FManager.OnContextAccepted = [this] { ContextAccepted(); };
    // The record costs three counts over the filings: it is built only when
    // the agent takes it.
    FManager.StartSilentUpgrade([this, transaction] { return FSnapshot->BuildStatisticalRecord(transaction); });
}

void TApplicationUpgrade::ContextAccepted()
{
    if (FStatistics && FSnapshot)
        FStatistics->Subtract(FSnapshot.get());
}
