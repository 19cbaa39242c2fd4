#pragma once

#include "tests/support/TestHttpsPeer.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <condition_variable>
#include <memory>
#include <mutex>

struct TTestIdentity;

// How the validation peer answers a request that passed its checks.
enum class TTestValidationAnswer {
    // "OK" (with the script's errors too, when it has any).
    Ok,
    // "CHYBA" with the script's errors.
    Errors,
    // The result code given as Result.
    Result,
    // An answer without "VysledekKod".
    NoResult,
    // Text that is no XML.
    Malformed,
    // Status and Reason with a short body.
    Status,
    // Never answers.
    Stall,
    // Closes the connection without answering.
    Drop,
};

// One "Chyba" of an answer; an empty field is left out.
struct TTestValidationError
{
    QString Code;
    QString Description;
    QString Category;
    QString Identification;
};

struct TTestValidationScript
{
    TTestValidationAnswer Answer = TTestValidationAnswer::Ok;
    QList<TTestValidationError> Errors;
    QString Result;
    int Status = 200;
    QByteArray Reason = "OK";
};

// The ČSSZ validation service as a local peer: POST "/ePodaniValidace.svc"
// over HTTPS with "text/xml; charset=utf-8" and SOAPAction
// "\"ePodaniValidace\"". It checks the SOAP request (the envelope's and the
// service's namespaces, a 36-character upper-case PozadavekId, a
// PozadavekCas, the report as the last child of ValidujPodani in a namespace
// of its own) and answers 400 with the reason to one that fails; otherwise
// as scripted. HoldNext makes it keep the next answer until Release.
class TTestJehlaValidationPeer
{
public:
    explicit TTestJehlaValidationPeer(const TTestIdentity& server);
    ~TTestJehlaValidationPeer();
    TTestJehlaValidationPeer(const TTestJehlaValidationPeer&) = delete;
    TTestJehlaValidationPeer& operator=(const TTestJehlaValidationPeer&) = delete;

    void SetScript(const TTestValidationScript& script);
    // "127.0.0.1:<port>": the host of the validation setting.
    QString Host() const;
    QList<TTestHttpRequest> Requests() const { return FPeer->Requests(); }
    // Why the last refused request was refused; empty when none was.
    QString LastRefusal() const;

    void HoldNext();
    void Release();
    // Blocks until the held request has arrived (at most the given time).
    bool WaitUntilHolding(int milliseconds);

private:
    TTestHttpReply Answer(const TTestHttpRequest& request);

    // Standard primitives, whose waits a thread checker sees into.
    mutable std::mutex FLock;
    std::condition_variable FChanged;
    TTestValidationScript FScript;
    QString FLastRefusal;
    bool FHoldNext = false;
    bool FHolding = false;
    std::unique_ptr<TTestHttpsPeer> FPeer;
};

// The answer the peer gives to a script, for the benchmark and fuzz seeds.
QByteArray TestValidationAnswer(const TTestValidationScript& script);
// Why a request body is no valid "ValidujPodani"; empty when it is one.
QString CheckTestValidationRequest(const QByteArray& body);
