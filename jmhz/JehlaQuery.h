#pragma once

#include "foundation/data/TPureData.h"
#include "jmhz/Jehla.h"
#include "jmhz/JehlaComponents.h"
#include "jmhz/JehlaProcessingErrors.h"
#include "jmhz/JehlaStorer.h"

#include <QDateTime>
#include <functional>

// The status query of a delivered report (DZMH): asked over the report's
// channel at most once in 65 minutes, its gzip-packed answer unpacked and
// read into the processing state and the protocols of the submissions.

inline const QString JehlaCurrentQueryCategory = QStringLiteral("CurrentQuery");
inline const QString JehlaPreviousQueryCategory = QStringLiteral("PreviousQuery");
// The authority accepts a query this many minutes after the one before.
inline constexpr int JehlaQueryIntervalMinutes = 65;

// The namespace of the status query and its answer, from the carried table.
QString JehlaStatusQueryNamespace();

class YJehlaProcessingState : public virtual YPureObject
{
    PURE_INTERFACE("{0B6F3D82-A19C-4E57-8D20-3E7C95A1F64B}")
public:
    virtual TJehlaProcessingStateCode GetCode() = 0;
    virtual QString GetName() = 0;
};

class TJehlaProcessingState : public TPureObject, public virtual YJehlaProcessingState
{
    PURE_CLASS(TJehlaProcessingState, TPureObject, YJehlaProcessingState)
public:
    TJehlaProcessingState(TJehlaProcessingStateCode code, QString name) : FCode(code), FName(std::move(name)) {}

    // Code from the trimmed "pq:kod" (EConvertError when no integer), name
    // from the trimmed "pq:nazev", both children of node.
    static PureRef<YJehlaProcessingState> Read(const TXmlNode& node);

    TJehlaProcessingStateCode GetCode() override { return FCode; }
    QString GetName() override { return FName; }
    QString ToString() override;

private:
    const TJehlaProcessingStateCode FCode;
    const QString FName;
};

// One "pq:protokol" of the answer: the errors of the submission as a whole and
// one report per form with errors, read once.
class YJehlaProcessingProtocol : public virtual YPureObject
{
    PURE_INTERFACE("{C7A2E019-58D4-4B3F-9E61-0F2B8D73A5C6}")
public:
    virtual PureRef<YJehlaProcessingState> GetState() = 0;
    virtual PureRef<YJehlaProcessingErrorList> GetErrors() = 0;
    virtual PureRef<YJehlaComponentReportList> GetComponentReports() = 0;
    virtual QString GetXmlText() = 0;
};

class TJehlaProcessingProtocol : public TPureObject, public virtual YJehlaProcessingProtocol
{
    PURE_CLASS(TJehlaProcessingProtocol, TPureObject, YJehlaProcessingProtocol)
public:
    explicit TJehlaProcessingProtocol(TXmlNode node);

    PureRef<YJehlaProcessingState> GetState() override { return TJehlaProcessingState::Read(FNode); }
    PureRef<YJehlaProcessingErrorList> GetErrors() override { return FErrors; }
    PureRef<YJehlaComponentReportList> GetComponentReports() override { return FComponentReports; }
    QString GetXmlText() override { return FNode.Xml(); }

private:
    void Add(const TXmlNode& error);

    const TXmlNode FNode;
    const PureRef<YJehlaProcessingErrorList> FErrors;
    const PureRef<YJehlaComponentReportList> FComponentReports;
};

// The unpacked answer "DZMHOdpoved".
class YJehlaProcessingStatus : public virtual YPureObject
{
    PURE_INTERFACE("{6E18B4C3-D07A-4925-A3F8-B25C1E9D0476}")
public:
    // EConvertError when the state code is no integer.
    virtual PureRef<YJehlaProcessingState> GetState() = 0;
    virtual bool HasProtocol(const QString& submissionIdentifier) = 0;
    // Nil when the answer has no protocol of the submission.
    virtual PureRef<YJehlaProcessingProtocol> GetProtocol(const QString& submissionIdentifier) = 0;
    virtual QString GetXmlText() = 0;
    virtual PureRef<YPureData> GetData() = 0;
};

class TJehlaProcessingStatus : public TPureObject, public virtual YJehlaProcessingStatus
{
    PURE_CLASS(TJehlaProcessingStatus, TPureObject, YJehlaProcessingStatus)
public:
    explicit TJehlaProcessingStatus(TXmlDocument document);

    // Stored bytes that are no XML give an empty answer, whose state fails.
    static PureRef<YJehlaProcessingStatus> CreateFromData(const QByteArray& data);

    PureRef<YJehlaProcessingState> GetState() override;
    bool HasProtocol(const QString& submissionIdentifier) override;
    PureRef<YJehlaProcessingProtocol> GetProtocol(const QString& submissionIdentifier) override;
    QString GetXmlText() override { return FDocument.Xml(); }
    PureRef<YPureData> GetData() override;

private:
    // The protocol whose identifier, blanks normalised, equals the given one;
    // compared here, never written into a query.
    TXmlNode FindProtocol(const QString& submissionIdentifier) const;

    const TXmlDocument FDocument;
};

class YJehlaQueryReport : public virtual YPureObject
{
    PURE_INTERFACE("{F2D95A06-3B8E-47C1-9C74-15E0A6B3D82F}")
public:
    virtual TJehlaQueryState GetState() = 0;
    virtual PureRef<YJehlaHandlingReport> GetHandlingReport() = 0;
    virtual PureRef<YJehlaProcessingStatus> GetStatus() = 0;
    virtual int GetId() = 0;
};

