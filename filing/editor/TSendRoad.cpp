/*
 * Decides whether a filing may go out now and then runs the exchange. Run goes by the filing's
 * phase and calls the checks one after another; each answers false to stop. PrepareChannel leaves
 * its result in FChannel, which ConfirmSendingAgain reads, so the two must run in that order. The
 * questions share the one MessageDialog, so a method that fills in its texts and buttons resets it
 * first. Waiting cursors sit in blocks of their own and are gone before a question opens.
 */
#include "filing/editor/TSendRoad.h"

#include "database/TDbase.h"
#include "filing/document/TDocument.h"
#include "filing/editor/ApplicationUpgrade.h"
#include "filing/editor/ConfirmUncorrectedAction.h"
#include "filing/editor/FilingDialogs.h"
#include "filing/editor/ShellServices.h"
#include "filing/editor/TCommunicatorDlg.h"
#include "filing/kinds/TKind.h"
#include "filing/offices/TOfficeFactory.h"
#include "foundation/object/EDisplaingException.h"
#include "foundation/text/DateTime.h"
#include "store/AppSetup.h"
#include "store/ApplicationStatistics.h"
#include "store/SubjectsManager.h"
#include "ui/controls/WaitCursor.h"
#include "ui/dialogs/TMessageDialog.h"
#include "ui/theme/TAppVisage.h"

#include <optional>

namespace {

// The filing window's flags: correcting errors found before sending (save,
// send, check at once), and the receipt after a finishing exchange.
constexpr std::uint8_t CorrectBeforeSendingFlags = 76;
constexpr std::uint8_t ReceiptAfterSendingFlags = 44;

const QString SetupIncompleteHeadline =
    QStringLiteral("<b>Nastavení nutné pro odeslání dokumentu je neúplné nebo chybné.</b>");
const QString SetupDetailsTitle = QStringLiteral("Chybné údaje nastavení");

// An ampersand marks the hot key on a button but would show as a plain character in running text,
// so "&Nastavit" is quoted in messages as "Nastavit".
QString WithoutHotkey(QString caption)
{
    return caption.remove(u'&');
}

// The lines as an HTML list for the details.
QString HtmlList(const QStringList& lines)
{
    QString list = QStringLiteral("<ul>\r\n");
    // Each line is escaped, so a "<" or "&" inside an error text is shown and not read as markup.
    for (const QString& line : lines)
        list += QStringLiteral("<li>") + line.toHtmlEscaped() + QStringLiteral("</li>\r\n");
    return list + QStringLiteral("</ul>");
}

void SetSetupDetails(TMessageDialog& dialog, const QStringList& lines)
{
    dialog.SetMarkup(TMessageDialogText::DetailsTitle, SetupDetailsTitle);
    dialog.SetMarkup(TMessageDialogText::Details, HtmlList(lines));
}

void CountUsage(int event)
{
    // When Find yields no statistics, the event goes uncounted and the sending carries on.
    if (const PureRef<YApplicationStatistics>& statistics = ApplicationStatisticsService.Find())
        statistics->Count(event);
}

} // namespace

TSendRoad::TSendRoad(YPvsSubmission* submission) : FSubmission(submission)
{
}

void TSendRoad::Run(bool checkFirst)
{
    const TSubmissionPhase phase = FSubmission->GetPhase();
    // Asking for the state of a filing on its way needs no checks.
    const bool sending = phase == TSubmissionPhase::ReadyToSend || phase == TSubmissionPhase::Finished;
    if (sending) {
        if (checkFirst && !ConfirmErrors())
            return;
        // Short-circuiting matters here: after a refused channel FChannel may still be undecided,
        // and the question about sending again must not appear.
        if (!PrepareChannel() || !ConfirmSendingAgain())
            return;
    }
    // Counted before the exchange, so an attempt that fails there counts too. A finished filing
    // sent again does not count, because phase was read before the questions.
    if (phase == TSubmissionPhase::ReadyToSend)
        CountUsage(StatisticsEvent::NewFilingSent);
    Exchange();
}

// Lets a document without warnings pass silently. Otherwise yes opens the filing's window, and the
// road goes on only when that window is left by its send command; no sends the document as it
// stands, and any other answer stops.
bool TSendRoad::ConfirmErrors()
{
    TReportKind severity = rkNone;
    {
        TWaitCursor wait;
        severity = FSubmission->GetDocument()->AsObject<TDocument>()->GetSeverity();
    }
    // Relies on the report kinds being ordered by weight: a document at rkWarning or above raises
    // the question.
    if (severity < rkWarning)
        return true;
    switch (ConfirmUncorrectedAction(severity, TUncorrectedAction::Send, true, false)) {
    case mrYes:
        return ShowSubmissionDialog(FSubmission.get(), CorrectBeforeSendingFlags) == SubmissionDialogSend;
    case mrNo:
        return true;
    default:
        return false;
    }
}

