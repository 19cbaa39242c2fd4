#pragma once

#include "foundation/collections/PureBoxes.h"
#include "foundation/log/TPureLog.h"
#include "foundation/object/Exception.h"
#include "foundation/object/NullValues.h"

#include <QString>
#include <cstdint>
#include <exception>

// What every class of the database layer shares.

// The layer's own conditions; errors of the engine arrive as EIBError.
PURE_EXCEPTION(EDbaseError, EPureException)

enum class TDbaseCommandKind : std::uint8_t {
    Query = 0,
    Change = 1,
    // A change the change monitor need not notice.
    Unmonitored = 2,
};

// The topics whose change counters the change monitor reads; their names are
// the output columns of the procedure GetChanges.
enum class TDbaseTopic : std::uint8_t {
    SubmissionsTable = 0,
    SubjectsTable = 1,
    FlowFilters = 2,
    TagFilters = 3,
    YearFilters = 4,
};
inline constexpr int DbaseTopicCount = 5;

enum TDbaseEnrollResult : std::uint8_t {
    erEnrolled = 0,
    // The database has no procedure EnrollConnection.
    erNotSupported = 1,
    erExclusive = 2,
    erOtherVersion = 3,
    erUnknownUser = 4,
    erTooManySessions = 5,
};

// "Error EIBError SQLCode=-204, IBErrorCode=335544569\r\n\r\nmessage\r\n" for
// an engine error, "Error EClass\r\n\r\nmessage\r\n" for any other.
QString FormatDbaseError(const std::exception& error);
QString CommandKindName(TDbaseCommandKind kind);
QString DbaseTopicName(TDbaseTopic topic);

// The log module "Dbase" of the whole layer.
const PureRef<YPureLog>& DbaseLog();

// The schema version that the program's update script leads to (its last
// label): the version a database must have for a connection to enroll.
const QString& SupportedDbaseVersion();

// Creates a new, empty database file of the program's kind (character set
// WIN1250, forced writes) through the embedded engine, and closes it again.
// The environment must have been prepared.
void CreateDbaseFile(const QString& fileName);
