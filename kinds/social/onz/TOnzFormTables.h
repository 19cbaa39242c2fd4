#pragma once

#include "kinds/social/onz/TOnzAttachments.h"
#include "kinds/social/onz/TOnzPensionPeriods.h"

#include <memory>

class TBlank;
class TBlankHandlers;

// What the employment and registration pages of the newer periods do with
// the form element around the controls: the pension periods
// ("tblPensionPeriods" with "btnPensionPeriodsNewLine") and the attachments
// ("tblAttachments" with "btnNewAttachment" and the line menu of
// TOnzAttachments, the captions "lblAttachmentName" and "lblAttachmentDesc")
// load with the form; each store rebuilds the form from the template (its
// own attributes and the attachments kept), the controls save into it, the
// tables add their lines and the empty elements go.
class TOnzFormTables
{
public:
    // The page's box is built; the template is the period's carried one.
    TOnzFormTables(TBlank& page, QString templateName);

    // The box's events the layout binds ("BlankBoxBeforeLoadData",
    // "BlankBoxBeforePlaceData", "BlankBoxAfterSaveData") and the tables'
    // growth ("tblPensionPeriodsAdjustHeight", "tblAttachmentsAdjustHeight"),
    // handed to the tables the page makes once its box is built.
    static void AddHandlers(TBlankHandlers& handlers, const std::unique_ptr<TOnzFormTables>& tables);

    TOnzPensionPeriods& PensionPeriods() { return FPensionPeriods; }
    TOnzAttachments& Attachments() { return FAttachments; }
    void SetEditMode(bool editMode) { FAttachments.SetEditMode(editMode); }

    void BeforeLoadData(const TXmlNode& form);
    // The controls' own placing is skipped: the form's elements are new.
    void BeforePlaceData(const TXmlNode& form, bool& process);
    void AfterSaveData(const TXmlNode& form);

private:
    QString FTemplate;
    TOnzPensionPeriods FPensionPeriods;
    TOnzAttachments FAttachments;
};
