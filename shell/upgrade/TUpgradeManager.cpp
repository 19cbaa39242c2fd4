/*
 * Decides whether the update agent may run and writes the XML context file for it. Both start
 * methods check the product data first, then look for a module; the wizard path falls back to the
 * promotion dialog, the silent path returns quietly. RunUpgradeModule draws the instance number
 * that the context file carries, and HandleAgentMessage accepts only messages bearing that number.
 * As no module counts as valid, the lookup yields version 0 and both paths stop before a context
 * is written.
 */
#include "shell/upgrade/TUpgradeManager.h"

#include "foundation/log/TPureLog.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/DateTimeText.h"
#include "foundation/text/PureFormat.h"
#include "platform/TRegistryPath.h"
#include "shell/upgrade/TOrboUpgradePromotionDlg.h"
#include "shell/upgrade/TProductSetup.h"
#include "shell/upgrade/TXmlBuilder.h"
#include "shell/upgrade/UpgradeSettings.h"
#include "ui/dialogs/VexDialogs.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

namespace {

const QString ModuleFileName = QStringLiteral("Upgrade.exe");
// The agent needs at least this major version to take a context.
constexpr int FirstAgentMajor = 2;

QString WorkingModeName(TUpgradeWorkingMode mode)
{
    return mode == TUpgradeWorkingMode::Wizard ? QStringLiteral("Wizard") : QStringLiteral("Silent");
}

QString BooleanText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The text has to fit the kind name written beside it in the context, since the text alone does
// not tell the number 12 from the string "12".
QString ValueText(const TStatisticalValue& value)
{
    switch (value.Kind()) {
    case TStatisticalValueKind::svkInteger:
        return QString::number(value.IntegerValue());
    case TStatisticalValueKind::svkString:
        return value.StringValue();
    case TStatisticalValueKind::svkDateTime:
        return DateTimeToText(value.DateTimeValue());
    case TStatisticalValueKind::svkDouble:
        return StatisticalDoubleText(value.DoubleValue());
    }
    return QString();
}

// The agent's folders in the order they are searched: the machine's modules
// folder, then the user's own.
QStringList ModuleFolders(const QString& language)
{
    QStringList folders;
    const QString machineFolder = IncludeBackslash(
        TRegistryPath{TRegistryRoot::LocalMachine, QStringLiteral("Software\\Orbo\\Lintra\\") + language,
                      QStringLiteral("ModulesFolder")}
            .ReadString(QString()));
    if (!machineFolder.isEmpty())
        folders.append(machineFolder);
    folders.append(IncludeBackslash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) +
                   QStringLiteral("Orbo/Lintra/") + language + u'/');
    return folders;
}

} // namespace

QString UpgradeModesText(const TUpgradeModes& modes)
{
    QStringList names;
    if (modes.test(umInetUpgrade))
        names.append(QStringLiteral("InetUpgrade"));
    if (modes.test(umFolderUpgrade))
        names.append(QStringLiteral("FolderUpgrade"));
    return names.join(QStringLiteral(", "));
}

// Fifteen digits hide binary rounding: 0.1 + 0.2 is written as "0.3".
QString StatisticalDoubleText(double value)
{
    return QString::number(value, 'g', 15);
}

// The application object has to exist before this runs, or the program path stays empty.
TUpgradeManager::TUpgradeManager()
    : ProductKey(UpgradeSettings().ProductKey), ExeFilePath(QCoreApplication::applicationFilePath())
{
}

void TUpgradeManager::CheckProduct() const
{
    QString reason;
    if (Language != QStringLiteral("CZ") && Language != QStringLiteral("SK"))
        reason = PureFormat(QStringLiteral("Language identifier \"%s\" is not valid."), Language);
    else if (ProductName.isEmpty())
        reason = PureFormat(QStringLiteral("Product name \"%s\" is not valid."), ProductName);
    else if (ProductVersion.Major < 1 || ProductVersion.Major > 98 || ProductVersion.Minor < 0 ||
             ProductVersion.Minor > 99 || ProductVersion.Release < 0 || ProductVersion.Release > 9999)
        reason = PureFormat(QStringLiteral("Product version \"%s\" is not valid."),
                            PureFormat(QStringLiteral("%d.%d.%d"), ProductVersion.Major, ProductVersion.Minor,
                                       ProductVersion.Release));
    if (!reason.isEmpty())
        throw EUpgradeManagerError(PureFormat(QStringLiteral("Chybné údaje o produktu: %s"), reason));
}

// Folder order decides: the first file that exists and is valid ends the search. One that exists
// but is not valid is logged and the next folder is tried. IsValid answers false for each module,
// so the result is empty and the notices are the only effect.
QString TUpgradeManager::FindUpgradeModule() const
{
    for (const QString& folder : ModuleFolders(Language)) {
        const TClientModule module(folder + ModuleFileName);
        if (!QFileInfo::exists(module.FileName()))
            continue;
        if (module.IsValid())
            return module.FileName();
        AppLog()->NoticeFmt(QStringLiteral("The update module \"%s\" is not started: its origin cannot be checked."),
                            module.FileName());
    }
    return QString();
}

int TUpgradeManager::UpgradeModuleMajor() const
{
    // No module is ever valid (TClientModule), so none has a version.
    FindUpgradeModule();
    return 0;
}

