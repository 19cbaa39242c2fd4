#pragma once

#include "jmhz/Jehla.h"
#include "jmhz/JehlaShipmentProtocol.h"
#include "jmhz/JehlaStorer.h"

class YJehlaDocument;

// The category of the shipments' rows in their submission.
inline const QString JehlaShipmentCategory = QStringLiteral("Shipment");
// The most forms one package holds.
inline constexpr int JehlaShipmentCapacity = 1500;

// What the presenters show of one shipment; never changes.
class YJehlaShipmentReport : public virtual YPureObject
{
    PURE_INTERFACE("{4B7E2C91-0D3A-4F58-9E16-A83C5F20D7B4}")
public:
    virtual int GetNumber() = 0;
    virtual int GetCount() = 0;
    virtual PureRef<YJehlaHandlingReport> GetHandlingReport() = 0;
    // Nil until the authority's protocol has been read.
    virtual PureRef<YJehlaShipmentProtocol> GetProtocol() = 0;
    // NullInteger until stored.
    virtual int GetId() = 0;
};

class TJehlaShipmentReport : public TPureObject, public virtual YJehlaShipmentReport
{
    PURE_CLASS(TJehlaShipmentReport, TPureObject, YJehlaShipmentReport)
public:
    TJehlaShipmentReport(int number, int count, PureRef<YJehlaHandlingReport> handlingReport,
                         PureRef<YJehlaShipmentProtocol> protocol, int id)
        : FNumber(number), FCount(count), FHandlingReport(std::move(handlingReport)), FProtocol(std::move(protocol)),
          FId(id)
    {
    }

    int GetNumber() override { return FNumber; }
    int GetCount() override { return FCount; }
    PureRef<YJehlaHandlingReport> GetHandlingReport() override { return FHandlingReport; }
    PureRef<YJehlaShipmentProtocol> GetProtocol() override { return FProtocol; }
    int GetId() override { return FId; }

private:
    const int FNumber;
    const int FCount;
    const PureRef<YJehlaHandlingReport> FHandlingReport;
    const PureRef<YJehlaShipmentProtocol> FProtocol;
    const int FId;
};

// One package of a report on its way to the authority: the exchange that
// carries it, moved on one step at a time, and the protocol it earned.
class YJehlaShipment : public virtual YJehlaDbaseStorable
{
    PURE_INTERFACE("{E61A9D35-7C24-4B80-B5F2-19D8E4C06A73}")
public:
    virtual TJehlaHandlingState GetHandlingState() = 0;
    virtual TDateTime GetSentTime() = 0;
    virtual PureRef<YJehlaShipmentReport> CreateReport(int shipmentCount) = 0;
    virtual PureRef<YJehlaShipmentProtocol> GetProtocol() = 0;
    // The authority's identifier of the submission: over the gateway the
    // correlation id of the exchange, through a data box the protocol's.
    virtual QString GetSubmissionIdentifier() = 0;
    // One step of the exchange, on the submission worker. Raises
    // EJehlaOperationError; a protocol received in the step is kept.
    virtual void Execute(YJehlaMonitorCallbacks* callbacks, YProxyConfig* routing) = 0;
    virtual void Store(int submissionId, const QString& category, int sortOrder, YDbaseTransaction* transaction) = 0;
    virtual void SetDocument(YJehlaDocument* document) = 0;
};

class TJehlaShipment : public TJehlaDbaseStorable, public virtual YJehlaShipment
{
    PURE_CLASS(TJehlaShipment, TJehlaDbaseStorable, YJehlaShipment, YJehlaDbaseStorable)
public:
    // An empty shipment, for the storer's virtual constructor.
    TJehlaShipment() = default;

    static PureRef<YJehlaShipment> Create(int packageIndex, YJehlaChannel* channel, YJehlaDocument* document,
                                          int capacity);

