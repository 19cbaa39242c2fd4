/*
 * Builds the editor around a filing: menus, side bars, check pane and page, all kept on the same
 * place in the document. Open copies the filing's document and attaches the copy to the panes and
 * to three sets of kind tools; edits stay in the copy until WriteBack, and Close drops it. A move
 * in one pane comes in through its callback and goes out to the others through BroadcastLocation.
 * What the user types sits in the page until StorePage moves it into the copy, so StorePage has to
 * run before the copy is read or written back.
 */
#include "filing/editor/TEditorFrame.h"

#include "filing/document/TDocument.h"
#include "filing/editor/TBlankBar.h"
#include "filing/editor/TContentSideBar.h"
#include "filing/editor/TKindTools.h"
#include "filing/editor/TManualSideBar.h"
#include "filing/editor/TVerifyFrame.h"
#include "filing/editor/TVerifySideBar.h"
#include "filing/kinds/TKindFactory.h"
#include "formengine/widgets/TBlankTools.h"
#include "foundation/system/TApplicationVersionInfo.h"
#include "foundation/system/VexCommon.h"
#include "store/AppPaths.h"
#include "ui/dialogs/TMessageDialog.h"
#include "ui/theme/TAppVisage.h"

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

bool IsTestBuild()
{
    return ApplicationVersionInfo()->GetFlags().test(vfDebug);
}

// A merge point the kind's or the page's tools fill: hidden until then.
QAction* AddPlaceholder(QMenu* menu, const QString& name)
{
    QAction* placeholder = menu->addAction(name);
    placeholder->setVisible(false);
    return placeholder;
}

// An entry the filing window gives its caption and command.
void AddFilingWindowEntry(QMenu* menu, const QString& name)
{
    QAction* entry = menu->addAction(QString());
    entry->setObjectName(name);
    entry->setVisible(false);
}

// A click flips the check mark whatever the bar does, so UpdateViewMenu sets it from the bar's
// real state each time the menu is about to open.
QAction* AddSideBarItem(QMenu* menu, const QString& caption, TSideBar* bar)
{
    QAction* item = menu->addAction(caption, bar, &TSideBar::ToggleExpanded);
    item->setCheckable(true);
    return item;
}

} // namespace

TEditorFrame::TEditorFrame(QObject* owner)
    : TPureWidget(owner, lmOwned), FEditTools(std::make_unique<TBlankTools>())
{
    QFont frameFont = font();
    frameFont.setFamily(QStringLiteral("Tahoma"));
    frameFont.setPixelSize(11);
    setFont(frameFont);

    auto* menuPanel = new QWidget(this);
    menuPanel->setObjectName(QStringLiteral("MainMenuPanel"));
    menuPanel->setFixedHeight(27);
    auto* menuLayout = new QVBoxLayout(menuPanel);
    menuLayout->setContentsMargins(0, 0, 0, 0);
    FMainMenu = new QMenuBar(menuPanel);
    menuLayout->addWidget(FMainMenu);
    TAlignLayout::Of(this)->AddWidget(menuPanel, alTop);

    FContentBar = new TContentSideBar(this);
    FContentBar->SetExpandedSize(153);
    FManualBar = new TManualSideBar(this);
    FManualBar->SetExpandedSize(164);
    auto* middlePanel = new QWidget(this);
    middlePanel->setObjectName(QStringLiteral("MiddlePanel"));
    TAlignLayout::Of(this)->AddWidget(middlePanel, alClient);
    CreateToolPanel();
    TAlignLayout::Of(middlePanel)->AddWidget(FToolPanel, alTop);
    FToolPanel->setParent(middlePanel);
    FVerifyBar = new TVerifySideBar(middlePanel);
    FVerifyBar->SetExpandedSize(136);
    FBlankBar = new TBlankBar(middlePanel);
    TAlignLayout::Of(middlePanel)->AddWidget(FBlankBar, alClient);

    // The view menu's entries are connected to the side bars as they are made, so all three bars
    // must exist by now.
    CreateMenus();

    FBlankBar->OnLocationChange = [this](TBlankBar* bar) { BroadcastLocation(bar, bar->Location()); };
    FBlankBar->OnToolsCommand = [this](int command, YLocation* location, TBlank* page) {
        if (FBlankTools)
            FBlankTools->ExecuteCommand(command, location, page);
    };
    FContentBar->OnLocationChange = [this](TContentSideBar* bar) { BroadcastLocation(bar, bar->Location()); };
    FContentBar->OnGoToPage = [this](TContentSideBar*, bool focusFirst) { GoToPage(focusFirst); };
    FVerifyBar->OnLocationChange = [this](TVerifySideBar* bar) { BroadcastLocation(bar, bar->Location()); };
    FVerifyBar->OnGoToPage = [this](TVerifySideBar*, bool focusFirst) { GoToPage(focusFirst); };
    for (TSideBar* bar : {static_cast<TSideBar*>(FContentBar), static_cast<TSideBar*>(FManualBar),
                          static_cast<TSideBar*>(FVerifyBar)})
        WireSideBar(bar);

    // The filter sits on the application and sees the events of all its objects, so the destructor
    // has to take it off again. FLoaded comes last: until then resizeEvent leaves the bars alone,
    // as some may not exist yet.
    qApp->installEventFilter(this);
    FLoaded = true;
}

