#pragma once

#include <QString>
#include <cstdint>

// The enumerations of the employer-report model with the names under which
// they are stored and logged. A name is matched exactly; a name that is not
// in a table reads as the value one past the last member, without an error,
// so that the object reading a stored row decides what an unknown name means.

enum class TJehlaSubmissionState : std::uint8_t {
    ReadyToSubmit,
    ProcessingOngoing,
    CompletelyRejected,
    PartiallyAccepted,
    CompletelyAccepted,
    CompletelyCanceled,
};

enum class TJehlaSituationState : std::uint8_t {
    ReadyToSubmit,
    PollingForShipment,
    PollingForStatus,
    PollingForCompletion,
    ShipmentRejected,
    SubmissionRejected,
    PartiallyAccepted,
    CompletelyAccepted,
    CompletelyCancelled,
};

enum class TJehlaHandlingState : std::uint8_t {
    ReadyToSend,
    SentUnconfirmed,
    Delivering,
    Processing,
    Completing,
    Done,
};

enum class TJehlaQueryState : std::uint8_t { ReadyToQuery, Processing, Completing, Done };

enum class TJehlaComponentKind : std::uint8_t { Summary, Ensurance, Employment };

enum class TJehlaFormType : std::uint8_t { Null, Regular, Corrective, Cancellation };

enum class TJehlaErrorKind : std::uint8_t { Unknown, Permeable, Impermeable };

enum class TJehlaComponentResult : std::uint8_t { PartiallyAccepted, Rejected };

enum class TJehlaProcessingStateCode : std::uint8_t {
    Complete = 1,
    NotReceived,
    Rejected,
    PartialAccepted,
    Processing,
    PermeableErrors,
};

// The stored or logged name of a member; empty for a value that is none.
QString JehlaName(TJehlaSubmissionState value);
QString JehlaName(TJehlaSituationState value);
QString JehlaName(TJehlaHandlingState value);
QString JehlaName(TJehlaQueryState value);
QString JehlaName(TJehlaComponentKind value);
QString JehlaName(TJehlaFormType value);
QString JehlaName(TJehlaErrorKind value);
QString JehlaName(TJehlaComponentResult value);
QString JehlaName(TJehlaProcessingStateCode value);

TJehlaSubmissionState JehlaSubmissionStateFromName(const QString& name);
TJehlaSituationState JehlaSituationStateFromName(const QString& name);
TJehlaHandlingState JehlaHandlingStateFromName(const QString& name);
// Knows "Regular", "Corrective" and "Cancellation" only: "NULL" is written to
// logs but never read back as a type.
TJehlaFormType JehlaFormTypeFromName(const QString& name);

// The Czech name of a component kind; empty for a value that is none.
QString JehlaComponentKindText(TJehlaComponentKind kind);

// The type letter of a report or form ("R", "O", "S"), matched exactly; any
// other text is Null.
TJehlaFormType FormTypeFromLetter(const QString& letter);
// The adjective of a type for neuter ("řádné podání") and masculine nouns,
// and the style class of the pages that colours it; empty for Null.
QString JehlaFormTypeNeuterWord(TJehlaFormType type);
QString JehlaFormTypeMasculineWord(TJehlaFormType type);
QString JehlaFormTypeStyleClass(TJehlaFormType type);
