/*
 * Describes how a web call ended as an object that callers take apart with a visitor instead of
 * testing a code. A static maker of TWapiOutcome creates the outcome with its kind, data, log
 * lines and request. The caller then passes a visitor to Accept, which calls one visit and
 * afterwards Complete. The request is needed throughout, because it supplies the id of the
 * outcome.
 */
#pragma once

#include "channels/wapi/TWapiRequest.h"
#include "channels/wapi/TWapiResponse.h"
#include "foundation/collections/TPureStringList.h"

#include <cstdint>

// How a web call ended.
enum class TWapiOutcomeKind : std::uint8_t {
    // The values must run from 0 without gaps, as WapiOutcomeKindName uses them as positions in
    // its table. Moving or inserting a kind means the same change there.
    SuccessHttpResponse,
    CallCanceled,
    HttpAuthorizationError,
    ProxyAuthorizationError,
    HttpError,
    ContentLengthMismatch,
    RedirectLimitExceededError,
    SslError,
    SocketError,
    TimeoutError,
    LoadLibraryError,
    GeneralError
};

QString WapiOutcomeKindName(TWapiOutcomeKind kind);

// Implemented by the callers: one operation per outcome kind, then Complete.
// A visit may set Result; Complete gets it and gives the final one.
class YWapiOutcomeVisitor : public virtual YPureObject
{
    PURE_INTERFACE("{EDD9719F-81B8-47DE-9D53-009D49C0887E}")
public:
    // The pointers passed to a visit belong to the outcome and are not handed over. The list of
    // log lines is never nil, though it may be empty.
    virtual void VisitSuccessHttpResponse(YWapiResponse* response, YWapiRequest* request, YPureStringList* logLines,
                                          PureRef<YPureObject>& result) = 0;
    // No response parameter, here or in the other visits without one: the makers of these kinds
    // take none.
    virtual void VisitCallCanceled(YWapiRequest* request, YPureStringList* logLines, PureRef<YPureObject>& result) = 0;
    virtual void VisitHttpAuthorizationError(YWapiResponse* response, YWapiRequest* request,
                                             YPureStringList* logLines, PureRef<YPureObject>& result) = 0;
    virtual void VisitProxyAuthorizationError(YWapiResponse* response, YWapiRequest* request,
                                              YPureStringList* logLines, PureRef<YPureObject>& result) = 0;
    virtual void VisitHttpError(YWapiResponse* response, YWapiRequest* request, YPureStringList* logLines,
                                PureRef<YPureObject>& result) = 0;
    virtual void VisitContentLengthMismatch(YWapiResponse* response, YWapiRequest* request, YPureStringList* logLines,
                                            PureRef<YPureObject>& result) = 0;
    virtual void VisitRedirectLimitExceededError(YWapiRequest* request, YPureStringList* logLines,
                                                 PureRef<YPureObject>& result) = 0;
    // The message is not empty when the outcome came from its maker, which puts in a general text.
    // The exception name is passed on as given and may be empty.
    virtual void VisitSslError(const QString& exceptionName, const QString& errorMessage, YWapiRequest* request,
                               YPureStringList* logLines, PureRef<YPureObject>& result) = 0;
    // The number arrives as the maker got it, even when the message is a text of its own.
    virtual void VisitSocketError(int errorNumber, const QString& errorMessage, YWapiRequest* request,
                                  YPureStringList* logLines, PureRef<YPureObject>& result) = 0;
    virtual void VisitTimeoutError(YWapiRequest* request, YPureStringList* logLines, PureRef<YPureObject>& result) = 0;
    virtual void VisitLoadLibraryError(YWapiRequest* request, YPureStringList* logLines,
                                       PureRef<YPureObject>& result) = 0;
    virtual void VisitGeneralError(const QString& exceptionName, const QString& errorMessage, YWapiRequest* request,
                                   YPureStringList* logLines, PureRef<YPureObject>& result) = 0;
    // The result may be nil if neither the caller nor the visit set one. What is returned replaces
    // it, so an implementation with nothing to add has to return the result it was given;
    // returning nil would discard it.
    virtual PureRef<YPureObject> Complete(YPureObject* result, YWapiRequest* request, YPureStringList* logLines) = 0;
};

