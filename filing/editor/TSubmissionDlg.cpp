/*
 * Runs the window of one filing, with its editor, data sentence and receipt on tabs above a row of
 * buttons. Execute opens the frames and shows the window modally; buttons, menu items, Esc and the
 * window's close command all lead to CloseWith. That asks CloseQuery, which may change the result
 * and stores or hands over the document, and then takes the frames down. FFlags decide which
 * commands are offered, and FClosing marks a close under way, so that later tab changes and keys
 * are ignored.
 */
#include "filing/editor/TSubmissionDlg.h"

#include "filing/document/TDocument.h"
#include "filing/editor/ConfirmUncorrectedAction.h"
#include "filing/editor/FilingDialogs.h"
#include "filing/editor/ShellServices.h"
#include "filing/editor/TContentSideBar.h"
#include "filing/editor/TEditorFrame.h"
#include "filing/editor/TManualSideBar.h"
#include "filing/editor/TReceiptFrame.h"
#include "filing/editor/TSentenceFrame.h"
#include "filing/kinds/TKind.h"
#include "foundation/system/TApplicationVersionInfo.h"
#include "foundation/system/VexCommon.h"
#include "platform/TAppInstance.h"
#include "store/ApplicationStatistics.h"
#include "ui/controls/WaitCursor.h"
#include "ui/dialogs/TMessageDialog.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Used as indices into FPageControl, so they hold only while the constructor adds the tabs in this
// order.
constexpr int EditorTab = 0;
constexpr int SentenceTab = 1;
constexpr int ReceiptTab = 2;

bool IsTestBuild()
{
    return ApplicationVersionInfo()->GetFlags().test(vfDebug);
}

TSubmissionStateClass StateClass(YPvsSubmission* submission)
{
    return submission->GetState().StateClass;
}

// A tab's white panel, which holds one frame edge to edge: one look on every
// platform, without a double border.
QWidget* TabPanel(int bottomMargin)
{
    auto* panel = new QWidget;
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 2, bottomMargin);
    return panel;
}

QWidget* TabPanel(QWidget* frame, int bottomMargin)
{
    QWidget* panel = TabPanel(bottomMargin);
    panel->layout()->addWidget(frame);
    return panel;
}

} // namespace

// Fills a work area up to 1024 wide and leaves a growing margin above that; the height shrinks by
// the width too. For 1920 by 1040 the excess is 896, so the window is 1920 - 224 = 1696 wide and
// 1040 - 179 = 861 high, with integer division. The bars then get 672 / 4 + 160 = 328 and 672 / 3
// + 180 = 404.
TSubmissionWindowSize SubmissionWindowSize(const QSize& workArea, bool editable)
{
    const int w = workArea.width();
    const int h = workArea.height();
    TSubmissionWindowSize size;
    size.Window = w <= 1024 ? QSize(w, h) : QSize(w - (w - 1024) / 4, h - (w - 1024) / 5);
    const int width = size.Window.width();
    size.ContentSize = width <= 1024 ? 200 : (width - 1024) / 4 + 160;
    size.ManualSize = width <= 1024 ? 240 : (width - 1024) / 3 + 180;
    size.ContentExpanded = width >= 1024;
    // Goes by the work area and not by the window: at 1440 the window itself is only 1336 wide.
    size.ManualExpanded = editable && w >= 1440;
    return size;
}

TSubmissionDlg::TSubmissionDlg(QWidget* parent)
    : TPerfectForm(parent),
      HandOverProgram(QCoreApplication::applicationFilePath()),
      FPageControl(new QTabWidget(this)),
      FEditor(nullptr),
      FSentence(new TSentenceFrame),
      FReceipt(new TReceiptFrame),
      FButtonRow(new QWidget(this))
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setMinimumSize(630, 450);
    resize(622, 436);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 7, 9, 7);
    layout->setSpacing(7);
    layout->addWidget(FPageControl, 1);
    layout->addWidget(FButtonRow);

    // The editor is given its panel at construction, so this panel is made first; the other two
    // frames are put into theirs afterwards.
    QWidget* editorPanel = TabPanel(1);
    FEditor = PureNew<TEditorFrame>(editorPanel).get();
    editorPanel->layout()->addWidget(FEditor);
    FPageControl->addTab(editorPanel, QStringLiteral("Dokument"));
    FSentenceTab = TabPanel(FSentence, 0);
    FPageControl->addTab(FSentenceTab, QStringLiteral("Datová věta"));
    FReceiptTab = TabPanel(FReceipt, 0);
    FPageControl->addTab(FReceiptTab, QStringLiteral("Doručenka"));
    connect(FPageControl, &QTabWidget::currentChanged, this, [this] { TabChanged(); });
    FReceipt->OnShowOutcome = [this](TReceiptFrame*) { ShowOutcomeFromReceipt(); };
    // Key presses go to the focused child, so the filter sits on the application; eventFilter has
    // to sort out what belongs to this window.
    qApp->installEventFilter(this);
}

