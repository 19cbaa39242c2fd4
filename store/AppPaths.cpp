/*
 * Builds the paths of one run and owns its temporary folder, made on construction and deleted on
 * destruction.
 */
#include "store/AppPaths.h"

#include "foundation/system/VexCommon.h"
#include "foundation/text/PureFormat.h"

#include <QDir>
#include <QRandomGenerator>

// The "::" picks the global function; the member of the same name reads FTempBase, which is not
// set yet.
TAppPaths::TAppPaths(QString programFolder, QString dataFolder)
    : FProgramFolder(std::move(programFolder)), FDataFolder(std::move(dataFolder)), FTempBase(::CreateTempFolder())
{
}

TAppPaths::~TAppPaths()
{
    DeleteFolder(FTempBase);
}

QString TAppPaths::CreateTempFolder() const
{
    for (int attempt = 0; attempt < 1000; ++attempt) {
        // The number is padded to eight digits: 1234567 gives "01234567".
        const QString name =
            PureFormat(QStringLiteral("%s%.8d"), FTempBase, static_cast<int>(QRandomGenerator::global()->bounded(10000000)));
        // mkdir fails on a name already taken, so success means a new folder and a failure tries
        // another number.
        if (QDir().mkdir(name, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return name + u'/';
    }
    throw EFCreateError(PureFormat(QStringLiteral("Cannot create a folder in \"%s\"."), FTempBase));
}

QString TAppPaths::GetManualsFolder() const
{
    return QDir(FProgramFolder).filePath(QStringLiteral("Manuals")) + u'/';
}

QString TAppPaths::GetCertificatesFolder() const
{
    return QDir(FProgramFolder).filePath(QStringLiteral("Certificates")) + u'/';
}

QString TAppPaths::GetDocumentSetupFile() const
{
    return QDir(FDataFolder).filePath(QStringLiteral("DocumentSetup.xml"));
}
