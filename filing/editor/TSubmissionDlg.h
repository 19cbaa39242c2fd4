#pragma once

#include "store/TPvsSubmission.h"
#include "ui/windows/TPerfectForm.h"

#include <QSize>
#include <cstdint>

class QPushButton;
class QTabWidget;
class TEditorFrame;
class TReceiptFrame;
class TSentenceFrame;

// What the caller of the filing window allows.
namespace SubmissionFlags {
// The queue button; a new form's page gets the first control's focus.
inline constexpr std::uint8_t Queue = 1;
// The queue button without that focus.
inline constexpr std::uint8_t QueueNoFocus = 2;
inline constexpr std::uint8_t Save = 4;
// "Odeslat", or "Zjistit stav" while the filing is on its way.
inline constexpr std::uint8_t Send = 8;
// "< Zpět"; leaving without keeping asks nothing.
inline constexpr std::uint8_t Back = 16;
inline constexpr std::uint8_t ReceiptFirst = 32;
inline constexpr std::uint8_t CheckFirst = 64;
} // namespace SubmissionFlags

// The window's size and its side bars' for a work area.
struct TSubmissionWindowSize
{
    QSize Window;
    int ContentSize = 0;
    int ManualSize = 0;
    bool ContentExpanded = false;
    bool ManualExpanded = false;
};

TSubmissionWindowSize SubmissionWindowSize(const QSize& workArea, bool editable);

// The window in which one filing is opened: the editor, the data sentence (in
// test builds) and the receipt (once sent) on three tabs, and the buttons the
// caller allows. It decides whether the edited working copy goes back into
// the filing, checks the document before it lets the user keep or send it,
// and answers the caller with its modal result. In the document-editor mode
// keeping the document hands it over to the main application.
class TSubmissionDlg : public TPerfectForm
{
    Q_OBJECT
public:
    explicit TSubmissionDlg(QWidget* parent = nullptr);
    ~TSubmissionDlg() override;

    // Opens the filing, shows the window modally and answers its result
    // (mrCancel, or the results of FilingDialogs.h but the inner two).
    TModalResult Execute(YPvsSubmission* submission, std::uint8_t flags);
    // The close query, then the close with the mapped result; false when the
    // window stays open.
    bool CloseWith(TModalResult result);

    QTabWidget& PageControl() const { return *FPageControl; }
    TEditorFrame& Editor() const { return *FEditor; }
    TSentenceFrame& SentenceFrame() const { return *FSentence; }
    TReceiptFrame& ReceiptFrame() const { return *FReceipt; }
    // The visible buttons from the left edge to the right.
    QList<QPushButton*> Buttons() const;
    QPushButton* DefaultButton() const { return FDefaultButton; }

    // What the hand-over starts; the program itself.
    QString HandOverProgram;

protected:
    void AfterFirstPaint() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Open();
    void PlaceWindow();
    void CreateButtons();
    QPushButton* AddButton(const QString& caption, TModalResult result, int width, bool right, int gap);
    void SetUpMenuItems();
    void TabChanged();
    void ShowOutcomeFromReceipt();
    bool CloseQuery(TModalResult& result);
    void HandOver();
    bool IsEditable() const;

    QTabWidget* FPageControl;
    TEditorFrame* FEditor;
    TSentenceFrame* FSentence;
    TReceiptFrame* FReceipt;
    QWidget* FSentenceTab;
    QWidget* FReceiptTab;
    QWidget* FButtonRow;
    QList<QPushButton*> FLeftButtons;
    QList<QPushButton*> FRightButtons;
    QPushButton* FDefaultButton = nullptr;

    PureRef<YPvsSubmission> FSubmission;
    std::uint8_t FFlags = 0;
    bool FShowOutcomePending = false;
    bool FCheckPending = false;
    bool FClosing = false;
    // The side bars open once the window is shown: only then have the
    // editor and its bars the room the window gives them.
    TSubmissionWindowSize FPlacement;
    bool FSideBarsPending = false;
};

// Registers the window as the filing framework's submission window.
void RegisterSubmissionDialog();
