#pragma once

#include "foundation/object/TServiceSlot.h"

#include <QString>
#include <memory>

// The folders and files of one run of the program: the program folder (the
// authorities' instructions and certificates it carries), the data folder
// (the user's settings), and the run's private temporary folder, which goes
// with everything in it when the run ends. Pages written for printing and
// exports, attachments opened for viewing live there, so that the print
// preview and other programs can still read them after their window closed.
class TAppPaths
{
public:
    // Creates the run's temporary folder (private to the user).
    TAppPaths(QString programFolder, QString dataFolder);
    // Deletes the run's temporary folder.
    ~TAppPaths();
    TAppPaths(const TAppPaths&) = delete;
    TAppPaths& operator=(const TAppPaths&) = delete;

    // A new, empty, randomly named folder inside the run's temporary folder,
    // with a trailing "/"; raises EFCreateError when none can be made.
    QString CreateTempFolder() const;
    // The program folder + "Manuals/": instructions for filling.
    QString GetManualsFolder() const;
    // The program folder + "Certificates/": the authorities' certificates.
    QString GetCertificatesFolder() const;
    // The data folder + "DocumentSetup.xml": the remembered save folder.
    QString GetDocumentSetupFile() const;
    QString GetDataFolder() const { return FDataFolder; }
    QString GetTempBaseFolder() const { return FTempBase; }

private:
    QString FProgramFolder;
    QString FDataFolder;
    QString FTempBase;
};

// The shell registers the paths of the run at start; the libraries below it
// only ask.
inline TServiceSlot<std::shared_ptr<TAppPaths>> AppPathsService("No application paths are registered.");

inline TAppPaths& AppPaths()
{
    return *AppPathsService.Get();
}
