#pragma once

#include "store/ApplicationStatistics.h"

#include <QList>
#include <QString>
#include <utility>

// Records what the program counts, registered for the life of a test.
class TRecordingStatistics : public TPureObject, public virtual YApplicationStatistics
{
    PURE_CLASS(TRecordingStatistics, TPureObject, YApplicationStatistics)
public:
    void Count(int event) override { Events.append(event); }
    void CountSendingError(const QString& kindId, const QString& firstErrorText) override
    {
        Events.append(StatisticsEvent::SendingError);
        SendingErrors.append({kindId, firstErrorText});
    }

    QList<int> Events;
    // Kind and first error text of each sending error.
    QList<std::pair<QString, QString>> SendingErrors;
};

class TTestStatistics
{
public:
    TTestStatistics() { ApplicationStatisticsService.Set(Recorder); }
    ~TTestStatistics() { ApplicationStatisticsService.Set({}); }
    TTestStatistics(const TTestStatistics&) = delete;
    TTestStatistics& operator=(const TTestStatistics&) = delete;

    const PureRef<TRecordingStatistics> Recorder = PureNew<TRecordingStatistics>();
};