TSubmissionDlg::~TSubmissionDlg()
{
    qApp->removeEventFilter(this);
}

// Editing needs both a flag that lets the result be kept, by queueing or saving, and a filing that
// permits it. With the send flag alone the document is only shown.
bool TSubmissionDlg::IsEditable() const
{
    return (FFlags & (SubmissionFlags::Queue | SubmissionFlags::QueueNoFocus | SubmissionFlags::Save)) != 0 &&
           FSubmission->IsEditable();
}

TModalResult TSubmissionDlg::Execute(YPvsSubmission* submission, std::uint8_t flags)
{
    FSubmission = PureRef<YPvsSubmission>(submission);
    FFlags = flags;
    {
        TWaitCursor wait;
        Open();
    }
    if (IsDocumentEditorMode()) {
        raise();
        activateWindow();
    }
    const TModalResult result = ShowModal();
    // CloseWith sets FClosing and has already taken the frames down; this branch does the same
    // when the modal loop ended in another way.
    if (!FClosing) {
        // Closed past the close query (the program ends): nothing is kept.
        FSentence->Detach();
        FReceipt->Detach();
        FEditor->Close();
        return mrCancel;
    }
    return result;
}

void TSubmissionDlg::Open()
{
    // The editor comes first because it supplies the document to which the sentence frame
    // attaches.
    FEditor->Open(FSubmission.get());
    FSentence->Attach(FEditor->GetDocument());
    FReceipt->Attach(FSubmission.get());
    PlaceWindow();
    CreateButtons();
    setWindowTitle(FSubmission->GetKind()->AsObject<TKind>()->GetFullTitle());
    const bool editable = IsEditable();
    FEditor->SetEditable(editable);
    // Both pending actions are only noted here. TabChanged carries them out when the editor tab is
    // shown, so with the receipt in front they wait until the user turns to the editor.
    FShowOutcomePending = StateClass(FSubmission.get()) == TSubmissionStateClass::Rejected && editable;
    FCheckPending = (FFlags & SubmissionFlags::CheckFirst) != 0 && editable;
    // Outside a test build the sentence tab starts hidden, and the menu item mmShowSentence can
    // bring it up.
    FPageControl->setTabVisible(SentenceTab, IsTestBuild());
    const bool sent = FSubmission->GetPhase() != TSubmissionPhase::ReadyToSend;
    FPageControl->setTabVisible(ReceiptTab, sent);
    // Keeps the change of tab from running TabChanged before the window is painted;
    // AfterFirstPaint calls it instead.
    const QSignalBlocker quiet(FPageControl);
    FPageControl->setCurrentIndex((FFlags & SubmissionFlags::ReceiptFirst) && sent ? ReceiptTab : EditorTab);
    // Comes after the tabs' visibility is set, because the sentence item takes its check mark from
    // it.
    SetUpMenuItems();
}

void TSubmissionDlg::PlaceWindow()
{
    const QScreen* monitor = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect area = monitor->availableGeometry();
    FPlacement = SubmissionWindowSize(area.size(), FSubmission->IsEditable());
    resize(FPlacement.Window);
    move(area.center() - rect().center());
    FEditor->ContentBar().SetExpandedSize(FPlacement.ContentSize);
    FEditor->ManualBar().SetExpandedSize(FPlacement.ManualSize);
    // The bars get their sizes now, but their expanding waits for showEvent.
    FSideBarsPending = true;
}

void TSubmissionDlg::showEvent(QShowEvent* event)
{
    TPerfectForm::showEvent(event);
    if (!FSideBarsPending)
        return;
    // Cleared at the first showing, so a later show event leaves the bars as the user has set
    // them.
    FSideBarsPending = false;
    FEditor->ContentBar().SetExpanded(FPlacement.ContentExpanded);
    FEditor->ManualBar().SetExpanded(FPlacement.ManualExpanded);
}

