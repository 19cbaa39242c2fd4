/*
 * Renders a stored submission's receipt as one HTML page. GetPage branches on the kind of report:
 * an available one gives the state, any errors, any assigned identifiers and then the block of
 * each shipment and status query, while an unavailable one gives an error page. The helpers append
 * to one shared builder, so the order of calls is the order on the page, and whoever opens a table
 * or section must close it. Clicks on copy links come back through CopyLink, which hands the
 * identifier to a process-wide clipboard callback guarded by a mutex.
 */
#include "jmhz/JehlaReceiptPresenter.h"

#include "foundation/collections/TPureStringList.h"
#include "foundation/text/DateTime.h"
#include "jmhz/JehlaApep.h"
#include "jmhz/JehlaErrorListing.h"
#include "jmhz/JehlaHtmlBuilder.h"
#include "jmhz/JehlaIsds.h"
#include "jmhz/JehlaOperationError.h"
#include "jmhz/JehlaPagePresenters.h"
#include "jmhz/JehlaShipmentProtocol.h"
#include "jmhz/JehlaSituation.h"
#include "jmhz/JehlaTexts.h"

#include <QLocale>
#include <mutex>

namespace {

// Guards CopyText, which SetJehlaCopyText may replace while CopyLink is using it on another
// thread.
std::mutex CopyTextLock;
TJehlaCopyText CopyText;

// Adds one row of two cells to a table that OpenBlock has opened. The value is written in Escaped
// mode, so it may be text taken from a report, whereas cssClass goes into the attribute as it
// stands and must be a fixed class name. Leaving it out gives an empty class attribute.
void AddDetail(YJehlaHtmlBuilder* builder, const QString& label, const QString& value,
               const QString& cssClass = QString())
{
    builder->Add(QStringLiteral("<tr>"));
    builder->AddText(QStringLiteral("<td nowrap>%s:</td>"), label);
    builder->Add(PureFormat(QStringLiteral("<td class=\"%s\">"), {cssClass}));
    builder->AddValue(TJehlaTextMode::Escaped, value);
    builder->Add(QStringLiteral("</td>"));
    builder->Add(QStringLiteral("</tr>"));
}

// Leaves the table open so that AddDetail can append rows; the caller must add the closing table
// tag, as AddShipment and AddQuery do. The title is inserted as markup, so any plain text in it
// has to be escaped beforehand. Its cell spans the two columns of the detail rows.
void OpenBlock(YJehlaHtmlBuilder* builder, const QString& title)
{
    builder->Add(QStringLiteral("<table style=\"margin-top:1em\">"));
    builder->Add(QStringLiteral("<tr>"));
    builder->Add(QStringLiteral("<td colspan=\"2\">"));
    builder->Add(title);
    builder->Add(QStringLiteral("</td>"));
    builder->Add(QStringLiteral("</tr>"));
}

// A box without a name is shown by its bare ID. With the name "Úřad" and the ID "abc" the result
// is "Úřad (datová schránka: abc)".
QString DataBoxText(YJehlaIsdsDataBox* box)
{
    if (box->GetName().isEmpty())
        return box->GetId();
    return PureFormat(QStringLiteral("%s (datová schránka: %s)"), {box->GetName(), box->GetId()});
}

// Done leaves the switch for the final return, which also covers a value outside the listed ones.
// There is no default, so a compiler can warn when a new state is not handled here.
QString HandlingStateText(TJehlaHandlingState state)
{
    switch (state) {
    case TJehlaHandlingState::ReadyToSend:
        return QStringLiteral("neodesláno");
    case TJehlaHandlingState::SentUnconfirmed:
        return QStringLiteral("odeslání se nezdařilo (bude opakováno)");
    case TJehlaHandlingState::Delivering:
        return QStringLiteral("probíhá doručování");
    case TJehlaHandlingState::Processing:
        return QStringLiteral("probíhá zpracování úřadem");
    case TJehlaHandlingState::Completing:
        return QStringLiteral("dokončování transakce");
    case TJehlaHandlingState::Done:
        break;
    }
    return QStringLiteral("dokončeno");
}

// Stored exchanges always have their handling; a report made without one
// shows the rest of its block.
void AddHandling(YJehlaHandlingReport* handling, YJehlaHtmlBuilder* builder)
{
    if (!handling)
        return;
    // A time of 0 means not set; the row is left out instead of showing a meaningless date.
    if (handling->GetSentTime() != 0)
        AddDetail(builder, QStringLiteral("Čas odeslání"), JehlaDateTimeText(handling->GetSentTime()));
    // The channel is asked for its caption only once the state has moved past ReadyToSend.
    if (handling->GetState() != TJehlaHandlingState::ReadyToSend)
        AddDetail(builder, QStringLiteral("Způsob odeslání"), handling->GetChannel()->GetCaption());
    // TryAs yields null for a report of another kind, so the rows of one channel appear only for
    // that channel, while the rows around these two blocks are common to both.
    if (const PureRef<YJehlaApepHandlingReport> apep = handling->TryAs<YJehlaApepHandlingReport>()) {
        if (!apep->GetCorrelationId().isEmpty())
            AddDetail(builder, QStringLiteral("Correlation ID"), apep->GetCorrelationId());
        // The certificate is optional even for this channel; its subject, issuer and serial number
        // share one row.
        if (const PureRef<YJehlaCertificateReport> certificate = apep->GetSigningCertificate())
            AddDetail(builder, QStringLiteral("Podpisový certifikát"),
                      PureFormat(QStringLiteral("%s (%s, seriové číslo: %s)"),
                                 {certificate->GetSubjectCommonName(), certificate->GetIssuerOrganization(),
                                  certificate->GetSerialNumber()}));
    }
    if (const PureRef<YJehlaIsdsHandlingReport> isds = handling->TryAs<YJehlaIsdsHandlingReport>()) {
        // Sender and recipient are tested separately, so one may be shown without the other.
        if (const PureRef<YJehlaIsdsDataBox> sender = isds->GetSenderDataBox())
            AddDetail(builder, QStringLiteral("Odesilatel"), DataBoxText(sender.get()));
        if (const PureRef<YJehlaIsdsDataBox> recipient = isds->GetRecipientDataBox())
            AddDetail(builder, QStringLiteral("Příjemce"), DataBoxText(recipient.get()));
        if (!isds->GetSentMessageId().isEmpty())
            AddDetail(builder, QStringLiteral("ID datové zprávy"), isds->GetSentMessageId());
        if (isds->GetAcceptanceTime() != 0)
            AddDetail(builder, QStringLiteral("Čas přijetí do schránky úřadu"),
                      JehlaDateTimeText(isds->GetAcceptanceTime()));
    }
    // The state closes the block and is written for any handling, whatever rows were left out
    // above. Every state but Done gets the ProcessingText class, including a failed sending that
    // will be repeated.
    const TJehlaHandlingState state = handling->GetState();
    AddDetail(builder, QStringLiteral("Stav zpracování"), HandlingStateText(state),
              state == TJehlaHandlingState::Done ? QString() : QStringLiteral("ProcessingText"));
}

// A copy link carries the identifier after "link:", which the receipt's link
// handler puts on the clipboard.
void AddIdentifierCell(YJehlaHtmlBuilder* builder, const QString& value, bool copyLink)
{
    builder->Add(QStringLiteral("<td nowrap>"));
    // Trimming serves the test only: a value of mere blanks becomes "--", so no link with nothing
    // to copy is made, while any other value is written with its blanks kept.
    if (value.trimmed().isEmpty()) {
        builder->AddValue(TJehlaTextMode::Escaped, QStringLiteral("--"));
    } else if (copyLink) {
        // The prefix must stay the one that CopyLink compares with, or clicks on the link do
        // nothing.
        builder->AddText(QStringLiteral("<a href=\"%s\""), QStringLiteral("link:") + value);
        builder->AddText(QStringLiteral(" title=\"%s\">"),
                         QStringLiteral("Kliknutím zkopírujete identifikátor (jako byste ho označili a stisknuli "
                                        "CTRL+C)"));
        builder->AddText(QStringLiteral("%s</a>"), value);
    } else {
        builder->AddValue(TJehlaTextMode::Escaped, value);
    }
    builder->Add(QStringLiteral("</td>"));
}

// An unset date, 0, gives an empty text, which AddIdentifierCell then shows as "--". Other dates
// follow the short format of the application's default locale.
QString ShortDateText(TDateTime value)
{
    return value == 0 ? QString() : QLocale().toString(DateOf(value), QLocale::ShortFormat);
}

// Tells AddState how to wrap the headline.
struct THeadlineLook
{
    // True picks a span element and leaves the weight of the text to the CSS class; false picks a
    // b element, which is bold by itself.
    bool OwnBold;
    QString CssClass;
};

// The states still waiting for a step share BlueText, and the two rejections share Rejected.
// Complete acceptance and complete cancellation leave the switch for the final return, so both
// count as a good end.
THeadlineLook HeadlineLook(TJehlaSituationState state)
{
    switch (state) {
    case TJehlaSituationState::ReadyToSubmit:
    case TJehlaSituationState::PollingForShipment:
    case TJehlaSituationState::PollingForStatus:
    case TJehlaSituationState::PollingForCompletion:
        return {false, QStringLiteral("BlueText")};
    case TJehlaSituationState::ShipmentRejected:
    case TJehlaSituationState::SubmissionRejected:
        return {true, QStringLiteral("Rejected")};
    case TJehlaSituationState::PartiallyAccepted:
        return {true, QStringLiteral("PartiallyAccepted")};
    case TJehlaSituationState::CompletelyAccepted:
    case TJehlaSituationState::CompletelyCancelled:
        break;
    }
    return {false, QStringLiteral("OkText")};
}

} // namespace

