/*
 * Fills a message frame from its presenter and switches between the pages of its tabs. Refresh
 * pulls in commands, tabs, primary button and empty text, then places the controls. A tab change
 * runs through TabChanged to ShowTab, which reuses a page from FPages or has the presenter create
 * one, and then posts an event that activates the page later. FCurrentPage points into FPages and
 * owns nothing, so it has to be cleared before its page is freed. While the code itself changes
 * the tab bar, the bar's signals are blocked, so that a half-built row of tabs cannot select a
 * page.
 */
#include "shell/submission/TMessageFrame.h"

#include "foundation/object/GuardedCall.h"
#include "foundation/text/PureFormat.h"
#include "shell/submission/TMessageButtonsFrame.h"
#include "store/widgets/TMessageDocumentFrame.h"
#include "ui/commands/TMenuMapper.h"
#include "ui/commands/TUserCommandList.h"
#include "ui/controls/TArtButton.h"
#include "ui/controls/TArtButtonClassicLook.h"
#include "ui/html/THtmlLabel.h"
#include "ui/theme/TAppVisage.h"
#include "ui/windows/TBaseForm.h"

#include <QCoreApplication>
#include <QFrame>
#include <QSignalBlocker>
#include <QTabBar>

namespace {

constexpr int Margin = 15;
constexpr int PrimaryButtonHeight = 20;
const QColor EmptyTextColor(0xb0, 0xb0, 0xb0);
const QColor LineColor(0x80, 0x80, 0x80);

QString TabCaption(YMessageTab* tab)
{
    return QStringLiteral("  ") + tab->GetCaption() + QStringLiteral("  ");
}

} // namespace

// The presenter is moved into FPresenter first, and the header control is then made through that
// member. FTabs starts as an empty list rather than null, because UpdateTabs and TabChanged ask
// for its count without a check.
TMessageFrame::TMessageFrame(PureRef<YMessagePresenter> presenter, QObject* owner, YDbaseTransaction* transaction)
    : TBaseFrame(owner)
    , FPresenter(std::move(presenter))
    , FTabs(PureNew<TMessageTabList>()->ToImmutable())
    , FHeaderControl(FPresenter->CreateHeaderControl(transaction, this))
    , FLeftButtons(PureNew<TMessageButtonsFrame>(this).get())
    , FRightButtons(PureNew<TMessageButtonsFrame>(this).get())
    , FTabLine(new QFrame(this))
    , FTabControl(new QTabBar(this))
    , FPrimaryButton(new TArtButton(this))
    , FContentPanel(new QWidget(this))
    , FEmptyLabel(new THtmlLabel(FContentPanel))
    , FMenuMapper(new TMenuMapper(this))
{
    if (FHeaderControl)
        FHeaderControl->setParent(this);

    FTabLine->setFrameShape(QFrame::NoFrame);
    FTabLine->setAutoFillBackground(true);
    QPalette line = FTabLine->palette();
    line.setColor(QPalette::Window, LineColor);
    FTabLine->setPalette(line);

    FTabControl->setFocusPolicy(Qt::NoFocus);
    FTabControl->setDrawBase(false);
    FTabControl->setExpanding(false);
    FTabControl->setUsesScrollButtons(true);
    // Qt does not support exceptions that leave a slot, so the page change runs inside
    // GuardedCall.
    connect(FTabControl, &QTabBar::currentChanged, this, [this](int index) {
        GuardedCall(ToString(), [&] {
            TabChanged(index);
        });
    });

    FPrimaryButton->SetLook(PureNew<TArtButtonClassicLook>());
    QFont buttonFont = FPrimaryButton->font();
    buttonFont.setFamily(QStringLiteral("Segoe UI"));
    TAppVisage::SetFontHeight(buttonFont, -10);
    ApplyVisageFont(buttonFont);
    FPrimaryButton->setFont(buttonFont);
    FPrimaryButton->OnClick = [this](QObject*) { ButtonClick(); };

    FContentPanel->setAutoFillBackground(true);
    QPalette white = FContentPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    FContentPanel->setPalette(white);

    FEmptyLabel->move(30, 30);
    QPalette grey = FEmptyLabel->palette();
    grey.setColor(QPalette::WindowText, EmptyTextColor);
    FEmptyLabel->setPalette(grey);
    QFont emptyFont = font();
    emptyFont.setItalic(TAppVisage::IsVistaOrLater());
    FEmptyLabel->setFont(emptyFont);
    FEmptyLabel->SetAutoSizeType(asBoth);
    FEmptyLabel->SetAutoSizing(true);

    FMenuMapper->OnCommand = [this](QObject* sender, YUserCommand* command) { ExecuteCommand(sender, command); };
}

