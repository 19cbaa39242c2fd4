/*
 * Keeps two sources for the running program's version: a record built once from the build's
 * constants, and a replaceable one that wins while it is set. ApplicationVersionInfo chooses
 * between them at every call.
 */
#include "foundation/system/TApplicationVersionInfo.h"

#include "DokalisVersion.h"

TApplicationVersionInfo::TApplicationVersionInfo(PureRef<YPureVersion> fileVersion, TFileVersionFlags flags)
    : FFileVersion(std::move(fileVersion))
    , FFlags(flags)
{
}

QString TApplicationVersionInfo::GetDescription()
{
    // The bitset prints its highest bit first, so vfDebug alone reads "000001".
    return PureFormat(QStringLiteral("FileVersion=%o, Flags=%s"), FFileVersion,
                      QString::fromStdString(FFlags.to_string()));
}

namespace {

const PureRef<YApplicationVersionInfo>& BuildVersionInfo()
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

PureRef<YApplicationVersionInfo>& StandIn()
{
    static PureRef<YApplicationVersionInfo> info;
    return info;
}

} // namespace

const PureRef<YApplicationVersionInfo>& ApplicationVersionInfo()
{
    const PureRef<YApplicationVersionInfo>& standIn = StandIn();
    return standIn ? standIn : BuildVersionInfo();
}

void SetApplicationVersionInfo(PureRef<YApplicationVersionInfo> info)
{
    StandIn() = std::move(info);
}
