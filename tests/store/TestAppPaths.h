/*
 * Serves paths from a folder private to one test. Constructing the object makes the subfolders and
 * then registers it with AppPathsService, so code that asks the service is answered from there.
 * CreateTempFolder adds numbered folders below "temp/", and the destructor clears the
 * registration.
 */
#pragma once

#include "foundation/system/VexCommon.h"
#include "foundation/text/PureFormat.h"
#include "store/AppPaths.h"
#include "tests/support/TestFolder.h"

#include <QDir>

// The run's paths inside a private folder of the test: "program/" (with its
// "Manuals" and "Certificates"), "data/" and "temp/". Registered until the
// object goes.
class TestAppPaths : public YAppPaths
{
public:
    TestAppPaths()
    {
        for (const char* folder : {"program/Manuals", "program/Certificates", "data", "temp"})
            QDir(FFolder.Path()).mkpath(QString::fromLatin1(folder));
        // Registered last, so that nobody is handed paths whose folders have not yet been made.
        AppPathsService.Set(this);
    }
    ~TestAppPaths() { AppPathsService.Set(nullptr); }
    TestAppPaths(const TestAppPaths&) = delete;
    TestAppPaths& operator=(const TestAppPaths&) = delete;

    QString CreateTempFolder() override
    {
        // The counter is raised before use: the first call gives "temp/00000001/", the second
        // "temp/00000002/". A name that already exists makes mkdir fail, and the call throws.
        const QString name = PureFormat(QStringLiteral("%s%.8d/"), TempBaseFolder(), ++FTempFolders);
        if (!QDir().mkdir(name, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            throw EFCreateError(PureFormat(QStringLiteral("Cannot create the folder \"%s\"."), name));
        return name;
    }
    QString GetManualsFolder() const override { return FFolder.File(QStringLiteral("program/Manuals/")); }
    QString GetCertificatesFolder() const override { return FFolder.File(QStringLiteral("program/Certificates/")); }
    QString GetDocumentSetupFile() const override { return FFolder.File(QStringLiteral("data/DocumentSetup.xml")); }
    QString GetDataFolder() const override { return FFolder.File(QStringLiteral("data/")); }

    QString TempBaseFolder() const { return FFolder.File(QStringLiteral("temp/")); }
    QString ManualsFolder() const { return GetManualsFolder(); }

private:
    TestFolder FFolder;
    int FTempFolders = 0;
};
