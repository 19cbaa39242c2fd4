#pragma once

#include "database/DbaseInterfaces.h"
#include "database/TDbaseScriptRunner.h"
#include "foundation/events/YActivityDisplay.h"
#include "foundation/object/Exception.h"

#include <functional>

class TIBService;
class YDbaseTools;

PURE_EXCEPTION(EDbaseIsNewerThanApp, Exception)
PURE_EXCEPTION(ERestoreDbaseError, Exception)

// Supplies the password of an encrypted backup; may raise EAbort to cancel.
using TDbasePasswordCallback = std::function<void(YDbaseTools* sender, QString& password)>;

// Everything that concerns the database as a whole: creating or upgrading it
// at start, backing it up and restoring it. Made for one task, given its
// setup and activity display, used and released.
class YDbaseTools : public virtual YPureObject
{
    PURE_INTERFACE("{0334C86D-DB36-4687-AB6E-CFF03B792BE6}")
public:
    virtual void SetSetup(const PureRef<YImmutableDbaseConnectionSetup>& setup) = 0;
    // Nil: the work runs without a display.
    virtual void SetActivity(const PureRef<YActivityDisplay>& activity) = 0;
    // The open connection after creating or upgrading the database;
    // archiveFolder is the old file archive, read only by the script's
    // import step. The same as CompleteConnect(archiveFolder, AttachExisting()).
    virtual PureRef<YDbaseConnection> InitialConnect(const QString& archiveFolder) = 0;
    // The first half of InitialConnect, the one that may run on a thread of
    // its own: repairs what an interrupted run left and attaches the
    // database if it exists (nil if it does not). It shows nothing.
    virtual PureRef<YDbaseConnection> AttachExisting() = 0;
    // The second half, on the thread of the windows: attached is what
    // AttachExisting gave.
    virtual PureRef<YDbaseConnection> CompleteConnect(const QString& archiveFolder,
                                                      const PureRef<YDbaseConnection>& attached) = 0;
    // An empty password writes the engine's backup as it is.
    virtual void BackupTo(const QString& fileName, const QString& password) = 0;
    // The connection must be closed; on any failure the previous database
    // file is back in place when this raises.
    virtual void RestoreFrom(const QString& fileName, const TDbasePasswordCallback& passwordCallback) = 0;
    // How many filings of the old file archive the last import skipped as
    // unreadable (0 when nothing was imported).
    virtual int GetSkippedArchiveFilings() = 0;
};

// The database tools of the program. Work that replaces or changes the
// database file keeps the previous file beside it, in the same folder, until
// the new one is complete; a run killed half-way is repaired by the next
// InitialConnect or RestoreFrom, so that the database is always either the
// old or the new one.
class TDbaseTools : public TPureObject, public virtual YDbaseTools, public virtual YDbaseScriptConversions
{
    PURE_CLASS(TDbaseTools, TPureObject, YDbaseTools, YDbaseScriptConversions)
public:
    void SetSetup(const PureRef<YImmutableDbaseConnectionSetup>& setup) override { FSetup = setup; }
    void SetActivity(const PureRef<YActivityDisplay>& activity) override { FActivity = activity; }
    PureRef<YDbaseConnection> InitialConnect(const QString& archiveFolder) override;
    PureRef<YDbaseConnection> AttachExisting() override;
    PureRef<YDbaseConnection> CompleteConnect(const QString& archiveFolder,
                                              const PureRef<YDbaseConnection>& attached) override;
    void BackupTo(const QString& fileName, const QString& password) override;
    void RestoreFrom(const QString& fileName, const TDbasePasswordCallback& passwordCallback) override;
    int GetSkippedArchiveFilings() override { return FSkippedArchiveFilings; }

    void ConvertDataTo5_00_092(YDbaseTransaction* transaction) override;
    void ConvertArchiveToDbase(YDbaseTransaction* transaction) override;
    void EncryptIsdsLogin(YDbaseTransaction* transaction) override;

    // The setup's database.
    QString GetDescription() override;

    // The files kept beside the database file while it is replaced or
    // changed: the previous database during the swap of a restore, the
    // database being restored or created, and the copy taken before an
    // upgrade.
    static QString AsideFileName(const QString& database);
    static QString WorkFileName(const QString& database);
    static QString UpgradeCopyFileName(const QString& database);

private:
    void RecoverInterruptedWork();
    // live: the setup names the database in use, which is kept whole until
    // the work succeeded (not so a work file of a restore); attached: a
    // connection to it already made, or nil.
    PureRef<YDbaseConnection> UpdateDatabase(YImmutableDbaseConnectionSetup* setup, const QString& archiveFolder,
                                             bool keepConnected, bool live,
                                             const PureRef<YDbaseConnection>& attached = nullptr);
    PureRef<YDbaseConnection> BuildNewDatabase(YImmutableDbaseConnectionSetup* setup, bool keepConnected, bool live);
    void CreateDatabase(YImmutableDbaseConnectionSetup* setup);
    int ScriptStart(YDbaseScriptTokenList* tokens, YDbaseTransactionControl* transaction);
    void RunScript(YDbaseConnection* connection, YDbaseScriptTokenList* tokens, int start, bool keepCopy);
    void ExecuteUpdateScript(YDbaseScriptTokenList* tokens, int start,
                             const PureRef<YDbaseTransactionControl>& transaction);

    void RunService(const std::function<void(TIBService&)>& start);
    void BackupToFile(const QString& fileName);
    void RestoreFromFile(const QString& fileName, const QString& target);
    void RestoreFromEncrypted(const QString& fileName, const QString& password, const QString& target);
    void RestoreFromOldArchive(const QString& fileName, const QString& target);
    void UnzipTo(const QString& fileName, const QString& folder);
    void ReplaceDatabase(const QString& restored);

    void ProcessMessages();

    PureRef<YImmutableDbaseConnectionSetup> FSetup;
    PureRef<YActivityDisplay> FActivity;
    QString FArchiveFolder;
    int FSkippedArchiveFilings = 0;
};
