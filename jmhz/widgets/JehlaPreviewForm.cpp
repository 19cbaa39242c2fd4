/*
 * Shows a report's preview as tabs of browser frames, with a progress label, two command buttons
 * and an options menu. SetPresenter attaches a presenter, whose SetView calls back into the Update
 * methods; these pull captions, pages and commands from FPresenter, so they need one to be
 * attached. Buttons and menu items run the presenter's commands, which may lead to further Update
 * calls. The two FShow flags belong to the window and take part in deciding which optional tabs
 * appear. ShowJehlaPreviewWindow runs the whole sequence: create, attach, show modally, detach.
 */
#include "jmhz/widgets/JehlaPreviewForm.h"

#include "foundation/collections/TPureDictionaryByInteger.h"
#include "jmhz/widgets/JehlaBrowserFrame.h"
#include "ui/commands/TMenuMapper.h"
#include "ui/controls/TArtButton.h"
#include "ui/controls/TArtButtonClassicLook.h"
#include "ui_JehlaPreviewForm.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Protocol tabs carry it, so that they are told from the fixed ones.
const char* const TabTag = "JehlaTabTag";
// Must not be 0: a sheet without the property reads as 0 through toInt, and the loops that delete
// protocol sheets would then take the fixed ones too.
constexpr int ProtocolTabTag = 1;

// The frame lives on through its parent sheet once the reference from PureNew is gone, so deleting
// a protocol sheet takes its frame along.
TJehlaBrowserFrame* PlaceFrame(QWidget* sheet)
{
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = PureNew<TJehlaBrowserFrame>(sheet).get();
    layout->addWidget(frame);
    return frame;
}

// The kinds come from the presenter's GetProgress: 1, a running check, is blue and 2, a passed
// one, is green; 3, errors found, falls to the default red.
QColor ProgressColour(std::uint8_t kind)
{
    switch (kind) {
    case 1:
        return QColor(0, 0, 255);
    case 2:
        return QColor(0, 128, 0);
    default:
        return QColor(204, 25, 46);
    }
}

} // namespace

// A work area of 1920 x 1040 at 0,0 gives 1040 x 800 at 440,120. One smaller than the limit in a
// direction is filled in that direction, with an offset of 0.
QRect JehlaPreviewPlacement(const QRect& workArea)
{
    const int width = std::min(workArea.width(), 1040);
    const int height = std::min(workArea.height(), 800);
    return QRect(workArea.left() + (workArea.width() - width) / 2, workArea.top() + (workArea.height() - height) / 2,
                 width, height);
}

TJehlaPreviewForm::TJehlaPreviewForm(QObject* owner)
    : TBaseForm(owner)
    , FUi(std::make_unique<Ui::TJehlaPreviewForm>())
    , FMenuCommands(PureNew<TPureObjectsByInteger>())
{
    FUi->setupUi(this);
    // Sized for the screen before any page is set: a large report's page
    // would otherwise be laid out once more when the window is placed.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(JehlaPreviewPlacement(screen->availableGeometry()).size());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // These five frames stay for the life of the window; later only the page presenters inside
    // them change.
    FDocumentFrame = PlaceFrame(FUi->DocumentSheet);
    FDataSentenceFrame = PlaceFrame(FUi->DataSentenceSheet);
    FValidationProtocolFrame = PlaceFrame(FUi->ValidationProtocolSheet);
    FSubmissionReportFrame = PlaceFrame(FUi->SubmissionReportSheet);
    FProcessingStatusFrame = PlaceFrame(FUi->ProcessingStatusSheet);
    const PureRef<TArtButtonClassicLook> look = PureNew<TArtButtonClassicLook>();
    look->SetShadingAmount(0);
    FUi->OptionsButton->SetLook(look);
    FUi->OptionsButton->SetCaption(QStringLiteral("Možnosti"));
    FUi->OptionsButton->SetDropMenuMode(TDropMenuMode::mmForced);
    FUi->OptionsButton->SetDropMenuAlignment(TPopupAlignment::paRight);
    FUi->OptionsButton->OnClick = [this](QObject*) { OptionsButtonClick(); };
    // The button is positioned by hand in PlaceOptionsButton, so it is raised above the sibling
    // widgets it may overlap.
    FUi->OptionsButton->raise();
    FUi->ProgressLabel->setVisible(false);
    FUi->CloseButton->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(FUi->ValidateButton, &QPushButton::clicked, this, [this] { CommandButtonClick(FUi->ValidateButton); });
    connect(FUi->DefaultButton, &QPushButton::clicked, this, [this] { CommandButtonClick(FUi->DefaultButton); });
    connect(FUi->CloseButton, &QPushButton::clicked, this, &QWidget::close);
}

