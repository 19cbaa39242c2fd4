#pragma once

#include "shell/general/TGeneralSubmission.h"
#include "shell/submission/TSubmissionMessagePresenter.h"

#include <QFileDialog>

// The open dialog of "Vložit dokument": a file that is no PDF keeps it open
// with a warning.
class TInsertDocumentDialog : public QFileDialog
{
    Q_OBJECT
public:
    explicit TInsertDocumentDialog(QWidget* parent);

    void accept() override;
};

// The window of a free-form filing: the send command on the left, "Vložit
// dokument" beside the tabs while it is not sent, a tab per document and,
// once sent, the delivery receipt.
class TGeneralMessagePresenter : public TSubmissionMessagePresenter
{
    PURE_CLASS(TGeneralMessagePresenter, TSubmissionMessagePresenter)
public:
    explicit TGeneralMessagePresenter(PureRef<YGeneralSubmission> submission);

    PureRef<YImmutableUserCommandList> GetLeftCommands() override;
    PureRef<YUserCommand> GetPrimaryCommand() override;
    PureRef<YImmutableMessageTabList> GetTabs() override;
    TTabsEmptyInfo GetEmptyInfo() override;
    TMessageDocumentFrame* CreateTabFrame(YMessageTab* tab, QWidget* owner) override;

    // Checks the filing, stores it, closes the window and leaves the sending
    // to a deferred command.
    void SendCommand();
    void InsertDocument();
    // Asks first.
    void RemoveDocument(YGeneralDocument* document);

    const PureRef<YGeneralSubmission>& GetGeneralSubmission() const { return FSubmission; }

private:
    bool NotSent();

    const PureRef<YGeneralSubmission> FSubmission;
};
