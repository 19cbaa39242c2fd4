#pragma once

#include "store/AppPaths.h"
#include "tests/support/TestFolder.h"

// The run's paths inside a private folder of the test: "program/" (with its
// "Manuals" and "Certificates") and "data/". Registered until the object goes.
class TestAppPaths
{
public:
    TestAppPaths()
    {
        QDir(FFolder.Path()).mkpath(QStringLiteral("program/Manuals"));
        QDir(FFolder.Path()).mkpath(QStringLiteral("data"));
        AppPathsService.Set(
            std::make_shared<TAppPaths>(FFolder.File(QStringLiteral("program")), FFolder.File(QStringLiteral("data"))));
    }
    ~TestAppPaths() { AppPathsService.Set({}); }
    TestAppPaths(const TestAppPaths&) = delete;
    TestAppPaths& operator=(const TestAppPaths&) = delete;

    QString ManualsFolder() const { return AppPaths().GetManualsFolder(); }

private:
    TestFolder FFolder;
};
