#pragma once

// What the two halves of the database tools share: creating or upgrading a
// database and backing it up or restoring it both show the busy indicator,
// work on files beside the database and open a copy of the setup on another
// file. Only store/tools/ includes it.

#include "database/Dbase.h"
#include "database/DbaseInterfaces.h"
#include "foundation/events/YActivityDisplay.h"
#include "foundation/object/Pure.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/PureFormat.h"

#include <QFileInfo>

#include <exception>

namespace DbaseToolsWork {

// Shows the busy indicator while it lives; nothing without a display.
class TActivityScope
{
public:
    TActivityScope(YActivityDisplay* activity, const QString& title) : FActivity(activity)
    {
        if (FActivity)
            FActivity->StartActivity(title);
    }
    ~TActivityScope()
    {
        if (!FActivity)
            return;
        try {
            FActivity->StopActivity();
        } catch (...) {
            HandleException(QStringLiteral("TDbaseTools"), std::current_exception());
        }
    }
    TActivityScope(const TActivityScope&) = delete;
    TActivityScope& operator=(const TActivityScope&) = delete;

private:
    YActivityDisplay* FActivity;
};

// A working file beside the database that goes when the work ends, however
// it ends short of a kill, which the next start repairs.
class TWorkFile
{
public:
    explicit TWorkFile(QString path) : FPath(std::move(path)) {}
    ~TWorkFile()
    {
        const QFileInfo info(FPath);
        if ((info.exists() || info.isSymLink()) && !RemoveFile(FPath))
            DbaseLog()->WarningFmt(QStringLiteral("Cannot delete \"%s\"."), FPath);
    }
    TWorkFile(const TWorkFile&) = delete;
    TWorkFile& operator=(const TWorkFile&) = delete;

    const QString& Path() const { return FPath; }

private:
    QString FPath;
};

inline PureRef<YImmutableDbaseConnectionSetup> SetupWithDatabase(YImmutableDbaseConnectionSetup* setup,
                                                          const QString& database)
{
    const PureRef<YDbaseConnectionSetup> copy = setup->CloneMutable();
    copy->SetDatabase(database);
    return copy;
}

inline // Moves a file within its folder; a rename, so it happens whole or not at all.
bool MoveWithin(const QString& source, const QString& target)
{
    DbaseLog()->NoticeFmt(QStringLiteral("Move %s to %s"), source, target);
    return MoveFileTo(source, target, true);
}

} // namespace DbaseToolsWork
