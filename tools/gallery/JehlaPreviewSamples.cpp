/*
 * Opens the preview window of an employer report in one of three scenes, with small classes
 * supplying the manager, the submission and the check's result. CreateJehlaPreviewSample first
 * makes sure a send command is registered, then fills the source, replaces the validation through
 * the seams and attaches the presenter to the form. Only after that is a scene driven further:
 * scene 1 finishes the validation with a faulty protocol, scene 2 triggers a menu item. Scene 2
 * also switches to a new database and saves its header there before the form exists.
 */
#include "tools/gallery/JehlaPreviewSamples.h"

#include "database/TDbase.h"
#include "foundation/data/TPureData.h"
#include "foundation/object/NullValues.h"
#include "jmhz/JehlaApep.h"
#include "jmhz/JehlaShipmentProtocol.h"
#include "jmhz/JehlaSubmissionReport.h"
#include "jmhz/widgets/JehlaListingCommands.h"
#include "jmhz/widgets/JehlaPreviewForm.h"
#include "shell/subjects/TSubjectsManager.h"
#include "tests/support/JehlaReportGenerator.h"
#include "tests/support/TestCsszGateway.h"
#include "tools/gallery/NavigationSamples.h"
#include "ui/commands/TCustomUserCommand.h"
#include "ui/controls/TArtButton.h"

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>

namespace {

// A manager that keeps nothing: the sample only shows the window.
class TSampleManager : public TPureObject, public virtual YJehlaManager
{
    PURE_CLASS(TSampleManager, TPureObject, YJehlaManager)
public:
    void Store() override {}
    void ShowPreview() override {}
};

// A report sent in two shipments whose status was asked once.
class TSampleSubmission : public TPureObject, public virtual YJehlaSubmission
{
    PURE_CLASS(TSampleSubmission, TPureObject, YJehlaSubmission, YJehlaDbaseStorable)
public:
    // The whole state of the submission is made here once, and the getters below hand out these
    // same objects on every call.
    TSampleSubmission()
    {
        TJehlaSubmissionReportFields fields;
        fields.State = TJehlaSituationState::PollingForStatus;
        fields.Headline = QStringLiteral("Podání bylo doručeno a <b>čeká na zpracování</b>");
        fields.StatusLine = QStringLiteral("poslední kontrola 10.04.2025 9:30:00");
        fields.Advice = QStringLiteral("Stav zpracování zjistíte tlačítkem „Zjistit stav“.");
        const PureRef<TJehlaShipmentReportList> shipments = PureNew<TJehlaShipmentReportList>();
        // The index keeps the two shipments apart: the first is handled at 9:05:07 under
        // JMHZ-2025-0001 with an id ending in 0, the second at 9:06:07 under JMHZ-2025-0002 with
        // an id ending in 1.
        for (int i = 0; i < 2; ++i) {
            // The generated text goes into an XML comment ahead of the root element, where XML
            // allows one. It must not contain two hyphens in a row, or the protocol stops being
            // well-formed XML.
            const QString xml =
                QStringLiteral("<!--%1--><GovTalkMessage xmlns=\"http://www.govtalk.gov.uk/CM/envelope\"><Header>"
                               "<MessageDetails><Function>submit</Function><Qualifier>response</Qualifier>"
                               "</MessageDetails></Header><GovTalkDetails><GovTalkErrors/></GovTalkDetails><Body>"
                               "<Message xmlns=\"urn:sample:cssz:answer\"><Body><ProcessingResult><Details/>"
                               "</ProcessingResult></Body></Message></Body></GovTalkMessage>")
                    .arg(TestJehlaProtocolComment(QStringLiteral("Zásilka přijata ke zpracování"),
                                                  QStringLiteral("JMHZ-2025-000%1").arg(i + 1)));
            const PureRef<YJehlaHandlingReport> handling = PureNew<TJehlaApepHandlingReport>(
                TJehlaHandlingState::Done, EncodeDateTime(2025, 4, 10, 9, 5 + i, 7),
                PureNew<TJehlaCertificateReport>(QStringLiteral("Jan Novák"),
                                                 QStringLiteral("První certifikační autorita, a.s."),
                                                 QStringLiteral("0A1B2C")),
                QStringLiteral("5f0c2d9e-81aa-4c3b-9d07-3e1f6b2a4c5%1").arg(i));
            shipments->Add(PureNew<TJehlaShipmentReport>(i, 2, handling,
                                                         TJehlaShipmentProtocol::CreateFromData(DataOfByteArray(xml.toUtf8()).get()),
                                                         NullInteger)
                               .get());
        }
        fields.ShipmentReports = shipments;
        // The same list is kept for GetShipmentReports, so the receipt and the submission cannot
        // disagree about the shipments.
        FShipments = shipments;
        // The one status query is finished and carries a processing status but no handling report.
        // GetPreviousQueryReport returns null to match, as there was no query before it.
        FQuery = PureNew<TJehlaQueryReport>(
            TJehlaQueryState::Done, PureRef<YJehlaHandlingReport>(),
            TJehlaProcessingStatus::CreateFromData(
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DZMHOdpoved><StavZpracovani><Kod>5</Kod>"
                "<Popis>Probíhá zpracování</Popis></StavZpracovani></DZMHOdpoved>"),
            NullInteger);
        FReport = PureNew<TJehlaAvailableSubmissionReport>(fields);
    }

