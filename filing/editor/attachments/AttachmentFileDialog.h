#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>

// The program's own file dialog (not the desktop's) for an attachment to
// open or to save, starting in the user's documents folder; empty when
// cancelled. An open dialog takes only an existing file.
QString AskAttachmentFileName(const QString& title, QFileDialog::AcceptMode mode, const QString& fileName,
                              const QStringList& filters);
