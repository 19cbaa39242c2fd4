/*
 * Provides the pieces with which tests drive message windows without a real channel: tabs, pages,
 * presenters, a recipient frame, a submission and a main window that records calls. A presenter
 * lists its tabs afresh on request and turns a tab into a page through one shared helper, which
 * uses the registered viewer for document tabs and a counting page for others. The submission
 * creates its own window frame with a presenter that reads the tabs back from the submission's
 * files. Counters and journals sit in the presenter or submission, so tests can still read them
 * after pages are gone.
 */
#pragma once

#include "foundation/object/TKnownClasses.h"
#include "shell/TDocumentTab.h"
#include "shell/submission/TMessageFrame.h"
#include "shell/submission/TSubmissionForm.h"
#include "shell/submission/TSubmissionMessagePresenter.h"
#include "shell/submission/TSubmissionRecipientFrame.h"
#include "store/TPdfDocument.h"
#include "store/widgets/DocumentViewers.h"
#include "store/widgets/MainWindow.h"
#include "store/widgets/TMessageDocumentFrame.h"
#include "ui/commands/TUserCommandList.h"

#include <QLabel>
#include <QLineEdit>
#include <functional>

// A tab of the test presenters: a caption, the same tab for the same caption.
class TTestTab : public TPureObject, public virtual YMessageTab
{
    PURE_CLASS(TTestTab, TPureObject, YMessageTab)
public:
    explicit TTestTab(QString caption) : FCaption(std::move(caption)) {}

    QString GetCaption() override { return FCaption; }
    // Compares captions, not objects, because the presenter makes new tabs on every GetTabs call.
    // A null or a tab of another class is unequal.
    bool Equals(YPureObject* other) override
    {
        TTestTab* tab = nullptr;
        return other && other->TryAsObject(tab) && tab->FCaption == FCaption;
    }
    // Hashes the caption, the same value Equals compares, so equal tabs have equal hashes.
    int Hash() override { return static_cast<int>(qHash(FCaption)); }

private:
    const QString FCaption;
};

// What the pages of the test presenters did, kept beyond the pages' lives.
struct TTestPageJournal
{
    int Created = 0;
    int Activated = 0;
};

// The page of a test tab: counts its creation and activations.
class TTestPage : public TMessageDocumentFrame
{
    PURE_CLASS(TTestPage, TMessageDocumentFrame)
public:
    TTestPage(PureRef<YMessageTab> tab, QObject* owner, TTestPageJournal* journal)
        : TMessageDocumentFrame(owner), FTab(std::move(tab)), FJournal(journal)
    {
        ++FJournal->Created;
    }

    void Activate() override { ++FJournal->Activated; }
    bool ShowsTab(YMessageTab* tab) override { return tab && FTab->Equals(tab); }

private:
    const PureRef<YMessageTab> FTab;
    // Not owned: the journal must outlive the page, which writes to it on creation and on each
    // activation.
    TTestPageJournal* FJournal;
};

// Makes the page of a tab: the registered viewer of a document tab, a test
// page for any other.
inline TMessageDocumentFrame* CreateTestTabFrame(YMessageTab* tab, QWidget* owner, TTestPageJournal& journal)
{
    // A document tab goes to the registered viewer, so its page leaves no trace in the journal.
    // The dynamic_cast gives null if the viewer is no TMessageDocumentFrame.
    if (const PureRef<YDocumentTab> documentTab = tab->TryAs<YDocumentTab>())
        return dynamic_cast<TMessageDocumentFrame*>(CreateDocumentViewer(documentTab->GetDocument().get(), owner));
    return PureNew<TTestPage>(PureRef<YMessageTab>(tab), owner, &journal).get();
}

// A message presenter whose every answer the test sets.
class TTestPresenter : public TMessagePresenter
{
    PURE_CLASS(TTestPresenter, TMessagePresenter)
public:
    QString GetCaption() override { return QStringLiteral("Zkouška"); }
    QWidget* CreateHeaderControl(YDbaseTransaction*, QWidget* owner) override
    {
        // Height 0, the default, stands for a presenter without a header control.
        if (HeaderHeight == 0)
            return nullptr;
        auto* header = new QWidget(owner);
        header->resize(400, HeaderHeight);
        return header;
    }
    PureRef<YImmutableUserCommandList> GetLeftCommands() override { return LeftCommands; }
    PureRef<YImmutableUserCommandList> GetRightCommands() override { return RightCommands; }
    PureRef<YUserCommand> GetPrimaryCommand() override { return PrimaryCommand; }
    PureRef<YImmutableMessageTabList> GetTabs() override
    {
        // Built from Tabs on each call, so a test changes the captions and the next call shows
        // them. Tabs with an unchanged caption still compare equal to the earlier ones.
        const PureRef<TMessageTabList> tabs = PureNew<TMessageTabList>();
        for (const QString& caption : Tabs)
            tabs->Add(PureNew<TTestTab>(caption).get());
        return tabs->ToImmutable();
    }
    TTabsEmptyInfo GetEmptyInfo() override
    {
        return {QStringLiteral("Podání je zatím prázdné"),
                QStringLiteral("Pro přidání PDF dokumentu ze souboru klikněte na tlačítko %s.")};
    }
    TMessageDocumentFrame* CreateTabFrame(YMessageTab* tab, QWidget* owner) override
    {
        return CreateTestTabFrame(tab, owner, Journal);
    }

