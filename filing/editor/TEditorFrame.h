#pragma once

#include "filing/document/TBlankReport.h"
#include "filing/document/TLocation.h"
#include "formengine/widgets/TTools.h"
#include "store/TPvsSubmission.h"
#include "ui/windows/TPureWidget.h"
#include "ui/windows/YSideBarHost.h"

#include <QWidget>
#include <memory>

class QAction;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QToolBar;
class TBlankBar;
class TBlankTools;
class TContentSideBar;
class TDocument;
class TKindTools;
class TManualSideBar;
class TSideBar;
class TVerifySideBar;

// The frame in which a filing's document is edited: the page host in the
// middle, the contents on one side, the instructions for filling on the
// other and the check pane below, under a menu bar and a tool panel that the
// kind's tools fill. Every pane and action set stands on one current
// location: whoever moves reports to the frame, and the frame hands the new
// location to all the others. Everything edits a working copy of the
// filing's document, written back only on request.
class TEditorFrame : public TPureWidget<QWidget>, public virtual YSideBarHost
{
    PURE_CLASS(TEditorFrame, TPureWidget<QWidget>, YSideBarHost)
public:
    // The page keeps at least this much width beside the vertical side bars
    // and this much height above the check pane.
    static constexpr int CentralMinimumWidth = 379;
    static constexpr int CentralMinimumHeight = 195;

    explicit TEditorFrame(QObject* owner);
    ~TEditorFrame() override;

    void Open(YPvsSubmission* submission);
    void Close();
    // The working copy with the shown page stored into it.
    TDocument* GetDocument();
    void StorePage();
    // Finishes the working copy and copies it into the filing's document.
    void WriteBack();
    void SetEditable(bool editable);
    bool IsEditable() const;
    void FocusPage(bool firstFocusable);
    TReportKind Verify(TReportKind minimum, bool focusFirst);
    // Opens the check pane on the authority's processing results.
    void ShowOutcome();
    // Prints the form through the kind's tools.
    void Print();
    void ShowLocation(YLocation* location);

    // YSideBarHost
    int GetReservedSize(bool horizontal) override;

    TBlankBar& BlankBar() const { return *FBlankBar; }
    TContentSideBar& ContentBar() const { return *FContentBar; }
    TManualSideBar& ManualBar() const { return *FManualBar; }
    TVerifySideBar& VerifyBar() const { return *FVerifyBar; }
    QMenuBar& MainMenu() const { return *FMainMenu; }
    QMenu& EditMenu() const { return *FEditMenu; }
    QMenu& ViewMenu() const { return *FViewMenu; }
    QWidget& ToolPanel() const { return *FToolPanel; }
    QAction& CalculatorAction() const { return *FCalculatorAction; }
    QAction& VerifyAction() const { return *FVerifyAction; }
    TKindTools* EditorTools() const { return FEditorTools.get(); }
    TKindTools* ContentTools() const { return FContentTools.get(); }
    TKindTools* BlankTools() const { return FBlankTools.get(); }

    // The desktop's calculator: the first of the known ones on the path;
    // empty when there is none.
    static QString FindCalculator();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateMenus();
    void CreateToolPanel();
    void WireSideBar(TSideBar* bar);
    PureRef<TKindTools> CreateTools(const QString& name);
    // sender: the pane or action set that moved; nil when the move comes from outside.
    void BroadcastLocation(const void* sender, YLocation* location);
    void GoToPage(bool focusFirst);
    void FillEditMenu();
    void UpdateViewMenu();
    void BuildManualTemplate();
    bool HandleKey(const QKeyEvent& key);
    void ShowLocationInfo();
    void StartCalculator();

    QMenuBar* FMainMenu = nullptr;
    QMenu* FEditMenu = nullptr;
    QMenu* FViewMenu = nullptr;
    QAction* FContentBarItem = nullptr;
    QAction* FManualBarItem = nullptr;
    QAction* FVerifyBarItem = nullptr;
    QAction* FCalculatorAction = nullptr;
    QAction* FVerifyAction = nullptr;
    QWidget* FToolPanel = nullptr;
    QToolBar* FSpecificToolBar = nullptr;
    TContentSideBar* FContentBar = nullptr;
    TManualSideBar* FManualBar = nullptr;
    TVerifySideBar* FVerifyBar = nullptr;
    TBlankBar* FBlankBar = nullptr;
    TImageList FImages;

    PureRef<YPvsSubmission> FSubmission;
    PureRef<TDocument> FDocument;
    PureRef<TKindTools> FEditorTools;
    PureRef<TKindTools> FContentTools;
    PureRef<TKindTools> FBlankTools;
    std::unique_ptr<TBlankTools> FEditTools;
    bool FSelectionWasVisible = false;
    bool FLoaded = false;
};
