#pragma once

#include "foundation/xml/TXmlDocument.h"
#include "jmhz/JehlaProcessingErrors.h"

class YJehlaDocument;

// The errors the validation service found in a rejected report: those of a
// component the report holds grouped into its component report, the rest
// (also those naming a form the report lacks) for the report as a whole.
class YJehlaValidationProtocol : public virtual YPureObject
{
    PURE_INTERFACE("{B61D0E3A-47C2-4F85-9A18-D3E75C20B94F}")
public:
    virtual PureRef<YJehlaProcessingErrorList> GetErrors() = 0;
    virtual PureRef<YJehlaComponentReportList> GetComponentReports() = 0;
    // The whole SOAP answer.
    virtual QString GetXmlText() = 0;
};

class TJehlaValidationProtocol : public TPureObject, public virtual YJehlaValidationProtocol
{
    PURE_CLASS(TJehlaValidationProtocol, TPureObject, YJehlaValidationProtocol)
public:
    // Reads every "Chyba" of the answer in document order; the report says
    // which components exist. Selection namespaces soap and content must be
    // set on the answer.
    static PureRef<YJehlaValidationProtocol> Build(const TXmlDocument& answer, YJehlaDocument* document);

    PureRef<YJehlaProcessingErrorList> GetErrors() override { return FErrors; }
    PureRef<YJehlaComponentReportList> GetComponentReports() override { return FComponentReports; }
    QString GetXmlText() override { return FAnswer.Xml(); }

    // An empty protocol over the answer; Build fills it.
    explicit TJehlaValidationProtocol(TXmlDocument answer);

private:
    void Add(const TXmlNode& error, YJehlaDocument* document);

    const TXmlDocument FAnswer;
    const PureRef<YJehlaProcessingErrorList> FErrors;
    const PureRef<YJehlaComponentReportList> FComponentReports;
};