    int HeaderHeight = 0;
    QStringList Tabs;
    PureRef<YImmutableUserCommandList> LeftCommands = EmptyUserCommandList();
    PureRef<YImmutableUserCommandList> RightCommands = EmptyUserCommandList();
    PureRef<YUserCommand> PrimaryCommand;
    TTestPageJournal Journal;
};

// The recipient frame of the test channel: a caption column and an edit.
class TTestRecipientFrame : public TSubmissionRecipientFrame
{
    PURE_CLASS(TTestRecipientFrame, TSubmissionRecipientFrame)
public:
    explicit TTestRecipientFrame(QObject* owner)
        : TSubmissionRecipientFrame(owner)
        , Caption(new QLabel(QStringLiteral("Schránka"), this))
        , Edit(new QLineEdit(this))
    {
        resize(300, 40);
        // Qt holds back the resize event of a widget that is not yet shown, so the first layout is
        // done by hand.
        LayoutControls();
    }

    QLabel* Caption;
    QLineEdit* Edit;

protected:
    // Splits the width at the caption column: with a width of 300 and a caption width of 100, the
    // edit starts at 100 and is 200 wide.
    void LayoutControls() override
    {
        Caption->setGeometry(0, 8, GetCaptionWidth(), 23);
        // The maximum keeps the edit's width at 0 when the frame is narrower than the caption
        // column.
        Edit->setGeometry(GetCaptionWidth(), 8, std::max(0, width() - GetCaptionWidth()), 23);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        TSubmissionRecipientFrame::resizeEvent(event);
        LayoutControls();
    }
};

// The smallest submission with a window: its documents are its tabs, its
// status, recipient and send caption are what the test sets. Those three are
// stored in item 0 of SpecificData, so that a listed row shows them.
class TWindowTestSubmission : public TSubmission
{
    PURE_CLASS(TWindowTestSubmission, TSubmission)
public:
    void GetStatus(TSubmissionStatus& status) override { status = Status; }
    void GetContact(TSubmissionContact& contact) override { contact = Contact; }
    QString GetSendCaption() override { return SendCaption; }
    void Send() override
    {
        // Counted before the callback runs, so OnSend already sees the new number.
        ++Sends;
        // Calling an empty std::function throws, so a test that sets no OnSend just gets the
        // count.
        if (OnSend)
            OnSend(*this);
    }
    // Refuses with SendRefusal when it is set.
    bool Validate(QString& message) override
    {
        // The message is overwritten on success too, then with an empty text.
        message = SendRefusal;
        return SendRefusal.isEmpty();
    }
    QWidget* CreateRecipientEditor(QWidget* existing, QWidget* owner) override
    {
        // An editor already there is reused as it is, and the owner is then ignored.
        return existing ? existing : PureNew<TTestRecipientFrame>(owner).get();
    }
    QWidget* CreateMessageFrame(YDbaseTransaction* transaction, QWidget* owner) override;

    // Unlike DocumentTabs, this needs GetFiles to return an object.
    void AddDocument(PureRef<YGeneralDocument> document) { GetFiles()->Insert(document.get(), nullptr); }
    // Without a file list the result is an empty tab list, not null. Files that are no
    // YGeneralDocument are skipped, so a tab's index can be lower than its file's index.
    PureRef<YImmutableMessageTabList> DocumentTabs()
    {
        const PureRef<TMessageTabList> tabs = PureNew<TMessageTabList>();
        const PureRef<YImmutableSubmissionFileList> files =
            GetFiles() ? GetFiles()->GetFiles() : PureRef<YImmutableSubmissionFileList>();
        for (int i = 0; files && i < files->GetCount(); ++i)
            if (const PureRef<YGeneralDocument> document = files->GetItem(i)->TryAs<YGeneralDocument>())
                tabs->Add(PureNew<TDocumentTab>(document).get());
        return tabs->ToImmutable();
    }

