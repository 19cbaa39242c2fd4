#pragma once

#include <QString>
#include <cstdint>
#include <exception>

// Why the program cannot use a file of its data folder at start, as the
// folder tells after the failure.
enum class TDataFaultCause : std::uint8_t {
    // The folder or the file cannot be written.
    ReadOnly,
    // No room is left on the folder's disk.
    DiskFull,
    // The database was written by a newer version of the program.
    NewerData,
    // Another running program holds the database, or one that has just
    // ended has not let go of it yet: nothing is wrong with the data.
    InUse,
    // The database file is there, but the engine cannot read it.
    Damaged,
    // The file could be neither opened nor created for another reason.
    Other,
};

// What the user chose in the fault's message.
enum class TDataFaultAnswer : std::uint8_t { Quit, TryAgain, Restore };

// A start that cannot use its data: the log or the database. Diagnosing
// only looks; nothing on disk changes.
class TDataFault
{
public:
    // database: the file is the database, which a backup can replace.
    static TDataFault Diagnose(const QString& fileName, bool database, const std::exception& error);

    TDataFaultCause Cause() const { return FCause; }
    // The folder the user is sent to: the file's, or its nearest parent
    // that exists.
    const QString& Folder() const { return FFolder; }
    // Whether restoring the data from a backup mends it.
    bool RestoreMends() const;
    // Whether the same start may succeed once another program lets go.
    bool TryingAgainMends() const { return FCause == TDataFaultCause::InUse; }
    // The message's markup: what happened, the cause with the folder, and
    // the next step.
    QString Message() const;

    // Shows the one message of the fault, with the error under the details
    // for experts, and answers the user's choice: a restore from a backup
    // or another try is offered only where it mends, and quitting is the
    // default, so that no restore replaces data by a key pressed in haste.
    TDataFaultAnswer Show(const std::exception& error) const;

    // Less room than this on the folder's disk counts as a full disk.
    static constexpr qint64 MinimumFreeBytes = 1024 * 1024;

private:
    TDataFault(TDataFaultCause cause, QString folder, bool database);

    TDataFaultCause FCause;
    QString FFolder;
    bool FDatabase;
};
