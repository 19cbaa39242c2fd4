#pragma once

#include "foundation/data/TPureData.h"
#include "foundation/xml/TXmlDocument.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The types a form's file attachment may have: two parallel lists in the
// authority's order, the extensions in upper case without the dot.
struct TFileTypes
{
    QStringList Extensions;
    QStringList MimeTypes;

    TFileTypes();
    // The index of the file name's extension, letter case aside; -1 for a
    // name whose extension is not listed (or that has none).
    int IndexOf(const QString& fileName) const;
};

// A file being added: its name without folder, its type and its bytes.
struct TAttachment
{
    QString Name;
    QString MimeType;
    PureRef<YPureData> Data;
};

// The attachments of one form ("prilohaStrana2/prilohy/priloha"), kept in
// the form element as Base64 text until a file is opened or exported.
namespace NempriAttachments {

inline constexpr int MaxCount = 9;
inline constexpr qint64 MaxSize = 2359296;

// In document order.
QList<TXmlNode> Elements(const TXmlNode& form);
// Inserts the attachment before the element at the index, or appends it
// when the index is not below the count; creates the container and rewrites
// "coun".
void Insert(const TXmlNode& form, int index, const TAttachment& attachment);
// Removes the element at the index and rewrites "coun"; an index of no
// element changes nothing.
void Remove(const TXmlNode& form, int index);
// The bytes of "base64data"; false with the reason for a text that is no
// Base64 (line breaks and blanks aside).
bool Decode(const TXmlNode& element, QByteArray& bytes, QString& reason);

} // namespace NempriAttachments
