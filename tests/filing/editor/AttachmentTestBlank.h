#pragma once

#include "filing/editor/attachments/TMfdsFileAttachmentController.h"
#include "formengine/TBlank.h"

// The file-attachment page of the attachment test kind, as a kind's page
// uses the controller: made once the box is built, shown and saved from the
// page's before-load and before-save events.
class TAttachmentTestBlank : public TBlank
{
    PURE_CLASS(TAttachmentTestBlank, TBlank)
public:
    void AfterConstruction() override;
    QString LayoutName() const override { return QStringLiteral("AttachmentTestPage"); }
    TMfdsFileAttachmentController& Controller() const { return *FController; }
    TBlankPage& Page() const { return *FPage; }

protected:
    TBlankLayoutSource LayoutSource() const override;

private:
    TBlankPage* FPage = nullptr;
    PureRef<TMfdsFileAttachmentController> FController;
};
