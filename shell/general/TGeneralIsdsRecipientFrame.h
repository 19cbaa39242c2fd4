#pragma once

#include "channels/isds/IsdsOwners.h"
#include "shell/submission/TSubmissionRecipientFrame.h"

class QLabel;
class QPushButton;
class TArtEdit;
class YGeneralIsdsSubmitter;
class YIsdsLogin;

// The recipient of a free-form filing: the box id typed by the user, taken
// only when "Použít" finds exactly one box of that id.
class TGeneralIsdsRecipientFrame : public TSubmissionRecipientFrame
{
    Q_OBJECT
    PURE_CLASS(TGeneralIsdsRecipientFrame, TSubmissionRecipientFrame)
public:
    static constexpr int ButtonWidth = 60;
    static constexpr int ButtonGap = 10;

    TGeneralIsdsRecipientFrame(PureRef<YGeneralIsdsSubmitter> submitter, QObject* owner);

    // "Použít": searches the typed id and sets the recipient. A refused login
    // is shown; other failures are raised.
    void Apply();

    QLabel* GetCaptionLabel() const { return FCaption; }
    TArtEdit* GetEdit() const { return FEdit; }
    QPushButton* GetApplyButton() const { return FApplyButton; }

protected:
    void LayoutControls() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplyFromUser();
    // The one box of the id; nil when the search finds none or several.
    static PureRef<YIsdsOwnerInfo> FindRecipient(YIsdsLogin* login, const QString& boxId);

    const PureRef<YGeneralIsdsSubmitter> FSubmitter;
    QLabel* FCaption;
    TArtEdit* FEdit;
    QPushButton* FApplyButton;
};
