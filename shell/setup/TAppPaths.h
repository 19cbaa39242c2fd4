#pragma once

#include "platform/TRegistryPath.h"
#include "store/AppPaths.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

// Where the program keeps everything. Folders end with "/"; each name is
// computed at every call, so a changed registry value takes effect at once.
class TAppPaths : public YAppPaths
{
public:
    TAppPaths();
    // Removes the run's temporary folders with their content.
    ~TAppPaths();

    QString GetProgramFolder() const;
    // The registry's "DataFolder" when set, else "Orbo/Dokalis/" in the
    // user's data folder. Not created here.
    QString GetDataFolder() const override;
    QString GetArchiveFolder() const;
    QString GetDatabaseFile() const;
    QString GetLogFile() const;
    QString GetEditorLogFile() const;
    QString GetDocumentSetupFile() const override;
    QString GetKeyDictionariesFile() const;
    QString GetCertificatesFolder() const override;
    QString GetManualsFolder() const override;
    QString GetHistoryFile() const;

    // A new empty folder "%.8d/" inside the run's private base folder (0700),
    // which is made at the first call. Raises EFCreateError.
    QString CreateTempFolder() override;

    static TRegistryPath GetAppPathValue();
    static TRegistryPath GetDefaultDocumentsFolderValue();
    static TRegistryPath GetDataFolderValue();
    static TRegistryPath GetInstalledVersionValue();

private:
    std::unique_ptr<QTemporaryDir> FTempBase;
};

// An address without a leading "http://" or "https://".
QString UrlWithoutScheme(const QString& url);
