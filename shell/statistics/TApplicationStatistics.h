#pragma once

#include "foundation/collections/TPureDictionaryByInteger.h"
#include "foundation/system/TPureVersion.h"
#include "store/ApplicationStatistics.h"

class TInetConnection;
class TUsersManager;

// The first error since the last report.
struct TStatisticsError
{
    QString ExceptionClass;
    QString Message;
    QString Procedure;
    int Line = 0;
};

// The first sending error since the last report.
struct TStatisticsSubmissionError
{
    QString KindId;
    QString Message;
};

// What the users do with the program, counted across runs in the settings'
// "Statistics" and turned into the update agent's record. The record also
// tells the users and the internet setup of the run, which the statistics
// read but do not own.
class TApplicationStatistics : public TPureObject, public virtual YApplicationStatistics
{
    PURE_CLASS(TApplicationStatistics, TPureObject, YApplicationStatistics)
public:
    // Reads "Statistics" under the root; without it (or without a root),
    // nothing is counted yet.
    TApplicationStatistics(const TXmlNode& root, TUsersManager* users, TInetConnection* connection);

    void WriteToXml(const TXmlNode& root) override;
    void Count(int event) override;
    void SetAcrobatVersion(YPureVersion* version) override;
    void RecordError(const QString& exceptionClass, const QString& message) override;
    void RecordErrorAt(const QString& exceptionClass, const QString& message, const QString& procedure,
                       int line) override;
    void RecordSubmissionError(const QString& kindId, const QString& message) override;
    PureRef<YApplicationStatistics> Clone() override;
    std::unique_ptr<TStatisticalRecord> BuildStatisticalRecord(YDbaseTransaction* transaction) override;
    void Subtract(YApplicationStatistics* snapshot) override;

    // The count of an event, 0 when it was never counted.
    int GetCount(int event);
    const TStatisticsError& LastError() const { return FLastError; }
    const TStatisticsSubmissionError& LastSubmissionError() const { return FLastSubmissionError; }

private:
    void ReadFromXml(const TXmlNode& root);
    // The events counted, in the dictionary's order.
    QList<int> CountedEvents();
    // 1 without a signing certificate, 0 when it is valid, 2 otherwise.
    int LoggedUserCertificateState() const;

    TUsersManager* FUsers;
    TInetConnection* FConnection;
    const PureRef<TPureIntegersByInteger> FCounters = PureNew<TPureIntegersByInteger>();
    PureRef<YPureVersion> FAcrobatVersion;
    TStatisticsError FLastError;
    TStatisticsSubmissionError FLastSubmissionError;
};

// A text of the record within its limit: a longer one keeps its beginning
// and ends with "...".
QString CutStatisticalText(const QString& text, int limit);
