/*
 * Asks the authority over a channel how a submission was processed and turns the packed answer
 * into objects. Execute makes one step: it checks the wait, lets the handling work with a payload
 * from PreparePayload, and passes a finished response to UnpackJehlaDzmhAnswer, which inflates it
 * with JehlaGunzip and parses it into the status. The status keeps the XML and looks up the state
 * and the protocols when asked. The state of the query is not stored but derived from FStarted,
 * FStatus and the handling, so Reset renews all three. Store and ReadFromDbase share one list of
 * items addressed by position.
 */
#include "jmhz/JehlaQuery.h"

#include "channels/Endpoints.h"
#include "channels/govtalk/TGovTalkResponse.h"
#include "database/Dbase.h"
#include "filing/authority/FormNamespaces.h"
#include "foundation/object/Exception.h"
#include "foundation/system/MachineSettings.h"
#include "foundation/text/DateTimeText.h"
#include "foundation/text/PureFormat.h"
#include "jmhz/JehlaChannels.h"
#include "jmhz/JehlaExchange.h"
#include "jmhz/JehlaGuid.h"
#include "jmhz/JehlaLocator.h"
#include "jmhz/JehlaReportValues.h"
#include "jmhz/JehlaShipment.h"
#include "jmhz/JehlaShipmentProtocol.h"
#include "jmhz/JehlaTexts.h"

#include <QtEndian>
#include <algorithm>
#include <zlib.h>

namespace {

// Neither marker is the beginning of the other, so the order in which Add tries them does not
// matter.
const QString PermeableMarker = QStringLiteral("(Propustnost: propustná)");
const QString ImpermeableMarker = QStringLiteral("(Propustnost: nepropustná)");
// 268,435,456 bytes.
constexpr qint64 DefaultAnswerLimit = 256LL * 1024 * 1024;

// An empty node, a missing child and a blank child all give an empty text, so callers cannot tell
// them apart.
QString Trimmed(const TXmlNode& node, const QString& xpath)
{
    const TXmlNode child = node ? node.SelectSingleNode(xpath) : TXmlNode();
    return child ? child.Text().trimmed() : QString();
}

// The XPath queries below use the prefix "pq", which must be known to the document before the
// first of them runs. The document member is const, so this happens while it is being initialised.
TXmlDocument WithStatusNamespace(TXmlDocument document)
{
    document.AddSelectionNamespace(QStringLiteral("pq"), JehlaStatusQueryNamespace());
    return document;
}

[[noreturn]] void RaiseServerFailure(TJehlaText text, const QString& detail)
{
    throw EJehlaOperationError::Create(TJehlaOperationError::CreateServerFailure(JehlaText(text), detail).get());
}

QString MessageOf(const std::exception& error)
{
    if (const auto* pure = dynamic_cast<const Exception*>(&error))
        return PureFormat(QStringLiteral("%s: %s"), pure->ClassName(), pure->Message());
    return PureFormat(QStringLiteral("%s: %s"), QStringLiteral("std::exception"), QString::fromUtf8(error.what()));
}

qint64 ConfiguredAnswerLimit()
{
    bool ok = false;
    const qint64 limit =
        RegReadStringDef(QStringLiteral("Software\\Orbo\\Dokalis\\Channels"), QStringLiteral("DzmhAnswerLimit"),
                         QString::number(DefaultAnswerLimit))
            .trimmed()
            .toLongLong(&ok);
    // Text that is no whole number, such as "256 MB", leaves ok false; "0" and "-5" parse but are
    // not positive. Each of these falls back to the default.
    return ok && limit > 0 ? limit : DefaultAnswerLimit;
}

} // namespace

QString JehlaStatusQueryNamespace()
{
    // Looked up on the first call and then kept. If the lookup raises, the static stays
    // uninitialised and the next call tries again.
    static const QString uri = RequiredFormNamespace(QStringLiteral("JMHZ status query (DZMH)"));
    return uri;
}