// The kind is not offered here, so code holding this interface learns it through a visitor. Since
// each visit is pure virtual, a new one makes visitors that lack it fail to compile.
class YWapiOutcome : public virtual YPureObject
{
    PURE_INTERFACE("{EE501F23-B9BF-4626-9F1F-14EA3DB389DE}")
public:
    // The visit of the outcome's kind, then Complete; result becomes what
    // Complete gives.
    virtual void Accept(YWapiOutcomeVisitor* visitor, PureRef<YPureObject>& result) = 0;
    // The id of the request the outcome belongs to.
    virtual QString GetId() = 0;
};

// Immutable once made.
class TWapiOutcome : public TPureObject, public virtual YWapiOutcome
{
    PURE_CLASS(TWapiOutcome, TPureObject, YWapiOutcome)
public:
    // One maker per kind; nil log lines become an empty list.
    static PureRef<YWapiOutcome> SuccessHttpResponse(YWapiResponse* response, YPureStringList* logLines,
                                                     YWapiRequest* request);
    static PureRef<YWapiOutcome> CallCanceled(YPureStringList* logLines, YWapiRequest* request);
    static PureRef<YWapiOutcome> HttpAuthorizationError(YWapiResponse* response, YPureStringList* logLines,
                                                        YWapiRequest* request);
    static PureRef<YWapiOutcome> ProxyAuthorizationError(YWapiResponse* response, YPureStringList* logLines,
                                                         YWapiRequest* request);
    static PureRef<YWapiOutcome> HttpError(YWapiResponse* response, YPureStringList* logLines, YWapiRequest* request);
    static PureRef<YWapiOutcome> ContentLengthMismatch(YWapiResponse* response, YPureStringList* logLines,
                                                       YWapiRequest* request);
    static PureRef<YWapiOutcome> RedirectLimitExceededError(YPureStringList* logLines, YWapiRequest* request);
    // An empty message is replaced by a general one, here and in the makers for socket and general
    // errors.
    static PureRef<YWapiOutcome> SslError(const QString& exceptionName, const QString& errorMessage,
                                          YPureStringList* logLines, YWapiRequest* request);
    static PureRef<YWapiOutcome> SocketError(int errorNumber, const QString& errorMessage, YPureStringList* logLines,
                                             YWapiRequest* request);
    static PureRef<YWapiOutcome> TimeoutError(YPureStringList* logLines, YWapiRequest* request);
    static PureRef<YWapiOutcome> LoadLibraryError(YPureStringList* logLines, YWapiRequest* request);
    static PureRef<YWapiOutcome> GeneralError(const QString& exceptionName, const QString& errorMessage,
                                              YPureStringList* logLines, YWapiRequest* request);

    // The data of a kind; the makers fill what the kind carries.
    struct TData
    {
        // Nil for the kinds whose makers take no response. The order of these fields matters,
        // because some makers fill them by position.
        PureRef<YWapiResponse> Response;
        QString ExceptionName;
        // Stays 0 for all kinds but SocketError.
        int ErrorNumber = 0;
        QString ErrorMessage;
    };
    // Meant to be reached through the makers, which pair each kind with its data. A mismatched
    // pair would be accepted and show up only in Accept or GetDescription.
    TWapiOutcome(TWapiOutcomeKind kind, TData data, YPureStringList* logLines, YWapiRequest* request);

    void Accept(YWapiOutcomeVisitor* visitor, PureRef<YPureObject>& result) override;
    QString GetId() override { return FRequest->GetId(); }
    QString GetDescription() override;

    // Available on the class only, not on YWapiOutcome.
    TWapiOutcomeKind Kind() const { return FKind; }

private:
    // No member function changes these fields after construction. The request and the log lines
    // are the caller's own objects, though, so lines added to that list later show up here as
    // well.
    TWapiOutcomeKind FKind;
    PureRef<YWapiRequest> FRequest;
    PureRef<YPureStringList> FLogLines;
    TData FData;
};
