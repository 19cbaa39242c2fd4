#pragma once

#include "filing/document/TLocation.h"
#include "foundation/data/TPureData.h"
#include "foundation/xml/TXmlDocument.h"

#include <QList>
#include <QString>

class TMfdsDocument;

// A tax filing carries at most this many file attachments.
inline constexpr int MaxFileAttachments = 20;

// The names of the file-attachment page's controls that locations point to.
inline const QString FileAttachmentTitleControl = QStringLiteral("edtNazev");
inline const QString FileAttachmentMenuButton = QStringLiteral("LineMenuButton");
inline const QString FileAttachmentAddButton = QStringLiteral("btnFileAttachmentsAdd");

// One file attachment as read from its element.
struct TMfdsFileAttachment
{
    int Number = 0;
    QString Name;
    QString FileName;
    // Decoded leniently: characters outside Base64 are skipped.
    PureRef<TPureData> Data;
};

// The file attachments of a tax document: "ObecnaPriloha" elements in
// "Prilohy" below the form element, numbered 1, 2, 3 ... in "cislo", the
// file's bytes Base64-encoded on one line. Lines of the page that shows them
// are named in locations by the step "Line" (the 0-based index) after the
// page location's own page path (the paper page of the box).
class YMfdsFileAttachmentManager : public virtual YPureObject
{
    PURE_INTERFACE("{08F2632B-3AF0-46B0-8D47-6B00B7B05DA9}")
public:
    virtual int GetCount() = 0;
    // The "ObecnaPriloha" element; EPureError outside the list.
    virtual TXmlNode GetItem(int index) = 0;
    // EPureError when the location names no line of the list.
    virtual TMfdsFileAttachment GetAttachment(YLocation* location) = 0;
    // Appends; the location of the new line's title.
    virtual PureRef<YLocation> Add(const QString& fileName, const QByteArray& data) = 0;
    // Before the located line; the location of the new line's title.
    virtual PureRef<YLocation> Insert(YLocation* location, const QString& fileName, const QByteArray& data) = 0;
    // The location to go to next: the same line index's menu button, the
    // previous line's when the last went, the add button when none is left.
    virtual PureRef<YLocation> Delete(YLocation* location) = 0;
};

class TMfdsFileAttachmentManager : public TPureObject, public virtual YMfdsFileAttachmentManager
{
    PURE_CLASS(TMfdsFileAttachmentManager, TPureObject, YMfdsFileAttachmentManager)
public:
    // The document is not counted: it owns its manager.
    TMfdsFileAttachmentManager(TMfdsDocument* document, YLocation* pageLocation);

    int GetCount() override;
    TXmlNode GetItem(int index) override;
    TMfdsFileAttachment GetAttachment(YLocation* location) override;
    PureRef<YLocation> Add(const QString& fileName, const QByteArray& data) override;
    PureRef<YLocation> Insert(YLocation* location, const QString& fileName, const QByteArray& data) override;
    PureRef<YLocation> Delete(YLocation* location) override;

    // The line index a location names; -1 without a "Line" step.
    static int LineIndex(YLocation* location);

private:
    const QList<TXmlNode>& Items();
    TXmlNode NewItem(const QString& fileName, const QByteArray& data);
    TXmlNode Container();
    // Renumbers, drops the cached list and tells the document.
    void ItemsChanged();
    // The page location with the place appended to its page path.
    PureRef<YLocation> PageLocation(const TParametrizedPath& placeOnPage);
    // The place "Line:<index>/<control>" on the page.
    PureRef<YLocation> LineLocation(int index, const QString& control);
    int CheckedLineIndex(YLocation* location);

    TMfdsDocument* FDocument;
    const PureRef<YLocation> FPageLocation;
    QList<TXmlNode> FItems;
    // The form element the cached list was read from; nil while it is to be read.
    TXmlNode FItemsParent;
};
