#pragma once

#include "channels/wapi/TProxyConfig.h"
#include "foundation/text/DateTime.h"
#include "foundation/text/StringTree.h"
#include "foundation/xml/TXmlDocument.h"
#include "jmhz/JehlaEnums.h"
#include "jmhz/JehlaOperationError.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>

// The common ground of the employer-report channel: the records and
// interfaces through which its shipments, queries, channels and worker
// threads meet.

class YJehlaChannel;

// What a handling sends: the form code, variable symbol, title and file stem
// of the message, and the document itself.
struct TJehlaHandlingPayload
{
    QString FormCode;
    QString VariableSymbol;
    QString Title;
    QString FileStem;
    TXmlDocument Document;
};

// What one step of a handling brought: the authority's protocol, or the
// failure. Handlings never raise across their boundary; the caller raises
// the error where it needs to.
struct TJehlaHandlingOutcome
{
    TXmlDocument Protocol;
    PureRef<YJehlaOperationError> Error;
};

// A page of a browser frame: the whole HTML, the extension of the temporary
// file it is shown from, and what a click on a "link:" address calls (may be
// empty).
struct TJehlaBrowserPage
{
    QString Html;
    QString Extension;
    std::function<void(const QString& link)> LinkHandler;
};

TJehlaBrowserPage MakeBrowserPage(const QString& html, const QString& extension,
                                  std::function<void(const QString& link)> linkHandler);

// What the progress label of the preview shows: 0 nothing, 1 running,
// 2 no errors, 3 errors found.
struct TJehlaPreviewProgress
{
    std::uint8_t Kind = 0;
    QString Text;
};

// What a worker's exchanges get of the GUI thread; the worker marshals each
// call there and waits for it.
class YJehlaMonitorCallbacks : public virtual YPureObject
{
    PURE_INTERFACE("{0F6B8E2D-3C71-4A95-B2E4-9D5A17C36F08}")
public:
    virtual void StepBegin(int imageIndex, const QString& text) = 0;
    virtual void StepEnd(const QString& text) = 0;
    virtual PureRef<YPureObject> SignAndEncrypt(const TJehlaHandlingPayload& payload) = 0;
    virtual PureRef<YPureObject> GetDataBoxLogin() = 0;
};

// An immutable copy of a handling's state for the report pages.
class YJehlaHandlingReport : public virtual YPureObject
{
    PURE_INTERFACE("{A4D2C9E7-51B8-4F03-8E6A-2C7F90B1D354}")
public:
    virtual TJehlaHandlingState GetState() = 0;
    virtual TDateTime GetSentTime() = 0;
    virtual PureRef<YJehlaChannel> GetChannel() = 0;
};

// The exchange kinds of a handling.
inline const QString JehlaShipmentExchange = QStringLiteral("CSSZ_JMHZ");
inline const QString JehlaStatusQueryExchange = QStringLiteral("CSSZ_DZMH");

using TJehlaPayloadCallback = std::function<void(TJehlaHandlingPayload& payload)>;

// One exchange of a shipment or a status query with the authority.
class YJehlaHandling : public virtual YPureObject
{
    PURE_INTERFACE("{5E93B7A1-0C2D-4E68-9F14-B8D6A3C27E50}")
public:
    virtual TJehlaHandlingState GetState() = 0;
    // 0 while nothing was sent.
    virtual TDateTime GetSentTime() = 0;
    virtual PureRef<YJehlaHandlingReport> GetReport() = 0;
    // One step of the exchange. SubjectWord names what is sent in the step
    // lines ("podání", "dotazu").
    virtual void Execute(const QString& subjectWord, YJehlaMonitorCallbacks* callbacks, YProxyConfig* routing,
                         TJehlaHandlingOutcome& outcome, const TJehlaPayloadCallback& payload) = 0;
    virtual PureRef<YStringTreeNodeList> GetStoredState() = 0;
};

// A way a submission travels to the authority.
class YJehlaChannel : public virtual YPureObject
{
    PURE_INTERFACE("{C81F4A62-9B3E-4D07-A5C8-6E2B19D47F3A}")
public:
    virtual QString GetCaption() = 0;
    virtual PureRef<YJehlaHandling> CreateHandling(const QString& exchangeKind) = 0;
    virtual PureRef<YJehlaHandling> RestoreHandling(const QString& exchangeKind, YStringTreeNodeList* storedState) = 0;
    // Raises EJehlaOperationError when the connection fails.
    virtual void CheckConnection(YJehlaMonitorCallbacks* callbacks, YProxyConfig* routing) = 0;
};

// Sets the document's XPath selection namespaces to the pairs of prefix and
// namespace, in order.
void SetSelectionNamespaces(const TXmlNode& node, std::initializer_list<std::pair<QString, QString>> namespaces);
