#pragma once

#include <QString>

// The message for a company name the program cannot keep, empty for a good
// one: the stored model's checks, and characters the database's code page
// 1250 cannot hold.
QString CheckSubjectName(const QString& name);

// Shows a failed check of a dialog (light markup) as a warning with OK and
// puts the focus on its control.
class EValidityError;
void ShowValidityError(const EValidityError& error);
