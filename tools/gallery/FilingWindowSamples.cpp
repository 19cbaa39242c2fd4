/*
 * Sends two sample filings to a local peer, grabs the windows on the way and hands the grabs out
 * as plain labels. The first call of Pictures builds a TSampleSend, which points the program's
 * services at a scratch folder, test certificates and the peer, and TakePictures then runs the
 * windows one after another. Those windows are modal and block their caller, so TWhileModal drives
 * them from a timer inside their own event loop. The accepted filing must be sent before the peer
 * is switched to refusing, and the services are reset once the pictures are taken.
 */
#include "tools/gallery/FilingWindowSamples.h"

#include "channels/Endpoints.h"
#include "channels/RegisterChannels.h"
#include "channels/http/TrustedRoots.h"
#include "filing/FilingFramework.h"
#include "filing/document/PageLocation.h"
#include "filing/document/TActivePage.h"
#include "filing/editor/FilingWindows.h"
#include "filing/editor/TCommunicatorDlg.h"
#include "filing/editor/TContentSideBar.h"
#include "filing/editor/TEditorFrame.h"
#include "filing/editor/TManualFrame.h"
#include "filing/editor/TManualSideBar.h"
#include "filing/editor/TOutcomeFrame.h"
#include "filing/editor/TProgressDlg.h"
#include "filing/editor/TReceiptFrame.h"
#include "filing/editor/TSentenceFrame.h"
#include "filing/editor/TSubmissionDlg.h"
#include "filing/editor/TVerifySideBar.h"
#include "filing/kinds/TKindList.h"
#include "filing/mfds/TMfdsDocument.h"
#include "filing/mfds/TMfdsKind.h"
#include "filing/mfds/TMfdsOffice.h"
#include "formengine/BlankPageClasses.h"
#include "foundation/system/TApplicationVersionInfo.h"
#include "shell/users/TLoggedUserView.h"
#include "store/AppPaths.h"
#include "tests/support/TestEpoPeer.h"
#include "tests/support/TestPki.h"
#include "tests/support/formengine/TestBlank.h"
#include "tests/support/kinds/SupportKinds.h"
#include "ui/html/TPerfectWebBrowser.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <functional>

namespace {

// The run's paths in a scratch folder.
class TSamplePaths : public YAppPaths
{
public:
    explicit TSamplePaths(const QString& folder) : FFolder(folder) {}
    QString CreateTempFolder() override
    {
        // Counting before use makes the first folder end in /temp/00000001/, and each later call
        // gets a new number. The closing slash lets callers append a file name directly.
        const QString folder = FFolder + QStringLiteral("/temp/%1/").arg(++FCount, 8, 10, QLatin1Char('0'));
        QDir().mkpath(folder);
        return folder;
    }
    QString GetManualsFolder() const override { return FFolder + QStringLiteral("/Manuals/"); }
    QString GetCertificatesFolder() const override { return FFolder + QStringLiteral("/Certificates/"); }
    QString GetDocumentSetupFile() const override { return FFolder + QStringLiteral("/DocumentSetup.xml"); }
    QString GetDataFolder() const override { return FFolder + u'/'; }

private:
    QString FFolder;
    int FCount = 0;
};

// The tax office of the samples sends straight through the EPO channel,
// without a company's setting from a database.
class TSampleTaxOffice : public TMfdsOffice
{
    PURE_CLASS(TSampleTaxOffice, TMfdsOffice)
public:
    std::unique_ptr<TCommunicator> CreateCommunicator(YPvsSubmission*) override
    {
        // The service holds a maker of communicators: Get() fetches it and the second pair of
        // parentheses calls it. The submission plays no part in the choice.
        return EpoCommunicatorService.Get()();
    }
};

// A VAT return on one page of the form engine's test page.
class TSampleTaxDocument : public TMfdsDocument
{
    PURE_CLASS(TSampleTaxDocument, TMfdsDocument)
public:
    using TMfdsDocument::TMfdsDocument;