PureRef<YJehlaProcessingState> TJehlaProcessingState::Read(const TXmlNode& node)
{
    const QString code = Trimmed(node, QStringLiteral("pq:kod"));
    // The number is not checked against the enumerators, so a code without a name here is carried
    // on as it came. An empty node ends as an empty code text, which raises in the conversion.
    return PureNew<TJehlaProcessingState>(static_cast<TJehlaProcessingStateCode>(JehlaStoredInteger(code)),
                                          Trimmed(node, QStringLiteral("pq:nazev")));
}

QString TJehlaProcessingState::ToString()
{
    return PureFormat(QStringLiteral("<%s(%d): \"%s\">"), JehlaName(FCode), static_cast<int>(FCode), FName);
}

TJehlaProcessingProtocol::TJehlaProcessingProtocol(TXmlNode node)
    : FNode(std::move(node)), FErrors(PureNew<TJehlaProcessingErrorList>()),
      FComponentReports(PureNew<TJehlaComponentReportList>())
{
    // Both lists must exist before this loop, because Add writes into them. The errors go in
    // document order, so of several with the same code in one list the first is kept.
    for (const TXmlNode& error : FNode.SelectNodes(QStringLiteral("pq:chybySeznam/pq:chyba")))
        Add(error);
}

// Files one error under the form or part it names, or under the submission as a whole when it
// names none. The kind comes from a marker at the start of the description, which is then cut off:
// "(Propustnost: propustná) Text" becomes a permeable error with the description "Text".
void TJehlaProcessingProtocol::Add(const TXmlNode& error)
{
    QString description = Trimmed(error, QStringLiteral("pq:popis"));
    const QString codeText = Trimmed(error, QStringLiteral("pq:kod"));
    if (description.isEmpty() && codeText.isEmpty())
        return;
    TJehlaErrorKind kind = TJehlaErrorKind::Unknown;
    if (description.startsWith(PermeableMarker, Qt::CaseInsensitive)) {
        kind = TJehlaErrorKind::Permeable;
        description = description.mid(PermeableMarker.size()).trimmed();
    } else if (description.startsWith(ImpermeableMarker, Qt::CaseInsensitive)) {
        kind = TJehlaErrorKind::Impermeable;
        description = description.mid(ImpermeableMarker.size()).trimmed();
    }
    // Tested after the marker is removed, so a description that held nothing but the marker gets
    // the numbered text as well.
    if (description.isEmpty())
        description = PureFormat(JehlaText(TJehlaText::NumberedErrorText), codeText);
    bool isNumber = false;
    // A code that is no integer is kept as NullInteger.
    const int parsed = codeText.toInt(&isNumber);
    const PureRef<YJehlaProcessingError> processingError =
        PureNew<TJehlaProcessingError>(description, isNumber ? parsed : NullInteger, kind);

    // Upper case makes the comparison below independent of the case in the answer. The two named
    // parts come before the form identifier, which counts only when neither matches.
    const QString part = Trimmed(error, QStringLiteral("pq:castPodani")).toUpper();
    const QString form = Trimmed(error, QStringLiteral("pq:idFormulare"));
    PureRef<YJehlaLocator> locator;
    if (part == QLatin1String("SOUHRN"))
        locator = TJehlaLocator::Create(TJehlaComponentKind::Summary);
    else if (part == QLatin1String("PVPOJ"))
        locator = TJehlaLocator::Create(TJehlaComponentKind::Ensurance);
    else if (!form.isEmpty())
        locator = TJehlaLocator::CreateWithId(TJehlaComponentKind::Employment, form);

    if (!locator) {
        if (!FErrors->ContainsCode(processingError->GetCode()))
            FErrors->Add(processingError.get());
        return;
    }
    // Errors with an equal locator share one report: three errors of one form give one report with
    // up to three entries. A new report starts as partially accepted, the result for a form with
    // no impermeable error.
    PureRef<YJehlaComponentReport> report = FComponentReports->FindByLocator(locator.get());
    if (!report) {
        report = PureNew<TJehlaComponentReport>(locator, PureNew<TJehlaProcessingErrorList>(),
                                                TJehlaComponentResult::PartiallyAccepted,
                                                JehlaText(TJehlaText::PermeableFormText));
        FComponentReports->Add(report.get());
    }
    if (!report->GetErrors()->ContainsCode(processingError->GetCode()))
        report->GetErrors()->Add(processingError.get());
    // Stands outside the duplicate check, so an impermeable error rejects the form even when its
    // code is already listed. Nothing here sets the result back, so the order of the errors does
    // not change it.
    if (kind == TJehlaErrorKind::Impermeable) {
        report->SetResult(TJehlaComponentResult::Rejected);
        report->SetText(JehlaText(TJehlaText::ImpermeableFormText));
    }
}

