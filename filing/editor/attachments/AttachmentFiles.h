#pragma once

// What the editor does with an attachment's file, for every kind that
// carries files: the dialogs that choose one and the copy that shows one.

#include <QByteArray>
#include <QFileDialog>
#include <QString>
#include <QStringList>

// The program's own file dialog (not the desktop's) for an attachment to
// open or to save, starting in the user's documents folder; empty when
// cancelled. An open dialog takes only an existing file.
QString AskAttachmentFileName(const QString& title, QFileDialog::AcceptMode mode, const QString& fileName,
                              const QStringList& filters);

// The copy an attachment is shown from: the bytes become a new file of the
// user's alone (mode 0600) under the name, in a new folder of the run's
// temporary folder, which goes with the run. False, with the path and the
// reason, when the copy cannot be written; no file is left then.
bool WriteAttachmentCopy(const QString& name, const QByteArray& bytes, QString& path, QString& reason);

// Shows an attachment in the desktop's program for its type from its copy
// (WriteAttachmentCopy); the user is told that changes never come back into
// the filing. False, with the path and the reason, when the copy cannot be
// written.
bool OpenAttachmentCopy(const QString& name, const QByteArray& bytes, QString& path, QString& reason);