class TJehlaQueryReport : public TPureObject, public virtual YJehlaQueryReport
{
    PURE_CLASS(TJehlaQueryReport, TPureObject, YJehlaQueryReport)
public:
    TJehlaQueryReport(TJehlaQueryState state, PureRef<YJehlaHandlingReport> handlingReport,
                      PureRef<YJehlaProcessingStatus> status, int id)
        : FState(state), FHandlingReport(std::move(handlingReport)), FStatus(std::move(status)), FId(id)
    {
    }

    TJehlaQueryState GetState() override { return FState; }
    PureRef<YJehlaHandlingReport> GetHandlingReport() override { return FHandlingReport; }
    PureRef<YJehlaProcessingStatus> GetStatus() override { return FStatus; }
    int GetId() override { return FId; }

private:
    const TJehlaQueryState FState;
    const PureRef<YJehlaHandlingReport> FHandlingReport;
    const PureRef<YJehlaProcessingStatus> FStatus;
    const int FId;
};

// What the query takes from outside and tests replace: the current time, the
// test-build flag and the most bytes an answer may inflate to
// ("Channels/DzmhAnswerLimit", 256 MB).
struct TJehlaQuerySeams
{
    std::function<QDateTime()> Now;
    std::function<bool()> IsTestBuild;
    std::function<qint64()> AnswerLimit;

    static TJehlaQuerySeams Standard();
};

class YJehlaQuery : public virtual YJehlaDbaseStorable
{
    PURE_INTERFACE("{A85C1F37-E64B-4D09-B2A1-7D3F60C9E518}")
public:
    virtual QString GetName() = 0;
    virtual void SetName(const QString& name) = 0;
    virtual TJehlaQueryState GetState() = 0;
    virtual TDateTime GetLastQueryTime() = 0;
    virtual PureRef<YJehlaQueryReport> GetReport() = 0;
    virtual PureRef<YJehlaProcessingStatus> GetStatus() = 0;
    // A fresh query that keeps the time of the last accepted one.
    virtual void Reset(TDateTime lastQueryTime) = 0;
    // One step, on the submission worker; raises EJehlaOperationError.
    virtual void Execute(YJehlaMonitorCallbacks* callbacks, YProxyConfig* routing) = 0;
    virtual void Store(int submissionId, int sortOrder, YDbaseTransaction* transaction) = 0;
};

class TJehlaQuery : public TJehlaDbaseStorable, public virtual YJehlaQuery
{
    PURE_CLASS(TJehlaQuery, TJehlaDbaseStorable, YJehlaQuery, YJehlaDbaseStorable)
public:
    // An empty query, for the storer's virtual constructor.
    TJehlaQuery() = default;

    static PureRef<YJehlaQuery> Create(YJehlaSeason* season, YJehlaChannel* channel, const QString& title,
                                       const QString& variableSymbol);

    QString GetName() override { return FName; }
    void SetName(const QString& name) override { FName = name; }
    TJehlaQueryState GetState() override;
    TDateTime GetLastQueryTime() override { return FLastQueryTime; }
    PureRef<YJehlaQueryReport> GetReport() override;
    PureRef<YJehlaProcessingStatus> GetStatus() override { return FStatus; }
    void Reset(TDateTime lastQueryTime) override;
    void Execute(YJehlaMonitorCallbacks* callbacks, YProxyConfig* routing) override;
    void Store(int submissionId, int sortOrder, YDbaseTransaction* transaction) override;
    QString ToString() override;

    void SetSeams(TJehlaQuerySeams seams) { FSeams = std::move(seams); }
    // The message of the query.
    void PreparePayload(TJehlaHandlingPayload& payload);
    PureRef<YJehlaHandling> GetHandling() const { return FHandling; }

protected:
    void ReadFromDbase(const TJehlaDbaseRow& row) override;

private:
    // The whole minutes still to wait; 0 when the query may go out.
    int MinutesToWait();

    int FId = NullInteger;
    QString FName;
    QString FSubmissionIdentifier;
    PureRef<YJehlaSeason> FSeason;
    QString FVariableSymbol;
    QString FTitle;
    PureRef<YJehlaChannel> FChannel;
    TDateTime FLastQueryTime = 0;
    bool FStarted = false;
    PureRef<YJehlaHandling> FHandling;
    PureRef<YJehlaProcessingStatus> FStatus;
    TJehlaQuerySeams FSeams = TJehlaQuerySeams::Standard();
};

// The DZMH message: the variable symbol and either the submission's
// identifier in upper case or the report's month and year, then a new GUID.
TXmlDocument BuildJehlaDzmhMessage(const QString& variableSymbol, const QString& submissionIdentifier,
                                   YJehlaSeason* season);

// The gzip stream inflated, its trailer's CRC-32 and length checked; stops
// with an error past limit bytes. EPureError on any fault.
QByteArray JehlaGunzip(const QByteArray& packed, qint64 limit);

// The answer of the GovTalk response: its error, the processing result and
// the packed "DZMHOdpoved" read; EJehlaOperationError on any fault.
PureRef<YJehlaProcessingStatus> UnpackJehlaDzmhAnswer(const TXmlDocument& response, qint64 limit);