// The first fill waits until the constructor has finished: TMessagePresenter::AttachFrame calls
// Refresh, which needs all the controls and calls back into the presenter.
void TMessageFrame::AfterConstruction()
{
    TBaseFrame::AfterConstruction();
    FPresenter->AttachFrame(this);
}

// The order matters: UpdateEmptyInfo reads the caption that UpdatePrimaryButton has set, and
// Layout measures the buttons and tabs that the earlier steps have filled. The catch block ends
// the update before it passes the exception on, so BeginUpdate and EndUpdate stay paired.
void TMessageFrame::Refresh()
{
    BeginUpdate();
    try {
        FLeftButtons->SetCommands(FPresenter->GetLeftCommands());
        FRightButtons->SetCommands(FPresenter->GetRightCommands());
        UpdateTabs();
        UpdatePrimaryButton();
        UpdateEmptyInfo();
        Layout();
    } catch (...) {
        EndUpdate(true);
        throw;
    }
    EndUpdate(true);
}

// Replaces the tabs and keeps the selected one if the new list has an equal tab. If not, the tab
// at the same position is shown, or the last one: with index 2 selected and two tabs left, min(2,
// 1) gives tab 1.
void TMessageFrame::UpdateTabs()
{
    int index = 0;
    PureRef<YMessageTab> remembered;
    if (FTabs->GetCount() > 0) {
        index = std::max(0, FTabControl->currentIndex());
        // Read from the old list; the next assignment replaces it.
        remembered = FTabs->GetItem(index);
    }
    FTabs = FPresenter->GetTabs();
    const int count = FTabs->GetCount();
    {
        // An empty QTabBar selects the first tab added to it and emits currentChanged. Unblocked,
        // that would show a page for tab 0 before the selection is settled.
        const QSignalBlocker blocker(FTabControl);
        while (FTabControl->count() > 0)
            FTabControl->removeTab(FTabControl->count() - 1);
        for (int i = 0; i < count; ++i)
            FTabControl->addTab(TabCaption(FTabs->GetItem(i).get()));
    }
    FTabControl->setVisible(count > 0);
    const int rememberedIndex = remembered ? IndexOfTab(remembered.get()) : -1;
    // The tab survived, so just the tab bar is set. ShowTab is not called and the page is not
    // activated a second time.
    if (rememberedIndex >= 0) {
        const QSignalBlocker blocker(FTabControl);
        FTabControl->setCurrentIndex(rememberedIndex);
    } else if (count == 0) {
        ShowTab(nullptr);
    } else {
        const int selected = std::min(index, count - 1);
        {
            const QSignalBlocker blocker(FTabControl);
            FTabControl->setCurrentIndex(selected);
        }
        ShowTab(FTabs->GetItem(selected).get());
    }
    // Comes last, when the page to show has been chosen and the pages of dropped tabs are no
    // longer needed.
    PrunePages();
}

// Compares with Equals, not by address, so a tab is found again after the presenter has built a
// new list. Gives -1 when there is none.
int TMessageFrame::IndexOfTab(YMessageTab* tab) const
{
    const int count = FTabs->GetCount();
    for (int i = 0; i < count; ++i)
        if (FTabs->GetItem(i)->Equals(tab))
            return i;
    return -1;
}

