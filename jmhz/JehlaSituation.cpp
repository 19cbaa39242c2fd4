/*
 * Drives a submission from unsent to a final result and words its standing for the user. Process
 * wraps ProcessSituation, which sends the shipments, waits until all of them have a protocol, then
 * runs a status query and turns the state code of the answer into FState. One pass can take
 * several of these steps, and what it reached stays in FState, the shipments and the two queries,
 * so the next pass goes on from there. GetReport builds its texts from the same fields. The
 * document and the channel have to be set before a pass.
 */
#include "jmhz/JehlaSituation.h"

#include "channels/cssz/TCsszOutcomePage2009.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/DateTimeText.h"
#include "foundation/text/PureFormat.h"
#include "jmhz/JehlaChannels.h"
#include "jmhz/JehlaTexts.h"

#include <QLocale>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace {

// The state codes of the processing system that the situation tells apart.
constexpr int CodeComplete = 1;
// A rejection of the whole submission by the processing system. It is another matter than
// ShipmentRejected, which comes from the shipment protocols before any status query is made.
constexpr int CodeRejected = 3;
// Codes 4 and 6 both lead to the state PartiallyAccepted, so MakeReport reads the code again to
// choose between their two wordings.
constexpr int CodePartialAccepted = 4;
constexpr int CodeProcessing = 5;
constexpr int CodePermeableErrors = 6;
// Codes from here on are errors of the report's content, which only a new
// export from the payroll program mends.
constexpr int ContentErrorCodes = 20000;

// A joined with B by one blank, the blank left out when either is empty.
QString Joined(const QString& a, const QString& b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return a + u' ' + b;
}

// An empty lastCheck, the sign that no check has been made yet, also drops the comma, so the line
// does not end in ", ".
QString WithLastCheck(const QString& text, const QString& lastCheck)
{
    return lastCheck.isEmpty() ? text : text + QStringLiteral(", ") + lastCheck;
}

// Both values go into one arg call, which fills the markers in a single pass, so a percent escape
// such as %2F in the address is not taken for the place of the text. Only the address is escaped
// here; the text is inserted as HTML and has to be fit for it.
QString Link(const QString& url, const QString& text)
{
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(HtmlEscape(url), text);
}

// The locale's long time without the zone, which a check's local time needs
// no name of.
QString LongTimeText(const QTime& time)
{
    const QLocale locale;
    // Takes the zone mark together with the blanks around it and leaves one blank, so that
    // neighbours of a mark in the middle do not run together. At the end that blank is surplus and
    // trimmed: "HH:mm:ss t" becomes "HH:mm:ss " and then "HH:mm:ss".
    static const QRegularExpression zone(QStringLiteral("\\s*t+\\s*"));
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.replace(zone, QStringLiteral(" "));
    return locale.toString(time, format.trimmed());
}

// The state code as a plain number, which the switch and comparisons below match against the
// constants above and the status lines print.
int CodeOf(YJehlaProcessingState* state)
{
    return static_cast<int>(state->GetCode());
}

} // namespace

// The seams of normal operation, also the default of the constructor. The lambdas capture nothing,
// so they can be copied and kept for any length of time.
TJehlaSituationSeams TJehlaSituationSeams::Standard()
{
    TJehlaSituationSeams seams;
    seams.Clock = [] { return Now(); };
    seams.CreateShipments = [](YJehlaDocument* document, YJehlaChannel* channel) {
        return document->CreateShipments(channel, JehlaShipmentCapacity);
    };
    seams.CreateQuery = [](YJehlaSeason* season, YJehlaChannel* channel, const QString& title,
                           const QString& variableSymbol) {
        return TJehlaQuery::Create(season, channel, title, variableSymbol);
    };
    return seams;
}

// A time of 0 stands for no check so far and gives an empty text, which WithLastCheck relies on to
// leave the part out.
QString JehlaLastCheckText(TDateTime lastCheckTime)
{
    if (lastCheckTime == 0)
        return {};
    return PureFormat(JehlaText(TJehlaText::LastCheckText),
                      QLocale().toString(DateOf(lastCheckTime), QLocale::ShortFormat),
                      LongTimeText(TimeOf(lastCheckTime)));
}

