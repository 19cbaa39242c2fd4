#include "kinds/social/nempri/NempriAttachments.h"

#include "foundation/xml/MsXml.h"

#include <QFileInfo>

namespace {

const QString Container = QStringLiteral("prilohaStrana2/prilohy");
const QString Element = QStringLiteral("priloha");

void WriteCount(const TXmlNode& form)
{
    TXmlNode container = XmlSelectNode(form, Container, TXmlSelectMode::Find);
    if (container)
        container.SetAttribute(QStringLiteral("coun"), QString::number(NempriAttachments::Elements(form).size()));
}

} // namespace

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
    TXmlNode element = XmlOwnerDocument(form).CreateElement(Element);
    element.SetAttribute(QStringLiteral("nazev"), attachment.Name);
    element.SetAttribute(QStringLiteral("typ"), attachment.MimeType);
    element.SetAttribute(QStringLiteral("base64data"), attachment.Data->EncodeToBase64(0, QString()));
    const QList<TXmlNode> elements = Elements(form);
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
    TXmlNode parent = elements.at(index).ParentNode();
    parent.RemoveChild(elements.at(index));
    WriteCount(form);
}

bool Decode(const TXmlNode& element, QByteArray& bytes, QString& reason)
{
    QByteArray text = element.GetAttribute(QStringLiteral("base64data")).toLatin1();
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
