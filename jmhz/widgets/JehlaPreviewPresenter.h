#pragma once

#include "jmhz/Jehla.h"
#include "jmhz/JehlaBrowserPresenter.h"
#include "jmhz/JehlaCreator.h"
#include "jmhz/JehlaDocument.h"
#include "jmhz/JehlaHeader.h"
#include "jmhz/JehlaSubmission.h"
#include "jmhz/JehlaValidation.h"
#include "ui/commands/UserCommands.h"

#include <functional>

// The preview of one report: what its window shows and the commands behind
// its buttons and options menu. The window is passive: it asks anew for every
// caption, page and command whenever the presenter tells it to refresh.

// The refreshes the presenter asks of its window.
class YJehlaPreviewView
{
public:
    virtual void UpdateButtons() = 0;
    virtual void UpdateProgress() = 0;
    virtual void UpdateDocumentPage() = 0;
    virtual void UpdateDataSentencePage() = 0;
    // Activate brings the tab forward when it is shown.
    virtual void UpdateValidationProtocolPage(bool activate) = 0;
    virtual void UpdateSubmissionReportPage() = 0;
    virtual void UpdateProtocolPages() = 0;
    virtual void UpdateProcessingStatusPage() = 0;
    virtual void CloseView() = 0;

protected:
    ~YJehlaPreviewView() = default;
};

class YJehlaPreviewPresenter : public virtual YPureObject
{
    PURE_INTERFACE("{9D0AE264-2566-400A-9438-5F03913F02D6}")
public:
    // Cancels a running check; a window is then refreshed whole. Nil detaches.
    virtual void SetView(YJehlaPreviewView* view) = 0;
    virtual QString GetCaption() = 0;
    virtual PureRef<YJehlaBrowserPresenter> GetDocumentPage() = 0;
    virtual PureRef<YJehlaBrowserPresenter> GetDataSentencePage() = 0;
    virtual bool HasValidationProtocol() = 0;
    virtual PureRef<YJehlaBrowserPresenter> GetValidationProtocolPage() = 0;
    virtual bool HasSubmission() = 0;
    virtual PureRef<YJehlaBrowserPresenter> GetSubmissionReportPage() = 0;
    virtual int GetShipmentProtocolCount() = 0;
    virtual PureRef<YJehlaBrowserPresenter> GetShipmentProtocolPage(int index) = 0;
    virtual bool HasProcessingStatus() = 0;
    virtual PureRef<YJehlaBrowserPresenter> GetProcessingStatusPage() = 0;
    virtual TJehlaPreviewProgress GetProgress() = 0;
    // Nil hides the button.
    virtual PureRef<YUserCommand> GetValidateCommand() = 0;
    virtual PureRef<YUserCommand> GetDefaultCommand() = 0;
    virtual PureRef<YUserCommand> GetSaveDocumentCommand() = 0;
    virtual PureRef<YUserCommand> GetSaveShipmentProtocolCommand() = 0;
    virtual PureRef<YUserCommand> GetSaveProcessingProtocolCommand() = 0;
    virtual PureRef<YUserCommand> GetQueueWithoutCheckCommand() = 0;
};

// What the manager hands its preview: the mode, itself (whose Store keeps
// the report), the report's submission, the file it came from, the report
// and its Submissions row.
struct TJehlaPreviewSource
{
    TJehlaManagerMode Mode = TJehlaManagerMode::FilePreview;
    PureRef<YJehlaManager> Manager;
    // The stored or new submission, asked without a transaction; nil before
    // the first send.
    std::function<PureRef<YJehlaSubmission>()> Submission;
    // Empty for a stored submission.
    QString FileName;
    PureRef<YJehlaDocument> Document;
    // Nil for a file preview.
    PureRef<YJehlaHeader> Header;
};

// What tests replace: the online check and the save dialog, which answers
// the chosen file or empty for Storno.
struct TJehlaPreviewSeams
{
    std::function<PureRef<YJehlaValidation>()> NewValidation;
    std::function<QString(const QString& defaultName)> AskSaveFileName;

    static TJehlaPreviewSeams Standard();
};

// The save dialog of the previews: XML files, starting on the desktop with
// the default name, asking before it overwrites; empty for Storno.
QString AskJehlaSaveFileName(const QString& defaultName);

class TJehlaPreviewPresenter : public TPureObject,
                               public virtual YJehlaPreviewPresenter,
                               public virtual YJehlaValidationObserver
{
    PURE_CLASS(TJehlaPreviewPresenter, TPureObject, YJehlaPreviewPresenter, YJehlaValidationObserver)
public:
    explicit TJehlaPreviewPresenter(TJehlaPreviewSource source,
                                    TJehlaPreviewSeams seams = TJehlaPreviewSeams::Standard());
    void AfterConstruction() override;

    void SetView(YJehlaPreviewView* view) override;
    // "Jednotné hlášení 3/2025 - employer", the variable symbol for a report
    // without the employer's name.
    QString GetCaption() override;
    PureRef<YJehlaBrowserPresenter> GetDocumentPage() override;
    PureRef<YJehlaBrowserPresenter> GetDataSentencePage() override;
    bool HasValidationProtocol() override;
    PureRef<YJehlaBrowserPresenter> GetValidationProtocolPage() override;
    bool HasSubmission() override;
    PureRef<YJehlaBrowserPresenter> GetSubmissionReportPage() override;
    int GetShipmentProtocolCount() override;
    PureRef<YJehlaBrowserPresenter> GetShipmentProtocolPage(int index) override;
    bool HasProcessingStatus() override;
    PureRef<YJehlaBrowserPresenter> GetProcessingStatusPage() override;
    TJehlaPreviewProgress GetProgress() override;
    PureRef<YUserCommand> GetValidateCommand() override;
    PureRef<YUserCommand> GetDefaultCommand() override;
    PureRef<YUserCommand> GetSaveDocumentCommand() override;
    PureRef<YUserCommand> GetSaveShipmentProtocolCommand() override;
    PureRef<YUserCommand> GetSaveProcessingProtocolCommand() override;
    PureRef<YUserCommand> GetQueueWithoutCheckCommand() override;
    // A submission of the main application whose row is stored.
    bool IsStoredSubmission();

    void ValidationStarted() override;
    void ValidationCompleted() override;
    void ValidationFailed(YJehlaOperationError* error) override;

    // The default name of a save file: the employer (or the variable symbol)
    // and the title made of titleFormat and the period.
    QString DefaultFileName(const QString& titleFormat);
    const PureRef<YJehlaValidation>& GetValidation() const { return FValidation; }
    bool GetQueueAfterCheck() const { return FQueueAfterCheck; }

private:
    PureRef<YJehlaSubmission> Submission();
    PureRef<YJehlaShipmentReportList> ProtocolReports();
    PureRef<YJehlaProcessingStatus> ProcessingStatus();
    void Validate();
    void QueueOrValidate();
    // Keeps the report: a file preview hands it to the main application, a
    // submission is stored once the window has gone.
    void Queue();
    void SaveToDbase(YPureObject* argument);
    void SaveDocument();
    void SaveShipmentProtocol();
    void SaveProcessingProtocol();
    void SaveText(const QString& titleFormat, const QString& text);
    QString EmployerOrSymbol();

    const TJehlaPreviewSource FSource;
    const TJehlaPreviewSeams FSeams;
    const PureRef<YJehlaValidation> FValidation;
    bool FQueueAfterCheck = false;
    YJehlaPreviewView* FView = nullptr;
};
