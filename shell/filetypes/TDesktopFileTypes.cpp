/*
 * Describes file types to a freedesktop desktop by writing a MIME package, a desktop entry and PNG
 * icons under one data folder. Write makes them in that order, and Refresh then runs the two
 * database tools over the folders, so it has to follow Write. The package and the picture files
 * both take their icon names from MimeTypeIconName, which is what links a type to its picture. A
 * picture that cannot be saved or a tool that fails raises an exception.
 */
#include "shell/filetypes/TDesktopFileTypes.h"

#include "foundation/object/Exception.h"
#include "foundation/system/TSafeSave.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/PureFormat.h"
#include "shell/main/ProgramImages.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamWriter>

namespace {

const QString ApplicationIconName = QStringLiteral("dokalis");
constexpr int ToolTimeoutMs = 60000;

void WriteFileBytes(const QString& fileName, const QByteArray& bytes)
{
    // Makes the missing parent folders first; existing ones are no error.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    SaveFileSafely(fileName, bytes);
}

// An argument of a desktop entry's command, quoted as the entry's rules
// want it and then escaped as a string value of the entry.
QString DesktopQuoted(const QString& argument)
{
    QString quoted;
    // The first of two layers: inside the quotes these four characters need a backslash. For a$b
    // the loop gives a\$b, and the entry finally holds "a\\$b"; a single backslash ends up as
    // four.
    for (const QChar character : argument) {
        if (character == u'"' || character == u'`' || character == u'$' || character == u'\\')
            quoted += u'\\';
        quoted += character;
    }
    quoted = u'"' + quoted + u'"';
    // A single percent sign would start a field code such as %f.
    quoted.replace(u'%', QStringLiteral("%%"));
    // Has to come last, as it must also double the backslashes added by the quoting.
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    return quoted;
}

QString EntryText(const QString& text)
{
    QString escaped = text;
    // Backslashes go first; otherwise the one written for a line break below would be doubled too.
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u'\n', QStringLiteral("\\n"));
    return escaped;
}

} // namespace

QString MimeTypeIconName(const QString& mimeType)
{
    QString name = mimeType;
    // A slash cannot stand in a file name: application/x-dokalis-archive becomes
    // application-x-dokalis-archive.
    return name.replace(u'/', u'-');
}

QString TDesktopFileTypes::MimePackageFile() const
{
    return QDir(FDataFolder).filePath(QStringLiteral("mime/packages/dokalis.xml"));
}

QString TDesktopFileTypes::DesktopEntryFile() const
{
    return QDir(FDataFolder).filePath(QStringLiteral("applications/dokalis.desktop"));
}

QString TDesktopFileTypes::ExecLine(const QString& programFile)
{
    // The desktop replaces %f with the opened file, so it is added after the quoting, which would
    // double its percent sign.
    return DesktopQuoted(programFile) + QStringLiteral(" %f");
}

void TDesktopFileTypes::Write(const QString& programFile, const QList<TDesktopFileType>& types) const
{
    QByteArray package;
    QXmlStreamWriter xml(&package);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("mime-info"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    QStringList mimeTypes;
    for (const TDesktopFileType& type : types) {
        mimeTypes.append(type.MimeType);
        xml.writeStartElement(QStringLiteral("mime-type"));
        xml.writeAttribute(QStringLiteral("type"), type.MimeType);
        xml.writeTextElement(QStringLiteral("comment"), type.Comment);
        // Attributes written next belong to the empty element, which closes by itself; the
        // writeEndElement below therefore closes mime-type.
        xml.writeEmptyElement(QStringLiteral("icon"));
        xml.writeAttribute(QStringLiteral("name"), MimeTypeIconName(type.MimeType));
        xml.writeEmptyElement(QStringLiteral("glob"));
        xml.writeAttribute(QStringLiteral("pattern"), type.Pattern);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    WriteFileBytes(MimePackageFile(), package);

    // The three values are put in by one arg call, in a single pass, so a percent sign and digit
    // in the program's path are not taken for a place marker. Types a and b give the line
    // MimeType=a;b; with the closing semicolon from the template.
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=Dokalis\n"
                                         "Icon=%1\n"
                                         "Exec=%2\n"
                                         "MimeType=%3;\n"
                                         "Terminal=false\n"
                                         "NoDisplay=true\n")
                              .arg(ApplicationIconName, ExecLine(programFile), EntryText(mimeTypes.join(u';')));
    WriteFileBytes(DesktopEntryFile(), entry.toUtf8());
    WriteIcons(types);
}

void TDesktopFileTypes::WriteIcons(const QList<TDesktopFileType>& types) const
{
    const QDir icons(QDir(FDataFolder).filePath(QStringLiteral("icons/hicolor/48x48")));
    // One picture serves the application and all the types, in the size the folder is named for.
    const QPixmap picture = ProgramIcon().pixmap(48, 48);
    const auto save = [&picture](const QString& fileName) {
        QDir().mkpath(QFileInfo(fileName).absolutePath());
        // QPixmap::save reports a failure only by its result, so it is turned into an exception
        // here.
        if (!picture.save(fileName, "PNG"))
            throw EFCreateError(PureFormat(QStringLiteral("Cannot write the picture \"%s\"."), fileName));
    };
    save(icons.filePath(QStringLiteral("apps/") + ApplicationIconName + QStringLiteral(".png")));
    for (const TDesktopFileType& type : types)
        save(icons.filePath(QStringLiteral("mimetypes/") + MimeTypeIconName(type.MimeType) + QStringLiteral(".png")));
}

void TDesktopFileTypes::Refresh() const
{
    RunTool(QStringLiteral("update-mime-database"), QDir(FDataFolder).filePath(QStringLiteral("mime")));
    RunTool(QStringLiteral("update-desktop-database"), QDir(FDataFolder).filePath(QStringLiteral("applications")));
}

void TDesktopFileTypes::RunTool(const QString& tool, const QString& folder) const
{
    const QString program = QStandardPaths::findExecutable(tool);
    // A desktop without the tool is no error; the files stay written and the step is skipped.
    if (program.isEmpty())
        return;
    QProcess process;
    // Error output is merged in, so the message below can quote it.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, {folder});
    // The caller waits up to 60 seconds for the start and up to 60 more for the end.
    const bool finished = process.waitForStarted(ToolTimeoutMs) && process.waitForFinished(ToolTimeoutMs);
    // A tool that did not start or finish in time is reported with the process error, one that
    // ended badly with its own output.
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw EPureError(PureFormat(QStringLiteral("\"%s %s\" failed: %s"), program, folder,
                                    finished ? QString::fromLocal8Bit(process.readAll()).trimmed()
                                             : process.errorString()));
}
