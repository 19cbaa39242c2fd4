/*
 * Loads the Czech qtbase catalogue from Qt's own translations directory; the application object is
 * the translator's parent, so a loaded one lives as long as the application and a failed one is
 * deleted here.
 */
#include "ui/dialogs/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallQtTranslation(QCoreApplication& application)
{
    auto* translator = new QTranslator(&application);
    // The program speaks Czech whatever the desktop's locale is.
    if (!translator->load(QLocale(QLocale::Czech, QLocale::CzechRepublic), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