// Replaces the callback set before. An empty function switches copying off, because CopyLink tests
// the callback before calling it.
void SetJehlaCopyText(TJehlaCopyText copyText)
{
    const std::lock_guard lock(CopyTextLock);
    CopyText = std::move(copyText);
}

// Static, so the page can keep it as its link handler without holding on to a presenter.
void TJehlaSubmissionReportPresenter::CopyLink(const QString& address)
{
    // Section 1 is the text between the first colon and the next: "link:abc-1" gives "abc-1".
    // Section 0, compared below, is "link"; addresses with another prefix are ignored.
    const QString identifier = address.section(u':', 1, 1);
    // The lock is held while the callback runs. As std::mutex is not recursive, the callback must
    // not call SetJehlaCopyText or CopyLink.
    const std::lock_guard lock(CopyTextLock);
    if (CopyText && address.section(u':', 0, 0) == QLatin1StringView("link"))
        CopyText(identifier);
}

// Fills the page only after the whole HTML is built, so an exception from a section leaves the
// page argument untouched.
void TJehlaSubmissionReportPresenter::GetPage(TJehlaBrowserPage& page)
{
    const PureRef<TJehlaHtmlBuilder> builder = PureNew<TJehlaHtmlBuilder>();
    builder->Add(QStringLiteral("<html>"));
    builder->AddHead(QString());
    builder->Add(QStringLiteral("<body>"));
    // A report that is not available is taken to be the unavailable kind, so a third kind of
    // report would need its own branch here.
    if (const PureRef<YJehlaAvailableSubmissionReport> available = FReport->TryAs<YJehlaAvailableSubmissionReport>())
        AddAvailableReport(available.get(), builder.get());
    else
        AddErrorPage(FReport->As<YJehlaUnavailableSubmissionReport>()->GetError().get(), builder.get());
    builder->Add(QStringLiteral("</body>"));
    builder->Add(QStringLiteral("</html>"));
    page.Html = builder->GetHtml();
    page.Extension = QStringLiteral(".html");
    page.LinkHandler = &TJehlaSubmissionReportPresenter::CopyLink;
}