    TJehlaHandlingState GetHandlingState() override;
    TDateTime GetSentTime() override;
    PureRef<YJehlaShipmentReport> CreateReport(int shipmentCount) override;
    PureRef<YJehlaShipmentProtocol> GetProtocol() override { return FProtocol; }
    QString GetSubmissionIdentifier() override;
    void Execute(YJehlaMonitorCallbacks* callbacks, YProxyConfig* routing) override;
    void Store(int submissionId, const QString& category, int sortOrder, YDbaseTransaction* transaction) override;
    void SetDocument(YJehlaDocument* document) override;

    // The message's content: a copy of the report with a new GUID comment
    // last in its root, made on the thread that asks, the report untouched.
    void PreparePayload(TJehlaHandlingPayload& payload);
    PureRef<YJehlaHandling> GetHandling() const { return FHandling; }

protected:
    void ReadFromDbase(const TJehlaDbaseRow& row) override;

private:
    int FId = NullInteger;
    int FPackageIndex = 0;
    int FCapacity = 0;
    PureRef<YJehlaDocument> FDocument;
    PureRef<YJehlaChannel> FChannel;
    PureRef<YJehlaHandling> FHandling;
    PureRef<YJehlaShipmentProtocol> FProtocol;
};

// The shipments of one submission, in their stored order.
class YJehlaShipmentList : public virtual YPureList
{
    PURE_INTERFACE("{93C05E7A-2B41-4D6F-8A37-C5E1D09B4F28}")
public:
    virtual PureRef<YJehlaShipment> GetShipment(int index) = 0;
    virtual bool AnyReached(TJehlaHandlingState state) = 0;
    // False for an empty list.
    virtual bool AllReached(TJehlaHandlingState state) = 0;
    // False for an empty list.
    virtual bool AllHaveProtocol() = 0;
    virtual bool AnyProtocolRejected(bool value) = 0;
    // New lists, shipment by shipment, appended and not merged.
    virtual PureRef<YJehlaProcessingErrorList> GetProcessingErrors() = 0;
    virtual PureRef<YJehlaComponentReportList> GetComponentReports() = 0;
    virtual PureRef<YJehlaEmploymentIdentificationList> GetEmploymentIdentifications() = 0;
    // The first exception stops the loop.
    virtual void SendAll(YJehlaMonitorCallbacks* callbacks, YProxyConfig* routing) = 0;
    virtual void StoreAll(int submissionId, const QString& category, YDbaseTransaction* transaction) = 0;
    virtual void SetDocument(YJehlaDocument* document) = 0;
};

class TJehlaShipmentList : public TPureList, public virtual YJehlaShipmentList
{
    PURE_CLASS(TJehlaShipmentList, TPureList, YJehlaShipmentList)
public:
    using TPureList::TPureList;

    // The stored shipments of the submission with the category, in SortOrder.
    static PureRef<YJehlaShipmentList> Create(int submissionId, const QString& category,
                                              YDbaseTransaction* transaction);

    PureRef<YJehlaShipment> GetShipment(int index) override;
    bool AnyReached(TJehlaHandlingState state) override;
    bool AllReached(TJehlaHandlingState state) override;
    bool AllHaveProtocol() override;
    bool AnyProtocolRejected(bool value) override;
    PureRef<YJehlaProcessingErrorList> GetProcessingErrors() override;
    PureRef<YJehlaComponentReportList> GetComponentReports() override;
    PureRef<YJehlaEmploymentIdentificationList> GetEmploymentIdentifications() override;
    void SendAll(YJehlaMonitorCallbacks* callbacks, YProxyConfig* routing) override;
    void StoreAll(int submissionId, const QString& category, YDbaseTransaction* transaction) override;
    void SetDocument(YJehlaDocument* document) override;
    PureRef<TPureList> CreateSized(int capacity) override;
};

// The integer of a stored text; EConvertError for any other text.
int JehlaStoredInteger(const QString& text);
// The item of a stored tree, empty when the tree is shorter.
QString JehlaStoredItem(YStringTreeNodeList* list, int index);