    void CollectLocations(TLocationListMode, YLocation* parent, YLocationList* list) override
    {
        const TXmlNode root = Xml().DocumentElement();
        // The single page goes on the top level only. A parent that already has a node gets
        // nothing, so the page is not listed again below itself, and an empty document lists no
        // page.
        if (!root || (parent && parent->GetNode()))
            return;
        list->Add(PageLocation(this, parent,
                               {.Node = root,
                                .PageClass = FindBlankClass(QStringLiteral("TTestBlank")),
                                .Caption = QStringLiteral("Daňové přiznání")})
                      .get());
    }
};

// The support family's VAT return, sent through the sample office.
class TSampleTaxKind : public TMfdsKind
{
    PURE_CLASS(TSampleTaxKind, TMfdsKind)
public:
    // The row is needed before the base class exists, which is why SampleRow is static; the office
    // is replaced only after the base is built.
    TSampleTaxKind() : TMfdsKind(SampleRow()) { FOffice = GetOrCreateOffice<TSampleTaxOffice>(); }

private:
    static TKindRow SampleRow()
    {
        // Starts from a copy of the support family's row, so whatever is not set below stays as it
        // is there.
        TKindRow row = SupportKindRow(QStringLiteral("MFDS_DPH_2025"));
        row.Title = QStringLiteral("Přiznání k dani z přidané hodnoty");
        row.Period = QStringLiteral(" (vzor 2025)");
        // The instructions bar stays closed in the pictures.
        row.Manual = QStringLiteral("Dph2025.htm");
        // Makes the filing's document a TSampleTaxDocument, whose CollectLocations supplies the
        // page for the editor.
        row.DocumentMaker = [](TKindFactory* kind) { return PureRef<YDocument>(PureNew<TSampleTaxDocument>(kind)); };
        return row;
    }
};

const QString SampleForm = QStringLiteral(
    "<Pisemnost><DPHDP3><VetaD rok=\"2025\" ctvrt=\"1\" dokument=\"DP3\"/><VetaP c_ufo=\"451\" dic=\"12345678\" "
    "zkrobchjm=\"Pekárna Křupka s.r.o.\" ulice=\"Dlouhá\" c_pop=\"12\" c_orient=\"3\" naz_obce=\"Praha\" "
    "psc=\"11000\"/></DPHDP3><VetaA prijmy=\"1200\" ostatni=\"300\" celkem=\"1500\" dan=\"225.00\"/>"
    "<VetaB kod_uradu=\"451\" sleva=\"99\" sleva_rucne=\"no\"><zduvodneni>Sleva podle potvrzení zaměstnavatele"
    "\nza rok 2024.</zduvodneni></VetaB></Pisemnost>");

// The pictures, taken once: the channels, the signing certificate and the
// local peer live only while they are taken.
struct TFilingPictures
{
    QPixmap Communicator;
    QPixmap Editor;
    QPixmap Sentence;
    QPixmap Receipt;
    QPixmap Outcome;
    QPixmap Wide;
    QPixmap Progress;
};

// Runs the step on the modal window of the class whenever events are pumped
// while it is up, until the step answers true.
template <class TWindow>
class TWhileModal
{
public:
    // Has to be built before the blocking call that opens the window, since the timer fires only
    // in the event loop that call runs. Every 10 ms it looks at the active modal widget; another
    // class, a hidden window or none at all just waits for the next tick. A step that answers
    // false is called again, so it must bear repeating. Destroying the object ends the polling
    // even if the step never answered true.
    explicit TWhileModal(std::function<bool(TWindow&)> step)
    {
        FPoll.setInterval(10);
        QObject::connect(&FPoll, &QTimer::timeout, [this, step] {
            auto* window = qobject_cast<TWindow*>(QApplication::activeModalWidget());
            if (window && window->isVisible() && step(*window))
                FPoll.stop();
        });
        FPoll.start();
    }

private:
    QTimer FPoll;
};

// How long a picture may take before the window is closed without it.
constexpr qint64 GiveUpMs = 20000;

bool IsLoaded(const TPerfectWebBrowser& browser)
{
    // Text stands for a finished load, so a page that shows only white space counts as still
    // loading and is waited for until GiveUpMs.
    return !browser.toPlainText().trimmed().isEmpty();
}

class TSampleSend
{
public:
    TSampleSend()
    {
        AppPathsService.Set(&FPaths);
        // This root and the TLS identity of FPeer come from the same test PKI; with another root
        // the peer's certificate would not verify.
        SetTrustedRootsFile(TTestPki::Instance().Ca().CertificateFile);
        RegisterKind(QStringLiteral("MFDS_DPH_2025"), [] { return PureRef<TKind>(GetOrCreateKind<TSampleTaxKind>()); });
        RegisterFilingFramework();
        RegisterChannels(FFolder.path());
        RegisterFilingWindows();
        // TSampleTaxDocument looks this class up by name when it lists its page, so it has to be
        // registered before a filing is shown.
        RegisterBlankClass<TTestBlank>();
        FCertificate->LoadFromFile(TTestPki::Instance().User().Pkcs12File, TTestPki::Password());
        // The lambda keeps this and reads FCertificate at each call, so it must not outlive the
        // object; the destructor takes it out.
        LoggedUserService.Set([this] { return PureRef<YLoggedUser>(PureNew<TLoggedUserView>(FCertificate)); });
        QSettings settings(QDir(FFolder.path()).filePath(QStringLiteral("machine.ini")), QSettings::IniFormat);
        // Both hosts, live and test, lead to the local peer, so a sample filing reaches it
        // whichever of the two is used.
        settings.setValue(EndpointHostSetting(TEndpointHost::Epo), FPeer.Host());
        settings.setValue(EndpointHostSetting(TEndpointHost::EpoTest), FPeer.Host());
        LoadEndpointHosts(settings);
        // The data-sentence tab is shown by a test build only.
        SetApplicationVersionInfo(PureNew<TApplicationVersionInfo>(PureNew<TPureVersion>(7, 3, 45, 12),
                                                                   TFileVersionFlags().set(vfDebug)));
    }
    ~TSampleSend()
    {
        // The services were given a pointer to FPaths and a lambda over this object. They are
        // cleared here, while the members still exist, because the members are destroyed only
        // after this body.
        SetApplicationVersionInfo(nullptr);
        LoggedUserService.Set({});
        SetTrustedRootsFile(QString());
        AppPathsService.Set(nullptr);
    }