TJehlaProcessingStatus::TJehlaProcessingStatus(TXmlDocument document)
    : FDocument(WithStatusNamespace(std::move(document)))
{
}

PureRef<YJehlaProcessingStatus> TJehlaProcessingStatus::CreateFromData(const QByteArray& data)
{
    TXmlDocument document = TXmlDocument::Create();
    if (!document.LoadUtf8(data))
        document = TXmlDocument::Create();
    return PureNew<TJehlaProcessingStatus>(document);
}

PureRef<YJehlaProcessingState> TJehlaProcessingStatus::GetState()
{
    return TJehlaProcessingState::Read(FDocument.AsNode().SelectSingleNode(QStringLiteral("/pq:DZMHOdpoved/pq:stavMH")));
}

TXmlNode TJehlaProcessingStatus::FindProtocol(const QString& submissionIdentifier) const
{
    // The first match wins. Only the identifier in the answer is normalised; the one given is
    // compared as it stands, including its case.
    for (const TXmlNode& protocol :
         FDocument.AsNode().SelectNodes(QStringLiteral("/pq:DZMHOdpoved/pq:protokoly/pq:protokol"))) {
        const TXmlNode id = protocol.SelectSingleNode(QStringLiteral("pq:idKonkretnihoPodani"));
        if (NormalizeXmlSpace(id ? id.Text() : QString()) == submissionIdentifier)
            return protocol;
    }
    return {};
}

bool TJehlaProcessingStatus::HasProtocol(const QString& submissionIdentifier)
{
    return static_cast<bool>(FindProtocol(submissionIdentifier));
}

// Each call searches again and builds a new protocol with its errors sorted anew, so a caller that
// needs it repeatedly does better to keep the result.
PureRef<YJehlaProcessingProtocol> TJehlaProcessingStatus::GetProtocol(const QString& submissionIdentifier)
{
    const TXmlNode node = FindProtocol(submissionIdentifier);
    return node ? PureRef<YJehlaProcessingProtocol>(PureNew<TJehlaProcessingProtocol>(node))
                : PureRef<YJehlaProcessingProtocol>();
}

PureRef<YPureData> TJehlaProcessingStatus::GetData()
{
    // The very bytes of GetXmlText, written straight as UTF-8: a stored
    // answer of many forms is not made into text first.
    return DataOfByteArray(FDocument.AsNode().Utf8Xml());
}

TJehlaQuerySeams TJehlaQuerySeams::Standard()
{
    return {[] { return QDateTime::currentDateTimeUtc(); }, [] { return IsTestMode(); }, ConfiguredAnswerLimit};
}

// The channel must not be null, as the handling is created from it at once. The submission
// identifier stays empty, so the message of a new query asks by the month and year of the season.
PureRef<YJehlaQuery> TJehlaQuery::Create(YJehlaSeason* season, YJehlaChannel* channel, const QString& title,
                                         const QString& variableSymbol)
{
    const PureRef<TJehlaQuery> query = PureNew<TJehlaQuery>();
    query->FSeason = PureRef<YJehlaSeason>(season);
    query->FChannel = PureRef<YJehlaChannel>(channel);
    query->FTitle = title;
    query->FVariableSymbol = variableSymbol;
    query->FHandling = channel->CreateHandling(JehlaStatusQueryExchange);
    return query;
}