    TSubmissionStatus Status;
    TSubmissionContact Contact;
    QString SendCaption;
    QString SendRefusal;
    std::function<void(TWindowTestSubmission&)> OnSend;
    int Sends = 0;
    int Saves = 0;
    TTestPageJournal Journal;

protected:
    // Reads the children of item 0 in the order BeforeSave writes them: status number, status
    // text, send caption, then three contact texts. A change of order in one method must be made
    // in the other.
    void AfterLoad() override
    {
        const PureRef<YStringTreeNode> state = GetHeader()->GetSpecificData()->GetNode(0);
        // An empty or non-numeric text converts to 0, and the cast keeps only the low eight bits.
        Status.Status = static_cast<std::uint8_t>(state->GetChild(0)->GetText().toInt());
        Status.Text = state->GetChild(1)->GetText();
        SendCaption = state->GetChild(2)->GetText();
        // Contact texts 0, 1 and 2 are children 3, 4 and 5.
        for (int i = 0; i < 3; ++i)
            Contact.Texts[static_cast<std::size_t>(i)] = state->GetChild(3 + i)->GetText();
    }
    // Puts the test's settings into the header before it is stored. SendRefusal, OnSend and the
    // counters are not written, so a reloaded submission starts with their defaults.
    void BeforeSave() override
    {
        ++Saves;
        const PureRef<YStringTreeNode> state = GetHeader()->GetSpecificData()->GetNode(0);
        state->GetChild(0)->SetText(QString::number(Status.Status));
        state->GetChild(1)->SetText(Status.Text);
        state->GetChild(2)->SetText(SendCaption);
        for (int i = 0; i < 3; ++i)
            state->GetChild(3 + i)->SetText(Contact.Texts[static_cast<std::size_t>(i)]);
    }
};

// The presenter of the test submission: its documents as tabs.
class TWindowTestPresenter : public TSubmissionMessagePresenter
{
    PURE_CLASS(TWindowTestPresenter, TSubmissionMessagePresenter)
public:
    // The same submission goes to the base as a counted reference and into a plain pointer, which
    // spares the methods below a cast from YSubmission.
    explicit TWindowTestPresenter(TWindowTestSubmission* submission)
        : TSubmissionMessagePresenter(PureRef<YSubmission>(submission)), FSubmission(submission)
    {
    }

    PureRef<YImmutableMessageTabList> GetTabs() override { return FSubmission->DocumentTabs(); }
    TTabsEmptyInfo GetEmptyInfo() override
    {
        return {QStringLiteral("Podání je zatím prázdné"),
                QStringLiteral("Pro přidání PDF dokumentu ze souboru klikněte na tlačítko %s.")};
    }
    TMessageDocumentFrame* CreateTabFrame(YMessageTab* tab, QWidget* owner) override
    {
        // The pages report to the submission's journal, so the counts outlast this presenter.
        return CreateTestTabFrame(tab, owner, FSubmission->Journal);
    }

private:
    // Held by the base.
    TWindowTestSubmission* const FSubmission;
};

// Defined down here because it creates a TWindowTestPresenter, whose class must be complete first.
// It is inline so that several test sources can include the header.
inline QWidget* TWindowTestSubmission::CreateMessageFrame(YDbaseTransaction* transaction, QWidget* owner)
{
    // Each call makes a new presenter for the same submission.
    return PureNew<TMessageFrame>(PureNew<TWindowTestPresenter>(this), owner, transaction).get();
}

inline void RegisterWindowTestClasses()
{
    KnownClasses()->Register(PureClassOf<TWindowTestSubmission>());
    RegisterPdfDocumentClass();
}

// Stands in for the shell's main window: records what it was asked to
// reload and highlight.
class TRecordingMainWindow : public TPureObject, public virtual YMainWindow
{
    PURE_CLASS(TRecordingMainWindow, TPureObject, YMainWindow, YActivityDisplay)
public:
    void StartActivity(const QString&) override {}
    void ProcessActivityMessages(YPureObject*) override {}
    void StopActivity() override {}
    void ReloadSummary(YDbaseTransaction*) override { ++Reloads; }
    // Adds one line per call, the storage number and the subjects' names: storage 1 with subjects
    // A and B gives "1:A,B", and an empty list gives "1:".
    void HighlightSummaryItems(TSubmissionStorage storage, YImmutableSubjectList* subjects) override
    {
        QStringList names;
        for (int i = 0; i < subjects->GetCount(); ++i)
            names << subjects->GetItem(i)->GetName();
        Highlights << QStringLiteral("%1:%2").arg(static_cast<int>(storage)).arg(names.join(u','));
    }
    void HighlightSubject(YImmutableSubject*) override {}
    // The answer is false for any submission, and the call leaves no record.
    bool InsertNewSubmission(YPvsSubmission*, int) override { return false; }

    int Reloads = 0;
    QStringList Highlights;
};