// Called back by the error listing for each locator it wants resolved. The document itself comes
// first, so its component wins over one in an earlier document.
PureRef<YJehlaComponent> TJehlaSubmissionReportPresenter::LookUp(YJehlaLocator* locator)
{
    if (const PureRef<YJehlaComponent> component = FDocument->GetComponent(locator))
        return component;
    // Loaded once and kept for later misses. If loading throws, the field stays null, the
    // exception passes on through GetPage, and the next miss tries again.
    if (!FEarlierDocuments)
        FEarlierDocuments = FDocument->GetEarlierDocuments(nullptr);
    return FEarlierDocuments->FindComponent(locator);
}

// The state and the details are always written; the errors and the identifiers get a section only
// when there is something to list.
void TJehlaSubmissionReportPresenter::AddAvailableReport(YJehlaAvailableSubmissionReport* report,
                                                         YJehlaHtmlBuilder* builder)
{
    AddState(report, builder);
    // Either list alone is enough to open the section, since AddErrors writes both into it.
    if (report->GetErrors()->GetCount() > 0 || report->GetComponentReports()->GetCount() > 0)
        AddErrors(report, builder);
    if (report->GetIdentifications()->GetCount() > 0)
        AddIdentifications(report->GetIdentifications().get(), builder);
    OpenJehlaSection(builder, QStringLiteral("Podrobnosti zpracování"), false);
    const PureRef<YJehlaShipmentReportList> shipments = report->GetShipmentReports();
    for (int index = 0; index < shipments->GetCount(); ++index)
        AddShipment(shipments->GetReport(index).get(), builder);
    // The current and the previous query are independent of each other; each block appears only if
    // its report exists.
    if (const PureRef<YJehlaQueryReport> current = report->GetCurrentQueryReport())
        AddQuery(current.get(), QStringLiteral("aktuální"), builder);
    if (const PureRef<YJehlaQueryReport> previous = report->GetPreviousQueryReport())
        AddQuery(previous.get(), QStringLiteral("předchozí"), builder);
    CloseJehlaSection(builder);
}

