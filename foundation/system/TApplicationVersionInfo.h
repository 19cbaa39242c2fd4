#pragma once

#include "foundation/system/TPureVersion.h"

#include <bitset>
#include <cstdint>

// The flags of a version resource, by bit number.
enum TFileVersionFlag : std::uint8_t {
    vfDebug = 0,
    vfInfoInferred = 1,
    vfPatched = 2,
    vfPreRelease = 3,
    vfPrivateBuild = 4,
    vfSpecialBuild = 5,
};
using TFileVersionFlags = std::bitset<6>;

// The running program's version and build flags; vfDebug marks the test
// build, which uses the authorities' test endpoints.
class YApplicationVersionInfo : public virtual YPureObject
{
    PURE_INTERFACE("{DB45DDCA-F880-40D9-A357-517181965BF3}")
public:
    virtual PureRef<YPureVersion> GetFileVersion() = 0;
    virtual TFileVersionFlags GetFlags() = 0;
};

class TApplicationVersionInfo : public TPureObject, public virtual YApplicationVersionInfo
{
    PURE_CLASS(TApplicationVersionInfo, TPureObject, YApplicationVersionInfo)
public:
    TApplicationVersionInfo(PureRef<YPureVersion> fileVersion, TFileVersionFlags flags);

    PureRef<YPureVersion> GetFileVersion() override { return FFileVersion; }
    TFileVersionFlags GetFlags() override { return FFlags; }
    QString GetDescription() override;

private:
    const PureRef<YPureVersion> FFileVersion;
    const TFileVersionFlags FFlags;
};

// The program's own version, as the build recorded it, made on first request.
const PureRef<YApplicationVersionInfo>& ApplicationVersionInfo();
// Stands another version in for the program's own, for the tests of what
// another build does; nil brings the build's own back. GUI thread only.
void SetApplicationVersionInfo(PureRef<YApplicationVersionInfo> info);