// The order of the tests matters: a query not yet started is ready whatever else it holds. Once
// started it is processing until an answer has been unpacked, then completing until the handling
// is done as well.
TJehlaQueryState TJehlaQuery::GetState()
{
    if (!FStarted)
        return TJehlaQueryState::ReadyToQuery;
    if (!FStatus)
        return TJehlaQueryState::Processing;
    return FHandling->GetState() == TJehlaHandlingState::Done ? TJehlaQueryState::Done : TJehlaQueryState::Completing;
}

PureRef<YJehlaQueryReport> TJehlaQuery::GetReport()
{
    return PureNew<TJehlaQueryReport>(GetState(), FHandling->GetReport(), FStatus, FId);
}

// The time is taken over, not cleared, so the interval still applies to the fresh query. Id, name,
// channel, season and title stay as they were.
void TJehlaQuery::Reset(TDateTime lastQueryTime)
{
    FStarted = false;
    FLastQueryTime = lastQueryTime;
    FHandling = FChannel->CreateHandling(JehlaStatusQueryExchange);
    FStatus = nullptr;
}

int TJehlaQuery::MinutesToWait()
{
    // The wait applies only before sending; a handling already under way must be able to go on at
    // once. A time of 0 means that no earlier query is known.
    if (FSeams.IsTestBuild() || FHandling->GetState() != TJehlaHandlingState::ReadyToSend || FLastQueryTime == 0)
        return 0;
    // Counted between the moments, not the wall-clock texts: a change of
    // summer time would otherwise move the wait by an hour.
    const QDateTime last = DateTimeToQDateTime(FLastQueryTime).toUTC();
    // Whole minutes, rounded down: after 64 minutes 59 seconds this is 64 and one minute remains,
    // after 65 minutes nothing does. A last time ten minutes ahead of the clock gives -10 and thus
    // a wait of 75.
    const qint64 minutes = last.secsTo(FSeams.Now().toUTC()) / 60;
    return minutes < JehlaQueryIntervalMinutes ? static_cast<int>(JehlaQueryIntervalMinutes - minutes) : 0;
}

void TJehlaQuery::Execute(YJehlaMonitorCallbacks* callbacks, YProxyConfig* routing)
{
    if (GetState() == TJehlaQueryState::Done)
        return;
    // Waiting is no error: the step is reported through the callbacks and the query is left
    // unchanged for a later attempt.
    if (const int wait = MinutesToWait(); wait > 0) {
        callbacks->StepBegin(2, JehlaText(TJehlaText::QueryWaitStep));
        callbacks->StepEnd(PureFormat(JehlaText(TJehlaText::QueryWaitText), wait));
        return;
    }
    // Taken before the call, because the handling changes its state inside it and the two are
    // compared afterwards.
    const TJehlaHandlingState before = FHandling->GetState();
    TJehlaHandlingOutcome outcome;
    FHandling->Execute(JehlaText(TJehlaText::QuerySubject), callbacks, routing, outcome,
                       [this](TJehlaHandlingPayload& payload) { PreparePayload(payload); });
    const TJehlaHandlingState after = FHandling->GetState();
    // Relies on the order of the enumerators. The time moves only when this very step carried the
    // handling from before delivery to beyond the unconfirmed sending; a step that merely
    // continues a sent query leaves it alone.
    if (before < TJehlaHandlingState::Delivering && after > TJehlaHandlingState::SentUnconfirmed)
        FLastQueryTime = FHandling->GetSentTime();
    if (!FStarted && after != TJehlaHandlingState::ReadyToSend)
        FStarted = true;
    // FStarted and the time are already updated here, so they hold even if unpacking raises. The
    // query then stays in processing, since it has no status.
    if (outcome.Protocol) {
        try {
            FStatus = UnpackJehlaDzmhAnswer(outcome.Protocol, FSeams.AnswerLimit());
        } catch (...) {
            // The next attempt asks anew instead of reading the same answer.
            FHandling = FChannel->CreateHandling(JehlaStatusQueryExchange);
            throw;
        }
    }
    // Raised last, so that the bookkeeping above, and a status if one was read, survive the
    // failure.
    if (outcome.Error)
        throw EJehlaOperationError::Create(outcome.Error.get());
}

