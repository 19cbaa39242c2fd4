#pragma once

#include "foundation/object/Exception.h"
#include "store/TStatisticalRecord.h"

#include <QString>
#include <bitset>
#include <functional>
#include <memory>

class QObject;

PURE_EXCEPTION(EUpgradeManagerError, EPureError)

// The ways the update agent may update the program, by their bits.
enum TUpgradeMode : std::uint8_t { umInetUpgrade = 0, umFolderUpgrade = 1 };
using TUpgradeModes = std::bitset<2>;

enum class TUpgradeWorkingMode : std::uint8_t { Wizard, Silent };

struct TProductVersion
{
    int Major = 0;
    int Minor = 0;
    int Release = 0;
};

// One "Upgrade.exe" found. Nothing on this platform can tell where such a
// file comes from (the agent brings no signature the program could check),
// so no module is ever valid and none is started: the program only
// promotes the agent.
class TClientModule
{
public:
    explicit TClientModule(QString fileName) : FFileName(std::move(fileName)) {}
    const QString& FileName() const { return FFileName; }
    bool IsValid() const { return false; }

private:
    QString FFileName;
};

// Builds the statistical record; called only when the agent would take it.
using TStatisticalRecordMaker = std::function<std::unique_ptr<TStatisticalRecord>()>;

// The program's side of the link to the maker's update agent: checks what
// the program tells about itself, looks for the agent's module, writes the
// context file the agent reads, keeps the agent's schedule and answers the
// agent's messages.
class TUpgradeManager
{
public:
    TUpgradeManager();

    QString Language = QStringLiteral("CZ");
    TUpgradeModes EnabledUpgradeModes = TUpgradeModes().set(umInetUpgrade).set(umFolderUpgrade);
    QString ProductName;
    TProductVersion ProductVersion;
    // The agent's name for this installation under "ProductsSetup".
    QString ProductKey;
    bool AutoTerminationSupported = false;
    // The program file the context names.
    QString ExeFilePath;
    // Where context files go; the user's private temporary folder by default.
    QString ContextFolder;
    // Identifies the agent run last started; 0 when there is none.
    int InstanceId = 0;
    // The identifiers of the agent's two messages (0: not registered) and the
    // window the agent talks to.
    int ClientMessage = 0;
    int ProductMessage = 0;
    const QObject* OwnWindow = nullptr;

    // The agent took the reported context.
    std::function<void()> OnContextAccepted;
    // The agent asks the program to end; the handler answers whether it will.
    std::function<void(bool& answer)> OnCloseRequest;
    // Tells every agent the answer to a close request: the message, the
    // instance and 1 or 0.
    std::function<void(int message, int instanceId, int answer)> BroadcastProductMessage;

    // Raises EUpgradeManagerError with the first fault of the language, the
    // product name or the version.
    void CheckProduct() const;
    // The newest valid module of the agent's folders, or empty.
    QString FindUpgradeModule() const;
    // The major version of that module, 0 when none.
    int UpgradeModuleMajor() const;
    // On demand: the agent's wizard, or the promotion of the agent when it
    // is missing or too old. Errors are shown as a warning.
    void StartUpgradeWizard();
    // By the agent's schedule, with the record built only when the agent
    // starts; shows nothing and swallows every error.
    void StartSilentUpgrade(const TStatisticalRecordMaker& record);
    // Writes a fresh context file for a new agent run; answers its name.
    // Starting the module is left to nobody: see TClientModule.
    QString RunUpgradeModule(TUpgradeWorkingMode mode, const TStatisticalRecord* record);
    void WriteUpgradeContext(const QString& fileName, TUpgradeWorkingMode mode, const TStatisticalRecord* record) const;
    // A message of the agent: acts on the client message of the running
    // agent to the own window (command 0 the run ended, 1 the context was
    // taken, 2 a close request); answers whether it was the agent's.
    bool HandleAgentMessage(int identifier, int instanceId, const QObject* window, int command);
};

// "InetUpgrade, FolderUpgrade": the names of the modes in bit order.
QString UpgradeModesText(const TUpgradeModes& modes);
// The general format with 15 significant digits and "." whatever the locale.
QString StatisticalDoubleText(double value);