void TJehlaSubmissionReportPresenter::AddState(YJehlaAvailableSubmissionReport* report, YJehlaHtmlBuilder* builder)
{
    OpenJehlaSection(builder, QStringLiteral("Stav podání"));
    builder->Add(QStringLiteral("<ul>"));
    builder->Add(QStringLiteral("<li>"));
    // The headline is the situation's markup; it escaped the authority's part.
    const THeadlineLook look = HeadlineLook(report->GetState());
    builder->Add(PureFormat(look.OwnBold ? QStringLiteral("<span class=\"%s\">%s</span>")
                                         : QStringLiteral("<b class=\"%s\">%s</b>"),
                            {look.CssClass, report->GetHeadline()}));
    // The first pattern is the markup around the text and the second the text itself, so the
    // status line ends up in grey and in parentheses.
    if (!report->GetStatusLine().isEmpty())
        builder->AddTextFormat(QStringLiteral(" <span class=\"GrayText\">%s</span>"), QStringLiteral("(%s)"),
                               {report->GetStatusLine()});
    builder->Add(QStringLiteral("</li>"));
    builder->Add(QStringLiteral("</ul>"));
    if (!report->GetAdvice().isEmpty())
        builder->Add(QStringLiteral("<p>") + report->GetAdvice() + QStringLiteral("<p>"));
    CloseJehlaSection(builder);
}

void TJehlaSubmissionReportPresenter::AddErrors(YJehlaAvailableSubmissionReport* report, YJehlaHtmlBuilder* builder)
{
    OpenJehlaSection(builder, QStringLiteral("Zjištěné chyby"));
    // The listing finds components through LookUp, so an error may also point to a component of an
    // earlier document. The lambda captures a bare pointer to this presenter, while the listing is
    // held only by this local reference.
    const PureRef<TJehlaErrorListingBuilder> listing =
        PureNew<TJehlaErrorListingBuilder>([this](YJehlaLocator* locator) { return LookUp(locator); });
    listing->AddErrors(report->GetErrors().get(), builder);
    // Whether personal numbers are in use is decided by this document's employments, even when
    // LookUp takes a component from an earlier one.
    listing->AddComponentReports(report->GetComponentReports().get(),
                                 FDocument->GetEmployments()->HasPersonalNumbers(), builder);
    CloseJehlaSection(builder);
}

void TJehlaSubmissionReportPresenter::AddIdentifications(YJehlaEmploymentIdentificationList* identifications,
                                                         YJehlaHtmlBuilder* builder)
{
    OpenJehlaSection(builder, QStringLiteral("Přidělené identifikátory"));
    builder->Add(QStringLiteral("<table>"));
    builder->Add(QStringLiteral("<tr>"));
    // These six headers must keep the order of the six cells written for each row below.
    for (const QString& header : {QStringLiteral("Jméno"), QStringLiteral("Datum narození"),
                                  QStringLiteral("Datum nástupu"), QStringLiteral("Druh činnosti"),
                                  QStringLiteral("IK MPSV (OIČ)"), QStringLiteral("Identifikátor PPV")})
        builder->AddText(QStringLiteral("<th nowrap>%s</th>"), header);
    builder->Add(QStringLiteral("</tr>"));
    for (int index = 0; index < identifications->GetCount(); ++index) {
        const PureRef<YJehlaEmploymentIdentification> identification = identifications->GetIdentification(index);
        // Asks only this document and not LookUp, so this section never causes the earlier
        // documents to be loaded.
        const PureRef<YJehlaComponent> component = FDocument->GetComponent(identification->GetLocator().get());
        const PureRef<YJehlaEmployment> employment =
            component ? component->TryAs<YJehlaEmployment>() : PureRef<YJehlaEmployment>();
        // An identification whose component is not found or is no employment has no name or dates
        // to show and gets no row.
        if (!employment)
            continue;
        builder->Add(QStringLiteral("<tr>"));
        AddIdentifierCell(builder, employment->GetCaption(), false);
        AddIdentifierCell(builder, ShortDateText(employment->GetBirthDate()), false);
        AddIdentifierCell(builder, ShortDateText(employment->GetStartDate()), false);
        AddIdentifierCell(builder, employment->GetActivityKind(), false);
        // Only the two assigned identifiers are copy links; the cells before them are plain text.
        AddIdentifierCell(builder, identification->GetIkMpsv(), true);
        AddIdentifierCell(builder, identification->GetIdPpv(), true);
        builder->Add(QStringLiteral("</tr>"));
    }
    builder->Add(QStringLiteral("</table>"));
    CloseJehlaSection(builder);
}

