/*
 * Reads and changes the file attachments inside a form's XML, in two layouts: one keeps a file in
 * the attributes of "priloha", the other in its child elements. Nothing is cached: each operation
 * selects the elements afresh, so an index is valid only until the next insertion or removal. Both
 * layouts end a change by rewriting the container's "coun" from the elements really there, and
 * both decode through the same DecodeText. The two type tables translate between extensions and
 * MIME types by a shared index.
 */
#include "kinds/social/nempri/NempriAttachments.h"

#include "filing/attachments/AttachmentFileName.h"
#include "foundation/xml/MsXml.h"

#include <QFileInfo>

namespace {

// Relative to the form element; the 2025 functions below have a shorter path of their own and
// expect a different starting element.
const QString Container = QStringLiteral("prilohaStrana2/prilohy");
const QString Element = QStringLiteral("priloha");

// Call it after the tree has changed, as the number is counted from the elements present. A form
// without the container has nowhere to keep a count and is left alone.
void WriteCount(const TXmlNode& form)
{
    TXmlNode container = XmlSelectNode(form, Container, TXmlSelectMode::Find);
    if (container)
        container.SetAttribute(QStringLiteral("coun"), QString::number(NempriAttachments::Elements(form).size()));
}

} // namespace

// Entry i of one list belongs to entry i of the other, so a type must be added, moved or removed
// in both. JPG and JPEG repeat image/jpeg to keep the lists equally long.
TFileTypes::TFileTypes()
    : Extensions{QStringLiteral("PDF"),  QStringLiteral("DOC"),  QStringLiteral("DOCX"),
                 QStringLiteral("XLS"),  QStringLiteral("XLSX"), QStringLiteral("JPG"),
                 QStringLiteral("JPEG"), QStringLiteral("TXT"),  QStringLiteral("RTF")},
      MimeTypes{QStringLiteral("application/pdf"),
                QStringLiteral("application/msword"),
                QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document"),
                QStringLiteral("application/excel"),
                QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"),
                QStringLiteral("image/jpeg"),
                QStringLiteral("image/jpeg"),
                QStringLiteral("text/plain"),
                QStringLiteral("application/rtf")}
{}

int TFileTypes::IndexOf(const QString& fileName) const
{
    // Only the part after the last dot counts: "Foto.2.jpeg" gives "jpeg", is compared as "JPEG"
    // and found at 6.
    const QString suffix = QFileInfo(fileName).suffix();
    if (suffix.isEmpty())
        return -1;
    return static_cast<int>(Extensions.indexOf(suffix.toUpper()));
}

namespace NempriAttachments {

QList<TXmlNode> Elements(const TXmlNode& form)
{
    return form.SelectNodes(Container + u'/' + Element);
}

void Insert(const TXmlNode& form, int index, const TAttachment& attachment)
{
    TXmlNode container = XmlSelectNode(form, Container, TXmlSelectMode::Create);
    // The element is created by the document that owns the form, so that it can be placed in that
    // same tree.
    TXmlNode element = XmlOwnerDocument(form).CreateElement(Element);
    element.SetAttribute(QStringLiteral("nazev"), attachment.Name);
    element.SetAttribute(QStringLiteral("typ"), attachment.MimeType);
    // Data is dereferenced here without a test, so the caller must supply it.
    element.SetAttribute(QStringLiteral("base64data"), attachment.Data->EncodeToBase64(0, QString()));
    const QList<TXmlNode> elements = Elements(form);
    // The list was read before the new element joined it, so the index means a place among the
    // existing ones. With two attachments, index 1 puts the new one between them, while 2 or a
    // negative index appends it.
    if (index >= 0 && index < elements.size())
        container.InsertBefore(element, elements.at(index));
    else
        container.AppendChild(element);
    WriteCount(form);
}

void Remove(const TXmlNode& form, int index)
{
    const QList<TXmlNode> elements = Elements(form);
    if (index < 0 || index >= elements.size())
        return;
    // The parent is taken from the element itself, so the removal fits whichever container the
    // selection found it in. The container stays after its last attachment goes, and "coun" then
    // becomes "0".
    TXmlNode parent = elements.at(index).ParentNode();
    parent.RemoveChild(elements.at(index));
    WriteCount(form);
}

bool Decode(const TXmlNode& element, QByteArray& bytes, QString& reason)
{
    return DecodeText(element.GetAttribute(QStringLiteral("base64data")), bytes, reason);
}

// On failure only the reason is set and the bytes keep their old content; on success the reason is
// left as it was.
bool DecodeText(const QString& base64, QByteArray& bytes, QString& reason)
{
    QByteArray text = base64.toLatin1();
    // Blanks and line breaks are legal in stored text, but the strict decoding below would stop at
    // them, so they go first. Any other foreign character still makes the decoding fail.
    text.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    QByteArray::FromBase64Result result = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!result) {
        reason = QStringLiteral("Obsah přílohy není platně zakódován (Base64).");
        return false;
    }
    bytes = std::move(*result);
    return true;
}

} // namespace NempriAttachments