// Close uses the tools made by Open, so it runs only while a document is open. A frame closed
// earlier has a null FDocument and is not closed twice.
TEditorFrame::~TEditorFrame()
{
    qApp->removeEventFilter(this);
    if (FDocument)
        Close();
}

void TEditorFrame::CreateToolPanel()
{
    FToolPanel = new QWidget(this);
    FToolPanel->setObjectName(QStringLiteral("ToolPanel"));
    auto* layout = new QHBoxLayout(FToolPanel);
    layout->setContentsMargins(0, 0, 0, 2);
    FSpecificToolBar = new QToolBar(FToolPanel);
    FSpecificToolBar->setObjectName(QStringLiteral("SpecificToolBar"));
    FSpecificToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FSpecificToolBar->addAction(QStringLiteral("KindTools:EditorToolBar"))->setVisible(false);
    FSpecificToolBar->addSeparator()->setToolTip(QStringLiteral("KindTools:EditorToolBar"));
    layout->addWidget(FSpecificToolBar);
    layout->addStretch();
    FToolPanel->hide();
}

void TEditorFrame::CreateMenus()
{
    FCalculatorAction = new QAction(QStringLiteral("Kalkulačka..."), this);
    FCalculatorAction->setShortcut(Qt::Key_F5);
    // Looked up once, when the frame is built; StartCalculator looks again, because the program
    // may have been removed since.
    FCalculatorAction->setVisible(!FindCalculator().isEmpty());
    connect(FCalculatorAction, &QAction::triggered, this, &TEditorFrame::StartCalculator);
    FVerifyAction = new QAction(QStringLiteral("Zkontrolovat"), this);
    FVerifyAction->setShortcut(Qt::Key_F9);
    connect(FVerifyAction, &QAction::triggered, this, [this] { Verify(rkInfo, true); });

    QMenu* document = FMainMenu->addMenu(QStringLiteral(" &Dokument "));
    AddFilingWindowEntry(document, QStringLiteral("mmInsertSend"));
    AddPlaceholder(document, QStringLiteral("KindTools:EditorMenuSave"));
    AddPlaceholder(document, QStringLiteral("KindTools:EditorMenuDocument"));
    document->addSeparator();
    document->addAction(FVerifyAction);
    QAction* manualTemplate = document->addAction(QStringLiteral("Sestavit šablonu pokynů..."), this,
                                                  &TEditorFrame::BuildManualTemplate);
    manualTemplate->setVisible(IsTestBuild());
    document->addSeparator();
    AddFilingWindowEntry(document, QStringLiteral("mmClose"));

    FEditMenu = FMainMenu->addMenu(QStringLiteral(" Úpr&avy "));
    AddPlaceholder(FEditMenu, QStringLiteral("KindTools:EditorMenuEdit"));
    FEditMenu->addSeparator();
    AddPlaceholder(FEditMenu, QStringLiteral("BlankTools:EditorMenu"));
    connect(FEditMenu, &QMenu::aboutToShow, this, &TEditorFrame::FillEditMenu);

    FViewMenu = FMainMenu->addMenu(QStringLiteral(" &Zobrazit "));
    AddPlaceholder(FViewMenu, QStringLiteral("KindTools:EditorMenuView"));
    FViewMenu->addSeparator();
    FViewMenu->addAction(FCalculatorAction);
    FViewMenu->addSeparator();
    // The part of a caption after the tab is only displayed as the shortcut. Ctrl+O, F1 and Ctrl+K
    // themselves are handled in HandleKey, so a change of key has to be made in both places.
    FContentBarItem = AddSideBarItem(FViewMenu, QStringLiteral("Obsah dokumentu\tCtrl+O"), FContentBar);
    FManualBarItem = AddSideBarItem(FViewMenu, QStringLiteral("Pokyny k vyplnění\tF1"), FManualBar);
    FVerifyBarItem = AddSideBarItem(FViewMenu, QStringLiteral("Výsledky kontroly a zpracování\tCtrl+K"), FVerifyBar);
    FViewMenu->addSeparator();
    AddFilingWindowEntry(FViewMenu, QStringLiteral("mmShowSentence"));
    connect(FViewMenu, &QMenu::aboutToShow, this, &TEditorFrame::UpdateViewMenu);

    QMenu* print = FMainMenu->addMenu(QStringLiteral(" &Tisknout "));
    AddPlaceholder(print, QStringLiteral("KindTools:EditorMenuPrint"));
}

