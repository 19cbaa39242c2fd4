#pragma once

#include <QString>
#include <QStringList>

// An attachment's file name comes from the document, which another program
// may have written: before the name reaches the file system it loses every
// folder part, "..", leading dots and control characters. An empty result
// becomes "priloha" with the attachment's number.
QString SafeAttachmentFileName(const QString& fileName, int number);

// The types the add dialog offers, lower case without the dot.
const QStringList& AttachmentFileTypes();

// Only these open in the desktop's program for the type: any other type (a
// script, a launcher) could run instead of showing.
bool IsViewableAttachment(const QString& fileName);
