/*
 * Keeps in memory what is counted, so that a test can read it back. TTestStatistics registers one
 * recorder with ApplicationStatisticsService and clears the registration at its end. Each
 * recording call appends to Events, and errors also go to a list with their texts, so Events shows
 * the order across counts and errors alike.
 */
#pragma once

#include "foundation/object/Exception.h"
#include "store/ApplicationStatistics.h"

#include <QList>
#include <QString>
#include <utility>

// Records what the program counts, registered for the life of a test. What
// only the shell does with its statistics is refused.
class TRecordingStatistics : public TPureObject, public virtual YApplicationStatistics
{
    PURE_CLASS(TRecordingStatistics, TPureObject, YApplicationStatistics)
public:
    void Count(int event) override { Events.append(event); }
    void RecordError(const QString& exceptionClass, const QString& message) override
    {
        // Goes through RecordErrorAt so that both ways of reporting leave the same two entries;
        // the empty string and the 0 are dropped there.
        RecordErrorAt(exceptionClass, message, QString(), 0);
    }
    void RecordErrorAt(const QString& exceptionClass, const QString& message, const QString&, int) override
    {
        Events.append(StatisticsEvent::ErrorRecorded);
        Errors.append({exceptionClass, message});
    }
    void RecordSubmissionError(const QString& kindId, const QString& message) override
    {
        Events.append(StatisticsEvent::SendingError);
        SendingErrors.append({kindId, message});
    }
    void WriteToXml(const TXmlNode&) override { Refuse(); }
    void SetAcrobatVersion(YPureVersion*) override { Refuse(); }
    PureRef<YApplicationStatistics> Clone() override { Refuse(); }
    std::unique_ptr<TStatisticalRecord> BuildStatisticalRecord(YDbaseTransaction*) override { Refuse(); }
    void Subtract(YApplicationStatistics*) override { Refuse(); }

    QList<int> Events;
    // Exception class and message of each error.
    QList<std::pair<QString, QString>> Errors;
    // Kind and first error text of each sending error.
    QList<std::pair<QString, QString>> SendingErrors;

private:
    // Being noreturn lets Clone and BuildStatisticalRecord, which have a result type, end without
    // a return statement.
    [[noreturn]] static void Refuse() { throw EPureError(QStringLiteral("The recording statistics only count.")); }
};

class TTestStatistics
{
public:
    TTestStatistics() { ApplicationStatisticsService.Set(Recorder); }
    ~TTestStatistics() { ApplicationStatisticsService.Set({}); }
    TTestStatistics(const TTestStatistics&) = delete;
    TTestStatistics& operator=(const TTestStatistics&) = delete;

    // Made by its initialiser before the constructor's body runs, so it exists by the time it is
    // registered.
    const PureRef<TRecordingStatistics> Recorder = PureNew<TRecordingStatistics>();
};
