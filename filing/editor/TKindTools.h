#pragma once

#include "filing/TBlankReport.h"
#include "filing/TLocation.h"
#include "formengine/widgets/TTools.h"
#include "store/FilingServices.h"
#include "store/TPvsSubmission.h"

#include <functional>

class TBlank;
class TDocument;

// The action set a kind offers in the editor: its menus, tool bars and the
// commands its form pages post. It stands on the editor's current location
// and reaches the editor only through its events, which stay unset outside
// the editor. Kinds derive their own sets and give them their actions.
class TKindTools : public TPureObject, public virtual YKindTools
{
    PURE_CLASS(TKindTools, TPureObject, YKindTools)
public:
    // Merged at the placeholders "KindTools:<category>".
    static constexpr int KindToolsMergeTag = 2000000;

    TKindTools();
    ~TKindTools() override;
    void AfterConstruction() override;

    TTools& Tools() const { return *FTools; }
    YPvsSubmission* Submission() const { return FSubmission.get(); }
    TDocument* Document() const { return FDocument; }
    bool Editable() const { return FEditable; }
    YLocation* Location() const { return FLocation.get(); }

    // YKindTools
    void SetSubmission(YPvsSubmission* submission) override;

    // The document worked on; the editor's working copy, not owned.
    virtual void SetDocument(TDocument* document);
    void SetEditable(bool editable);
    // Copies the location.
    void SetLocation(YLocation* location);
    // Enables the actions for the submission, the document, the location and
    // whether the document may be changed.
    virtual void UpdateActions();
    // A command a form page posted; a kind with rows, forms or attachments
    // handles its own.
    virtual void ExecuteCommand(int command, YLocation* location, TBlank* page);
    // Prints the form (the editor's Ctrl+P).
    virtual void PrintDocument() = 0;

    std::function<void(TKindTools* sender)> OnLocationChange;
    std::function<void(TKindTools* sender, bool focusFirst)> OnGoToPage;
    std::function<void(TKindTools* sender)> OnSaveDocument;
    std::function<void(TKindTools* sender)> OnSavePage;
    std::function<TReportKind(TKindTools* sender, TReportKind minimum, bool focusFirst)> OnVerify;
    std::function<void(TKindTools* sender, YLocation* location)> OnGetItemLocation;

protected:
    // What a command does once it changed the document: it tells the editor
    // the new place and hands the keyboard to the page.
    void DoLocationChange();
    void DoGoToPage(bool focusFirst);
    // The editor stores the page and prepares the document for saving.
    void DoSaveDocument();
    // The editor stores the page only.
    void DoSavePage();
    // The editor's check; only the editor's menus run it, so the event is set.
    TReportKind RequestVerify(TReportKind minimum, bool focusFirst);
    // The location of the page's most visible paper page.
    void DoGetItemLocation(YLocation* location);

private:
    std::unique_ptr<TTools> FTools;
    PureRef<YPvsSubmission> FSubmission;
    TDocument* FDocument = nullptr;
    bool FEditable = true;
    PureRef<YLocation> FLocation;
};
