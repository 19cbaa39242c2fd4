/*
 * Turns a file name taken from a document into a bare local name, and decides by its extension
 * whether the file may be opened for viewing.
 */
#include "filing/attachments/AttachmentFileName.h"

#include <QFileInfo>

// For example, "..\docs\.profile" is cut to ".profile" and becomes "profile", while ".." with
// number 3 loses everything and becomes "priloha3".
QString SafeAttachmentFileName(const QString& fileName, int number)
{
    // Both separators count: a name written on Windows uses the backslash.
    QString name = fileName.section(u'/', -1).section(u'\\', -1);
    // Format characters are invisible, and some, such as the right-to-left override, can disguise
    // an extension on screen.
    name.removeIf([](QChar c) { return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format; });
    // Trimming comes before the dot count, since a leading space would hide the dots behind it.
    name = name.trimmed();
    qsizetype dots = 0;
    while (dots < name.size() && name.at(dots) == u'.')
        ++dots;
    name.remove(0, dots);
    if (name.isEmpty())
        return QStringLiteral("priloha%1").arg(number);
    return name;
}

const QStringList& AttachmentFileTypes()
{
    static const QStringList types = {QStringLiteral("pdf"), QStringLiteral("doc"), QStringLiteral("docx"),
                                      QStringLiteral("xls"), QStringLiteral("xlsx"), QStringLiteral("jpg"),
                                      QStringLiteral("txt"), QStringLiteral("csv"), QStringLiteral("rtf"),
                                      QStringLiteral("p7s"), QStringLiteral("zip")};
    return types;
}

bool IsViewableAttachment(const QString& fileName)
{
    // Only the part after the last dot counts, in any case: "Report.PDF" is tested as "pdf". A
    // name without an extension is refused.
    return AttachmentFileTypes().contains(QFileInfo(fileName).suffix().toLower());
}