QPushButton* TSubmissionDlg::AddButton(const QString& caption, TModalResult result, int width, bool right, int gap)
{
    auto* button = new QPushButton(caption, FButtonRow);
    button->setFixedSize(width, 25);
    button->setAutoDefault(false);
    button->setProperty("modalResult", result);
    // Right-hand buttons are prepended, so they stand in reverse order of adding: cancel is added
    // first and ends up last in the row.
    if (right)
        FRightButtons.prepend(button);
    else
        FLeftButtons.append(button);
    button->setProperty("gap", gap);
    // A button with mrNone does not close the window; its creator connects an action of its own,
    // as for printing.
    if (result != mrNone)
        connect(button, &QPushButton::clicked, this, [this, result] { CloseWith(result); });
    return button;
}

void TSubmissionDlg::CreateButtons()
{
    const TSubmissionStateClass state = StateClass(FSubmission.get());
    QPushButton* cancel = AddButton(QStringLiteral("Storno"), SubmissionDialogCancelButton, 80, true, 0);
    // Each button that keeps the document takes over as the default, so queueing wins over saving
    // when both are offered, and cancel stays the default only when neither is.
    FDefaultButton = cancel;
    if (FFlags != 0 && (state == TSubmissionStateClass::ReadyToSend || state == TSubmissionStateClass::Rejected)) {
        if (FFlags & SubmissionFlags::Save)
            FDefaultButton = AddButton(QStringLiteral("Uložit"), SubmissionDialogKeep, 80, true, 10);
        if (FFlags & (SubmissionFlags::Queue | SubmissionFlags::QueueNoFocus))
            FDefaultButton = AddButton(QStringLiteral("Zařadit k odeslání"), SubmissionDialogQueue, 130, true, 10);
        if (FFlags & SubmissionFlags::Back)
            AddButton(QStringLiteral("< Zpět"), SubmissionDialogBack, 80, true, 30);
    }
    // With neither saving nor queueing offered there is nothing to cancel, so the button reads as
    // a plain close.
    if (FDefaultButton == cancel)
        cancel->setText(QStringLiteral("Zavřít"));
    QPushButton* print = AddButton(QStringLiteral("Tisknout"), mrNone, 85, false, 0);
    connect(print, &QPushButton::clicked, FEditor, &TEditorFrame::Print);
    if (FFlags & SubmissionFlags::Send) {
        // For a filing in progress the same command asks for its state, so only the caption
        // differs.
        QPushButton* send = AddButton(state == TSubmissionStateClass::InProgress ? QStringLiteral("Zjistit stav")
                                                                                   : QStringLiteral("Odeslat"),
                                      SubmissionDialogSend, 85, false, 10);
        send->setEnabled(FSubmission->CanSend());
    }

    auto* row = new QHBoxLayout(FButtonRow);
    row->setContentsMargins(1, 0, 1, 0);
    row->setSpacing(0);
    for (QPushButton* button : FLeftButtons) {
        row->addSpacing(button->property("gap").toInt());
        row->addWidget(button);
    }
    row->addStretch();
    for (QPushButton* button : FRightButtons) {
        row->addWidget(button);
        if (button != FRightButtons.constLast())
            row->addSpacing(FRightButtons.at(FRightButtons.indexOf(button) + 1)->property("gap").toInt());
    }
}

QList<QPushButton*> TSubmissionDlg::Buttons() const
{
    return FLeftButtons + FRightButtons;
}

