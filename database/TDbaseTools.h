#pragma once

#include "database/DbaseInterfaces.h"
#include "foundation/Exception.h"
#include "foundation/YActivityDisplay.h"

#include <functional>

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
    // import step.
    virtual PureRef<YDbaseConnection> InitialConnect(const QString& archiveFolder) = 0;
    // An empty password writes the engine's backup as it is.
    virtual void BackupTo(const QString& fileName, const QString& password) = 0;
    // The connection must be closed; on any failure the previous database
    // file is back in place when this raises.
    virtual void RestoreFrom(const QString& fileName, const TDbasePasswordCallback& passwordCallback) = 0;
    // How many filings of the old file archive the last import skipped as
    // unreadable (0 when nothing was imported).
    virtual int GetSkippedArchiveFilings() = 0;
};
