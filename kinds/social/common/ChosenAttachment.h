#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// What the attachment pages of the social forms ask of a file the user
// chooses to attach. The messages name the file and the page's limits.

// True, after telling the user, when a form already holds maxCount files.
bool AttachmentCountReached(qsizetype count, int maxCount);

// The open dialog for a new attachment, its first filter the listed
// extensions; empty when the user cancels.
QString AskChosenAttachmentFile(const QStringList& extensions);

// The file's bytes when its extension is one of the listed ones (in any
// case) and it holds at most maxSize bytes; nullopt after telling the user
// why not. The size is asked before the file is read and again of what was
// read, since the file may grow meanwhile: at most maxSize + 1 bytes are read.
std::optional<QByteArray> ReadChosenAttachment(const QString& fileName, const QStringList& extensions,
                                               qint64 maxSize);
