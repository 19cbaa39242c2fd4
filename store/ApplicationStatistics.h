#pragma once

#include "foundation/object/TPureObject.h"
#include "foundation/object/TServiceSlot.h"

#include <QString>

// The usage events the program counts, by their numbers in the statistics.
// A stored filing is also counted under its kind's family number.
namespace StatisticsEvent {
inline constexpr int CertificateNoticeFiled = 10;
inline constexpr int NewFilingSent = 11;
inline constexpr int DataSentenceSaved = 12;
inline constexpr int FormPrinted = 13;
inline constexpr int ReceiptPrinted = 14;
inline constexpr int EditedCopyKept = 15;
inline constexpr int DataBoxSending = 23;
inline constexpr int EpoSending = 24;
inline constexpr int GovTalkSending = 25;
inline constexpr int SendingError = 28;
} // namespace StatisticsEvent

// The application's usage statistics, kept by the shell. Some runs keep none:
// callers then skip counting.
class YApplicationStatistics : public virtual YPureObject
{
    PURE_INTERFACE("{4E2B1A7C-93D5-4F08-B6E1-7A0C5D3F8B29}")
public:
    // Counts one event.
    virtual void Count(int event) = 0;
    // Counts a sending error (event 28); at its first occurrence the kind
    // and the first error text are kept with it.
    virtual void CountSendingError(const QString& kindId, const QString& firstErrorText) = 0;
};

// Empty when the run keeps no statistics.
inline TServiceSlot<PureRef<YApplicationStatistics>> ApplicationStatisticsService("No usage statistics are registered.");
