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
    // The page of an older period: the box is built here, before a
    // descendant could name its own layout.
    explicit TSildaFileAttachmentsBlank2022(QString layoutName);

    void AddHandlers(TBlankHandlers& handlers) override;
    QString LayoutName() const override { return FLayoutName; }

private:
    // Nil while the page shows no tax document.
    YMfdsFileAttachmentManager* Attachments() const;

    QString FLayoutName;
    PureRef<YMfdsFileAttachmentController> FController;
};