    // Observers passed to the setters are dropped and the getters return null, so nobody is told
    // of any progress. Together with the empty thread and abort methods and IsRunning being false,
    // this holds the submission in the state the constructor gave it.
    PureRef<YJehlaSubmissionProgressObserver> GetProgressObserver() override { return nullptr; }
    void SetProgressObserver(YPureObject*) override {}
    PureRef<YJehlaSubmissionStatusObserver> GetStatusObserver() override { return nullptr; }
    void SetStatusObserver(YPureObject*) override {}
    PureRef<YJehlaSubmissionReport> GetSubmissionReport() override { return FReport; }
    PureRef<YJehlaShipmentReportList> GetShipmentReports() override { return FShipments; }
    PureRef<YJehlaQueryReport> GetCurrentQueryReport() override { return FQuery; }
    PureRef<YJehlaQueryReport> GetPreviousQueryReport() override { return nullptr; }
    void StartSubmissionThread() override {}
    void Abort() override {}
    bool IsRunning() override { return false; }
    void Attach(YJehlaHeader*, YJehlaDocument*) override {}

private:
    PureRef<YJehlaSubmissionReport> FReport;
    PureRef<YJehlaShipmentReportList> FShipments;
    PureRef<YJehlaQueryReport> FQuery;
};

// Reports one impermeable error for the report as a whole. The component reports are an empty list
// and not null, so a caller can walk them without a check.
class TSampleProtocol : public TPureObject, public virtual YJehlaValidationProtocol
{
    PURE_CLASS(TSampleProtocol, TPureObject, YJehlaValidationProtocol)
public:
    PureRef<YJehlaProcessingErrorList> GetErrors() override
    {
        const PureRef<TJehlaProcessingErrorList> errors = PureNew<TJehlaProcessingErrorList>();
        errors->Add(PureNew<TJehlaProcessingError>(QStringLiteral("Variabilní symbol neodpovídá registraci."), 40003,
                                                   TJehlaErrorKind::Impermeable)
                        .get());
        return errors;
    }
    PureRef<YJehlaComponentReportList> GetComponentReports() override { return PureNew<TJehlaComponentReportList>(); }
    QString GetXmlText() override { return QString(); }
};

PureRef<YJehlaDocument> SampleDocument()
{
    // The temporary folder disappears on return, so CreateFromFile is the only moment at which the
    // document can read the file.
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("report.xml"));
    TJehlaTestReport report;
    report.Forms = 6;
    WriteJehlaReport(fileName, report);
    return TJehlaDocument::CreateFromFile(fileName);
}

} // namespace