// Runs while FUi and the child widgets still exist, which SetPresenter needs. Detaching also makes
// the presenter cancel a running check and stop calling this window.
TJehlaPreviewForm::~TJehlaPreviewForm()
{
    SetPresenter(nullptr);
}

void TJehlaPreviewForm::SetPresenter(PureRef<YJehlaPreviewPresenter> presenter)
{
    // The old presenter lets go first, so that it makes no Update calls while its pages are taken
    // down.
    if (FPresenter)
        FPresenter->SetView(nullptr);
    for (TJehlaBrowserFrame* frame :
         {FDocumentFrame, FDataSentenceFrame, FValidationProtocolFrame, FSubmissionReportFrame, FProcessingStatusFrame})
        frame->SetPresenter(nullptr);
    // Goes backwards, because deleting a sheet removes its tab and moves the later ones down by
    // one.
    for (int i = PageControl()->count() - 1; i >= 0; --i)
        if (QWidget* sheet = PageControl()->widget(i); sheet->property(TabTag).toInt() == ProtocolTabTag)
            delete sheet;
    FPresenter = std::move(presenter);
    if (!FPresenter)
        return;
    // FPresenter has to be set by now: SetView calls the Update methods at once, and they read it.
    FPresenter->SetView(this);
    setWindowTitle(FPresenter->GetCaption());
    // Chosen after SetView, which has already shown or hidden the receipt's tab. A report with a
    // submission opens on its receipt, any other on the document.
    PageControl()->setCurrentWidget(FPresenter->HasSubmission() ? FUi->SubmissionReportSheet : FUi->DocumentSheet);
}

void TJehlaPreviewForm::ShowModal()
{
    // The window may be deleted by an event handled in the loop; the guarded pointer then turns
    // null and ends it.
    QPointer<TJehlaPreviewForm> window(this);
    QEventLoop loop;
    setWindowModality(Qt::ApplicationModal);
    // Closing the preview must not count as closing the application's last window, which would
    // make Qt quit.
    setAttribute(Qt::WA_QuitOnClose, false);
    show();
    // WaitForMoreEvents sleeps until something arrives, so the loop does not spin. It ends when
    // the window is hidden, as close does.
    while (window && window->isVisible())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
}

QTabWidget* TJehlaPreviewForm::PageControl() const
{
    return FUi->PageControl;
}

QLabel* TJehlaPreviewForm::ProgressLabel() const
{
    return FUi->ProgressLabel;
}

QPushButton* TJehlaPreviewForm::ValidateButton() const
{
    return FUi->ValidateButton;
}

QPushButton* TJehlaPreviewForm::DefaultButton() const
{
    return FUi->DefaultButton;
}

QPushButton* TJehlaPreviewForm::CloseButton() const
{
    return FUi->CloseButton;
}

TArtButton* TJehlaPreviewForm::OptionsButton() const
{
    return FUi->OptionsButton;
}

QWidget* TJehlaPreviewForm::DocumentSheet() const
{
    return FUi->DocumentSheet;
}

QWidget* TJehlaPreviewForm::DataSentenceSheet() const
{
    return FUi->DataSentenceSheet;
}

QWidget* TJehlaPreviewForm::ValidationProtocolSheet() const
{
    return FUi->ValidationProtocolSheet;
}

QWidget* TJehlaPreviewForm::SubmissionReportSheet() const
{
    return FUi->SubmissionReportSheet;
}

QWidget* TJehlaPreviewForm::ProcessingStatusSheet() const
{
    return FUi->ProcessingStatusSheet;
}

// A widget that is no page of the tab control has index -1 and counts as not visible.
bool TJehlaPreviewForm::IsSheetVisible(QWidget* sheet) const
{
    const int index = PageControl()->indexOf(sheet);
    return index >= 0 && PageControl()->isTabVisible(index);
}

// A null command hides the button, which is how the presenter withdraws an action. Caption and
// state are then left as they were, since the next command sets them again.
void TJehlaPreviewForm::ApplyCommand(QPushButton* button, YUserCommand* command)
{
    if (!command) {
        button->setVisible(false);
        return;
    }
    button->setText(command->GetCaption());
    button->setEnabled(command->GetEnabled());
    button->setVisible(!command->GetHidden());
}

// The commands are fetched here just for their look and are not kept; a click fetches its own.
void TJehlaPreviewForm::UpdateButtons()
{
    ApplyCommand(FUi->ValidateButton, FPresenter->GetValidateCommand().get());
    ApplyCommand(FUi->DefaultButton, FPresenter->GetDefaultCommand().get());
}