QString JehlaDateTimeText(TDateTime value)
{
    return QLocale().toString(DateOf(value), QLocale::ShortFormat) + u' ' + LongTimeText(TimeOf(value));
}

QString JehlaHelpdeskFormUrl()
{
    const QString form = MpsvHelpdeskFormUrl();
    if (form.isEmpty())
        return {};
    QUrl url(form);
    // Starts from the query the setting already has, so its own parameters survive: an address
    // ending in "?a=1" gets "&stitek=..." added, one without a query gets "?stitek=...".
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("stitek"), QStringLiteral("JMHZQM-MPSV"));
    url.setQuery(query);
    return url.toString();
}

// The result is HTML with two links. The parts are joined without any blanks between them, so the
// texts themselves have to bring the spacing around the links and the quoted agenda.
QString JehlaContactAdvice()
{
    return JehlaText(TJehlaText::ContactAdviceOpening)
           + Link(CsszContactsPageUrl(), JehlaText(TJehlaText::ContactAdviceOfficeLink))
           + JehlaText(TJehlaText::ContactAdviceHelpdeskIntro)
           + Link(JehlaHelpdeskFormUrl(), JehlaText(TJehlaText::ContactAdviceHelpdeskLink))
           + JehlaText(TJehlaText::ContactAdviceAgendaIntro) + u'"' + JehlaText(TJehlaText::ContactAdviceAgenda)
           + u'"' + JehlaText(TJehlaText::ContactAdviceClosing);
}

QString JehlaFixAdvice()
{
    return PureFormat(JehlaText(TJehlaText::FixAdvice), JehlaText(TJehlaText::ProgramShortTitle));
}

TJehlaSituation::TJehlaSituation(TJehlaSituationSeams seams) : FSeams(std::move(seams)) {}

// Folds the nine detailed states into six results: the three polling states count as ongoing, and
// a rejection is the same result whether it came from a shipment protocol or from the status
// answer. Process uses this result to tell whether the submission is still unfinished.
TJehlaSubmissionState TJehlaSituation::GetSubmissionState()
{
    switch (FState) {
    case TJehlaSituationState::ReadyToSubmit:
        return TJehlaSubmissionState::ReadyToSubmit;
    case TJehlaSituationState::PollingForShipment:
    case TJehlaSituationState::PollingForStatus:
    case TJehlaSituationState::PollingForCompletion:
        return TJehlaSubmissionState::ProcessingOngoing;
    case TJehlaSituationState::ShipmentRejected:
    case TJehlaSituationState::SubmissionRejected:
        return TJehlaSubmissionState::CompletelyRejected;
    case TJehlaSituationState::PartiallyAccepted:
        return TJehlaSubmissionState::PartiallyAccepted;
    case TJehlaSituationState::CompletelyAccepted:
        return TJehlaSubmissionState::CompletelyAccepted;
    case TJehlaSituationState::CompletelyCancelled:
        return TJehlaSubmissionState::CompletelyCanceled;
    }
    // Reached when FState holds a number that is no enumerator, which SetState does not prevent.
    // The result is distinct only as long as CompletelyCanceled stays the last enumerator of its
    // type; a value added after it would coincide with this one.
    return static_cast<TJehlaSubmissionState>(static_cast<int>(TJehlaSubmissionState::CompletelyCanceled) + 1);
}

TDateTime TJehlaSituation::GetShipmentTime()
{
    return FShipments->GetCount() > 0 ? FShipments->GetShipment(0)->GetSentTime() : 0;
}

PureRef<YJehlaShipmentReportList> TJehlaSituation::GetShipmentReports()
{
    return TJehlaShipmentReportList::CreateFromShipments(FShipments.get());
}

PureRef<YJehlaQueryReport> TJehlaSituation::GetCurrentQueryReport()
{
    return FCurrentQuery ? FCurrentQuery->GetReport() : PureRef<YJehlaQueryReport>();
}

