/*
 * Reads and edits the attachment elements inside a tax document's XML and translates between list
 * lines and page locations. The XML is the only store: the item list is a cache tied to the form
 * element it was read from. Each edit changes the DOM first, then goes through ItemsChanged, which
 * rereads and renumbers the items and notifies the document. Only then is the returned location
 * worked out, so its index fits the new list.
 */
#include "filing/attachments/TMfdsFileAttachmentManager.h"

#include "filing/mfds/TMfdsDocument.h"
#include "foundation/text/PureFormat.h"

namespace {

const QString ContainerName = QStringLiteral("Prilohy");
const QString ItemName = QStringLiteral("ObecnaPriloha");
const QString NumberAttribute = QStringLiteral("cislo");
const QString FileNameAttribute = QStringLiteral("jm_souboru");
const QString TitleAttribute = QStringLiteral("nazev");
const QString EncodingAttribute = QStringLiteral("kodovani");
const QString LineStep = QStringLiteral("Line");

} // namespace

TMfdsFileAttachmentManager::TMfdsFileAttachmentManager(TMfdsDocument* document, YLocation* pageLocation)
    : FDocument(document), FPageLocation(pageLocation->CopyLocation())
{
}

const QList<TXmlNode>& TMfdsFileAttachmentManager::Items()
{
    // An editor assigns a new DOM to its working copy: the list follows it.
    const TXmlNode form = FDocument->GetFormElement();
    // A null FItemsParent forces a reading, and so does a form element other than the remembered
    // one. Without a form the list is empty and is looked up again at each call.
    if (!FItemsParent || FItemsParent != form) {
        FItems = form ? form.SelectNodes(ContainerName + u'/' + ItemName) : QList<TXmlNode>();
        FItemsParent = form;
    }
    return FItems;
}

int TMfdsFileAttachmentManager::GetCount()
{
    return static_cast<int>(Items().size());
}

TXmlNode TMfdsFileAttachmentManager::GetItem(int index)
{
    const QList<TXmlNode>& items = Items();
    if (index < 0 || index >= items.size())
        throw EPureError(PureFormat(QStringLiteral("No file attachment %d (of %d)."), {index, items.size()}));
    return items.at(index);
}

// A step "Line" with the value 2 gives 2; a missing step, a value that is not a number or a
// negative one gives -1. The upper end is not tested here, because a static method knows no list:
// CheckedLineIndex does that.
int TMfdsFileAttachmentManager::LineIndex(YLocation* location)
{
    TParametrizedPath path(location->GetFullPath());
    const TNamedValueList& steps = path.GetSteps();
    const int step = steps.IndexOfName(LineStep);
    if (step < 0)
        return -1;
    bool ok = false;
    const int index = steps.GetItem(step).Value().toInt(&ok);
    return ok && index >= 0 ? index : -1;
}

int TMfdsFileAttachmentManager::CheckedLineIndex(YLocation* location)
{
    const int index = LineIndex(location);
    if (index < 0 || index >= GetCount())
        throw EPureError(PureFormat(QStringLiteral("The location %s names no file attachment."),
                                    {location->GetFullPath().GetText()}));
    return index;
}

TMfdsFileAttachment TMfdsFileAttachmentManager::GetAttachment(YLocation* location)
{
    const TXmlNode item = GetItem(CheckedLineIndex(location));
    TMfdsFileAttachment attachment;
    // A missing or non-numeric number reads as 0, and the item is still returned.
    attachment.Number = item.GetAttribute(NumberAttribute).toInt();
    attachment.Name = item.GetAttribute(TitleAttribute);
    attachment.FileName = item.GetAttribute(FileNameAttribute);
    attachment.Data = PureNew<TPureData>(QByteArray::fromBase64(item.Text().toLatin1()));
    return attachment;
}

TXmlNode TMfdsFileAttachmentManager::Container()
{
    TXmlNode form = FDocument->GetFormElement();
    if (!form)
        throw EPureError(QStringLiteral("The tax document has no form element to hold file attachments."));
    // Made only when an attachment goes in, so that a document without
    // attachments keeps no empty container.
    TXmlNode container = form.SelectSingleNode(ContainerName);
    if (!container)
        container = form.AppendChild(form.OwnerDocument().CreateElement(ContainerName));
    return container;
}