void TJehlaSubmissionReportPresenter::AddShipment(YJehlaShipmentReport* shipment, YJehlaHtmlBuilder* builder)
{
    QString title = QStringLiteral("<b>Podání</b>");
    // The package is named only when there are several. Numbers start at zero, so number 1 out of
    // a count of 3 is shown as "balík 2".
    if (shipment->GetCount() > 1)
        title += QStringLiteral(" (") + PureFormat(QStringLiteral("balík %d"), {shipment->GetNumber() + 1})
                 + u')';
    OpenBlock(builder, title);
    // The type and the GUID belong to the document, so they repeat unchanged in every shipment's
    // block. The type Null adds no row.
    switch (FDocument->GetSubmissionType()) {
    case TJehlaFormType::Regular:
        AddDetail(builder, QStringLiteral("Typ podání"), QStringLiteral("řádné"), QStringLiteral("BlueText"));
        break;
    case TJehlaFormType::Corrective:
        AddDetail(builder, QStringLiteral("Typ podání"), QStringLiteral("opravné"), QStringLiteral("OrangeText"));
        break;
    case TJehlaFormType::Cancellation:
        AddDetail(builder, QStringLiteral("Typ podání"), QStringLiteral("storno"), QStringLiteral("RedText"));
        break;
    case TJehlaFormType::Null:
        break;
    }
    AddDetail(builder, QStringLiteral("GUID podání"), FDocument->GetSubmissionGuid());
    const PureRef<YJehlaHandlingReport> handling = shipment->GetHandlingReport();
    AddHandling(handling.get(), builder);
    // Until there is a protocol nothing is known about acceptance, so these rows are left out. The
    // handling may be null as well, hence the test before TryAs.
    if (const PureRef<YJehlaShipmentProtocol> protocol = shipment->GetProtocol()) {
        if (handling && handling->TryAs<YJehlaIsdsHandlingReport>())
            AddDetail(builder, QStringLiteral("Identifikátor podání ČSSZ"), protocol->GetSubmissionId());
        if (protocol->IsRejected())
            AddDetail(builder, QStringLiteral("Akceptace DIS"), QStringLiteral("zamítnuto"), QStringLiteral("ErrorText"));
        else
            AddDetail(builder, QStringLiteral("Akceptace DIS"), QStringLiteral("přijato k dalšímu zpracování"));
    }
    builder->Add(QStringLiteral("</table>"));
}

void TJehlaSubmissionReportPresenter::AddQuery(YJehlaQueryReport* query, const QString& which,
                                               YJehlaHtmlBuilder* builder)
{
    // OpenBlock takes markup, so the plain word is escaped here before it is joined to the tags.
    OpenBlock(builder, QStringLiteral("<b>Dotaz na stav</b> (") + JehlaTextInMode(which, TJehlaTextMode::Escaped)
                           + u')');
    AddHandling(query->GetHandlingReport().get(), builder);
    builder->Add(QStringLiteral("</table>"));
}

// Static, because it needs nothing but the error: what failed comes first, then the advice, and
// last the details for experts.
void TJehlaSubmissionReportPresenter::AddErrorPage(YJehlaOperationError* error, YJehlaHtmlBuilder* builder)
{
    builder->AddTextFormat(QStringLiteral("<h1>%s</h1>"),
                           QStringLiteral("%s při vytváření protokolu o výsledcích zpracování podání"),
                           {error->GetTitle()});
    builder->Add(QStringLiteral("<ul>"));
    builder->AddText(QStringLiteral("<li>%s</li>"), error->GetText());
    builder->AddTextFormat(QStringLiteral("<li>%s</li>"),
                           QStringLiteral("Pokud se problém opakuje kontaktujte podporu programu %s"),
                           {JehlaText(TJehlaText::ProgramShortTitle)});
    builder->Add(QStringLiteral("</ul>"));
    builder->AddText(QStringLiteral("<h2>%s</h2>"), QStringLiteral("Podrobnosti pro odborníky"));
    builder->Add(QStringLiteral("<ul>"));
    const PureRef<YPureImmutableStringList> details = error->GetDetails();
    // The details may be null, which the loop condition treats like an empty list; the heading and
    // the empty list are still written.
    for (int index = 0; details && index < details->GetCount(); ++index)
        builder->AddText(QStringLiteral("<li>%s</li>"), details->GetString(index));
    builder->Add(QStringLiteral("</ul>"));
}