// The order matters twice: the lists are parallel, and ExtensionOf returns the first extension of
// a type, so "jpg" must stand before "jpeg". The type for "xls" differs from the one in
// TFileTypes, so the tables are not interchangeable.
TAttachmentTypes::TAttachmentTypes()
    : Extensions{QStringLiteral("pdf"),  QStringLiteral("doc"),  QStringLiteral("docx"),
                 QStringLiteral("xls"),  QStringLiteral("xlsx"), QStringLiteral("jpg"),
                 QStringLiteral("jpeg"), QStringLiteral("txt"),  QStringLiteral("rtf")},
      MimeTypes{QStringLiteral("application/pdf"),
                QStringLiteral("application/msword"),
                QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document"),
                QStringLiteral("application/vnd.ms-excel"),
                QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"),
                QStringLiteral("image/jpeg"),
                QStringLiteral("image/jpeg"),
                QStringLiteral("text/plain"),
                QStringLiteral("application/rtf")}
{}

int TAttachmentTypes::IndexOfExtension(const QString& extension) const
{
    return static_cast<int>(Extensions.indexOf(extension.toLower()));
}

QString TAttachmentTypes::ExtensionOf(const QString& typ) const
{
    // A "typ" without a slash is taken as a bare extension: "PDF" gives "pdf", "exe" gives an
    // empty result. With a slash it is looked up as a MIME type below.
    if (!typ.contains(u'/'))
        return IndexOfExtension(typ) < 0 ? QString() : typ.toLower();
    // The first match wins, so image/jpeg always comes back as "jpg", never as "jpeg".
    for (qsizetype i = 0; i < MimeTypes.size(); ++i)
        if (MimeTypes.at(i).compare(typ, Qt::CaseInsensitive) == 0)
            return Extensions.at(i);
    return {};
}

namespace NempriAttachments2025 {

namespace {

// Directly below the element passed in, so the caller decides where in the form the attachments
// live.
const QString Container = QStringLiteral("prilohy");
const QString Element = QStringLiteral("priloha");

void WriteCount(const TXmlNode& form)
{
    TXmlNode container = XmlSelectNode(form, Container, TXmlSelectMode::Find);
    if (container)
        container.SetAttribute(QStringLiteral("coun"), QString::number(Elements(form).size()));
}

void AppendText(const TXmlNode& element, const QString& name, const QString& text)
{
    XmlCreateElement(element, name, true).SetText(text);
}

} // namespace

QList<TXmlNode> Elements(const TXmlNode& form)
{
    return form.SelectNodes(Container + u'/' + Element);
}

void Insert(const TXmlNode& form, int index, const TAttachment& attachment)
{
    TXmlNode container = XmlSelectNode(form, Container, TXmlSelectMode::Create);
    // Read before the new element is created; otherwise an appended element would already count
    // among those the index refers to.
    const QList<TXmlNode> elements = Elements(form);
    const bool append = index < 0 || index >= elements.size();
    // With append set, the new element is put into the container at once; otherwise it is placed
    // by InsertBefore, ahead of the element now at the index.
    TXmlNode element = XmlCreateElement(container, Element, append);
    if (!append)
        container.InsertBefore(element, elements.at(index));
    // The three parts are appended in this order. "komentar" is not written here, so a new
    // attachment starts without that element.
    AppendText(element, QStringLiteral("nazev"), attachment.Name);
    AppendText(element, QStringLiteral("typ"), attachment.MimeType);
    AppendText(element, QStringLiteral("base64data"), attachment.Data->EncodeToBase64(0, QString()));
    WriteCount(form);
}

void Remove(const TXmlNode& form, int index)
{
    const QList<TXmlNode> elements = Elements(form);
    if (index < 0 || index >= elements.size())
        return;
    TXmlNode parent = elements.at(index).ParentNode();
    parent.RemoveChild(elements.at(index));
    WriteCount(form);
}

bool Decode(const TXmlNode& element, QByteArray& bytes, QString& reason)
{
    // Only the place of the text differs from the attribute layout; blanks, errors and the message
    // are handled in one place for both.
    return NempriAttachments::DecodeText(XmlGetText(element, QStringLiteral("base64data")), bytes, reason);
}

QString FileName(const TXmlNode& element, int number)
{
    const QString name = SafeAttachmentFileName(XmlGetText(element, QStringLiteral("nazev")), number);
    const QString extension = TAttachmentTypes().ExtensionOf(XmlGetText(element, QStringLiteral("typ")));
    // "smlouva" with application/pdf becomes "smlouva.pdf". For a type outside the list the
    // reduced name is returned with nothing added.
    return extension.isEmpty() ? name : name + u'.' + extension;
}

} // namespace NempriAttachments2025
