#include "channels/RegisterChannels.h"
#include "channels/widgets/RegisterChannelWidgets.h"
#include "filing/editor/FilingWindows.h"
#include "filing/FilingFramework.h"
#include "formengine/BlankPageClasses.h"
#include "foundation/log/TPureLog.h"
#include "foundation/system/TApplicationVersionInfo.h"
#include "store/AppPaths.h"
#include "store/TPdfDocument.h"
#include "store/widgets/TPdfDocumentFrame.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <cstdio>

namespace {

// The data folder: "Orbo/Dokalis" under the user's data folder.
QString DataFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(base).filePath(QStringLiteral("Orbo/Dokalis"));
}

void OpenAppLog(const QString& dataFolder)
{
    // The test build starts every run with an empty log.
    const bool testBuild = ApplicationVersionInfo()->GetFlags().test(vfDebug);
    const qint64 maxSize = testBuild ? 0 : 1048576;
    auto writer = PureNew<TPureLogFileWriter>(QDir(dataFolder).filePath(QStringLiteral("Dokalis.log")), maxSize);
    for (const auto& module : {PureLog(), AppLog()}) {
        module->SetWriter(writer);
        module->SetLevel(TPureLogLevel::Info);
    }
    SetGlobalLogger(std::make_unique<TPureLogLogger>(writer));
}

// The one place where the program's libraries are told of each other's
// implementations, before anything is loaded.
void RegisterServices(const QString& dataFolder)
{
    // The run's temporary folder goes when the slot does, at the end of the run.
    AppPathsService.Set(std::make_shared<TAppPaths>(QCoreApplication::applicationDirPath(), dataFolder));
    RegisterPdfDocumentClass();
    RegisterPdfDocumentViewer();
    RegisterChannels(dataFolder);
    RegisterChannelWidgets();
    RegisterFilingFramework();
    RegisterFormPages();
    RegisterFilingWindows();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Dokalis"));

    const QString dataFolder = DataFolder();
    if (!QDir().mkpath(dataFolder)) {
        std::fprintf(stderr, "Dokalis: cannot create the data folder %s\n", qPrintable(dataFolder));
        return 1;
    }
    try {
        OpenAppLog(dataFolder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Dokalis: %s\n", e.what());
        return 1;
    }
    AppLog()->WriteSeparator(TPureLogLevel::Info);
    AppLog()->InfoFmt(QStringLiteral("Dokalis %o started"), ApplicationVersionInfo()->GetFileVersion());
    RegisterServices(dataFolder);
    std::puts("Dokalis: the main window is not built yet.");
    return 0;
}
