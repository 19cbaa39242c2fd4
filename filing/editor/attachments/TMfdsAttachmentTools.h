#pragma once

#include "filing/editor/TKindTools.h"

class TMfdsDocument;
class YMfdsFileAttachmentManager;

// The page commands of the attachments of a tax filing, posted by its pages
// (message 1122) or run by the two actions of the editor's edit menu.
enum TMfdsAttachmentCommand : int {
    AddTextAttachmentCommand = 1000,
    RemoveTextAttachmentCommand = 1001,
    ShowFileAttachmentCommand = 1011,
    ExportFileAttachmentCommand = 1012,
    DeleteFileAttachmentCommand = 1013,
    InsertFileAttachmentCommand = 1014,
    AddFileAttachmentCommand = 1015,
};

// The action set of a tax kind with attachments: the text attachment (its
// page is TGeneralAttachmentBlank) and the file attachments of the page that
// TMfdsFileAttachmentController binds. A kind uses it by answering its
// document's GetFileAttachmentsPageMask and GetTextAttachmentLocation and
// making these tools (or tools derived from them) its kind tools.
class TMfdsAttachmentTools : public TKindTools
{
    PURE_CLASS(TMfdsAttachmentTools, TKindTools)
public:
    TMfdsAttachmentTools();

    // Both add actions need an editable document.
    void UpdateActions() override;
    // Stores the shown page first; afterwards the editor moves to the place
    // the command leaves and the page takes the keyboard.
    void ExecuteCommand(int command, YLocation* location, TBlank* page) override;

    void actAddFileAttachmentExecute();
    void actAddGeneralAttachmentExecute();

protected:
    TMfdsDocument* MfdsDocument() const;

private:
    // Each returns where to go; nil to stay.
    PureRef<YLocation> Run(int command, YLocation* location);
    PureRef<YLocation> AddTextAttachment();
    PureRef<YLocation> RemoveTextAttachment();
    PureRef<YLocation> AddFileAttachment(YLocation* before);
    PureRef<YLocation> DeleteFileAttachment(YLocation* location);
    void ShowFileAttachment(YLocation* location);
    void ExportFileAttachment(YLocation* location);
    PureRef<YMfdsFileAttachmentManager> FileAttachments() const;

    TToolAction* FAddFileAttachment = nullptr;
    TToolAction* FAddGeneralAttachment = nullptr;
};
