#pragma once

#include <QByteArray>
#include <QString>

// A copy of an attached file for the desktop's program to show: a new file
// (the owner alone may read and write it) in a new folder of the run's
// temporary folder, which goes with the run. The name keeps only its
// file-name part (SafeAttachmentFileName), so a stored name cannot place the
// copy elsewhere. Gives the copy's path; raises EFCreateError naming the file
// when it cannot be written.
QString WriteAttachmentCopy(const QString& fileName, int number, const QByteArray& data);