// Works on a writable copy of the company, so a refused choice, login or certificate returns
// before anything is saved. The copy collects the channel and a new login, and one save stores
// both.
bool TSendRoad::PrepareChannel()
{
    const TOfficeChoice choice = Choice();
    const PureRef<YSubject> company = CurrentCompany();
    // A company has two independent settings: the social office uses SendChannel1 and any other
    // office SendChannel2. The storing further down must make the same distinction.
    TSendChannel setting = choice.Social ? company->GetSendChannel1() : company->GetSendChannel2();
    if (setting == TSendChannel::Undecided) {
        setting = ChooseSendingChannel(choice, company.get());
        if (setting == TSendChannel::Undecided)
            return false;
    }
    // Data boxes need a login; the direct way needs a signing certificate instead.
    const bool ready = setting == TSendChannel::Isds ? CheckDataBoxLogin(company.get()) : CheckUserCertificate();
    if (!ready)
        return false;
    FChannel = setting;

    // The choice and a newly entered login are kept once the checks passed.
    if (choice.Social)
        company->SetSendChannel1(setting);
    else
        company->SetSendChannel2(setting);
    {
        // Commit comes last, so an exception from Save leaves before anything is committed.
        TWaitCursor wait;
        const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
        company->Save(transaction.get());
        transaction->Commit();
    }
    // The office's own setup matters only for direct sending. It is checked after the save, so a
    // refusal here stops the sending while the chosen channel stays stored for the next run.
    if (setting == TSendChannel::Direct)
        return CheckSendSetup(*FSubmission->GetKind()->GetOffice()->AsObject<TOfficeFactory>());
    return true;
}

// Recognises the social office by object identity, not by name; an office other than CsszOffice
// gets the tax texts and the second channel setting.
TSendRoad::TOfficeChoice TSendRoad::Choice() const
{
    if (static_cast<YOffice*>(FSubmission->GetKind()->GetOffice().get()) == CsszOffice().get())
        return {true, QStringLiteral("sociální formuláře"), QStringLiteral("VREP sociální správy")};
    return {false, QStringLiteral("daňové formuláře"), QStringLiteral("EPO daňové správy")};
}

// The company as the database holds it now, writable.
PureRef<YSubject> TSendRoad::CurrentCompany() const
{
    TWaitCursor wait;
    const PureRef<YImmutableSubject> current = CurrentSubject(FSubmission->GetSubject().get());
    return current->CopyMutable();
}

