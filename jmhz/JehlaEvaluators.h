#pragma once

#include "channels/wapi/TWapiOutcome.h"
#include "foundation/xml/TXmlDocument.h"
#include "jmhz/JehlaOperationError.h"

#include <cstdint>

class YJehlaDocument;

// A parsed SOAP answer of the data-box web services.
class YJehlaXml : public virtual YPureObject
{
    PURE_INTERFACE("{8E4C1B27-5D93-4A06-B7F1-2C6E0A9D3F58}")
public:
    virtual TXmlDocument GetDocument() = 0;
};

class TJehlaXml : public TPureObject, public virtual YJehlaXml
{
    PURE_CLASS(TJehlaXml, TPureObject, YJehlaXml)
public:
    explicit TJehlaXml(TXmlDocument document) : FDocument(std::move(document)) {}

    TXmlDocument GetDocument() override { return FDocument; }

private:
    const TXmlDocument FDocument;
};

// Whose words an evaluator's errors use: the retry and technical sentences,
// the antivirus hint and the refused login differ between the three.
enum class TJehlaWording : std::uint8_t { Validation, Apep, DataBox };

// Turns the outcome of one web call into what the channel works with: a
// usable answer or an operation error with title, text and details. Every
// visit sets the result, and no visit raises: a failure of the answer's own
// evaluation becomes an error too. The outcome's log lines lead the details.
class TJehlaOutcomeEvaluator : public TPureObject, public virtual YWapiOutcomeVisitor
{
    PURE_CLASS(TJehlaOutcomeEvaluator, TPureObject, YWapiOutcomeVisitor)
public:
    void VisitSuccessHttpResponse(YWapiResponse* response, YWapiRequest* request, YPureStringList* logLines,
                                  PureRef<YPureObject>& result) override;
    void VisitCallCanceled(YWapiRequest* request, YPureStringList* logLines, PureRef<YPureObject>& result) override;
    void VisitHttpAuthorizationError(YWapiResponse* response, YWapiRequest* request, YPureStringList* logLines,
                                     PureRef<YPureObject>& result) override;
    void VisitProxyAuthorizationError(YWapiResponse* response, YWapiRequest* request, YPureStringList* logLines,
                                      PureRef<YPureObject>& result) override;
    void VisitHttpError(YWapiResponse* response, YWapiRequest* request, YPureStringList* logLines,
                        PureRef<YPureObject>& result) override;
    void VisitContentLengthMismatch(YWapiResponse* response, YWapiRequest* request, YPureStringList* logLines,
                                    PureRef<YPureObject>& result) override;
    void VisitRedirectLimitExceededError(YWapiRequest* request, YPureStringList* logLines,
                                         PureRef<YPureObject>& result) override;
    void VisitSslError(const QString& exceptionName, const QString& errorMessage, YWapiRequest* request,
                       YPureStringList* logLines, PureRef<YPureObject>& result) override;
    void VisitSocketError(int errorNumber, const QString& errorMessage, YWapiRequest* request,
                          YPureStringList* logLines, PureRef<YPureObject>& result) override;
    void VisitTimeoutError(YWapiRequest* request, YPureStringList* logLines, PureRef<YPureObject>& result) override;
    void VisitLoadLibraryError(YWapiRequest* request, YPureStringList* logLines,
                               PureRef<YPureObject>& result) override;
    void VisitGeneralError(const QString& exceptionName, const QString& errorMessage, YWapiRequest* request,
                           YPureStringList* logLines, PureRef<YPureObject>& result) override;
    PureRef<YPureObject> Complete(YPureObject* result, YWapiRequest* request, YPureStringList* logLines) override;

protected:
    explicit TJehlaOutcomeEvaluator(TJehlaWording wording) : FWording(wording) {}

    // The result of an HTTP answer with a success status; may raise.
    virtual PureRef<YPureObject> EvaluateAnswer(YWapiResponse* response, YPureStringList* logLines) = 0;

    // "Chyba při komunikaci", the text followed by the technical and retry
    // sentences, the log lines and the detail.
    PureRef<YJehlaOperationError> AdvisedError(const QString& text, YPureStringList* logLines,
                                               const QString& detail) const;
    // An answer that is no XML: "Parsing response XML error: ..." as detail.
    PureRef<YJehlaOperationError> ParseError(const TXmlParseError& error, YPureStringList* logLines) const;
    QString Advised(const QString& text) const;

private:
    QString Technical() const;
    QString Retry() const;
    QString Antivirus() const;
    QString SettingsHint() const;

    const TJehlaWording FWording;
};

// The online validation: "OK" gives a plain object, "CHYBA" the validation
// protocol built over the answer and the report it checked.
class TJehlaValidationEvaluator : public TJehlaOutcomeEvaluator
{
    PURE_CLASS(TJehlaValidationEvaluator, TJehlaOutcomeEvaluator)
public:
    explicit TJehlaValidationEvaluator(PureRef<YJehlaDocument> document);

protected:
    PureRef<YPureObject> EvaluateAnswer(YWapiResponse* response, YPureStringList* logLines) override;

private:
    const PureRef<YJehlaDocument> FDocument;
};

// The APEP gateway: the body as data for the handling to read, or the
// GovTalk error of the answer when the gateway says to try later.
class TJehlaApepEvaluator : public TJehlaOutcomeEvaluator
{
    PURE_CLASS(TJehlaApepEvaluator, TJehlaOutcomeEvaluator)
public:
    TJehlaApepEvaluator() : TJehlaOutcomeEvaluator(TJehlaWording::Apep) {}

protected:
    PureRef<YPureObject> EvaluateAnswer(YWapiResponse* response, YPureStringList* logLines) override;
};

// The data-box web services: the parsed SOAP answer (YJehlaXml).
class TJehlaIsdsEvaluator : public TJehlaOutcomeEvaluator
{
    PURE_CLASS(TJehlaIsdsEvaluator, TJehlaOutcomeEvaluator)
public:
    TJehlaIsdsEvaluator() : TJehlaOutcomeEvaluator(TJehlaWording::DataBox) {}

protected:
    PureRef<YPureObject> EvaluateAnswer(YWapiResponse* response, YPureStringList* logLines) override;
};

// The public web site of the data boxes ("Isds/PortalUrl") as the link of the
// data-box messages; the plain words when the setting is empty, and then the
// detail line that names the setting (else empty).
QString JehlaDataBoxWebLink();
QString JehlaDataBoxPortalDetail();

// The SOAP 1.1 envelope and the validation service's namespace.
inline const QString JehlaSoapNamespace = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
inline const QString JehlaValidationNamespace = QStringLiteral("urn:cz:isvs:cssz:schemas:ePodaniValidace:v1");
