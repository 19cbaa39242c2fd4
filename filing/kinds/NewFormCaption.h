#pragma once

#include <QString>

// The caption of the main window's button that starts a new form: texts that
// send the user there name it.
inline const QString NewFormButtonCaption = QStringLiteral("Vyplnit");
