#pragma once

#include "foundation/object/TPureObject.h"
#include "foundation/object/TServiceSlot.h"
#include "foundation/xml/TXmlDocument.h"
#include "store/TStatisticalRecord.h"

#include <QString>
#include <memory>

class YDbaseTransaction;
class YPureVersion;

// The usage events the program counts, by their numbers in the statistics.
// A stored filing is also counted under its kind's family number (501 to 521).
namespace StatisticsEvent {
inline constexpr int MainWindowStarted = 1;
inline constexpr int DocumentInserted = 8;
inline constexpr int FormLoaded = 9;
inline constexpr int NewFormFiled = 10;
inline constexpr int NewFilingSent = 11;
inline constexpr int DataSentenceSaved = 12;
inline constexpr int FormPrinted = 13;
inline constexpr int ReceiptPrinted = 14;
inline constexpr int EditedCopyKept = 15;
inline constexpr int ErrorRecorded = 16;
inline constexpr int DataBoxSending = 23;
inline constexpr int EpoSending = 24;
inline constexpr int GovTalkSending = 25;
inline constexpr int KohlaMerged = 27;
inline constexpr int SendingError = 28;
// The family number of the unified employer report, which has no kind.
inline constexpr int JmhzFiled = 520;
} // namespace StatisticsEvent

// The application's usage statistics, kept by the shell across runs in the
// settings. Some runs keep none: callers then skip counting.
class YApplicationStatistics : public virtual YPureObject
{
    PURE_INTERFACE("{BAC1CC48-8B82-4048-A445-EAC9A8B87BE8}")
public:
    // Recreates "Statistics" under the settings' root.
    virtual void WriteToXml(const TXmlNode& root) = 0;
    // Counts one event.
    virtual void Count(int event) = 0;
    // Nil when unknown.
    virtual void SetAcrobatVersion(YPureVersion* version) = 0;
    virtual void RecordError(const QString& exceptionClass, const QString& message) = 0;
    // Counts an error (event 16); the first one since the last report is kept.
    virtual void RecordErrorAt(const QString& exceptionClass, const QString& message, const QString& procedure,
                               int line) = 0;
    // Counts a sending error (event 28); the first one since the last report
    // is kept with its kind.
    virtual void RecordSubmissionError(const QString& kindId, const QString& message) = 0;
    virtual PureRef<YApplicationStatistics> Clone() = 0;
    // The agent's record "DOKALIS" of the counts and of what the database and
    // the settings hold now.
    virtual std::unique_ptr<TStatisticalRecord> BuildStatisticalRecord(YDbaseTransaction* transaction) = 0;
    // Takes away what a reported snapshot counted; what was counted after it
    // stays. The kept errors go with it.
    virtual void Subtract(YApplicationStatistics* snapshot) = 0;
};

// Empty when the run keeps no statistics.
inline TServiceSlot<PureRef<YApplicationStatistics>> ApplicationStatisticsService("No usage statistics are registered.");
