#include "tools/gallery/JehlaPreviewSamples.h"

#include "foundation/data/TPureData.h"
#include "foundation/object/NullValues.h"
#include "jmhz/JehlaShipmentProtocol.h"
#include "jmhz/JehlaSubmissionReport.h"
#include "jmhz/widgets/JehlaListingCommands.h"
#include "jmhz/widgets/JehlaPreviewForm.h"
#include "tests/support/JehlaReportGenerator.h"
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
    TSampleSubmission()
    {
        TJehlaSubmissionReportFields fields;
        fields.State = TJehlaSituationState::PollingForStatus;
        fields.Headline = QStringLiteral("Podání bylo doručeno a <b>čeká na zpracování</b>");
        fields.StatusLine = QStringLiteral("poslední kontrola 10.04.2025 9:30:00");
        fields.Advice = QStringLiteral("Stav zpracování zjistíte tlačítkem „Zjistit stav“.");
        const PureRef<TJehlaShipmentReportList> shipments = PureNew<TJehlaShipmentReportList>();
        for (int i = 0; i < 2; ++i) {
            const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><GovTalkMessage><Body><Zprava>Zásilka " +
                                   QByteArray::number(i + 1) + " přijata</Zprava></Body></GovTalkMessage>";
            shipments->Add(PureNew<TJehlaShipmentReport>(i, 2, PureRef<YJehlaHandlingReport>(),
                                                         TJehlaShipmentProtocol::CreateFromData(DataOfByteArray(xml).get()),
                                                         NullInteger)
                               .get());
        }
        fields.ShipmentReports = shipments;
        FShipments = shipments;
        FQuery = PureNew<TJehlaQueryReport>(
            TJehlaQueryState::Done, PureRef<YJehlaHandlingReport>(),
            TJehlaProcessingStatus::CreateFromData(
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DZMHOdpoved><StavZpracovani><Kod>5</Kod>"
                "<Popis>Probíhá zpracování</Popis></StavZpracovani></DZMHOdpoved>"),
            NullInteger);
        FReport = PureNew<TJehlaAvailableSubmissionReport>(fields);
    }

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
            const bool asking = header->GetSubmissionState() == TJehlaSubmissionState::ProcessingOngoing;
            return PureNew<TCustomUserCommand>(asking ? QStringLiteral("Zjistit stav") : QStringLiteral("Odeslat"),
                                               QString(), group, true, false);
        });
    const PureRef<TJehlaValidation> validation = PureNew<TJehlaValidation>();
    TJehlaPreviewSource source;
    source.Manager = PureNew<TSampleManager>();
    source.Document = SampleDocument();
    source.FileName = QStringLiteral("hlaseni.xml");
    PureRef<YJehlaSubmission> submission;
    if (scene == 2) {
        submission = PureNew<TSampleSubmission>();
        source.Mode = TJehlaManagerMode::StoredSubmission;
        source.Header = TJehlaHeader::CreateNew(QStringLiteral("TJehlaManager"), source.Document->GetSeason().get(),
                                                TJehlaFormType::Regular);
        source.Header->SetSubmissionState(TJehlaSubmissionState::ProcessingOngoing);
    }
    source.Submission = [submission] { return submission; };
    TJehlaPreviewSeams seams = TJehlaPreviewSeams::Standard();
    seams.NewValidation = [validation] { return PureRef<YJehlaValidation>(validation); };
    const PureRef<TJehlaPreviewPresenter> presenter = PureNew<TJehlaPreviewPresenter>(source, seams);
    auto* form = PureNew<TJehlaPreviewForm>(nullptr).get();
    form->SetPresenter(presenter);
    if (scene == 1) {
        validation->Finish(PureNew<TSampleProtocol>().get());
    } else if (scene == 2) {
        form->BuildOptionsMenu(false);
        for (QAction* item : form->OptionsButton()->GetDropMenuItems()->actions())
            if (item->text() == QStringLiteral("Zobrazit protokoly"))
                item->trigger();
    }
    return form;
}