// Opening or closing a bar moves the page; the selected item stays in view
// when it was in view before.
void TEditorFrame::WireSideBar(TSideBar* bar)
{
    // The view has to be tested before the bar changes size, because afterwards the item may
    // already be out of sight; the flag carries the answer to the second callback. An item the
    // user had scrolled away from is left where it is.
    bar->OnExpandedChanging = [this](QObject*) { FSelectionWasVisible = FBlankBar->IsSelectionInView(); };
    bar->OnExpandedChanged = [this](QObject*) {
        if (FSelectionWasVisible)
            FBlankBar->ScrollSelectionIntoView();
    };
}

// Open calls this three times, so the editor, the contents and the page each have a set with its
// own location and action states. The filing, document and editable state go in before the
// callbacks, so setting them reports nothing to a half-opened frame.
PureRef<TKindTools> TEditorFrame::CreateTools(const QString& name)
{
    const PureRef<YKindTools> made = FSubmission->GetKind()->CreateTools();
    PureRef<TKindTools> tools(made->AsObject<TKindTools>());
    tools->Tools().setObjectName(name);
    tools->SetSubmission(FSubmission.get());
    tools->SetDocument(FDocument.get());
    tools->SetEditable(IsEditable());
    tools->OnLocationChange = [this](TKindTools* sender) { BroadcastLocation(sender, sender->Location()); };
    tools->OnGoToPage = [this](TKindTools*, bool focusFirst) { GoToPage(focusFirst); };
    // OnSaveDocument also prepares a changed document for saving, while OnSavePage only stores the
    // page.
    tools->OnSaveDocument = [this](TKindTools*) { StorePage(); };
    tools->OnSavePage = [this](TKindTools*) { FBlankBar->StorePage(); };
    tools->OnVerify = [this](TKindTools*, TReportKind minimum, bool focusFirst) { return Verify(minimum, focusFirst); };
    tools->OnGetItemLocation = [this](TKindTools*, YLocation* location) { FBlankBar->GetCurrentItemLocation(location); };
    return tools;
}

