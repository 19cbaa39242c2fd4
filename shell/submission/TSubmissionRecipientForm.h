#pragma once

#include "shell/submission/TDropDownForm.h"
#include "store/TSubmission.h"

#include <QPointer>

class QLabel;
class TArtEdit;

// The background of the recipient drop-down: the button face made 3 percent
// lighter.
QColor LightenedButtonFace(const QColor& face);

// The drop-down of a submission's channel ("Odeslat přes", shown, not
// changed) and the channel's own frame in which the recipient is chosen.
// It is hidden, not freed, when it closes.
class TSubmissionRecipientForm : public TDropDownForm
{
    Q_OBJECT
    PURE_CLASS(TSubmissionRecipientForm, TDropDownForm)
public:
    static constexpr int Margin = 15;

    TSubmissionRecipientForm(PureRef<YSubmission> submission, QObject* owner);
    ~TSubmissionRecipientForm() override;

    // The channel and the recipient frame again, then the layout.
    void Refresh(YPureObject* sender = nullptr);

    QLabel* GetChannelLabel() const { return FChannelLabel; }
    TArtEdit* GetChannelEdit() const { return FChannelEdit; }
    // Nil when the channel has no recipient frame.
    QWidget* GetRecipientFrame() const { return FRecipientFrame; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Layout();

    const PureRef<YSubmission> FSubmission;
    QLabel* FChannelLabel;
    TArtEdit* FChannelEdit;
    QPointer<QWidget> FRecipientFrame;
};