// The new element is not yet in the tree and has no number; the caller places it and ItemsChanged
// numbers it. The form element must exist, which Insert knows from having found a line.
TXmlNode TMfdsFileAttachmentManager::NewItem(const QString& fileName, const QByteArray& data)
{
    TXmlNode item = FDocument->GetFormElement().OwnerDocument().CreateElement(ItemName);
    item.SetAttribute(FileNameAttribute, fileName);
    item.SetAttribute(EncodingAttribute, QStringLiteral("base64"));
    item.SetText(QString::fromLatin1(data.toBase64()));
    return item;
}

void TMfdsFileAttachmentManager::ItemsChanged()
{
    // Adding or removing an item leaves the form element the same, so the comparison in Items()
    // would keep the old list. Clearing the remembered parent forces the reading.
    FItemsParent = TXmlNode();
    const QList<TXmlNode>& items = Items();
    // Every item is renumbered, not just the new one: inserting before the second of three leaves
    // 1, none, 2, 3, which becomes 1, 2, 3, 4.
    for (qsizetype i = 0; i < items.size(); ++i)
        TXmlNode(items.at(i)).SetAttribute(NumberAttribute, QString::number(i + 1));
    // The document is told last, when the list and the numbers already agree.
    FDocument->Changed(0);
}

PureRef<YLocation> TMfdsFileAttachmentManager::PageLocation(const TParametrizedPath& placeOnPage)
{
    // An editor assigns a new DOM to its working copy: the page is found again there.
    if (!FPageLocation->IsValid())
        FDocument->FindLocation(nullptr, FDocument->GetFileAttachmentsPageMask(), FPageLocation.get());
    // The place is appended to a copy; on the stored location, the steps would pile up from call
    // to call.
    PureRef<YLocation> location = FPageLocation->CopyLocation();
    location->GetPagePath().AppendPath(placeOnPage);
    return location;
}

PureRef<YLocation> TMfdsFileAttachmentManager::LineLocation(int index, const QString& control)
{
    TParametrizedPath path;
    path.AppendStep(LineStep, QString::number(index));
    path.AppendName(control);
    return PageLocation(path);
}

PureRef<YLocation> TMfdsFileAttachmentManager::Add(const QString& fileName, const QByteArray& data)
{
    // Container() is evaluated before the argument, so a document without a form element raises
    // its error before NewItem uses that element.
    Container().AppendChild(NewItem(fileName, data));
    ItemsChanged();
    return LineLocation(GetCount() - 1, FileAttachmentTitleControl);
}

PureRef<YLocation> TMfdsFileAttachmentManager::Insert(YLocation* location, const QString& fileName,
                                                      const QByteArray& data)
{
    const int index = CheckedLineIndex(location);
    const TXmlNode before = GetItem(index);
    // The new item goes into the parent of the located one and takes over its index, so the same
    // index names the new line afterwards.
    TXmlNode(before.ParentNode()).InsertBefore(NewItem(fileName, data), before);
    ItemsChanged();
    return LineLocation(index, FileAttachmentTitleControl);
}

PureRef<YLocation> TMfdsFileAttachmentManager::Delete(YLocation* location)
{
    const int index = CheckedLineIndex(location);
    const TXmlNode item = GetItem(index);
    // The parent must be fetched while the item is still attached, because it is needed below to
    // see whether the container is now empty.
    TXmlNode container = item.ParentNode();
    container.RemoveChild(item);
    if (!container.SelectSingleNode(ItemName))
        TXmlNode(container.ParentNode()).RemoveChild(container);
    ItemsChanged();
    const int count = GetCount();
    // Handled apart because the minimum below would give -1 for an empty list.
    if (count == 0) {
        TParametrizedPath path;
        path.AppendName(FileAttachmentAddButton);
        return PageLocation(path);
    }
    // With three lines, deleting index 0 returns 0, now the former second line; deleting index 2
    // leaves two lines and returns min(2, 1) = 1.
    return LineLocation(std::min(index, count - 1), FileAttachmentMenuButton);
}
