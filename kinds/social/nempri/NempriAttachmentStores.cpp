/*
 * Adapts two ways of keeping a form's attachments to one interface, so a caller works with either
 * through the same calls. Both stores forward the work on the XML to the functions of
 * NempriAttachments and NempriAttachments2025 and add only what differs: where the elements sit,
 * how a chosen file is named and which files may open. The attribute store hands the form straight
 * on, while the element store first selects a parent element below the form. Each store is one
 * constant object, built on the first request and shared by its callers until the program ends.
 */
#include "kinds/social/nempri/NempriAttachmentStores.h"

#include "filing/attachments/AttachmentFileName.h"
#include "foundation/xml/MsXml.h"
#include "ui/theme/TAppVisage.h"

#include <QFileInfo>

namespace {

class TAttributeStore final : public TNempriAttachmentStore
{
public:
    int MaxCount() const override { return NempriAttachments::MaxCount; }
    qint64 MaxSize() const override { return NempriAttachments::MaxSize; }
    QStringList Extensions() const override { return TFileTypes().Extensions; }
    QString MimeTypeOf(const QString& fileName) const override
    {
        // The two lists of TFileTypes are parallel, so the index found by extension also picks the
        // type: "plan.docx" has index 2 and gets the third MIME type.
        const TFileTypes types;
        const int type = types.IndexOf(fileName);
        return type < 0 ? QString() : types.MimeTypes.at(type);
    }
    // The extension has to stay in the stored name, because OpenRefusal later judges the type by
    // the name in "nazev" and not by "typ".
    QString StoredName(const QString& fileName) const override { return QFileInfo(fileName).fileName(); }

    QList<TXmlNode> Elements(const TXmlNode& form) const override { return NempriAttachments::Elements(form); }
    void Insert(const TXmlNode& form, int index, const TAttachment& attachment) const override
    {
        NempriAttachments::Insert(form, index, attachment);
    }
    void Remove(const TXmlNode& form, int index) const override { NempriAttachments::Remove(form, index); }
    bool Decode(const TXmlNode& element, QByteArray& bytes, QString& reason) const override
    {
        return NempriAttachments::Decode(element, bytes, reason);
    }

    QString Caption(const TXmlNode& element) const override { return element.GetAttribute(QStringLiteral("nazev")); }
    QString CommentPath() const override { return QStringLiteral("@komentar"); }
    QString FileName(const TXmlNode& element, int number) const override
    {
        // The stored name comes from the document, so it is reduced before it can become a file
        // name on disk.
        return SafeAttachmentFileName(element.GetAttribute(QStringLiteral("nazev")), number);
    }
    // A type outside the nine could run instead of showing.
    QString OpenRefusal(const TXmlNode& element, int number) const override
    {
        const TFileTypes types;
        const QString name = FileName(element, number);
        // Tests the reduced name, the one a copy is written under, so the extension judged here is
        // the one the desktop would see.
        if (types.IndexOf(name) >= 0)
            return {};
        // The message is HTML (it holds a line break tag), so the file name must be escaped before
        // it goes in.
        return QStringLiteral("Soubor %1 není povoleného typu.<br>Jako příloha mohou být přidány pouze soubory s "
                              "příponami %2.")
            .arg(InBlueFont(name.toHtmlEscaped()), types.Extensions.join(QStringLiteral(", ")));
    }
};

// The 2025 functions work below "prilohy" of the element they are given.
class TElementStore final : public TNempriAttachmentStore
{
public:
    explicit TElementStore(QString parentPath) : FParentPath(std::move(parentPath)) {}

    int MaxCount() const override { return NempriAttachments2025::MaxCount; }
    qint64 MaxSize() const override { return NempriAttachments2025::MaxSize; }
    QStringList Extensions() const override { return TAttachmentTypes().Extensions; }
    QString MimeTypeOf(const QString& fileName) const override
    {
        const TAttachmentTypes types;
        const QString suffix = QFileInfo(fileName).suffix();
        // IndexOfExtension expects the bare extension; a name without one is turned down before
        // the lookup.
        const int type = suffix.isEmpty() ? -1 : types.IndexOfExtension(suffix);
        return type < 0 ? QString() : types.MimeTypes.at(type);
    }
    // The type stands for the extension.
    QString StoredName(const QString& fileName) const override { return QFileInfo(fileName).completeBaseName(); }

    QList<TXmlNode> Elements(const TXmlNode& form) const override
    {
        // Reading only looks for the parent: a form without it has no attachments, and asking must
        // not change the document.
        const TXmlNode parent = XmlSelectNode(form, FParentPath, TXmlSelectMode::Find);
        return parent ? NempriAttachments2025::Elements(parent) : QList<TXmlNode>();
    }
    void Insert(const TXmlNode& form, int index, const TAttachment& attachment) const override
    {
        // Adding may be the first change to this part of the form, so here the parent is created
        // when it is missing.
        NempriAttachments2025::Insert(XmlSelectNode(form, FParentPath, TXmlSelectMode::Create), index, attachment);
    }
    void Remove(const TXmlNode& form, int index) const override
    {
        if (const TXmlNode parent = XmlSelectNode(form, FParentPath, TXmlSelectMode::Find))
            NempriAttachments2025::Remove(parent, index);
    }
    bool Decode(const TXmlNode& element, QByteArray& bytes, QString& reason) const override
    {
        return NempriAttachments2025::Decode(element, bytes, reason);
    }

    QString Caption(const TXmlNode& element) const override { return XmlGetText(element, QStringLiteral("nazev")); }
    QString CommentPath() const override { return QStringLiteral("komentar"); }
    QString FileName(const TXmlNode& element, int number) const override
    {
        // StoredName dropped the extension, and this puts one back from "typ". A chosen
        // "foto.jpeg" is kept as "foto" with image/jpeg and comes out as "foto.jpg", since "jpg"
        // is the first extension listed for that type.
        return NempriAttachments2025::FileName(element, number);
    }
    // Only the listed types open in the desktop's program: any other (a
    // script, a launcher) could run instead of showing.
    QString OpenRefusal(const TXmlNode& element, int number) const override
    {
        // Judged by "typ" and not by the name, because the copy takes its extension from "typ"
        // too. A dot inside "nazev" therefore has no say here.
        if (!TAttachmentTypes().ExtensionOf(XmlGetText(element, QStringLiteral("typ"))).isEmpty())
            return {};
        return QStringLiteral("Přílohu %1 nelze zobrazit, protože není povoleného typu.<br>Uložte ji příkazem "
                              "„Exportovat přílohu“.")
            .arg(InBlueFont(FileName(element, number).toHtmlEscaped()));
    }

private:
    QString FParentPath;
};

} // namespace

const TNempriAttachmentStore& NempriAttachmentStore2017()
{
    static const TAttributeStore store;
    return store;
}

const TNempriAttachmentStore& NempriAttachmentStore2020()
{
    // The 2025 functions look for "prilohy" directly below the element they get; with this parent
    // they reach "prilohaStrana2/prilohy/priloha" of the form.
    static const TElementStore store(QStringLiteral("prilohaStrana2"));
    return store;
}