void TSubmissionDlg::SetUpMenuItems()
{
    // The actions are looked up in the editor by object name, and one that is not found is passed
    // over.
    if (auto* showSentence = FEditor->findChild<QAction*>(QStringLiteral("mmShowSentence"))) {
        showSentence->setText(QStringLiteral("Datová věta"));
        showSentence->setCheckable(true);
        // Checked before the signal is connected; otherwise a test build, where the tab is
        // visible, would jump to the sentence on opening.
        showSentence->setChecked(FPageControl->isTabVisible(SentenceTab));
        showSentence->setVisible(true);
        connect(showSentence, &QAction::toggled, this, [this](bool shown) {
            FPageControl->setTabVisible(SentenceTab, shown);
            if (shown)
                FPageControl->setCurrentIndex(SentenceTab);
        });
    }
    if (auto* close = FEditor->findChild<QAction*>(QStringLiteral("mmClose"))) {
        close->setText(QStringLiteral("Zavřít"));
        close->setVisible(true);
        connect(close, &QAction::triggered, this, [this] { CloseWith(mrCancel); });
    }
    if (auto* insertSend = FEditor->findChild<QAction*>(QStringLiteral("mmInsertSend"))) {
        const TSubmissionStateClass state = StateClass(FSubmission.get());
        TModalResult result = SubmissionDialogSend;
        // Queueing takes the place of sending only for a filing ready to send. A rejected one
        // keeps the send command here, enabled by CanSend.
        if ((FFlags & (SubmissionFlags::Queue | SubmissionFlags::QueueNoFocus)) &&
            state == TSubmissionStateClass::ReadyToSend) {
            insertSend->setText(QStringLiteral("Zařadit k odeslání"));
            result = SubmissionDialogQueue;
        } else {
            insertSend->setText(state == TSubmissionStateClass::InProgress ? QStringLiteral("Zjistit stav...")
                                                                           : QStringLiteral("Odeslat..."));
            insertSend->setEnabled(FSubmission->CanSend());
        }
        insertSend->setVisible(true);
        connect(insertSend, &QAction::triggered, this, [this, result] { CloseWith(result); });
    }
}

void TSubmissionDlg::AfterFirstPaint()
{
    // Open set the tab with signals blocked, so the work for the first tab is started here, once
    // the window is visible.
    TabChanged();
    if (FDefaultButton && FDefaultButton->isEnabled())
        FDefaultButton->setFocus();
    // With the receipt in front or a check to run, the editor's page is not given the focus.
    if (!(FFlags & (SubmissionFlags::ReceiptFirst | SubmissionFlags::CheckFirst)))
        FEditor->FocusPage((FFlags & SubmissionFlags::Queue) != 0);
}

void TSubmissionDlg::TabChanged()
{
    if (FClosing)
        return;
    // Shows the newly chosen tab before the loading or checking below holds up the event loop.
    repaint();
    switch (FPageControl->currentIndex()) {
    case SentenceTab:
        // Must precede Load: storing the page's input may change the document, which drops the old
        // sentence, and Load then writes one with the latest input.
        FEditor->StorePage();
        FSentence->Load();
        break;
    case ReceiptTab:
        FReceipt->Load();
        break;
    default:
        if (FShowOutcomePending) {
            // Cleared before the call, so the outcome is shown once even if the tab changes again
            // meanwhile; the pending check below works alike.
            FShowOutcomePending = false;
            FEditor->ShowOutcome();
        }
        if (FCheckPending) {
            FCheckPending = false;
            FEditor->Verify(rkInfo, true);
        }
        break;
    }
}

void TSubmissionDlg::ShowOutcomeFromReceipt()
{
    FPageControl->setCurrentIndex(EditorTab);
    FEditor->ShowOutcome();
}

// The single way out for the window's own commands. CloseQuery gets the result by reference and
// may replace it, so the modal result is set from the value it leaves; when it refuses, nothing
// has been taken down and the window stays usable.
bool TSubmissionDlg::CloseWith(TModalResult result)
{
    if (FClosing || !CloseQuery(result))
        return false;
    FClosing = true;
    // The frames let go before the editor closes, because the sentence frame needs the editor's
    // document to remove its listener.
    FSentence->Detach();
    FReceipt->Detach();
    FEditor->Close();
    SetModalResult(result);
    return true;
}