// The product check comes first, so the promotion gets only "CZ" or "SK". The module is looked up
// again once the modal dialog has closed; the lookup answers 0, below the major version 2 needed,
// so the method ends there. Errors of types other than Exception reach the caller.
void TUpgradeManager::StartUpgradeWizard()
{
    try {
        CheckProduct();
        if (UpgradeModuleMajor() < FirstAgentMajor)
            ShowUpgradePromotion(Language);
        if (UpgradeModuleMajor() >= FirstAgentMajor)
            RunUpgradeModule(TUpgradeWorkingMode::Wizard, nullptr);
    } catch (const Exception& error) {
        ShowMessageBox(QStringLiteral("Průvodce aktualizací nelze spustit.\r\n") + error.Message(), 0, MB_OK);
    }
}

void TUpgradeManager::StartSilentUpgrade(const TStatisticalRecordMaker& record)
{
    try {
        CheckProduct();
        const TProductSetup setup(Language, ProductKey);
        // These tests come before the record is made, because making it may cost database queries.
        // With major version 0 the first test already returns.
        if (UpgradeModuleMajor() < FirstAgentMajor || !setup.IsCheckDue(Today()) ||
            !EnabledUpgradeModes.test(umInetUpgrade))
            return;
        const std::unique_ptr<TStatisticalRecord> statistics = record();
        RunUpgradeModule(TUpgradeWorkingMode::Silent, statistics.get());
    } catch (...) {
        AppLog()->Info(QStringLiteral("The silent update check failed."));
    }
}

QString TUpgradeManager::RunUpgradeModule(TUpgradeWorkingMode mode, const TStatisticalRecord* record)
{
    // The range is 1 to 2147483646, as the upper bound is exclusive; 0 is left out because it
    // stands for no run. The number is set before the context is written, which contains it.
    InstanceId = static_cast<int>(QRandomGenerator::global()->bounded(1, 2147483647));
    const QString folder = IncludeBackslash(ContextFolder.isEmpty() ? TempFolder() : ContextFolder);
    QString fileName;
    // A drawn 42 gives "00000042.tmp"; a name already in use is drawn again.
    do
        fileName = PureFormat(QStringLiteral("%s%.8d.tmp"), folder, static_cast<int>(QRandomGenerator::global()->bounded(10000000)));
    while (QFileInfo::exists(fileName));
    WriteUpgradeContext(fileName, mode, record);
    return fileName;
}

// Context holds Product and Client, and a LicenceRecord only when a record is passed, which the
// wizard does not do. Each EndElement belongs to the innermost element still open, so the calls
// must stay paired in this order.
void TUpgradeManager::WriteUpgradeContext(const QString& fileName, TUpgradeWorkingMode mode,
                                          const TStatisticalRecord* record) const
{
    TXmlBuilder builder;
    builder.StartElement(QStringLiteral("Context"));
    builder.AddAttribute(QStringLiteral("Version"), QStringLiteral("1.0"));

    builder.StartElement(QStringLiteral("Product"));
    builder.AddAttribute(QStringLiteral("Name"), ProductName.trimmed());
    builder.AddAttribute(QStringLiteral("Version"), PureFormat(QStringLiteral("%d.%d.%d"), ProductVersion.Major,
                                                               ProductVersion.Minor, ProductVersion.Release));
    builder.AddAttribute(QStringLiteral("AutoTerminationSupported"), BooleanText(AutoTerminationSupported));
    builder.AddAttribute(QStringLiteral("ExeFilePath"), ExeFilePath);
    builder.EndElement();

    builder.StartElement(QStringLiteral("Client"));
    builder.AddAttribute(QStringLiteral("StartMode"), QStringLiteral("Standard"));
    builder.AddAttribute(QStringLiteral("WorkingMode"), WorkingModeName(mode));
    builder.AddAttribute(QStringLiteral("EnabledUpgradeModes"), UpgradeModesText(EnabledUpgradeModes));
    builder.AddAttribute(QStringLiteral("InstanceId"), QString::number(InstanceId));
    builder.EndElement();

    if (record) {
        builder.StartElement(QStringLiteral("LicenceRecord"));
        builder.AddAttribute(QStringLiteral("TableName"), record->TableName());
        for (const TStatisticalValue& value : record->Values()) {
            builder.StartElement(QStringLiteral("Value"));
            builder.AddAttribute(QStringLiteral("Id"), QString::number(value.Id()));
            builder.AddAttribute(QStringLiteral("Kind"), StatisticalValueKindName(value.Kind()));
            builder.AddText(ValueText(value));
            builder.EndElement();
        }
        builder.EndElement();
    }
    builder.EndElement();
    builder.SaveToFile(fileName);
}

// Zero means not registered for the message and no run for the instance, so both are refused
// before the comparison counts; otherwise a message carrying zeros could match. Any command that
// passes is answered with true, even an unknown one, which does nothing.
bool TUpgradeManager::HandleAgentMessage(int identifier, int instanceId, const QObject* window, int command)
{
    // No agent run was started, so none can speak.
    if (ClientMessage == 0 || identifier != ClientMessage || InstanceId == 0 || instanceId != InstanceId ||
        window != OwnWindow)
        return false;
    switch (command) {
    case 0:
        // From here on, later messages of that run are refused.
        InstanceId = 0;
        break;
    case 1:
        if (OnContextAccepted)
            OnContextAccepted();
        break;
    case 2:
        if (ProductMessage != 0) {
            // Without a handler the answer stays no, and 0 is broadcast. Without a registered
            // product message the handler is not even asked, since no answer could be sent.
            bool answer = false;
            if (OnCloseRequest)
                OnCloseRequest(answer);
            if (BroadcastProductMessage)
                BroadcastProductMessage(ProductMessage, InstanceId, answer ? 1 : 0);
        }
        break;
    default:
        break;
    }
    return true;
}