PureRef<YJehlaQueryReport> TJehlaSituation::GetPreviousQueryReport()
{
    return FPreviousQuery ? FPreviousQuery->GetReport() : PureRef<YJehlaQueryReport>();
}

PureRef<YJehlaOperationError> TJehlaSituation::Process(YJehlaThreadMediator*, YJehlaMonitorCallbacks* callbacks,
                                                       YProxyConfig* routing)
{
    // Read before the pass, because the pass may change FState. The pass that brings the final
    // result therefore still counts as a check and records its time, while later passes over a
    // finished submission leave the recorded time alone.
    const TJehlaSubmissionState overall = GetSubmissionState();
    const bool unfinished =
        overall == TJehlaSubmissionState::ReadyToSubmit || overall == TJehlaSubmissionState::ProcessingOngoing;
    // The time of a check is its start, not its end; 0 means that this pass records none.
    const TDateTime start = unfinished ? FSeams.Clock() : 0;
    try {
        ProcessSituation(callbacks, routing);
    } catch (const EJehlaOperationError& e) {
        // This handler stands before the general ones because the exception already carries a
        // finished error, which is handed on as it is. On this and the other failure paths
        // FLastCheckTime keeps its earlier value, but steps the pass had completed, such as a new
        // FState, are not undone.
        return e.GetError();
    } catch (const std::exception& e) {
        return TJehlaOperationError::CreateFromException(e);
    } catch (...) {
        return TJehlaOperationError::CreateUnexpected(QStringLiteral("Unknown exception"));
    }
    if (start != 0)
        FLastCheckTime = start;
    return {};
}

// Uses separate ifs instead of one switch over FState, so a single pass can go from ReadyToSubmit
// through both polling states to a final one when the answers are there at once. An early return
// leaves the state for the next pass to take up.
void TJehlaSituation::ProcessSituation(YJehlaMonitorCallbacks* callbacks, YProxyConfig* routing)
{
    // Comes first: when it raises, no shipments have been created and the state is unchanged.
    FChannel->CheckConnection(callbacks, routing);
    // The shipments are created once and kept; later passes find the list filled and go on with
    // the same ones, otherwise the document would be submitted again.
    if (FShipments->GetCount() == 0)
        FShipments->AddList(FSeams.CreateShipments(FDocument.get(), FChannel.get()).get());
    FShipments->SendAll(callbacks, routing);
    // One shipment on its way is enough to leave ReadyToSubmit, even if others have not got that
    // far.
    if (FState == TJehlaSituationState::ReadyToSubmit && FShipments->AnyReached(TJehlaHandlingState::Delivering))
        FState = TJehlaSituationState::PollingForShipment;
    // The verdict needs the protocols of all shipments; until the last has come, the submission
    // stays in PollingForShipment.
    if (!FShipments->AllHaveProtocol())
        return;
    // A single rejected protocol rejects the shipment stage as a whole. The test is made only in
    // this state, so a verdict already reached is not decided anew.
    if (FState == TJehlaSituationState::PollingForShipment)
        FState = FShipments->AnyProtocolRejected(true) ? TJehlaSituationState::ShipmentRejected
                                                       : TJehlaSituationState::PollingForStatus;
    // Ends here on later passes too: a rejected shipment gets no status query.
    if (FState == TJehlaSituationState::ShipmentRejected)
        return;
    if (!FCurrentQuery)
        NewQuery();
    FCurrentQuery->Execute(callbacks, routing);
    // Without an answer the state stays as it is, and the next pass executes the same query again.
    const PureRef<YJehlaProcessingStatus> status = FCurrentQuery->GetStatus();
    if (!status)
        return;
    const PureRef<YJehlaProcessingProtocol> protocol = status->GetProtocol(SubmissionIdentifier());
    // An answer that lacks this submission's protocol is no verdict, so the state stays. The
    // follow-up query is executed at once but its answer is evaluated only in the next pass, which
    // keeps a pass from looping.
    if (!protocol) {
        NewQuery();
        FCurrentQuery->Execute(callbacks, routing);
        return;
    }
    switch (CodeOf(protocol->GetState().get())) {
    case CodeComplete:
        // The same completion code means two things: for a cancellation form it confirms the
        // cancelling, for other forms the acceptance.
        FState = FDocument->GetSubmissionType() == TJehlaFormType::Cancellation
                     ? TJehlaSituationState::CompletelyCancelled
                     : TJehlaSituationState::CompletelyAccepted;
        break;
    case CodeRejected:
        FState = TJehlaSituationState::SubmissionRejected;
        break;
    case CodePartialAccepted:
    case CodePermeableErrors:
        FState = TJehlaSituationState::PartiallyAccepted;
        break;
    case CodeProcessing:
        FState = TJehlaSituationState::PollingForCompletion;
        // Comes after the state change and moves the answer just read to FPreviousQuery. While the
        // new query has no answer, or if executing it fails, ReportedStatus falls back to that
        // one, so the report can still show the state of the processing.
        NewQuery();
        FCurrentQuery->Execute(callbacks, routing);
        break;
    // A code that is not told apart changes nothing; the next pass asks again.
    default:
        break;
    }
}

