#pragma once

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
