#pragma once

#include <QList>
#include <QString>

// One file type as the desktop knows it: a MIME type of the program's own,
// its file pattern and its description.
struct TDesktopFileType
{
    QString MimeType;
    QString Pattern;
    QString Comment;
};

// The desktop's side of the program's file types, in the user's data folder
// ($XDG_DATA_HOME): a shared-mime-info package with the types, the program's
// entry "applications/dokalis.desktop" that opens their files, and the
// pictures of both. Refreshing runs the desktop's database tools that are
// installed, each with its argument list.
class TDesktopFileTypes
{
public:
    explicit TDesktopFileTypes(QString dataFolder) : FDataFolder(std::move(dataFolder)) {}

    // Raises EFCreateError when a file cannot be written.
    void Write(const QString& programFile, const QList<TDesktopFileType>& types) const;
    // Raises EPureError when an installed tool fails.
    void Refresh() const;

    QString MimePackageFile() const;
    QString DesktopEntryFile() const;
    // The entry's command: the program in double quotes with its file.
    static QString ExecLine(const QString& programFile);

private:
    void WriteIcons(const QList<TDesktopFileType>& types) const;
    void RunTool(const QString& tool, const QString& folder) const;

    QString FDataFolder;
};

// The desktop's icon name of a MIME type: "application-x-dokalis-document".
QString MimeTypeIconName(const QString& mimeType);