// Works with two query objects that take turns. The first call creates A as current with no
// previous; the second creates B, leaving A as previous; the third resets A and makes it current
// again with B as previous. The answer of the older query is given up at that point, while the
// latest one is kept.
void TJehlaSituation::NewQuery()
{
    // Taken from the outgoing current query before the roles change; 0 for the first query, which
    // has none before it.
    const TDateTime lastQueryTime = FCurrentQuery ? FCurrentQuery->GetLastQueryTime() : 0;
    PureRef<YJehlaQuery> query = FPreviousQuery;
    if (!query)
        query = FSeams.CreateQuery(FDocument->GetSeason().get(), FChannel.get(),
                                   FDocument->GetTitle(JehlaText(TJehlaText::QueryTitleSuffix)),
                                   FDocument->GetVariableSymbol());
    query->Reset(lastQueryTime);
    query->SetName(JehlaCurrentQueryCategory);
    // The names follow the roles, so both are set on every change; a reused object would otherwise
    // keep the name of its former role.
    if (FCurrentQuery)
        FCurrentQuery->SetName(JehlaPreviousQueryCategory);
    // The order matters: the current query has to move to the previous place before its own is
    // overwritten.
    FPreviousQuery = FCurrentQuery;
    FCurrentQuery = query;
}

// The first shipment's identifier stands for the whole submission. The exception for an empty list
// ends up as an error result in Process and as an unavailable report in GetReport.
QString TJehlaSituation::SubmissionIdentifier()
{
    if (FShipments->GetCount() == 0)
        throw EPureError(QStringLiteral("The submission has no shipment."));
    return FShipments->GetShipment(0)->GetSubmissionIdentifier();
}

PureRef<YJehlaProcessingStatus> TJehlaSituation::ReportedStatus()
{
    if (FCurrentQuery && FCurrentQuery->GetStatus())
        return FCurrentQuery->GetStatus();
    return FPreviousQuery ? FPreviousQuery->GetStatus() : PureRef<YJehlaProcessingStatus>();
}

// Raises rather than returning nil, so MakeReport can use the result unchecked. This happens, for
// example, when the state was set from outside to one that needs an answer and no query has one.
PureRef<YJehlaProcessingProtocol> TJehlaSituation::ReportedProtocol()
{
    const PureRef<YJehlaProcessingStatus> status = ReportedStatus();
    if (!status)
        throw EPureError(PureFormat(QStringLiteral("No status answer is there for the state %s."), JehlaName(FState)));
    const QString identifier = SubmissionIdentifier();
    const PureRef<YJehlaProcessingProtocol> protocol = status->GetProtocol(identifier);
    if (!protocol)
        throw EPureError(
            PureFormat(QStringLiteral("The status answer has no protocol of the submission \"%s\"."), identifier));
    return protocol;
}

QString TJehlaSituation::LastCheck()
{
    return JehlaLastCheckText(FLastCheckTime);
}

