#pragma once

#include "filing/editor/attachments/TMfdsFileAttachmentController.h"
#include "formengine/TBlank.h"

// The page of the return's general file attachments ("Obecné přílohy").
class TSildaFileAttachmentsBlank2022 : public TBlank
{
    PURE_CLASS(TSildaFileAttachmentsBlank2022, TBlank)
public:
    TSildaFileAttachmentsBlank2022();

protected:
    void AddHandlers(TBlankHandlers& handlers) override;

private:
    // Nil while the page shows no tax document.
    YMfdsFileAttachmentManager* Attachments() const;

    PureRef<YMfdsFileAttachmentController> FController;
};
