#pragma once

#include "store/tools/TDbaseTools.h"
#include "ui/commands/TCustomUserCommand.h"

#include <cstdint>

enum class TDbaseBackupRestoreMode : std::uint8_t { Backup = 0, Restore = 1 };

// "Zálohovat data..." and "Obnovit data ze zálohy..." of the maintenance menu:
// asks how to protect a backup, picks the file, runs the database tools with
// the main window's busy indicator and reports failures; around a restore it
// closes and reopens the database and refreshes every list.
class TDbaseBackupRestoreCommand : public TCustomUserCommand
{
    PURE_CLASS(TDbaseBackupRestoreCommand, TCustomUserCommand)
public:
    explicit TDbaseBackupRestoreCommand(TDbaseBackupRestoreMode mode);

    QString GetCaption() override;
    void Execute() override;

private:
    void Backup();
    void Restore();

    const TDbaseBackupRestoreMode FMode;
};

// The restore of "Obnovit data ze zálohy..." for a database that no
// connection holds open (the start of the program could not open it): picks
// the backup, restores it into the setup's database and reports a failure
// as the menu's restore does. True when the database was replaced; on a
// failure or a cancel the previous file stays as it was.
bool RestoreClosedDatabase(const PureRef<YImmutableDbaseConnectionSetup>& setup,
                           const PureRef<YActivityDisplay>& activity);

// The password request of a restore; cancelling it raises EAbort.
void AskRestorePassword(YDbaseTools* sender, QString& password);

// The folder of the last chosen backup file; the desktop when it is unknown
// or no longer exists.
QString GetLastFolder();
void SetLastFolder(const QString& folder);

// The main window; nil when there is none.
PureRef<YActivityDisplay> GetActivityDisplay();
