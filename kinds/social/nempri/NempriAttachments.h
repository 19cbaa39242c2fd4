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
// The same for the Base64 text itself.
bool DecodeText(const QString& text, QByteArray& bytes, QString& reason);

} // namespace NempriAttachments

// The types a file attached to a form of 2025 may have, in the authority's
// order: two parallel lists, the extensions in lower case without the dot.
struct TAttachmentTypes
{
    QStringList Extensions;
    QStringList MimeTypes;

    TAttachmentTypes();
    // Letter case aside; -1 for an extension not listed.
    int IndexOfExtension(const QString& extension) const;
    // The extension a stored "typ" is written out with: the first one of its
    // MIME type, or a bare extension when it is one of the list. Empty for
    // any other type: such a file is neither named nor opened by its type.
    QString ExtensionOf(const QString& typ) const;
};

// The attachments of one form of 2025 ("prilohy/priloha"), each an element
// with "nazev", "typ", "komentar" and the bytes as Base64 on one line in
// "base64data".
namespace NempriAttachments2025 {

inline constexpr int MaxCount = 9;
inline constexpr qint64 MaxSize = 2097152;

// In document order.
QList<TXmlNode> Elements(const TXmlNode& form);
// Inserts the attachment before the element at the index, or appends it
// when the index is not below the count; creates "prilohy" and rewrites
// "coun".
void Insert(const TXmlNode& form, int index, const TAttachment& attachment);
// Removes the element at the index and rewrites "coun" (also "0"); an index
// of no element changes nothing.
void Remove(const TXmlNode& form, int index);
bool Decode(const TXmlNode& element, QByteArray& bytes, QString& reason);
// The name a copy of the attachment is written under, its number counted
// from 1: "nazev" reduced to a bare file name with the extension of "typ";
// without an extension when the type is none of the list's.
QString FileName(const TXmlNode& element, int number);

} // namespace NempriAttachments2025