// Settles questions first and stores afterwards. For example, cancelling a changed document with
// the save flag set asks the user: yes turns mrCancel into SubmissionDialogKeep, which enters the
// storing branch; no leaves mrCancel, which skips it; any other answer returns false and the
// window stays open.
bool TSubmissionDlg::CloseQuery(TModalResult& result)
{
    if (result == SubmissionDialogCancelButton)
        result = mrCancel;
    // With the back flag set, cancelling a changed document asks nothing.
    if (result == mrCancel && !(FFlags & SubmissionFlags::Back) && FEditor->GetDocument()->IsModified()) {
        const bool canSave = (FFlags & SubmissionFlags::Save) != 0;
        QString text = QStringLiteral("<b>Dokument byl změněn. Chcete změny uložit ?</b>");
        if (!canSave)
            text += QStringLiteral("<br><font color=\"clGray\">Pokud chcete změněný dokument uložit musíte jej "
                                   "zařadit k odeslání.</font>");
        TMessageDialog& dialog = MessageDialog();
        dialog.Reset();
        dialog.SetKind(TMessageDialogKind::Question);
        dialog.SetButtons(mbYes | mbNo | mbCancel);
        dialog.SetButtonCaption(mbYes, canSave ? QStringLiteral("Uložit") : QStringLiteral("Zařadit k odeslání"));
        dialog.SetButtonCaption(mbNo, QStringLiteral("Neukládat"));
        dialog.SetMarkup(TMessageDialogText::Message, text);
        switch (dialog.ShowModal()) {
        case mrYes:
            result = canSave ? SubmissionDialogKeep : SubmissionDialogQueue;
            break;
        case mrNo:
            break;
        default:
            return false;
        }
    }
    if (result == SubmissionDialogBack || result == SubmissionDialogKeep || result == SubmissionDialogSend ||
        result == SubmissionDialogQueue) {
        // Going back stores the document without checking it, since only the other results lead
        // towards saving or sending.
        if (result != SubmissionDialogBack && FEditor->IsEditable()) {
            const TReportKind severity = FEditor->Verify(rkWarning, true);
            if (severity >= rkWarning) {
                FPageControl->setCurrentIndex(EditorTab);
                // The cast relies on the action values being equal to the dialog results, so the
                // two sets must be changed together.
                const auto action = static_cast<TUncorrectedAction>(result);
                // Yes means correcting first, so the window stays open on the editor tab;
                // otherwise the document goes on with its errors.
                if (ConfirmUncorrectedAction(severity, action, false, result != SubmissionDialogSend) == mrYes)
                    return false;
            }
        }
        TWaitCursor wait;
        TDocument* working = FEditor->GetDocument();
        // Compared before the storing below, while the filing still holds its earlier document:
        // the count rises when an unedited document is replaced by an edited one, not at later
        // edits.
        if (!FSubmission->GetDocument()->AsObject<TDocument>()->IsEdited() && working->IsEdited())
            if (const PureRef<YApplicationStatistics>& statistics = ApplicationStatisticsService.Find())
                statistics->Count(StatisticsEvent::EditedCopyKept);
        if (IsDocumentEditorMode())
            HandOver();
        else
            FEditor->WriteBack();
    }
    // Queueing differed only in the questions above; the caller gets the same result as for
    // saving.
    if (result == SubmissionDialogQueue)
        result = SubmissionDialogKeep;
    return true;
}

// The main application (running, or started now) files the document and
// deletes the file; the program is started directly, never through a shell.
void TSubmissionDlg::HandOver()
{
    TDocument* working = FEditor->GetDocument();
    // Editing is finished and the kind's id written before the XML is turned into bytes, so that
    // both are part of what is handed over.
    working->FinishEditing();
    working->WriteKindId();
    HandOverForInsertion(HandOverProgram, working->Xml().SaveToBytes());
}

void TSubmissionDlg::closeEvent(QCloseEvent* event)
{
    // A spontaneous close comes from the window system. It is refused and turned into CloseWith,
    // so that the question about changes comes first; closes made by the program go on to the base
    // class.
    if (event->spontaneous() && !FClosing) {
        event->ignore();
        CloseWith(mrCancel);
        return;
    }
    TPerfectForm::closeEvent(event);
}

// Esc anywhere in the window cancels it, as the close command does.
bool TSubmissionDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && isVisible() && !FClosing) {
        auto* widget = qobject_cast<QWidget*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        // The filter sees the keys of all the application's windows. Only a plain Esc in this
        // window counts, and only while it is the active modal one, so Esc in a question opened
        // above it does not cancel the filing as well.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && widget && widget->window() == this &&
            QApplication::activeModalWidget() == this) {
            CloseWith(mrCancel);
            // Swallowed even when the close was refused, so the focused widget does not act on the
            // same key.
            return true;
        }
    }
    return TPerfectForm::eventFilter(watched, event);
}

void RegisterSubmissionDialog()
{
    // Every call builds a new dialog, so flags, pending actions and buttons of one filing do not
    // carry over to the next.
    SubmissionDialogService.Set([](YPvsSubmission* submission, std::uint8_t flags) {
        TSubmissionDlg dialog;
        return dialog.Execute(submission, flags);
    });
}