TSendChannel TSendRoad::ChooseSendingChannel(const TOfficeChoice& choice, YSubject* company) const
{
    // The number only selects the wording: with exactly one company the question leaves out the
    // company's name and the hint that companies are set up separately.
    int companies = 0;
    {
        const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
        companies = SubjectsManagerService.Get()->GetSubjects(transaction.get())->GetCount();
        transaction->Commit();
    }
    // Holds the raw company name, because the whole path is escaped once when it goes into the
    // text; escaping here as well would show entities to the user.
    const QString menuPath = PureFormat(QStringLiteral("Firmy » %s » Nastavit odesílání"), company->GetName());
    // An indexed placeholder counts arguments from zero: %1:s repeats SystemName in the short
    // text, and the next plain %s goes on with menuPath. The longer text has the company name in
    // second place, so there the repeat is %2:s. Changing the order of the arguments means
    // changing these indices.
    const QString text =
        companies == 1
            ? PureFormat(QStringLiteral(
                             "<b>Chcete odesílat %s přes Datové schránky nebo přes systém %s ?</b><br><br>Pokud máte "
                             "datovou schránku, zvolte odeslání přes datové schránky. Pokud máte kvalifikovaný "
                             "certifikát pro<br>vytvoření elektronického podpisu (např. od České pošty), zvolte "
                             "odeslání přes systém %1:s.<br><br>Vybraný způsob odesílání můžete později změnit v menu "
                             "<distinct>%s</distinct><br><br>"),
                         {choice.FormsText, choice.SystemName, menuPath.toHtmlEscaped()})
            : PureFormat(QStringLiteral(
                             "<b>Chcete odesílat %s za firmu %s přes Datové schránky nebo přes systém %s ?</b><br><br>"
                             "Pokud máte datovou schránku, zvolte odeslání přes datové schránky. Pokud máte "
                             "kvalifikovaný certifikát pro<br>vytvoření elektronického podpisu (např. od České pošty), "
                             "zvolte odeslání přes systém %2:s.<br><br>Způsob odesílání můžete nastavit pro každou firmu "
                             "samostatně jak pro sociální tak pro daňové formuláře.<br>Nyní vybraný způsob odesílání "
                             "můžete později změnit v menu <distinct>%s</distinct>.<br><br>"),
                         {choice.FormsText, company->GetName().toHtmlEscaped(), choice.SystemName,
                          menuPath.toHtmlEscaped()});
    TMessageDialog& dialog = MessageDialog();
    dialog.Reset();
    dialog.SetKind(TMessageDialogKind::Question);
    dialog.SetButtons(mbYes | mbNo | mbCancel);
    // Yes and no stand for the two channels here, so mrYes becomes Isds and mrNo Direct.
    // Cancelling gives Undecided, which PrepareChannel takes as a refusal.
    dialog.SetButtonCaption(mbYes, QStringLiteral("Datové schránky"));
    dialog.SetButtonCaption(mbNo, PureFormat(QStringLiteral("Systém %s"), choice.SystemName));
    dialog.SetMarkup(TMessageDialogText::Message, TAppVisage::ExpandMarkup(text));
    dialog.SetFixedWidth(680);
    switch (dialog.ShowModal()) {
    case mrYes:
        return TSendChannel::Isds;
    case mrNo:
        return TSendChannel::Direct;
    default:
        return TSendChannel::Undecided;
    }
}

// Accepts a valid stored login without asking. Otherwise the dialog gets the old login, which may
// be null, and the one entered is set on the company copy only; PrepareChannel does the saving.
bool TSendRoad::CheckDataBoxLogin(YSubject* company) const
{
    const PureRef<YIsdsLogin> login = company->GetIsdsLogin();
    if (login && login->IsValid())
        return true;
    const PureRef<YIsdsLogin> entered = IsdsLoginDialogService.Get()(login.get());
    if (!entered)
        return false;
    company->SetIsdsLogin(entered.get());
    return true;
}

// Passes at once when the kind has its own certificate or the check finds no errors. Otherwise
// three answers are needed in a row: to open the settings, to accept the user dialog and to send
// now. Declining one of them ends the sending.
bool TSendRoad::CheckUserCertificate() const
{
    // A kind that carries its own certificate signs with it.
    if (FSubmission->GetKind()->AsObject<TKind>()->OwnSigningCertificate())
        return true;
    QStringList errors;
    if (CheckSigningCertificate(true, errors))
        return true;
    const QString setupCaption = QStringLiteral("&Nastavit");
    TMessageDialog& dialog = MessageDialog();
    dialog.Reset();
    dialog.SetKind(TMessageDialogKind::Warning);
    dialog.SetButtons(mbOK | mbCancel);
    dialog.SetButtonCaption(mbOK, setupCaption);
    // The cancel caption is read back from the dialog, so the sentence names the button as the
    // user sees it; the setup caption is shared with its button for the same reason.
    dialog.SetMarkup(
        TMessageDialogText::Message,
        SetupIncompleteHeadline +
            PureFormat(QStringLiteral("<br>Pro úpravu nastavení zvolte tlačítko %s. Tlačítkem %s skončíte bez "
                                      "odeslání dokumentu."),
                       InGreenFont(WithoutHotkey(setupCaption)),
                       InGreenFont(WithoutHotkey(dialog.GetButtonCaption(mbCancel)))));
    SetSetupDetails(dialog, errors);
    if (dialog.ShowModal() != mrOk)
        return false;
    if (!ShowUserDialog(true))
        return false;
    return MessageDialog().Execute(QStringLiteral("Chcete nyní odeslat dokument ?"), TMessageDialogKind::Question,
                                   mbYes | mbNo) == mrYes;
}

