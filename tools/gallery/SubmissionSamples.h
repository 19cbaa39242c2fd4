#pragma once

class QWidget;

// The submission window over a sample submission: new and empty, stored with
// two PDF documents, and with each drop-down open; the note dialog.
QWidget* CreateNewSubmissionSample();
QWidget* CreateStoredSubmissionSample();
QWidget* CreateCompanyListSample();
QWidget* CreateRecipientSample();
QWidget* CreateNoteDialogSample();
