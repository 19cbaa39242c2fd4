#pragma once

#include <QString>
#include <cstdint>

// The values every Submissions row carries, stored as integers. A header
// starts with 0 for storage and flow until its submission sets them.

enum class TSubmissionStorage : std::uint8_t {
    WorkInProgress = 1,
    Archive = 2,
    Bin = 3,
};

enum class TSubmissionFlow : std::uint8_t {
    Outgoing = 1,
    Incoming = 2,
};

// The categories the listings filter by.
enum class TSubmissionTag : std::uint8_t {
    Forms = 1,
    Documents = 2,
    Invoices = 3,
    DeliveryNotes = 4,
    Private = 5,
};

// What the listings show of a submission's state: a text and its class.
enum class TSubmissionStateClass : std::uint8_t {
    ReadyToSend = 0,
    InProgress = 1,
    Rejected = 2,
    Accepted = 3,
};

struct TSubmissionState
{
    QString Text;
    TSubmissionStateClass StateClass = TSubmissionStateClass::ReadyToSend;
};
