#pragma once

#include "foundation/object/TServiceSlot.h"

#include <QString>

// The folders and files of one run of the program that the libraries below
// the shell use: the authorities' instructions and certificates the program
// carries, the user's data folder, and new folders inside the run's private
// temporary folder, which goes with everything in it when the run ends.
// Pages written for printing and exports live there, so that the print
// preview and other programs can still read them after their window closed.
class YAppPaths
{
public:
    // A new, empty folder inside the run's temporary folder (private to the
    // user), with a trailing "/"; raises EFCreateError when none can be made.
    virtual QString CreateTempFolder() = 0;
    // The program folder + "Manuals/": instructions for filling.
    virtual QString GetManualsFolder() const = 0;
    // The program folder + "Certificates/": the authorities' certificates.
    virtual QString GetCertificatesFolder() const = 0;
    // The data folder + "DocumentSetup.xml": the remembered save folder.
    virtual QString GetDocumentSetupFile() const = 0;
    virtual QString GetDataFolder() const = 0;

protected:
    ~YAppPaths() = default;
};

// The shell registers the paths of the run at start; the libraries below it
// only ask.
inline TServiceSlot<YAppPaths*> AppPathsService("No application paths are registered.");

inline YAppPaths& AppPaths()
{
    return *AppPathsService.Get();
}