// Expects a closed frame, since tools merged by an earlier Open are not taken out of the menus
// here. The first location is shown last, because it goes to all the panes and tools, which must
// be attached by then.
void TEditorFrame::Open(YPvsSubmission* submission)
{
    FSubmission = PureRef<YPvsSubmission>(submission);
    const PureRef<YDocument> copy = FSubmission->GetKind()->CreateDocument();
    FDocument = PureRef<TDocument>(copy->AsObject<TDocument>());
    FDocument->Assign(*FSubmission->GetDocument()->AsObject<TDocument>());
    // Filling the copy is not an edit; with the mark cleared, StorePage can tell the user's
    // changes from the copying.
    FDocument->ClearModified();

    FEditorTools = CreateTools(QStringLiteral("EditorTools"));
    FEditorTools->Tools().AddImagesTo(&FImages);
    // Every action in the menu bar is expected to own a menu. Close walks the same list to undo
    // the merge, so a plain action added to FMainMenu would pass null in both loops.
    for (QAction* menu : FMainMenu->actions())
        FEditorTools->Tools().MergeIntoMenu(menu->menu());
    FToolPanel->setVisible(FEditorTools->Tools().MergeIntoToolBar(FSpecificToolBar));
    FContentTools = CreateTools(QStringLiteral("ContentTools"));
    FBlankTools = CreateTools(QStringLiteral("BlankTools"));

    FBlankBar->Attach(FDocument.get());
    FContentBar->Attach(FDocument.get(), FContentTools.get());
    FVerifyBar->Frame().OnBeforeVerify = [this](TVerifyFrame*) { StorePage(); };
    FVerifyBar->Attach(FSubmission.get(), FDocument.get());
    FManualBar->Attach(FDocument->Kind());
    ShowLocation(FDocument->GetFirstLocation().get());
}

// Undoes Open and needs an open document. Nothing is written back here: edits made since the last
// WriteBack are lost with the working copy.
void TEditorFrame::Close()
{
    ShowLocation(EmptyLocation().get());
    FBlankBar->Detach();
    FContentBar->Detach();
    FVerifyBar->Detach();
    FManualBar->Detach();
    FEditorTools->Tools().UnmergeFromToolBar(FSpecificToolBar);
    for (QAction* menu : FMainMenu->actions())
        FEditorTools->Tools().UnmergeFromMenu(menu->menu());
    FEditorTools->Tools().RemoveImagesFrom(&FImages);
    FEditTools->UnmergeFromMenu(FEditMenu);
    FEditTools->ClearActions();
    // The tools were given the document and the filing, so they are released before both.
    FEditorTools = nullptr;
    FContentTools = nullptr;
    FBlankTools = nullptr;
    FDocument = nullptr;
    FSubmission = nullptr;
}

TDocument* TEditorFrame::GetDocument()
{
    StorePage();
    return FDocument.get();
}

void TEditorFrame::StorePage()
{
    FBlankBar->StorePage();
    // PrepareForSave runs only on a changed document, so it does not touch one the user has merely
    // looked at.
    if (FDocument && FDocument->IsModified())
        FDocument->PrepareForSave();
}

// FinishEditing runs on the working copy before Assign, so the filing receives the finished state.
// The two documents stay separate, and later edits need another WriteBack.
void TEditorFrame::WriteBack()
{
    TDocument* document = GetDocument();
    document->FinishEditing();
    FSubmission->GetDocument()->AsObject<TDocument>()->Assign(*document);
}