void TMessageFrame::PrunePages()
{
    // Runs backwards because Delete moves the later pages down by one; going forwards would skip
    // the page after a deleted one.
    for (int i = FPages.Count() - 1; i >= 0; --i) {
        TMessageDocumentFrame* page = FPages.GetFrame(i);
        if (page->ShowsAnyTab(FTabs.get()))
            continue;
        if (page == FCurrentPage)
            FCurrentPage = nullptr;
        FPages.Delete(i);
    }
}

void TMessageFrame::ShowTab(YMessageTab* tab)
{
    // The page is already in front, so it is neither shown nor activated again.
    if (FCurrentPage && tab && FCurrentPage->ShowsTab(tab))
        return;
    if (!tab) {
        if (FCurrentPage)
            FCurrentPage->hide();
        FCurrentPage = nullptr;
        return;
    }
    TMessageDocumentFrame* page = FPages.FindShowing(tab);
    if (!page) {
        page = FPresenter->CreateTabFrame(tab, FContentPanel);
        page->SetMenuVisible(true);
        page->setGeometry(FContentPanel->rect());
        FPages.Add(page);
    }
    FCurrentPage = page;
    // The new page is shown and raised before the others are hidden, so the panel is not left
    // without a page in between.
    page->show();
    page->raise();
    FPages.HideAllBut(page);
    const QWidget* form = GetParentForm();
    // The page is painted at once and activated when the event loop gets to the posted event, so
    // its frame appears before its content loads. While the window is not visible nothing is
    // posted; TSubmissionForm::AfterShow activates the page then. Qt frees the posted event.
    if (isVisible() && form && form->isVisible()) {
        page->repaint();
        QCoreApplication::postEvent(this, new QEvent(ActivatePageMessage));
    }
}

// Blocks the signal and calls TabChanged directly, so the change is handled exactly once, even for
// the tab that is already current, for which Qt emits nothing. A tab not in FTabs gives -1, which
// hides the current page.
void TMessageFrame::SelectTab(YMessageTab* tab)
{
    const int index = IndexOfTab(tab);
    {
        const QSignalBlocker blocker(FTabControl);
        FTabControl->setCurrentIndex(index);
    }
    TabChanged(index);
}

void TMessageFrame::TabChanged(int index)
{
    // The primary button stands 4 pixels further right when the last tab is selected, so a new
    // selection needs a new layout. The repaint shows it before a page is possibly created.
    Layout();
    repaint();
    ShowTab(index >= 0 && index < FTabs->GetCount() ? FTabs->GetItem(index).get() : nullptr);
}

void TMessageFrame::ActivateCurrent()
{
    if (FCurrentPage)
        FCurrentPage->Activate();
}

bool TMessageFrame::event(QEvent* event)
{
    if (event->type() != ActivatePageMessage)
        return TBaseFrame::event(event);
    GuardedCall(ToString(), [&] {
        ActivateCurrent();
    });
    return true;
}

void TMessageFrame::UpdatePrimaryButton()
{
    const PureRef<YUserCommand> command = FPresenter->GetPrimaryCommand();
    FPrimaryButton->setVisible(command != nullptr);
    if (!command)
        return;
    FPrimaryButton->SetCaption(command->GetCaption());
    FPrimaryButton->setToolTip(command->GetHint());
    // A command with subcommands turns the button into a menu button; ButtonClick makes the same
    // distinction.
    FPrimaryButton->SetDropMenuMode(command->GetSubCommands()->GetCount() > 0 ? TDropMenuMode::mmForced
                                                                              : TDropMenuMode::mmDisabled);
}

void TMessageFrame::UpdateEmptyInfo()
{
    const TTabsEmptyInfo info = FPresenter->GetEmptyInfo();
    // The button's caption goes into the presenter's text in bold, and the finished text then goes
    // into the outer markup as an argument.
    const QString caption = QStringLiteral("<b>") + FPrimaryButton->GetCaption() + QStringLiteral("</b>");
    FEmptyLabel->SetHtmlText(PureFormat(QStringLiteral("<font color=\"clGray\"><b>%s</b></font><br>%s"), info.Title,
                                        PureFormat(info.Text, caption)));
    FEmptyLabel->UpdateAutoSize();
}