void TJehlaQuery::PreparePayload(TJehlaHandlingPayload& payload)
{
    payload.FormCode = QStringLiteral("DZMH25");
    payload.VariableSymbol = FVariableSymbol;
    payload.Title = FTitle;
    payload.FileStem = QStringLiteral("Dotaz");
    payload.Document = BuildJehlaDzmhMessage(FVariableSymbol, FSubmissionIdentifier, FSeason.get());
}

void TJehlaQuery::Store(int submissionId, int sortOrder, YDbaseTransaction* transaction)
{
    // The positions 0 to 7 are the stored format and ReadFromDbase uses the same numbers. Changing
    // the meaning of one would misread the rows already stored; a new item belongs at the end.
    const PureRef<YStringTreeNodeList> metadata = PureNew<TStringTreeNodeList>();
    metadata->GetNode(0)->SetText(FSubmissionIdentifier);
    metadata->GetNode(1)->SetText(FSeason ? FSeason->GetText() : QString());
    metadata->GetNode(2)->SetText(FVariableSymbol);
    metadata->GetNode(3)->SetText(GetChannelName(FChannel.get()));
    metadata->GetNode(4)->SetText(DateTimeToTextOrEmpty(FLastQueryTime));
    metadata->GetNode(5)->SetText(FStarted ? QStringLiteral("yes") : QStringLiteral("no"));
    metadata->GetNode(6)->SetChildren(FHandling->GetStoredState().get());
    metadata->GetNode(7)->SetText(FTitle);
    // A missing status is stored as empty data, which ReadFromDbase turns back into no status.
    const PureRef<YPureData> data = FStatus ? FStatus->GetData() : DataOfByteArray(QByteArray());
    KeepStoredId(FId,
                 JehlaStorer()->Store(FId, submissionId, FName, sortOrder, ClassName(), metadata.get(), data.get(),
                                      transaction),
                 transaction);
}

void TJehlaQuery::ReadFromDbase(const TJehlaDbaseRow& row)
{
    YStringTreeNodeList* metadata = row.Metadata.get();
    FId = row.Id;
    FName = row.Category;
    FSubmissionIdentifier = JehlaStoredItem(metadata, 0);
    const QString season = JehlaStoredItem(metadata, 1);
    FSeason = season.isEmpty() ? PureRef<YJehlaSeason>() : TJehlaSeason::CreateFromText(season);
    FVariableSymbol = JehlaStoredItem(metadata, 2);
    const QString channelName = JehlaStoredItem(metadata, 3);
    // The channel has to be found before the handling, which is restored through it further down.
    // A name without a channel therefore ends the reading with an error.
    FChannel = GetChannelByName(channelName);
    if (!FChannel)
        throw EDbaseError(PureFormat(QStringLiteral("Stored query %d names no channel: \"%s\"."), row.Id,
                                     channelName));
    FLastQueryTime = TextToDateTimeOrZero(JehlaStoredItem(metadata, 4), false);
    // Anything but exactly "yes" counts as not started.
    FStarted = JehlaStoredItem(metadata, 5) == QLatin1String("yes");
    // Item 6 exists only in a list of at least seven; a shorter one restores the handling from an
    // empty state.
    const PureRef<YStringTreeNodeList> handlingState =
        metadata->GetCount() > 6 ? metadata->GetNode(6)->GetChildren() : PureNew<TStringTreeNodeList>();
    FHandling = FChannel->RestoreHandling(JehlaStatusQueryExchange, handlingState.get());
    FTitle = JehlaStoredItem(metadata, 7);
    const QByteArray data = BytesOfData(row.Data.get());
    FStatus = data.isEmpty() ? PureRef<YJehlaProcessingStatus>() : TJehlaProcessingStatus::CreateFromData(data);
}