// The page host keeps the editable flag and CreateTools reads it from there, so a value set before
// Open also reaches tools made later. Tools that already exist are told directly.
void TEditorFrame::SetEditable(bool editable)
{
    if (editable == IsEditable())
        return;
    FBlankBar->SetEditable(editable);
    FVerifyBar->setVisible(editable);
    for (TKindTools* tools : {FEditorTools.get(), FContentTools.get(), FBlankTools.get()})
        if (tools)
            tools->SetEditable(editable);
    FVerifyAction->setEnabled(editable);
    FVerifyBarItem->setEnabled(editable);
}

bool TEditorFrame::IsEditable() const
{
    return FBlankBar->Editable();
}

void TEditorFrame::FocusPage(bool firstFocusable)
{
    FBlankBar->FocusPage(firstFocusable);
}

void TEditorFrame::ShowOutcome()
{
    FVerifyBar->ShowOutcome();
}

void TEditorFrame::Print()
{
    StorePage();
    FEditorTools->PrintDocument();
}

TReportKind TEditorFrame::Verify(TReportKind minimum, bool focusFirst)
{
    repaint();
    return FVerifyBar->Verify(minimum, focusFirst);
}

void TEditorFrame::ShowLocation(YLocation* location)
{
    BroadcastLocation(nullptr, location->CopyLocation().get());
}

// A horizontal bar lies across and takes from the height, so it must leave 195 pixels of height; a
// vertical one must leave 379 of width.
int TEditorFrame::GetReservedSize(bool horizontal)
{
    return horizontal ? CentralMinimumHeight : CentralMinimumWidth;
}

// Each pane and action set hears of a move once, in a fixed order, and
// never from itself: a pane told of its own move would select again what
// the user just selected.
void TEditorFrame::BroadcastLocation(const void* sender, YLocation* location)
{
    // location is often the sender's own object, as bar->Location() is, and could change while the
    // others react; the copy gives them all the same value.
    const PureRef<YLocation> copy = location->CopyLocation();
    // Senders are compared by address, so a callback must pass the same pointer type as the field
    // holds. A pane passed as one of its base classes could have another address and would then be
    // told of its own move.
    if (sender != FBlankBar)
        FBlankBar->ShowLocation(copy.get());
    if (sender != FContentBar)
        FContentBar->ShowLocation(copy.get());
    if (sender != FVerifyBar)
        FVerifyBar->ShowLocation(copy.get());
    FManualBar->ShowLocation(copy.get());
    for (TKindTools* tools : {FEditorTools.get(), FContentTools.get(), FBlankTools.get()})
        if (tools && sender != tools)
            tools->SetLocation(copy.get());
}

void TEditorFrame::GoToPage(bool focusFirst)
{
    FBlankBar->ScrollSelectionIntoView();
    FocusPage(focusFirst);
}

// Runs each time the menu is about to open, so the entries fit what the page offers at that
// moment. The old actions leave the image list and the menu before ClearActions removes them. When
// the page adds none, the generic ones are used.
void TEditorFrame::FillEditMenu()
{
    FEditTools->RemoveImagesFrom(&FImages);
    FEditTools->UnmergeFromMenu(FEditMenu);
    FEditTools->ClearActions();
    FBlankBar->FillEditTools(*FEditTools);
    if (FEditTools->Actions().isEmpty())
        FEditTools->AddGenericActions();
    FEditTools->AddImagesTo(&FImages);
    FEditTools->MergeIntoMenu(FEditMenu);
}

void TEditorFrame::UpdateViewMenu()
{
    FContentBarItem->setChecked(FContentBar->IsExpanded());
    FManualBarItem->setChecked(FManualBar->IsExpanded());
    FVerifyBarItem->setChecked(FVerifyBar->IsExpanded());
}

void TEditorFrame::BuildManualTemplate()
{
    const QString fileName = QFileDialog::getSaveFileName(
        this, QString(), AppPaths().GetManualsFolder(),
        QStringLiteral("Dokument HTML (*.htm *.html);;Všechny soubory (*)"));
    if (fileName.isEmpty())
        return;
    FBlankBar->ExportManualTemplate(fileName.contains(u'.') ? fileName : fileName + QStringLiteral(".htm"));
}