// Asks the presenter again instead of using the command seen by the last Refresh. A command
// without subcommands runs directly; otherwise its subcommands fill the drop menu, and the chosen
// one reaches ExecuteCommand through FMenuMapper.
void TMessageFrame::ButtonClick()
{
    const PureRef<YUserCommand> command = FPresenter->GetPrimaryCommand();
    if (!command)
        return;
    const PureRef<YImmutableUserCommandList> subCommands = command->GetSubCommands();
    if (subCommands->GetCount() == 0)
        ExecuteCommand(this, command.get());
    else
        FMenuMapper->MapCommands(FPrimaryButton->GetDropMenuItems(), subCommands.get());
}

int TMessageFrame::TabRowTop() const
{
    const int headerHeight = FHeaderControl ? FHeaderControl->height() : 0;
    return Margin + headerHeight + 25;
}

void TMessageFrame::resizeEvent(QResizeEvent* event)
{
    TBaseFrame::resizeEvent(event);
    Layout();
}

// Places everything from the current size and contents. With a header 60 high the tab row starts
// at 15 + 60 + 25 = 100, the line lies at 127 and the panel starts at 128.
void TMessageFrame::Layout()
{
    const int headerHeight = FHeaderControl ? FHeaderControl->height() : 0;
    const int top = TabRowTop();
    const int leftWidth = FLeftButtons->GetPreferredWidth();
    const int rightWidth = FRightButtons->GetPreferredWidth();
    FLeftButtons->setGeometry(Margin, 18, leftWidth, headerHeight - 6);
    FRightButtons->setGeometry(width() - Margin - rightWidth, 18, rightWidth, headerHeight - 6);
    // Leaves 30 pixels between the header and the button column on either side, as the columns
    // themselves start 15 pixels from the edge.
    if (FHeaderControl)
        FHeaderControl->setGeometry(leftWidth + 45, 16, width() - leftWidth - rightWidth - 90, headerHeight);

    FPrimaryButton->resize(FPrimaryButton->GetPreferredWidth() + 20, PrimaryButtonHeight);
    int tabWidth = width() - Margin;
    // Tests isHidden, not isVisible, which would be false for every control until the window is
    // shown. At width 800 with a button 100 wide, the tabs get 785 - 130 = 655.
    if (!FPrimaryButton->isHidden())
        tabWidth -= FPrimaryButton->width() + 30;
    FTabControl->setGeometry(Margin, top, tabWidth, TabHeight);
    LayoutPrimaryButton();

    FTabLine->setGeometry(0, top + TabHeight + 2, width(), 1);
    FContentPanel->setGeometry(0, top + TabHeight + 3, width(), height() - (top + TabHeight + 3));
    if (FCurrentPage)
        FCurrentPage->setGeometry(FContentPanel->rect());
}

// Puts the primary button where the tabs would start if there are none, after the last tab if the
// tabs fit, and otherwise right of the tab bar. Needs the tab bar's geometry, so Layout sets that
// first.
void TMessageFrame::LayoutPrimaryButton()
{
    const int top = TabRowTop();
    if (FTabControl->isHidden()) {
        FPrimaryButton->move(16, top);
        return;
    }
    int tabsWidth = 0;
    for (int i = 0; i < FTabControl->count(); ++i)
        tabsWidth += FTabControl->tabRect(i).width();
    int left;
    if (tabsWidth > FTabControl->width() - 3) {
        left = FTabControl->geometry().right() + 1 + Margin;
        FPrimaryButton->SetDropMenuAlignment(TPopupAlignment::paRight);
    } else {
        const int last = FTabControl->count() - 1;
        // QRect::right() is the last pixel inside, hence the + 1. With the bar at 15 and the last
        // tab ending at 199, the button goes to 217, or to 221 if that tab is selected.
        left = FTabControl->x() + FTabControl->tabRect(last).right() + 1 + 2;
        if (last == FTabControl->currentIndex())
            left += 4;
        FPrimaryButton->SetDropMenuAlignment(TPopupAlignment::paLeft);
    }
    FPrimaryButton->move(left, top + (TabHeight - FPrimaryButton->height()) / 2 + 2);
}
