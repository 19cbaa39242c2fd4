#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// What the attachment pages of the social forms do with files: a file the
// user chooses to attach, and an attachment opened or exported. Every failure
// is told to the user in a message naming the file.

// True, after telling the user, when a form already holds maxCount files.
bool AttachmentCountReached(qsizetype count, int maxCount);

// "*.pdf" and the like: the extensions in lower case, in their order.
QStringList AttachmentFileMasks(const QStringList& extensions);
// The open dialog's filters for a new attachment: the listed extensions
// first, then every file.
QStringList AttachmentFileFilters(const QStringList& extensions);

// The open dialog for a new attachment; empty when the user cancels.
QString AskChosenAttachmentFile(const QStringList& filters);

// The file's bytes when its extension is one of the listed ones (in any
// case) and it holds at most maxSize bytes; nullopt after telling the user
// why not. The size is asked before the file is read and again of what was
// read, since the file may grow meanwhile: at most maxSize + 1 bytes are read.
std::optional<QByteArray> ReadChosenAttachment(const QString& fileName, const QStringList& extensions,
                                               qint64 maxSize);

// "Soubor … nelze načíst." with the reason: an attachment that does not decode.
void ShowAttachmentReadFailure(const QString& name, const QString& reason);

// False, after telling the user to export it instead, for an attachment whose
// type is not listed: only listed types open in the desktop's program, any
// other (a script, a launcher) could run instead of showing.
bool MayOpenAttachment(const QString& name, bool listedType);

// Opens a private copy of the attachment (AttachmentFiles.h) in the desktop's
// program for its type.
void OpenAttachmentBytes(const QString& name, const QByteArray& bytes);

// Saves the attachment where the user chooses, starting from its name.
void ExportAttachmentBytes(const QString& name, const QByteArray& bytes);