void TJehlaPreviewForm::UpdateProgress()
{
    const TJehlaPreviewProgress progress = FPresenter->GetProgress();
    // Kind 0 means there is nothing to report and hides the label.
    FUi->ProgressLabel->setVisible(progress.Kind != 0);
    FUi->ProgressLabel->setText(progress.Text);
    QPalette palette = FUi->ProgressLabel->palette();
    palette.setColor(QPalette::WindowText, ProgressColour(progress.Kind));
    FUi->ProgressLabel->setPalette(palette);
}

// The page comes as a function because it may be asked for only when visible: the presenter's
// receipt and processing pages read objects that do not exist without a submission or a status.
// Hiding a tab keeps its sheet in the control, so its index stays valid.
void TJehlaPreviewForm::ShowPage(QWidget* sheet, TJehlaBrowserFrame* frame, bool visible,
                                 const std::function<PureRef<YJehlaBrowserPresenter>()>& page)
{
    const int index = PageControl()->indexOf(sheet);
    PageControl()->setTabVisible(index, visible);
    if (!visible) {
        frame->SetPresenter(nullptr);
        return;
    }
    const PureRef<YJehlaBrowserPresenter> presenter = page();
    PageControl()->setTabText(index, presenter->GetCaption());
    frame->SetPresenter(presenter);
}

void TJehlaPreviewForm::UpdateDocumentPage()
{
    ShowPage(FUi->DocumentSheet, FDocumentFrame, true, [this] { return FPresenter->GetDocumentPage(); });
}

void TJehlaPreviewForm::UpdateDataSentencePage()
{
    ShowPage(FUi->DataSentenceSheet, FDataSentenceFrame, FShowDataSentence,
             [this] { return FPresenter->GetDataSentencePage(); });
}

// The initial fill passes false and leaves the choice of tab to SetPresenter; a completed check
// passes true to bring its errors to the front.
void TJehlaPreviewForm::UpdateValidationProtocolPage(bool activate)
{
    const bool visible = FPresenter->HasValidationProtocol();
    ShowPage(FUi->ValidationProtocolSheet, FValidationProtocolFrame, visible,
             [this] { return FPresenter->GetValidationProtocolPage(); });
    if (visible && activate)
        PageControl()->setCurrentWidget(FUi->ValidationProtocolSheet);
}

void TJehlaPreviewForm::UpdateSubmissionReportPage()
{
    ShowPage(FUi->SubmissionReportSheet, FSubmissionReportFrame, FPresenter->HasSubmission(),
             [this] { return FPresenter->GetSubmissionReportPage(); });
}

void TJehlaPreviewForm::UpdateProtocolPages()
{
    // Old protocol tabs go in every case, so that switching them off leaves none and a refresh
    // does not double them.
    for (int i = PageControl()->count() - 1; i >= 0; --i)
        if (QWidget* sheet = PageControl()->widget(i); sheet->property(TabTag).toInt() == ProtocolTabTag)
            delete sheet;
    if (!FShowProtocols)
        return;
    // Taken after the removal, which may have moved the sheet. With it at index 4, two protocols
    // go to 4 and 5 and push it to 6. The index is found even while that tab is hidden.
    const int position = PageControl()->indexOf(FUi->ProcessingStatusSheet);
    const int count = FPresenter->GetShipmentProtocolCount();
    for (int i = 0; i < count; ++i) {
        auto* sheet = new QWidget();
        sheet->setProperty(TabTag, ProtocolTabTag);
        TJehlaBrowserFrame* frame = PlaceFrame(sheet);
        const PureRef<YJehlaBrowserPresenter> page = FPresenter->GetShipmentProtocolPage(i);
        PageControl()->insertTab(position + i, sheet, page->GetCaption());
        frame->SetPresenter(page);
    }
}

// Needs both the user's switch and a status to show, so the tab can stay hidden with protocols
// switched on.
void TJehlaPreviewForm::UpdateProcessingStatusPage()
{
    ShowPage(FUi->ProcessingStatusSheet, FProcessingStatusFrame, FShowProtocols && FPresenter->HasProcessingStatus(),
             [this] { return FPresenter->GetProcessingStatusPage(); });
}

void TJehlaPreviewForm::CommandButtonClick(QPushButton* button)
{
    if (!FPresenter)
        return;
    // Fetched anew, so that the command fits the presenter's present state; it may be null by now,
    // and the click then does nothing.
    const PureRef<YUserCommand> command =
        button == FUi->ValidateButton ? FPresenter->GetValidateCommand() : FPresenter->GetDefaultCommand();
    if (command)
        ExecuteCommand(button, command.get());
}

