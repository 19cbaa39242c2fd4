#pragma once

#include "jmhz/JehlaCreator.h"
#include "jmhz/JehlaDocumentLink.h"
#include "jmhz/JehlaHeader.h"
#include "jmhz/JehlaSubmission.h"

#include <functional>

class TJehlaManager;

// The channel submission of a report, read from the database the first time
// it is asked for.
class YJehlaSubmissionLink : public virtual YPureObject
{
    PURE_INTERFACE("{B1A31F9C-2E68-4824-9485-3540E89C983C}")
public:
    virtual void SetSubmission(YJehlaSubmission* value) = 0;
    // Nil for a report that was never sent. The database is asked once, in
    // the given transaction or in one of its own.
    virtual PureRef<YJehlaSubmission> GetSubmission(YDbaseTransaction* transaction) = 0;
};

class TJehlaSubmissionLink : public TPureObject, public virtual YJehlaSubmissionLink
{
    PURE_CLASS(TJehlaSubmissionLink, TPureObject, YJehlaSubmissionLink)
public:
    // Nothing to load: the submission comes only from SetSubmission.
    TJehlaSubmissionLink() = default;
    // The submission stored under the header's Id, completed by the report.
    TJehlaSubmissionLink(PureRef<YJehlaHeader> header, PureRef<YJehlaDocumentLink> documentLink);

    void SetSubmission(YJehlaSubmission* value) override { FSubmission = PureRef<YJehlaSubmission>(value); }
    PureRef<YJehlaSubmission> GetSubmission(YDbaseTransaction* transaction) override;

private:
    PureRef<YJehlaSubmission> FSubmission;
    PureRef<YJehlaHeader> FHeader;
    PureRef<YJehlaDocumentLink> FDocumentLink;
};

// Where a send asks for a channel when the company has none set; nil chooses
// none.
using TJehlaChannelChooser = std::function<PureRef<YJehlaChannel>()>;

// What the manager hands out but the windows and the listing make: each
// registers its maker, and tests register doubles.
//
// A new preview presenter of the manager's report (YJehlaPreviewPresenter).
inline TServiceSlot<std::function<PureRef<YPureObject>(TJehlaManager* manager)>>
    JehlaPreviewPresenterMaker("No JMHZ preview presenter is registered.");
// A new listing item of the manager's header (the shell's YSubmissionItem).
inline TServiceSlot<std::function<PureRef<YPureObject>(TJehlaManager* manager)>>
    JehlaDumpItemMaker("No JMHZ listing item is registered.");
// A new progress presenter of a pass of the submission (YJehlaSubmissionPresenter).
inline TServiceSlot<std::function<PureRef<YPureObject>(YJehlaSubmission* submission, TJehlaManager* manager)>>
    JehlaSubmissionPresenterMaker("No JMHZ progress presenter is registered.");
// Shows the preview window of a preview presenter, modally.
inline TServiceSlot<std::function<void(YPureObject* previewPresenter)>>
    JehlaPreviewWindowService("No JMHZ preview window is registered.");

// One report in one of two modes: a file previewed in the document-editor
// mode (no database), or a submission of the main application.
class TJehlaManager : public TPureObject, public virtual YJehlaManager
{
    PURE_CLASS(TJehlaManager, TPureObject, YJehlaManager)
public:
    // The report read from the file; a submission's new header in the
    // stored-submission mode.
    static PureRef<TJehlaManager> CreateForFile(const QString& fileName, TJehlaManagerMode mode);
    // A stored submission of a fetched Submissions row; the report is read
    // when first needed.
    static PureRef<TJehlaManager> CreateForRow(YDbaseCommand* row, YImmutableSubjectList* subjects,
                                               YDbaseTransaction* transaction);

    TJehlaManager(TJehlaManagerMode mode, PureRef<YJehlaHeader> header, PureRef<YJehlaDocumentLink> documentLink,
                  const QString& fileName, PureRef<YJehlaSubmissionLink> submissionLink);

    PureRef<YPureObject> CreatePreviewPresenter();
    PureRef<YPureObject> CreateDumpItem();
    // Nil when the report has no channel submission and gets none.
    PureRef<YPureObject> CreateSubmissionPresenter(const TJehlaChannelChooser& chooser = {});
    // A file preview starts the program again to insert the report; a
    // stored submission stores header and report.
    void Keep();
    // Whether the report has its channel submission afterwards: the stored
    // one, or a new one of the company's channel (the chooser's when the
    // company has none set). The new one is not stored.
    bool CreateChannelSubmission(const TJehlaChannelChooser& chooser = {});

    void Store() override { Keep(); }
    void ShowPreview() override;

    TJehlaManagerMode GetMode() const { return FMode; }
    // Nil for a file preview.
    const PureRef<YJehlaHeader>& GetHeader() const { return FHeader; }
    // Read now when it is not held.
    PureRef<YJehlaDocument> GetDocument(YDbaseTransaction* transaction = nullptr);
    // Empty for a stored submission.
    const QString& GetFileName() const { return FFileName; }
    // The program that RelaunchForInsert starts: this one.
    QString HandOverProgram;
    const PureRef<YJehlaSubmissionLink>& GetSubmissionLink() const { return FSubmissionLink; }

    // Writes the report as read into a new file of the hand-over folder and
    // starts the program on it to insert it into the main application.
    void RelaunchForInsert();
    // Header and report in one transaction, after the company is chosen when
    // the header has none; nothing when the choice is cancelled.
    void StoreNew();

private:
    const TJehlaManagerMode FMode;
    const PureRef<YJehlaHeader> FHeader;
    const PureRef<YJehlaDocumentLink> FDocumentLink;
    const QString FFileName;
    const PureRef<YJehlaSubmissionLink> FSubmissionLink;
};
