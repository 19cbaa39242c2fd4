#include "foundation/system/TApplicationVersionInfo.h"

#include "DokalisVersion.h"

TApplicationVersionInfo::TApplicationVersionInfo(PureRef<YPureVersion> fileVersion, TFileVersionFlags flags)
    : FFileVersion(std::move(fileVersion))
    , FFlags(flags)
{
}

QString TApplicationVersionInfo::GetDescription()
{
    return PureFormat(QStringLiteral("FileVersion=%o, Flags=%s"), FFileVersion,
                      QString::fromStdString(FFlags.to_string()));
}

const PureRef<YApplicationVersionInfo>& ApplicationVersionInfo()
{
    static const PureRef<YApplicationVersionInfo> info = [] {
        TFileVersionFlags flags;
        flags.set(vfDebug, DOKALIS_TEST_BUILD != 0);
        return PureNew<TApplicationVersionInfo>(PureNew<TPureVersion>(DOKALIS_VERSION_MAJOR, DOKALIS_VERSION_MINOR,
                                                                      DOKALIS_VERSION_RELEASE, DOKALIS_VERSION_BUILD),
                                                flags);
    }();
    return info;
}
