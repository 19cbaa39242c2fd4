#pragma once

#include <QString>

class YDbaseTransaction;

// The one-time conversion of the old file archive (an "Archive.xml" index and
// one content file per filing) into Subjects, Submissions and Attachments
// rows, inside the update script's transaction. A missing index converts
// nothing. Answers how many filings were skipped as unreadable or because
// the database refused their texts.
int ArchiveToDbase(const QString& folder, YDbaseTransaction* transaction);

// Stores the Document, Request and Response parts of a content file for an
// existing Submissions row.
void StoreArchiveAttachments(int submissionId, const QString& contentFile, YDbaseTransaction* transaction);
