#pragma once

#include "filing/document/TBlankReport.h"
#include "filing/document/TLocation.h"
#include "formengine/widgets/TTools.h"
#include "store/FilingServices.h"
#include "store/TPvsSubmission.h"

#include <QString>
#include <functional>
#include <initializer_list>

class TBlank;
class TDocument;
class TKindFactory;
class TToolAction;
class YTableManager;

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
    // Prints the form as its paper sheets (the editor's Ctrl+P): the check,
    // the print dialog over the printable sheets, the print under progress.
    virtual void PrintDocument();
    // Print previews of the kind's pages.
    void PrintSummary();
    void PrintSentence();
    void PrintReceipt();
    void PrintManual();
    // The road from a stored filing to the communication window, with every
    // check and question on the way, until the filing is sent, finished or
    // the user stops. Changes the filing and the company's send settings;
    // the caller stores the filing.
    void SendDocument(bool checkFirst) override;

    // The placeholders' categories.
    static inline const QString EditorMenuPrint = QStringLiteral("EditorMenuPrint");
    static inline const QString EditorMenuSave = QStringLiteral("EditorMenuSave");
    static inline const QString ContentPopupMenu = QStringLiteral("ContentPopupMenu");
    static inline const QString ReceiptToolBar = QStringLiteral("ReceiptToolBar");
    static inline const QString SentenceToolBar = QStringLiteral("SentenceToolBar");

    // The action of the given object name; raises EPureError when there is none.
    TToolAction& Action(const QString& name) const;
    // Saves the document's data sentence to a file the user picks; from the
    // editor's menu the editor stores the page and checks the document first.
    void SaveSentence(bool fromEditorMenu);
    // Saves the filing's receipt as an HTML file the user picks.
    void SaveReceipt();

    std::function<void(TKindTools* sender)> OnLocationChange;
    std::function<void(TKindTools* sender, bool focusFirst)> OnGoToPage;
    std::function<void(TKindTools* sender)> OnSaveDocument;
    std::function<void(TKindTools* sender)> OnSavePage;
    std::function<TReportKind(TKindTools* sender, TReportKind minimum, bool focusFirst)> OnVerify;
    std::function<void(TKindTools* sender, YLocation* location)> OnGetItemLocation;

protected:
    // The line commands of a page of a table's lines (1 adds a line at the
    // end, 2 inserts one before the located line, 3 deletes it): the shown
    // page is stored, the table changed and the editor taken to the place
    // the change leaves. Insert and delete without a located line do nothing.
    void ExecuteLineCommand(YTableManager& table, int command, YLocation* location);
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
    // An information with OK; in the main application the user may tick
    // that it is not shown again, remembered under answerKey.
    void ShowInformation(const QString& pattern, std::initializer_list<TPureFormatArg> args,
                         const QString& answerKey);
    // The kind of the filing, else of the document; nil when neither is set.
    TKindFactory* Kind() const;
    // False after a warning when there is nothing to print or no printer.
    bool CheckCanPrint(bool nothingToPrint);
    // The document of the tools, else the filing's.
    TDocument* PrintedDocument() const;

private:
    void CreateActions();
    TToolAction* AddAction(const QString& name, const QString& caption, const QString& category,
                           const QString& hint = QString(), int image = -1);

    std::unique_ptr<TTools> FTools;
    PureRef<YPvsSubmission> FSubmission;
    TDocument* FDocument = nullptr;
    bool FEditable = true;
    PureRef<YLocation> FLocation;
};
