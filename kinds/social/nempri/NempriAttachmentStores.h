#pragma once

#include "kinds/social/nempri/NempriAttachments.h"

// How a period keeps a form's file attachments and what the page shows,
// names and opens of them: the sheets of 2017 and 2018 keep each file in
// attributes of "priloha", the periods from 2020 in its child elements.
class TNempriAttachmentStore
{
public:
    virtual ~TNempriAttachmentStore() = default;

    virtual int MaxCount() const = 0;
    virtual qint64 MaxSize() const = 0;
    // The extensions a file may have, as the user is told them.
    virtual QStringList Extensions() const = 0;
    // The type a file of the name is kept with; empty for a file of no
    // allowed type.
    virtual QString MimeTypeOf(const QString& fileName) const = 0;
    // The name a file chosen by the user is kept under.
    virtual QString StoredName(const QString& fileName) const = 0;

    // In document order.
    virtual QList<TXmlNode> Elements(const TXmlNode& form) const = 0;
    // Before the element at the index, or appended for an index not below
    // the count.
    virtual void Insert(const TXmlNode& form, int index, const TAttachment& attachment) const = 0;
    // An index of no element changes nothing.
    virtual void Remove(const TXmlNode& form, int index) const = 0;
    // False with the reason for a text that is no Base64.
    virtual bool Decode(const TXmlNode& element, QByteArray& bytes, QString& reason) const = 0;

    // What the attachment's line shows.
    virtual QString Caption(const TXmlNode& element) const = 0;
    // The comment's path below the element.
    virtual QString CommentPath() const = 0;
    // The bare file name a copy is written under, its number counted from 1.
    virtual QString FileName(const TXmlNode& element, int number) const = 0;
    // Empty when a copy may open in the desktop's program; otherwise why not.
    virtual QString OpenRefusal(const TXmlNode& element, int number) const = 0;
};

// Attributes of "prilohaStrana2/prilohy/priloha", nine files of 2.25 MB.
const TNempriAttachmentStore& NempriAttachmentStore2017();
// Elements "nazev", "typ", "komentar" and "base64data" of
// "prilohaStrana2/prilohy/priloha", kept as the notice of 2025 keeps its own:
// nine files of 2 MB, named by their type, and only the types of the table
// open.
const TNempriAttachmentStore& NempriAttachmentStore2020();