    TFilingPictures TakePictures()
    {
        TFilingPictures pictures;
        // Sent first and shown afterwards, as the receipt tab needs the peer's answer to have
        // something to load.
        const PureRef<TPvsSubmission> accepted = NewFiling();
        {
            // Caught while a step of the filing runs.
            TWhileModal<TCommunicatorDlg> midway([&pictures](TCommunicatorDlg& dialog) {
                const QTreeWidget& steps = dialog.Steps();
                // The second step must have begun and have an entry below it, which puts the
                // picture in the middle of the send rather than at its start.
                if (steps.topLevelItemCount() < 2 || steps.topLevelItem(1)->childCount() < 1)
                    return false;
                pictures.Communicator = dialog.grab();
                return true;
            });
            SendSubmission(accepted.get());
        }
        ShowFilingWindow(accepted.get(), SubmissionFlags::Send, [&pictures](TSubmissionDlg& dialog, int& stage) {
            switch (stage) {
            case 0:
                pictures.Editor = dialog.grab();
                // The tab is switched now but grabbed at a later poll: returning false gives the
                // event loop time to load the browser of the new tab. Stage 1 does the same for
                // the receipt.
                dialog.PageControl().setCurrentIndex(1);
                stage = 1;
                return false;
            case 1:
                if (!IsLoaded(dialog.SentenceFrame().Browser()))
                    return false;
                pictures.Sentence = dialog.grab();
                dialog.PageControl().setCurrentIndex(2);
                stage = 2;
                return false;
            default:
                if (!IsLoaded(dialog.ReceiptFrame().Browser()))
                    return false;
                pictures.Receipt = dialog.grab();
                return true;
            }
        });

        TTestEpoScript refusal;
        refusal.Answer = TTestEpoAnswer::Errors;
        // The first filing has been sent by now, so the new script touches only the filing sent
        // below.
        FPeer.SetScript(refusal);
        const PureRef<TPvsSubmission> refused = NewFiling();
        SendSubmission(refused.get());
        // Kept for correcting: the results open below the form.
        ShowFilingWindow(refused.get(), SubmissionFlags::Save | SubmissionFlags::Send,
                         [&pictures](TSubmissionDlg& dialog, int& stage) {
            if (stage == 0) {
                // Asked for once only; the following polls just wait until the bar is visible,
                // expanded and filled.
                dialog.Editor().ShowOutcome();
                stage = 1;
                return false;
            }
            const TVerifySideBar& results = dialog.Editor().VerifyBar();
            if (!results.isVisible() || !results.IsExpanded() || !IsLoaded(results.Outcome().Browser()))
                return false;
            pictures.Outcome = dialog.grab();
            return true;
        });
        // The same on the most common desktop, 1920 x 1080, with all three
        // side bars open: the instructions pane tells that the instructions
        // are not installed.
        ShowFilingWindow(refused.get(), SubmissionFlags::Save | SubmissionFlags::Send,
                         [&pictures](TSubmissionDlg& dialog, int& stage) {
            TEditorFrame& editor = dialog.Editor();
            if (stage == 0) {
                // The window and bar sizes are worked out from the given 1920 x 1080, not from the
                // real screen, so the picture does not depend on the machine.
                const TSubmissionWindowSize wide = SubmissionWindowSize(QSize(1920, 1080), true);
                dialog.resize(wide.Window);
                editor.ContentBar().SetExpandedSize(wide.ContentSize);
                editor.ManualBar().SetExpandedSize(wide.ManualSize);
                editor.ContentBar().SetExpanded(true);
                editor.ManualBar().SetExpanded(true);
                editor.ShowOutcome();
                stage = 1;
                return false;
            }
            const TVerifySideBar& results = editor.VerifyBar();
            // Two browsers load independently here, and the grab waits for both; with one check
            // alone the other pane could be caught empty.
            if (!results.IsExpanded() || !IsLoaded(results.Outcome().Browser()) ||
                !IsLoaded(editor.ManualBar().Frame().Browser()))
                return false;
            pictures.Wide = dialog.grab();
            return true;
        });
        // The progress window of a print, caught at its third sheet.
        RunWithProgress(true, [&pictures](YProgress* progress) {
            progress->StepBegin(QStringLiteral("Tisk formuláře"));
            for (int sheet = 1; sheet <= 5; ++sheet) {
                progress->Progress(QStringLiteral("List %1 z 5").arg(sheet), 5, sheet, true);
                // Grabbed after the third sheet was reported, so the window stands at 3 of 5.
                // Without a modal window the picture stays null.
                if (sheet == 3)
                    if (QWidget* window = QApplication::activeModalWidget())
                        pictures.Progress = window->grab();
            }
            progress->StepEnd(QString());
        });
        return pictures;
    }

private:
    PureRef<TPvsSubmission> NewFiling()
    {
        // Uses the kind that the constructor registered, so the filing goes through the sample
        // office and gets the sample document. Each call gives a separate filing with the same
        // form.
        const PureRef<TPvsSubmission> filing = TPvsSubmission::CreateNew(GetOrCreateKind<TSampleTaxKind>().get());
        TXmlDocument document = TXmlDocument::Create();
        document.LoadXml(SampleForm);
        filing->GetDocument()->LoadXml(document);
        return filing;
    }

