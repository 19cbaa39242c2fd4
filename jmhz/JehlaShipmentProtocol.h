#pragma once

#include "foundation/data/TPureData.h"
#include "foundation/xml/TXmlDocument.h"
#include "jmhz/Jehla.h"
#include "jmhz/JehlaComponents.h"
#include "jmhz/JehlaProcessingErrors.h"

// The authority's processing protocol of one shipment: the GovTalk answer of
// its input system, kept whole (it is stored with the shipment and shown on
// request) and read for its verdict, the submission identifier, the errors,
// the rejected components and the identifiers assigned to employment forms.
class YJehlaShipmentProtocol : public virtual YPureObject
{
    PURE_INTERFACE("{8C3E1A27-5B9D-4F60-A2D4-71E08F6B3C95}")
public:
    // Accepted or rejected is stated and the submission identifier is known.
    virtual bool HasOutcome() = 0;
    // Any answer but the submission response is a rejection. Raises the
    // GovTalk parse error for a message of no known kind.
    virtual bool IsRejected() = 0;
    virtual QString GetSubmissionId() = 0;
    virtual PureRef<YJehlaProcessingErrorList> GetErrors() = 0;
    virtual PureRef<YJehlaComponentReportList> GetComponentReports() = 0;
    // A new list on every call.
    virtual PureRef<YJehlaEmploymentIdentificationList> GetEmploymentIdentifications() = 0;
    virtual QString GetXmlText() = 0;
    // UTF-8 without a byte-order mark: what the shipment stores.
    virtual PureRef<YPureData> GetXmlData() = 0;
};

class TJehlaShipmentProtocol : public TPureObject, public virtual YJehlaShipmentProtocol
{
    PURE_CLASS(TJehlaShipmentProtocol, TPureObject, YJehlaShipmentProtocol)
public:
    explicit TJehlaShipmentProtocol(TXmlDocument document);

    static PureRef<YJehlaShipmentProtocol> Create(const TXmlDocument& document);
    // Stored bytes that are no XML give an empty document: no errors, no
    // reports, no state and no identifier.
    static PureRef<YJehlaShipmentProtocol> CreateFromData(YPureImmutableData* data);

    bool HasOutcome() override;
    bool IsRejected() override;
    QString GetSubmissionId() override;
    PureRef<YJehlaProcessingErrorList> GetErrors() override { return FErrors; }
    PureRef<YJehlaComponentReportList> GetComponentReports() override { return FComponentReports; }
    PureRef<YJehlaEmploymentIdentificationList> GetEmploymentIdentifications() override;
    QString GetXmlText() override { return FDocument.Xml(); }
    PureRef<YPureData> GetXmlData() override;

private:
    enum class TStatedState : std::uint8_t { None, Accepted, Rejected };

    TStatedState GetStatedState();
    // The protocol text after the label, from its first character that is
    // no blank or tab; false when the text or the label is missing.
    bool FindLabelledValue(const QString& label, QString& value);
    const TXmlDocument FDocument;
    const PureRef<YJehlaProcessingErrorList> FErrors;
    const PureRef<YJehlaComponentReportList> FComponentReports;
    // The processing result's items, found once: the answer never changes.
    const QList<TXmlNode> FItems;
};

// The errors of one error text of the authority: its prefix removed, split
// at ";", each item "number - description" or a bare text; an error whose
// code is in the list already is dropped.
PureRef<YJehlaProcessingErrorList> JehlaErrorsOfText(const QString& text);

// The elements at the end of the path of element names below node, each
// name matched in any namespace, in document order.
QList<TXmlNode> JehlaLocalChildren(const TXmlNode& node, const QStringList& path);

// The path of element names as an XPath that matches the names in any
// namespace: the gateway's envelope and the answers inside it each have
// their own, which the protocols do not depend on.
QString JehlaLocalPath(const QString& path);
