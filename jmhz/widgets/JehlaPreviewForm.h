#pragma once

#include "jmhz/widgets/JehlaPreviewPresenter.h"
#include "ui/windows/TBaseForm.h"

#include <memory>

namespace Ui {
class TJehlaPreviewForm;
}

class QLabel;
class QPushButton;
class QTabWidget;
class TArtButton;
class TJehlaBrowserFrame;
class YPureObjectsByInteger;

// The preview window of a report: five fixed tabs (the report, its data
// sentence, the online check's protocol, the receipt and the processing
// protocol), the shipment protocols' tabs before the last one on demand, the
// state of the check and the presenter's buttons. It shows only what its
// presenter gives it.
class TJehlaPreviewForm : public TBaseForm, public YJehlaPreviewView
{
    Q_OBJECT
    PURE_CLASS(TJehlaPreviewForm, TBaseForm)
public:
    explicit TJehlaPreviewForm(QObject* owner);
    ~TJehlaPreviewForm() override;

    // Detaches the previous presenter and attaches this one, which fills the
    // window; nil leaves it empty.
    void SetPresenter(PureRef<YJehlaPreviewPresenter> presenter);
    const PureRef<YJehlaPreviewPresenter>& GetPresenter() const { return FPresenter; }
    // Shows the window modally until it closes.
    void ShowModal();

    void UpdateButtons() override;
    void UpdateProgress() override;
    void UpdateDocumentPage() override;
    void UpdateDataSentencePage() override;
    void UpdateValidationProtocolPage(bool activate) override;
    void UpdateSubmissionReportPage() override;
    void UpdateProtocolPages() override;
    void UpdateProcessingStatusPage() override;
    void CloseView() override { close(); }

    // Fills the options menu anew; the items offered only with Ctrl when
    // controlHeld.
    void BuildOptionsMenu(bool controlHeld);

    QTabWidget* PageControl() const;
    QLabel* ProgressLabel() const;
    QPushButton* ValidateButton() const;
    QPushButton* DefaultButton() const;
    QPushButton* CloseButton() const;
    TArtButton* OptionsButton() const;
    QWidget* DocumentSheet() const;
    QWidget* DataSentenceSheet() const;
    QWidget* ValidationProtocolSheet() const;
    QWidget* SubmissionReportSheet() const;
    QWidget* ProcessingStatusSheet() const;
    // Whether the tab of the sheet is shown.
    bool IsSheetVisible(QWidget* sheet) const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CommandButtonClick(QPushButton* button);
    void OptionsButtonClick();
    void ExecuteTaggedCommand(int tag);
    // Shows or hides the sheet's tab; a shown tab gets the page's caption and
    // its frame the page, a hidden one's frame lets go of its page.
    void ShowPage(QWidget* sheet, TJehlaBrowserFrame* frame, bool visible,
                  const std::function<PureRef<YJehlaBrowserPresenter>()>& page);
    static void ApplyCommand(QPushButton* button, YUserCommand* command);
    void PlaceOptionsButton();

    std::unique_ptr<Ui::TJehlaPreviewForm> FUi;
    TJehlaBrowserFrame* FDocumentFrame;
    TJehlaBrowserFrame* FDataSentenceFrame;
    TJehlaBrowserFrame* FValidationProtocolFrame;
    TJehlaBrowserFrame* FSubmissionReportFrame;
    TJehlaBrowserFrame* FProcessingStatusFrame;
    PureRef<YJehlaPreviewPresenter> FPresenter;
    bool FShowDataSentence = false;
    bool FShowProtocols = false;
    const PureRef<YPureObjectsByInteger> FMenuCommands;
};

// Shows the preview of the presenter (a YJehlaPreviewPresenter) modally and
// frees the window when it closes.
void ShowJehlaPreviewWindow(YPureObject* presenter);

// Where the preview stands on a work area: at most 1040 x 800, centred.
QRect JehlaPreviewPlacement(const QRect& workArea);