// A data box tells by itself whether it holds the filing of an interrupted
// sending; the authorities' own systems cannot be asked, so the user decides.
bool TSendRoad::ConfirmSendingAgain() const
{
    if (FChannel == TSendChannel::Isds)
        return true;
    const TSubmissionSending sending = FSubmission->GetSending();
    // Without an open earlier sending there is no doubt about a duplicate, so nothing is asked.
    if (!sending.IsOpen())
        return true;
    TMessageDialog& dialog = MessageDialog();
    dialog.Reset();
    dialog.SetKind(TMessageDialogKind::Warning);
    dialog.SetButtons(mbYes | mbNo);
    dialog.SetButtonCaption(mbYes, QStringLiteral("Odeslat znovu"));
    dialog.SetButtonCaption(mbNo, QStringLiteral("Neodesílat"));
    // The start of the earlier sending is given as date and time separately; in the time pattern
    // nn stands for minutes, since m is the month.
    dialog.SetMarkup(TMessageDialogText::Message,
                     PureFormat(QStringLiteral("<b>Podání možná již úřad přijal.</b><br>Odesílání tohoto podání, "
                                               "zahájené %s v %s, skončilo dříve, než program dostal odpověď úřadu. Úřad "
                                               "proto podání mohl přijmout.<br><br>Než podání odešlete znovu, ověřte "
                                               "u úřadu, zda je již nemá, jinak podáte totéž podruhé.<br><br>Chcete "
                                               "podání přesto odeslat znovu?"),
                                {FormatDateTime(QStringLiteral("d.m.yyyy"), sending.Since),
                                 FormatDateTime(QStringLiteral("hh:nn"), sending.Since)}));
    return dialog.ShowModal() == mrYes;
}

// Loads a temporary setup of the office from the application's settings and collects its errors.
// Only an empty list answers true; every message below ends in false, even when the user starts
// the update, so the filing has to be sent anew afterwards.
bool TSendRoad::CheckSendSetup(TOfficeFactory& office) const
{
    TSetupErrors errors;
    {
        TWaitCursor wait;
        const std::unique_ptr<TOfficeSetup> setup = office.CreateSetup();
        setup->Load(AppSetupRootElement());
        setup->CheckSetup(errors);
    }
    if (errors.isEmpty())
        return true;
    QStringList lines;
    bool updateMends = false;
    for (const TSetupError& error : errors) {
        lines.append(error.Text);
        // One error that an update mends is enough to offer the update: with three errors, one of
        // them of that sort, the update message appears and the details still list all three.
        updateMends = updateMends || error.Remedy == ProgramUpdateRemedy();
    }
    TMessageDialog& dialog = MessageDialog();
    dialog.Reset();
    dialog.SetKind(TMessageDialogKind::Warning);
    SetSetupDetails(dialog, lines);
    if (updateMends) {
        const QString updateCaption = QStringLiteral("&Aktualizovat program");
        dialog.SetMarkup(TMessageDialogText::Message,
                         SetupIncompleteHeadline + QStringLiteral("<br>") +
                             PureFormat(QStringLiteral("Problém je možné odstranit aktualizací programu. Pro "
                                                       "automatickou aktualizaci zvolte %s."),
                                        InGreenFont(WithoutHotkey(updateCaption))));
        dialog.SetButtons(mbOK | mbCancel);
        dialog.SetButtonCaption(mbOK, updateCaption);
        // Find may yield no upgrade service, and then the button merely closes the message.
        if (dialog.ShowModal() == mrOk)
            if (const PureRef<YApplicationUpgrade>& upgrade = ApplicationUpgradeService.Find())
                upgrade->StartWizard();
        return false;
    }
    dialog.SetMarkup(TMessageDialogText::Message,
                     SetupIncompleteHeadline + QStringLiteral("<br>") +
                         QStringLiteral("Dokud nebudou následující chyby v nastavení odstraněny není možné "
                                        "dokument odeslat."));
    // Closing is the only choice offered, so the dialog's answer is not looked at.
    dialog.SetButtons(mbCancel);
    dialog.SetButtonCaption(mbCancel, QStringLiteral("&Zavřít"));
    dialog.ShowModal();
    return false;
}

// Sends, and from the receipt of a finished filing again while the user asks.
void TSendRoad::Exchange()
{
    // An answer other than mrOk ends the loop, and so does a filing that is not finished after the
    // exchange, as it has no final receipt to show yet. A repeat asked for from the receipt goes
    // straight to SendSubmission, without another pass through Run.
    while (SendSubmission(FSubmission.get()) == mrOk) {
        if (FSubmission->GetPhase() != TSubmissionPhase::Finished)
            return;
        if (ShowSubmissionDialog(FSubmission.get(), ReceiptAfterSendingFlags) != SubmissionDialogSend)
            return;
    }
}