QString TJehlaSituation::Waiting()
{
    return WithLastCheck(JehlaText(TJehlaText::WaitingText), LastCheck());
}

// Lists what the authority assigned and the document does not have yet, in the order of the
// document's employments. Left out are employments that have both identifiers, those with no match
// for their locator, and those where the assignment brings nothing new.
PureRef<YJehlaEmploymentIdentificationList> TJehlaSituation::AssignedIdentifications()
{
    const PureRef<YJehlaEmploymentIdentificationList> assigned = FShipments->GetEmploymentIdentifications();
    const PureRef<YJehlaEmploymentList> employments = FDocument->GetEmployments();
    const PureRef<TJehlaEmploymentIdentificationList> list = PureNew<TJehlaEmploymentIdentificationList>();
    for (int index = 0; index < employments->GetCount(); ++index) {
        const PureRef<YJehlaEmployment> employment = employments->GetEmployment(index);
        if (!employment->GetIkMpsv().isEmpty() && !employment->GetIdPpv().isEmpty())
            continue;
        const PureRef<YJehlaEmploymentIdentification> identification =
            assigned->FindByLocator(employment->GetLocator().get());
        if (!identification)
            continue;
        // Reached only while at least one identifier is empty. With "A" and an empty second one,
        // an assignment of "A" and an empty one is skipped, but "A" and "7" is listed.
        if (identification->GetIkMpsv() == employment->GetIkMpsv()
            && identification->GetIdPpv() == employment->GetIdPpv())
            continue;
        list->Add(identification.get());
    }
    return list;
}

PureRef<YJehlaSubmissionReport> TJehlaSituation::GetReport()
{
    try {
        return MakeReport();
    } catch (const EJehlaOperationError& e) {
        return PureNew<TJehlaUnavailableSubmissionReport>(e.GetError());
    } catch (const std::exception& e) {
        return PureNew<TJehlaUnavailableSubmissionReport>(TJehlaOperationError::CreateFromException(e));
    } catch (...) {
        return PureNew<TJehlaUnavailableSubmissionReport>(
            TJehlaOperationError::CreateUnexpected(QStringLiteral("Unknown exception")));
    }
}