    // The window with the filing until the step, called once the window is
    // painted and again at every poll with the stage it reached, answers
    // true; then it closes.
    static void ShowFilingWindow(YPvsSubmission* filing, std::uint8_t flags,
                                 const std::function<bool(TSubmissionDlg&, int&)>& step)
    {
        TSubmissionDlg dialog;
        int stage = 0;
        QElapsedTimer waited;
        waited.start();
        // The stage lives outside the lambda and is passed by reference, so it survives from poll
        // to poll. Execute blocks below until a poll closes the dialog, which is why the captured
        // locals stay alive all the while.
        TWhileModal<TSubmissionDlg> stages([&step, &stage, &waited](TSubmissionDlg& shown) {
            if (!shown.FirstPaintDone())
                return false;
            bool done = step(shown, stage);
            // The clock is not restarted between stages: the 20 seconds cover the whole window.
            // When they run out, the picture of the current stage and those of later stages remain
            // null.
            if (!done && waited.elapsed() > GiveUpMs) {
                std::fprintf(stderr, "dokalis_gallery: the filing window stayed at stage %d\n", stage);
                done = true;
            }
            // Ends Execute; without it the run would hang in the dialog.
            if (done)
                shown.CloseWith(mrCancel);
            return done;
        });
        dialog.Execute(filing, flags);
    }

    // The order of the members matters: FPaths is built from the path of FFolder. Destruction runs
    // backwards, so the peer stops first and the folder is deleted last.
    QTemporaryDir FFolder;
    TSamplePaths FPaths{FFolder.path()};
    const PureRef<TStoredCertificate> FCertificate = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
    TTestEpoPeer FPeer{TTestPki::Instance().TlsServer()};
};

const TFilingPictures& Pictures()
{
    // The temporary lives to the end of this statement, so the services are reset before the first
    // caller gets its pictures. Later calls return the same set and send nothing.
    static const TFilingPictures pictures = TSampleSend().TakePictures();
    return pictures;
}

QWidget* PictureWindow(const QPixmap& picture, const QString& title)
{
    // Has no parent, so the caller owns it. A null picture gives a label of size 0 x 0.
    auto* label = new QLabel;
    label->setWindowTitle(title);
    label->setPixmap(picture);
    label->resize(picture.size());
    return label;
}

} // namespace

QWidget* CreateCommunicatorSample()
{
    // Whichever of these functions is called first runs the whole series and takes its time; the
    // others then only wrap a finished picture.
    return PictureWindow(Pictures().Communicator, QStringLiteral("Průběh komunikace"));
}

QWidget* CreateFilingEditorSample()
{
    return PictureWindow(Pictures().Editor, QStringLiteral("Okno podání: dokument"));
}

QWidget* CreateFilingSentenceSample()
{
    return PictureWindow(Pictures().Sentence, QStringLiteral("Okno podání: datová věta"));
}

QWidget* CreateFilingReceiptSample()
{
    return PictureWindow(Pictures().Receipt, QStringLiteral("Okno podání: doručenka"));
}

QWidget* CreateFilingWideSample()
{
    return PictureWindow(Pictures().Wide, QStringLiteral("Okno podání na obrazovce 1920 × 1080"));
}

QWidget* CreateProgressSample()
{
    return PictureWindow(Pictures().Progress, QStringLiteral("Průběh"));
}

QWidget* CreateFilingOutcomeSample()
{
    return PictureWindow(Pictures().Outcome, QStringLiteral("Okno podání: výsledky zpracování"));
}