QString TEditorFrame::FindCalculator()
{
    for (const QString& name : {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator")}) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

void TEditorFrame::StartCalculator()
{
    const QString calculator = FindCalculator();
    if (calculator.isEmpty() || !QProcess::startDetached(calculator, {}))
        MessageDialog().Execute(QStringLiteral("<b>Kalkulačku se nepodařilo spustit.</b>"), TMessageDialogKind::Warning,
                                mbOK);
}

void TEditorFrame::resizeEvent(QResizeEvent* event)
{
    TPureWidget::resizeEvent(event);
    if (!FLoaded)
        return;
    // With the contents 153 wide and the instructions 164, a frame narrower than 379 + 153 + 164 =
    // 696 pixels closes both, so that the page keeps its minimum width.
    if (width() < CentralMinimumWidth + FContentBar->width() + FManualBar->width()) {
        FContentBar->SetExpanded(false);
        FManualBar->SetExpanded(false);
    }
    const int toolPanel = FToolPanel->isVisible() ? FToolPanel->height() : 0;
    const int menuPanel = FMainMenu->parentWidget()->height();
    // With the tool panel hidden, the menu 27 high and the check pane 136, the limit is 195 + 0 +
    // 136 + 27 = 358 pixels.
    if (height() < CentralMinimumHeight + toolPanel + FVerifyBar->height() + menuPanel)
        FVerifyBar->SetExpanded(false);
}

// The keys work wherever the focus is in the window that holds the editor;
// each key is looked at once, where it is first delivered.
bool TEditorFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || !window()->isActiveWindow())
        return TPureWidget::eventFilter(watched, event);
    // Qt offers a key that a widget ignores to its parents in turn, and the filter sees each of
    // these deliveries. Comparing with the focus widget, or with the window when nothing has the
    // focus, keeps one press from toggling a bar twice.
    QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : window();
    if (watched != first || first->window() != window())
        return TPureWidget::eventFilter(watched, event);
    return HandleKey(*static_cast<QKeyEvent*>(event));
}

// Returning true makes eventFilter stop the key, so the focused widget does not get it.
bool TEditorFrame::HandleKey(const QKeyEvent& key)
{
    const bool control = key.modifiers().testFlag(Qt::ControlModifier);
    if (key.key() == Qt::Key_F1) {
        FManualBar->ToggleExpanded();
        return !control;
    }
    if (!control)
        return false;
    switch (key.key()) {
    case Qt::Key_K:
        // SetEditable(false) hides the check pane; the key is then swallowed without effect.
        if (FVerifyBar->isVisible()) {
            FVerifyBar->ToggleExpanded();
            if (FVerifyBar->IsExpanded())
                FVerifyBar->FocusActive();
            else
                FocusPage(false);
        }
        return true;
    case Qt::Key_O:
        // Opening the bar moves the focus into the tree, and closing it gives the focus back to
        // the page.
        FContentBar->ToggleExpanded();
        if (FContentBar->IsExpanded())
            FContentBar->FocusTree();
        else
            FocusPage(false);
        return true;
    case Qt::Key_P:
        if (FEditorTools)
            FEditorTools->PrintDocument();
        return true;
    case Qt::Key_L:
        if (IsTestBuild())
            ShowLocationInfo();
        return true;
    default:
        return false;
    }
}

// The message is rich text, so the path, page text and caption are escaped; a "<" in a caption
// would otherwise be read as the start of a tag.
void TEditorFrame::ShowLocationInfo()
{
    YLocation* location = FBlankBar->Location();
    MessageDialog().Execute(HtmlEscape(location->GetFullPath().GetText()) + QStringLiteral("<br>") +
                                HtmlEscape(location->GetPageText()) + QStringLiteral("<br>") +
                                HtmlEscape(location->GetCaption()),
                            TMessageDialogKind::Information, mbOK);
}
