#pragma once

#include <QString>

// Opens a link of a wizard text in the desktop's browser; only http and
// https addresses are opened.
void OpenWizardLink(const QString& link);
