#pragma once

class QCoreApplication;

// Loads Qt's own Czech texts (standard buttons, file and message dialogs,
// edit menus) into the application, which keeps the translator. Answers
// false when the translation is not installed: Qt then stays in English.
bool InstallQtTranslation(QCoreApplication& application);
