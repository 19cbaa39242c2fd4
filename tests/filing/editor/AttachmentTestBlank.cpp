/*
 * Connects a blank's attachment page to its controller: attachments are shown before the page
 * loads and saved before the page saves.
 */
#include "tests/filing/editor/AttachmentTestBlank.h"

#include "filing/attachments/TMfdsFileAttachmentManager.h"
#include "filing/mfds/TMfdsDocument.h"
#include "formengine/TBlankContainer.h"

#include <QFile>

void TAttachmentTestBlank::AfterConstruction()
{
    TBlank::AfterConstruction();
    FPage = Box().findChild<TBlankPage*>(QStringLiteral("PageFileAttachments"));
    FController = PureNew<TMfdsFileAttachmentController>(FPage);
    // The manager is looked up at each event from the current location, not once here. The event
    // handlers keep their own copy of this lambda, which is otherwise local.
    const auto attachments = [this] {
        return CurrentLocation()->GetDocument()->AsObject<TMfdsDocument>()->GetFileAttachmentManager();
    };
    FPage->OnBeforeLoadData = [this, attachments](QObject*, const TXmlNode&, bool&, TXmlNode&) {
        FController->ShowAttachments(attachments().get());
    };
    FPage->OnBeforeSaveData = [this, attachments](QObject*, const TXmlNode&, bool&, TXmlNode&) {
        FController->SaveAttachments(attachments().get());
    };
}

TBlankLayoutSource TAttachmentTestBlank::LayoutSource() const
{
    // An unknown layout name gives an empty array.
    return [](const QString& name) {
        QFile file(QStringLiteral(":/attachmenttests/%1.json").arg(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
}