QString TJehlaQuery::ToString()
{
    return PureFormat(QStringLiteral("State=%s, Handling=%s"), JehlaName(GetState()), FHandling->ToString());
}

TXmlDocument BuildJehlaDzmhMessage(const QString& variableSymbol, const QString& submissionIdentifier,
                                   YJehlaSeason* season)
{
    const QString ns = JehlaStatusQueryNamespace();
    TXmlDocument document = TXmlDocument::Create();
    TXmlNode root = document.AsNode().AppendChild(document.CreateElement(QStringLiteral("DZMH"), ns));
    root.SetAttribute(QStringLiteral("verze"), QStringLiteral("2025.0"));
    // The text is appended to the element just added, not to the root. As a text node it needs no
    // escaping by the caller.
    const auto add = [&](const QString& name, const QString& text) {
        root.AppendChild(document.CreateElement(name, ns)).AppendChild(document.CreateTextNode(text));
    };
    add(QStringLiteral("variabilniSymbol"), variableSymbol);
    // The identifier takes precedence over the season. For March 2025 without an identifier the
    // message holds "3" and "2025", the month with no leading zero; with neither given it holds
    // the variable symbol alone.
    if (!submissionIdentifier.isEmpty())
        add(QStringLiteral("idPodani"), submissionIdentifier.toUpper());
    else if (season) {
        add(QStringLiteral("mesic"), QString::number(season->GetMonth()));
        add(QStringLiteral("rok"), QString::number(season->GetYear()));
    }
    // The new GUID makes two messages with the same content differ.
    root.AppendChild(document.CreateComment(NewUpperGuid()));
    return document;
}

QByteArray JehlaGunzip(const QByteArray& packed, qint64 limit)
{
    // Zeroed, so that zlib uses its own default allocation functions. Once the initialisation
    // succeeds, each throw statement below must be preceded by inflateEnd, because nothing else
    // frees the inflater.
    z_stream stream{};
    // 16 + window bits: a gzip header and trailer, whose CRC-32 and length
    // zlib checks against what it inflated.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        throw EPureError(QStringLiteral("The GZIP decompression could not start."));
    // zlib may declare its input pointer without const; inflate only reads from it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    stream.avail_in = static_cast<uInt>(packed.size());
    // The trailer's length (modulo 4 GB) sizes the buffer at once; a wrong
    // one costs only growing, and the cap holds whatever it says. One byte
    // past the cap tells a stream that goes on from one that ends there.
    const qint64 stated = packed.size() >= 4 ? qFromLittleEndian<quint32>(packed.constData() + packed.size() - 4) : 0;
    // With the default limit, a stated length of 1,000,000 gives a buffer of 1,000,001 bytes and a
    // stated 100 gives 65,536. The byte to spare lets a stream of the stated length end without
    // another growth.
    QByteArray result(std::clamp<qint64>(stated + 1, 64 * 1024, limit + 1), Qt::Uninitialized);
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        // The buffer is full and the stream has not ended. At limit + 1 bytes that proves the
        // answer too large; otherwise the buffer doubles, at most to that size.
        if (static_cast<qint64>(stream.total_out) == result.size()) {
            if (result.size() > limit) {
                inflateEnd(&stream);
                throw EPureError(PureFormat(QStringLiteral("The answer inflates to more than %s bytes."),
                                            QString::number(limit)));
            }
            result.resize(std::min<qint64>(result.size() * 2, limit + 1));
        }
        // Set anew in each round, because resizing may move the buffer. The input position is kept
        // by the stream itself and must not be reset.
        stream.next_out = reinterpret_cast<Bytef*>(result.data() + stream.total_out);
        stream.avail_out = static_cast<uInt>(result.size() - static_cast<qint64>(stream.total_out));
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            const QString message = stream.msg ? QString::fromLatin1(stream.msg) : QString();
            inflateEnd(&stream);
            // zlib reports both as the same data error as other damage, so only its message tells
            // them apart.
            if (message == QLatin1String("incorrect data check") || message == QLatin1String("incorrect length check"))
                throw EPureError(QStringLiteral("CRC or size inconsistency occurred during GZIP decompression."));
            // There is always free output space at this point, so a lack of progress can only mean
            // that the input ran out before the stream ended.
            if (status == Z_BUF_ERROR)
                throw EPureError(QStringLiteral("Unexpected end of the GZIP stream."));
            throw EPureError(PureFormat(QStringLiteral("Invalid GZIP stream: %s"), message));
        }
    }
    // A stream of exactly limit + 1 bytes can end in the round that fills the buffer and so leaves
    // the loop without meeting the check inside it.
    if (static_cast<qint64>(stream.total_out) > limit) {
        inflateEnd(&stream);
        throw EPureError(
            PureFormat(QStringLiteral("The answer inflates to more than %s bytes."), QString::number(limit)));
    }
    result.resize(static_cast<qsizetype>(stream.total_out));
    inflateEnd(&stream);
    return result;
}

