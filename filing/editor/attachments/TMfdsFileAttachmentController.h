#pragma once

#include "foundation/object/TPureObject.h"

#include <QPointer>

class TBlankButton;
class TBlankDynamicTable;
class TBlankLabel;
class TBlankPage;
class TBlankPopupMenu;
class TBlankRectangle;
class TBlankTableCell;
class TBlankTableLine;
class YMfdsFileAttachmentManager;
struct TPlace;

// Binds the file-attachment table of a tax form's page to the document's
// attachments and lays the page out for no attachment, editable or not, and
// for a list. The page holds by name the dynamic table "tblFileAttachments",
// its column labels "lblFileAttachmentsNumber", "lblFileAttachmentsFileName"
// and "lblFileAttachmentsName", the text "lblFileAttachmentsEmptyInfo", the
// rectangle "rctFileAttachmentsEmptyInfo" and the button
// "btnFileAttachmentsAdd". A kind's page makes the controller once its box is
// built and calls ShowAttachments and SaveAttachments from the page's
// before-load and before-save events: the line edits have no automatic
// operations, so the page's own walk leaves them alone.
class YMfdsFileAttachmentController : public virtual YPureObject
{
    PURE_INTERFACE("{5005BEA1-D837-4662-AEFF-E7CB45F0FE30}")
public:
    // One line per attachment, each loaded from its element.
    virtual void ShowAttachments(YMfdsFileAttachmentManager* attachments) = 0;
    // Each line into its element.
    virtual void SaveAttachments(YMfdsFileAttachmentManager* attachments) = 0;
};

class TMfdsFileAttachmentController : public TPureObject, public virtual YMfdsFileAttachmentController
{
    PURE_CLASS(TMfdsFileAttachmentController, TPureObject, YMfdsFileAttachmentController)
public:
    // EPureError when the page lacks one of its controls.
    explicit TMfdsFileAttachmentController(TBlankPage* page);

    void ShowAttachments(YMfdsFileAttachmentManager* attachments) override;
    void SaveAttachments(YMfdsFileAttachmentManager* attachments) override;

    bool Editable() const { return FEditable; }
    TBlankPopupMenu* LineMenu() const { return FLineMenu; }
    // Places the controls for the present line count and edit mode.
    void LayoutPage();

private:
    template <class T>
    T* Control(const char* name) const;
    void BuildCell(TBlankTableCell& cell, TBlankTableLine& line, const TPlace& place);
    void AddMenuItem(const QString& caption, int command);
    void PostCommand(int command);
    void EditableChanged(bool editable);

    bool FEditable = true;
    QPointer<TBlankPage> FPage;
    QPointer<TBlankDynamicTable> FTable;
    QPointer<TBlankLabel> FNumberLabel;
    QPointer<TBlankLabel> FFileNameLabel;
    QPointer<TBlankLabel> FNameLabel;
    QPointer<TBlankLabel> FEmptyInfo;
    QPointer<TBlankRectangle> FEmptyInfoRectangle;
    QPointer<TBlankButton> FAddButton;
    QPointer<TBlankPopupMenu> FLineMenu;
    // Where the layout put the table: the page's content starts there.
    int FTop = 0;
    int FLeft = 0;
};