QWidget* CreateJehlaPreviewSample(int scene)
{
    // The progress window registers the real send command; the sample only
    // needs its caption.
    if (!JehlaSendCommandService.Find())
        JehlaSendCommandService.Set([](YJehlaHeader* header, YJehlaManager*, const QString& group,
                                       std::function<void()>) -> PureRef<YUserCommand> {
            // The caption follows the state of the header, which must not be null here. Scene 2
            // sets ProcessingOngoing and so gets "Zjistit stav"; a header in any other state gets
            // "Odeslat". The function is registered only when the service is still empty, so one
            // set earlier stays in force.
            const bool asking = header->GetSubmissionState() == TJehlaSubmissionState::ProcessingOngoing;
            return PureNew<TCustomUserCommand>(asking ? QStringLiteral("Zjistit stav") : QStringLiteral("Odeslat"),
                                               QString(), group, true, false);
        });
    // Held in a local variable because two places need the same object: the seam that gives it to
    // the presenter and the call that finishes it in scene 1.
    const PureRef<TJehlaValidation> validation = PureNew<TJehlaValidation>();
    TJehlaPreviewSource source;
    source.Manager = PureNew<TSampleManager>();
    source.Document = SampleDocument();
    source.FileName = QStringLiteral("hlaseni.xml");
    PureRef<YJehlaSubmission> submission;
    // The other scenes skip this block, which leaves the submission null and the mode and header
    // of the source as they were constructed.
    if (scene == 2) {
        submission = PureNew<TSampleSubmission>();
        source.Mode = TJehlaManagerMode::StoredSubmission;
        // The season is taken from the document, so source.Document has to be set before the
        // header is created.
        source.Header = TJehlaHeader::CreateNew(QStringLiteral("TJehlaManager"), source.Document->GetSeason().get(),
                                                TJehlaFormType::Regular);
        source.Header->SetSubmissionState(TJehlaSubmissionState::ProcessingOngoing);
        // Stored, as the listing opens it.
        UseNewDatabase({QStringLiteral("Vzorová firma s.r.o.")});
        // Item 0 relies on the company that UseNewDatabase was just asked to create. The header
        // gets its subject before it is saved, and the commit makes the row visible to later
        // transactions, such as those of the window.
        const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
        source.Header->SetSubject(SubjectsManager().GetSubjects(transaction.get())->GetItem(0).get());
        source.Header->Save(transaction.get());
        transaction->Commit();
    }
    // The lambda copies the reference as it stands at this point, so it has to come after the
    // block that fills it for scene 2. In the other scenes it returns null.
    source.Submission = [submission] { return submission; };
    TJehlaPreviewSeams seams = TJehlaPreviewSeams::Standard();
    // The rest of the seams stay standard. The presenter receives this one validation however
    // often it asks, which is what lets the code below decide when the check ends.
    seams.NewValidation = [validation] { return PureRef<YJehlaValidation>(validation); };
    const PureRef<TJehlaPreviewPresenter> presenter = PureNew<TJehlaPreviewPresenter>(source, seams);
    auto* form = PureNew<TJehlaPreviewForm>(nullptr).get();
    form->SetPresenter(presenter);
    // The outcome is delivered only once the presenter is attached to the form, so the window
    // reacts to it as it would to a check ending while it is open. Scene 0 leaves the validation
    // unfinished.
    if (scene == 1) {
        validation->Finish(PureNew<TSampleProtocol>().get());
    } else if (scene == 2) {
        // The menu has to be built first, as the search below goes through its actions.
        form->BuildOptionsMenu(false);
        // The item is found by its visible caption. If that text changes, the loop matches nothing
        // and raises no error; the window merely stays without the protocol tabs. The list of
        // actions is a copy, so triggering an item may change the menu without disturbing the
        // loop.
        for (QAction* item : form->OptionsButton()->GetDropMenuItems()->actions())
            if (item->text() == QStringLiteral("Zobrazit protokoly"))
                item->trigger();
    }
    return form;
}