PureRef<YJehlaSubmissionReport> TJehlaSituation::MakeReport()
{
    // Fields that the state's branch does not set keep their defaults, so a report carries errors
    // or identifiers only where the branch fills them in.
    TJehlaSubmissionReportFields report;
    report.State = FState;
    const auto protocolCode = [](YJehlaProcessingProtocol* protocol) {
        return PureFormat(JehlaText(TJehlaText::StateCodeLine), CodeOf(protocol->GetState().get()));
    };
    switch (FState) {
    case TJehlaSituationState::ReadyToSubmit:
        report.Headline = JehlaText(TJehlaText::ReadyHeadline);
        break;
    case TJehlaSituationState::PollingForShipment:
        report.Headline = JehlaText(TJehlaText::InputSystemHeadline);
        report.StatusLine = Waiting();
        report.Advice = Joined(JehlaText(TJehlaText::InputSystemAdvice), JehlaContactAdvice());
        break;
    case TJehlaSituationState::PollingForStatus:
        report.Headline = JehlaText(TJehlaText::ProcessingSystemHeadline);
        report.StatusLine = Waiting();
        report.Advice = Joined(JehlaText(TJehlaText::ProcessingSystemAdvice), JehlaContactAdvice());
        break;
    case TJehlaSituationState::PollingForCompletion: {
        const PureRef<YJehlaProcessingProtocol> protocol = ReportedProtocol();
        // The authority's text goes into HTML: shown as the characters it is.
        report.Headline = HtmlEscape(protocol->GetState()->GetName());
        report.StatusLine = WithLastCheck(
            protocolCode(protocol.get()) + QStringLiteral(", ") + JehlaText(TJehlaText::WaitingText), LastCheck());
        report.Advice = Joined(JehlaText(TJehlaText::CompletionAdvice), JehlaContactAdvice());
        break;
    }
    case TJehlaSituationState::ShipmentRejected: {
        report.Headline = JehlaText(TJehlaText::ShipmentRejectedHeadline);
        report.Errors = FShipments->GetProcessingErrors();
        report.ComponentReports = FShipments->GetComponentReports();
        // Advice to fix the report is given only when its content is at fault: a component was
        // rejected or an error code lies in the content range. Other rejections leave the advice
        // empty.
        if (report.ComponentReports->GetCount() > 0 || report.Errors->HasCodeFrom(ContentErrorCodes))
            report.Advice = JehlaFixAdvice();
        break;
    }
    case TJehlaSituationState::SubmissionRejected: {
        const PureRef<YJehlaProcessingProtocol> protocol = ReportedProtocol();
        report.Headline = JehlaText(TJehlaText::SubmissionRejectedHeadline);
        report.StatusLine = protocolCode(protocol.get());
        report.Advice = JehlaFixAdvice();
        report.Errors = protocol->GetErrors();
        report.ComponentReports = protocol->GetComponentReports();
        break;
    }
    case TJehlaSituationState::PartiallyAccepted: {
        const PureRef<YJehlaProcessingProtocol> protocol = ReportedProtocol();
        // The state alone does not say which of its two codes applied. With any other code the
        // sentence stays empty and Joined drops it without a leading blank.
        const int code = CodeOf(protocol->GetState().get());
        QString sentence;
        if (code == CodePartialAccepted) {
            report.Headline = JehlaText(TJehlaText::PartiallyAcceptedHeadline);
            sentence = JehlaText(TJehlaText::PartiallyAcceptedAdvice);
        } else if (code == CodePermeableErrors) {
            report.Headline = JehlaText(TJehlaText::PermeableErrorsHeadline);
            sentence = JehlaText(TJehlaText::PermeableErrorsAdvice);
        }
        report.StatusLine = protocolCode(protocol.get());
        report.Advice =
            Joined(Joined(sentence, JehlaText(TJehlaText::OtherFormsAcceptedAdvice)), JehlaFixAdvice());
        report.Errors = protocol->GetErrors();
        report.ComponentReports = protocol->GetComponentReports();
        report.Identifications = AssignedIdentifications();
        break;
    }
    case TJehlaSituationState::CompletelyAccepted: {
        const PureRef<YJehlaProcessingProtocol> protocol = ReportedProtocol();
        // Two different states are shown: the headline names that of this submission's protocol,
        // the status line that of the answer as a whole.
        const PureRef<YJehlaProcessingState> overall = ReportedStatus()->GetState();
        report.Headline = HtmlEscape(protocol->GetState()->GetName());
        report.StatusLine =
            PureFormat(JehlaText(TJehlaText::StateNameCodeLine), overall->GetName(), CodeOf(overall.get()));
        report.Advice = PureFormat(JehlaText(TJehlaText::AcceptedAdvice), FDocument->GetSeason()->GetText());
        report.Identifications = AssignedIdentifications();
        break;
    }
    case TJehlaSituationState::CompletelyCancelled:
        // Needs no protocol, so this report can be made even when neither query holds an answer.
        report.Headline = JehlaText(TJehlaText::CancelledHeadline);
        report.StatusLine = JehlaText(TJehlaText::CancelledStatusLine);
        report.Advice = PureFormat(JehlaText(TJehlaText::CancelledAdvice), FDocument->GetSeason()->GetText());
        break;
    default:
        throw EPureError(QStringLiteral("The submission is in no known state."));
    }
    // Added for every known state; the query reports are nil as long as there is no such query.
    report.ShipmentReports = GetShipmentReports();
    report.CurrentQueryReport = GetCurrentQueryReport();
    report.PreviousQueryReport = GetPreviousQueryReport();
    return PureNew<TJehlaAvailableSubmissionReport>(std::move(report));
}

QString TJehlaSituation::ToString()
{
    return PureFormat(QStringLiteral("State=%s, Channel=%s, LastCheckTime=%s, Shipments=%d"), JehlaName(FState),
                      GetChannelName(FChannel.get()), DateTimeToTextOrEmpty(FLastCheckTime), FShipments->GetCount());
}