// The menu is rebuilt at each click, which is when Ctrl is read.
void TJehlaPreviewForm::OptionsButtonClick()
{
    BuildOptionsMenu(IsControlKeyDown());
}

void TJehlaPreviewForm::BuildOptionsMenu(bool controlHeld)
{
    QMenu* menu = FUi->OptionsButton->GetDropMenuItems();
    menu->clear();
    // Cleared together with the menu, as the tags of the new items start from 0 again.
    FMenuCommands->Clear();
    if (!FPresenter)
        return;
    int tag = 0;
    const auto addCommand = [&](const PureRef<YUserCommand>& command, bool offered) {
        if (!offered)
            return;
        QAction* item = menu->addAction(command->GetCaption());
        item->setEnabled(command->GetEnabled());
        // Tags count only the items offered. With Ctrl the four commands get 0 to 3; without it,
        // saving the document is the only one and gets 0. The action captures the tag and finds
        // its command in FMenuCommands.
        const int itemTag = tag++;
        FMenuCommands->SetObject(itemTag, command.get());
        connect(item, &QAction::triggered, this, [this, itemTag] { ExecuteTaggedCommand(itemTag); });
    };
    addCommand(FPresenter->GetSaveDocumentCommand(), true);
    addCommand(FPresenter->GetSaveShipmentProtocolCommand(), controlHeld);
    addCommand(FPresenter->GetSaveProcessingProtocolCommand(), controlHeld);
    menu->addSeparator();
    QAction* dataSentence = menu->addAction(QStringLiteral("Zobrazit datovou větu"));
    dataSentence->setCheckable(true);
    dataSentence->setChecked(FShowDataSentence);
    // The flag is flipped before the update, which reads it. Switching on also selects the tab;
    // switching off needs no selection.
    connect(dataSentence, &QAction::triggered, this, [this] {
        FShowDataSentence = !FShowDataSentence;
        UpdateDataSentencePage();
        if (FShowDataSentence)
            PageControl()->setCurrentWidget(FUi->DataSentenceSheet);
    });
    QAction* protocols = menu->addAction(QStringLiteral("Zobrazit protokoly"));
    protocols->setCheckable(true);
    protocols->setChecked(FShowProtocols);
    // Stays disabled while there is neither a shipment protocol nor a processing status to show.
    protocols->setEnabled(FPresenter->GetShipmentProtocolCount() > 0 || FPresenter->HasProcessingStatus());
    connect(protocols, &QAction::triggered, this, [this] {
        FShowProtocols = !FShowProtocols;
        UpdateProtocolPages();
        UpdateProcessingStatusPage();
    });
    menu->addSeparator();
    addCommand(FPresenter->GetQueueWithoutCheckCommand(), controlHeld);
}

void TJehlaPreviewForm::ExecuteTaggedCommand(int tag)
{
    if (const PureRef<YPureObject> command = FMenuCommands->GetObject(tag))
        ExecuteCommand(FUi->OptionsButton, command->As<YUserCommand>().get());
}

void TJehlaPreviewForm::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    // A spontaneous show comes from the window system, such as a restore after minimizing, and
    // must not undo the position and size the user chose.
    if (event->spontaneous())
        return;
    if (const QScreen* screen = this->screen())
        setGeometry(JehlaPreviewPlacement(screen->availableGeometry()));
}

void TJehlaPreviewForm::resizeEvent(QResizeEvent* event)
{
    TBaseForm::resizeEvent(event);
    PlaceOptionsButton();
}

void TJehlaPreviewForm::PlaceOptionsButton()
{
    TArtButton* button = FUi->OptionsButton;
    // A preferred width of 50 gives 66 and so the minimum of 80; one of 90 gives 106. In a window
    // 1040 wide the latter starts at 926 and ends 8 pixels before the right edge, which is why
    // each resize places it again.
    const int width = std::max(button->GetPreferredWidth() + 16, 80);
    button->setGeometry(this->width() - width - 8, 4, width, 22);
}

void ShowJehlaPreviewWindow(YPureObject* presenter)
{
    const PureRef<TJehlaPreviewForm> window = PureNew<TJehlaPreviewForm>(ReferenceCountedOwner());
    window->SetPresenter(presenter->As<YJehlaPreviewPresenter>());
    window->ShowModal();
    // Closing only hides the window, so the presenter is detached here, which also cancels a check
    // still running.
    window->SetPresenter(nullptr);
}
