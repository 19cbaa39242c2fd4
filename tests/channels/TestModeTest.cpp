/*
 * Stores two gateway hosts in a settings file, loads them, and checks for both values of the debug
 * flag which host the submission URL gets.
 */
#include "channels/Endpoints.h"
#include "channels/govtalk/GovTalkTypes.h"
#include "foundation/system/TApplicationVersionInfo.h"
#include "tests/support/TestFolder.h"

#include <QSettings>
#include <gtest/gtest.h>

// Only the debug flag of the program's version switches the channels to the
// authorities' test endpoints.
TEST(TestModeTest, TheDebugFlagOfTheVersionPicksTheTestEndpoints)
{
    TestFolder folder;
    QSettings settings(folder.File(QStringLiteral("endpoints.ini")), QSettings::IniFormat);
    settings.setValue(EndpointHostSetting(TEndpointHost::CsszGateway), QStringLiteral("brana.example.cz"));
    settings.setValue(EndpointHostSetting(TEndpointHost::CsszGatewayTest), QStringLiteral("test.brana.example.cz"));
    LoadEndpointHosts(settings);

    for (const bool debug : {true, false}) {
        SCOPED_TRACE(debug ? "test build" : "production build");
        TFileVersionFlags flags;
        flags.set(vfDebug, debug);
        SetApplicationVersionInfo(PureNew<TApplicationVersionInfo>(PureNew<TPureVersion>(7, 3, 45, 12), flags));
        EXPECT_EQ(IsTestMode(), debug);
        EXPECT_EQ(GetVrepSubmissionUrl(), debug ? QStringLiteral("https://test.brana.example.cz/VREP/submission")
                                                : QStringLiteral("https://brana.example.cz/VREP/submission"));
    }
    // The version and the hosts are process-wide. Loading from a file without values keeps the
    // example hosts from later tests.
    SetApplicationVersionInfo(nullptr);
    LoadEndpointHosts(QSettings(folder.File(QStringLiteral("empty.ini")), QSettings::IniFormat));
}