// Checks from the outside in: the response, its GovTalk error, the message body, the processing
// result, the packing and last the XML. Each stage relies on the one before.
PureRef<YJehlaProcessingStatus> UnpackJehlaDzmhAnswer(const TXmlDocument& response, qint64 limit)
{
    const PureRef<TGovTalkResponse> govTalk = PureNew<TGovTalkResponse>();
    try {
        govTalk->ReadDocument(response, true);
    } catch (const std::exception& error) {
        throw EJehlaOperationError::Create(JehlaOperationErrorOf(error).get());
    }
    if (govTalk->Error().IsAssigned())
        throw EJehlaOperationError::Create(TJehlaOperationError::CreateFromGovTalkError(govTalk->Error()).get());
    const TXmlNode body = govTalk->Body();
    const TXmlNode messageBody = body ? body.SelectSingleNode(JehlaLocalPath(QStringLiteral("Message/Body"))) : TXmlNode();
    if (!messageBody)
        RaiseServerFailure(TJehlaText::DzmhMissingBodyText,
                           QStringLiteral("Parsing DZMH answer failed. Missing element GovTalkMessage/Body/Message/Body "
                                          "in response."));
    const TXmlNode result = messageBody.SelectSingleNode(JehlaLocalPath(QStringLiteral("ProcessingResult")));
    // A missing result counts as a failed one. An errMsg of "Unknown symbol" with errNumber "12"
    // gives the detail "Unknown symbol (12)".
    if (!result || result.GetAttribute(QStringLiteral("result")) != QLatin1String("OK"))
        RaiseServerFailure(TJehlaText::DzmhResultErrorText,
                           PureFormat(QStringLiteral("%s (%s)"),
                                      result ? result.GetAttribute(QStringLiteral("errMsg")) : QString(),
                                      result ? result.GetAttribute(QStringLiteral("errNumber")) : QString()));
    QByteArray inflated;
    try {
        // Searched at any depth and in any namespace. If it is missing, the empty text decodes to
        // no bytes and JehlaGunzip reports an unexpected end, so this case needs no test of its
        // own.
        const TXmlNode packed = messageBody.SelectSingleNode(QStringLiteral(".//*[local-name()='ProcessingResponse']"));
        QByteArray base64 = packed ? packed.Text().toLatin1() : QByteArray();
        // The strict decoding below stops at any foreign character, and Base64 in XML is often
        // broken into lines.
        base64.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
        const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            throw EPureError(QStringLiteral("The answer is no Base64 text."));
        inflated = JehlaGunzip(*decoded, limit);
    } catch (const std::exception& error) {
        RaiseServerFailure(TJehlaText::DzmhUnpackingText, MessageOf(error));
    }
    TXmlDocument document = TXmlDocument::Create();
    // Only the XML form is checked here. A document without the expected elements still gives a
    // status, and its GetState is what fails.
    if (!document.LoadUtf8(inflated))
        RaiseServerFailure(TJehlaText::DzmhUnreadableText,
                           PureFormat(QStringLiteral("Parsing XML error: %s"), document.ParseError().Reason));
    return PureNew<TJehlaProcessingStatus>(document);
}
