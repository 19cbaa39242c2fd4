/*
 * Checks which address, namespace or data-box id each channel ends up using, in the production and
 * the test build, with a machine setting absent, filled or empty. SettingCases is the shared
 * table: a row pairs a reading function with its carried values, one setting and the expected
 * result, and three tests walk it while changing the build and the settings. The fixture starts
 * every test from empty settings. The last two tests look at the tax service's host lists and at
 * which redirect targets are accepted.
 */
#include "channels/Endpoints.h"
#include "channels/epo/EpoSetup.h"
#include "channels/govtalk/GovTalkTypes.h"
#include "channels/isds/IsdsSetup.h"
#include "filing/authority/AuthorityTable.h"
#include "filing/authority/FormNamespaces.h"
#include "foundation/object/EDisplaingException.h"
#include "foundation/system/TApplicationVersionInfo.h"
#include "tests/support/MachineSettingsOverride.h"
#include "tests/support/TestFolder.h"

#include <QFile>
#include <QSettings>
#include <functional>
#include <optional>
#include <vector>
#include <gtest/gtest.h>

// Where the channels send when the machine sets nothing: the carried public
// facts; a machine-wide setting wins over each of them. Nothing here
// connects anywhere.

namespace {

// Expected values come from the authority table itself, so a comparison with them shows that a
// reader picks the right row, not that the row itself is right.
QString Endpoint(const char* name)
{
    return TAuthorityTable::Endpoints().Value(QLatin1String(name));
}

void SetTestBuild(bool test)
{
    TFileVersionFlags flags;
    // The version is the same for both builds, so the debug flag is the only difference between
    // them.
    flags.set(vfDebug, test);
    SetApplicationVersionInfo(PureNew<TApplicationVersionInfo>(PureNew<TPureVersion>(7, 3, 45, 12), flags));
}

class AuthorityDefaults : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadHosts({});
        UseRegistry({});
    }
    void TearDown() override
    {
        SetApplicationVersionInfo(nullptr);
        LoadHosts({});
    }

    // The machine's values below its root key, nothing else.
    void UseRegistry(const QVariantMap& values)
    {
        FRegistry.reset();
        FRegistry.emplace(values);
    }

    // The endpoint hosts of a machine settings file holding the values.
    void LoadHosts(const QVariantMap& values)
    {
        // Each call gets a new file, the one from SetUp being endpoints1.ini, so a value from an
        // earlier call cannot linger in the next.
        QSettings settings(FFolder.File(QStringLiteral("endpoints%1.ini").arg(++FFiles)), QSettings::IniFormat);
        for (auto it = values.begin(); it != values.end(); ++it)
            settings.setValue(it.key(), it.value());
        LoadEndpointHosts(settings);
    }

    TestFolder FFolder;
    int FFiles = 0;
    std::optional<MachineSettingsOverride> FRegistry;
};

struct TSettingCase
{
    const char* Name;
    std::function<QString()> Read;
    // What the program carries, for the production and the test build.
    QString Production;
    QString Test;
    // The machine-wide setting and a value it may hold.
    QString Setting;
    QString Override;
    // The value read under the override; the override itself when empty.
    QString Overridden;
};

// The endpoints' hosts come from the machine settings file read at start;
// the rest from the machine's registry stand-in.
bool IsEndpointSetting(const TSettingCase& c)
{
    return c.Setting.startsWith(QLatin1String("Endpoints/"));
}

std::vector<TSettingCase> SettingCases()
{
    // Asks for the build at each call, not when the table is made: a test may switch the build
    // while walking a table it has already made.
    const auto environment = [] { return IsTestMode() ? TIsdsEnvironment::Test : TIsdsEnvironment::Production; };
    return {
        {"EPO", GetEpoUrl, Endpoint("epo.submission"), Endpoint("epo.submission.test"),
         QStringLiteral("Endpoints/EpoHost"), QStringLiteral("adisspr.mfcr.cz"),
         QStringLiteral("https://adisspr.mfcr.cz/dpr/epo_podani")},
        {"EPO test", GetEpoUrl, Endpoint("epo.submission"), Endpoint("epo.submission.test"),
         QStringLiteral("Endpoints/EpoTestHost"), QStringLiteral("127.0.0.1:8443"),
         QStringLiteral("https://127.0.0.1:8443/dpr/epo_podani")},
        {"VREP", GetVrepSubmissionUrl, Endpoint("cssz.vrep.submission"), Endpoint("cssz.vrep.submission.test"),
         QStringLiteral("Endpoints/CsszGatewayHost"), QStringLiteral("brana.example.cz"),
         QStringLiteral("https://brana.example.cz/VREP/submission")},
        {"VREP test", GetVrepSubmissionUrl, Endpoint("cssz.vrep.submission"), Endpoint("cssz.vrep.submission.test"),
         QStringLiteral("Endpoints/CsszGatewayTestHost"), QStringLiteral("localhost:9443"),
         QStringLiteral("https://localhost:9443/VREP/submission")},
        {"data-box services", [=] { return IsdsBaseUrl(environment()); }, Endpoint("isds.ws.password"),
         Endpoint("isds.ws.password.test"), QStringLiteral("Isds/ProductionUrl"),
         QStringLiteral("https://ws1.mojedatovaschranka.cz/"), QStringLiteral("https://ws1.mojedatovaschranka.cz")},
        {"data-box test services", [=] { return IsdsBaseUrl(environment()); }, Endpoint("isds.ws.password"),
         Endpoint("isds.ws.password.test"), QStringLiteral("Isds/TestUrl"), QStringLiteral("https://ws1.czebox.cz"),
         {}},
        {"data-box namespace", IsdsNamespace, FormNamespace(QStringLiteral("isds.v20")),
         FormNamespace(QStringLiteral("isds.v20")), QStringLiteral("Isds/Namespace"),
         QStringLiteral("urn:test:isds"), {}},
        {"ČSSZ box", [=] { return IsdsCsszDataBoxId(environment()); }, Endpoint("cssz.databox"),
         Endpoint("cssz.databox.test"), QStringLiteral("Isds/CsszDataBoxId"), QStringLiteral("abc1234"), {}},
        {"ČSSZ test box", [=] { return IsdsCsszDataBoxId(environment()); }, Endpoint("cssz.databox"),
         Endpoint("cssz.databox.test"), QStringLiteral("Isds/CsszTestDataBoxId"), QStringLiteral("tst1234"), {}},
        {"JMHZ box", [=] { return IsdsJmhzDataBoxId(environment()); }, Endpoint("cssz.databox.jmhz"),
         Endpoint("cssz.databox.test"), QStringLiteral("Isds/JmhzDataBoxId"), QStringLiteral("jmh1234"), {}},
        {"portal", IsdsPortalUrl, Endpoint("isds.portal"), Endpoint("isds.portal"), QStringLiteral("Isds/PortalUrl"),
         QStringLiteral("https://www.mojedatovaschranka.cz"), {}},
    };
}

} // namespace

TEST_F(AuthorityDefaults, WithoutMachineSettingsTheChannelsUseTheCarriedValues)
{
    for (const bool test : {false, true}) {
        SetTestBuild(test);
        for (const TSettingCase& c : SettingCases()) {
            SCOPED_TRACE(c.Name);
            EXPECT_EQ(c.Read(), test ? c.Test : c.Production) << (test ? "test build" : "production build");
        }
    }
    // Two literal addresses, since the table supplies the expected values above and an error in it
    // could go unnoticed there.
    SetTestBuild(false);
    EXPECT_EQ(GetEpoUrl(), QStringLiteral("https://mojedane.gov.cz/dpr/epo_podani"));
    EXPECT_EQ(IsdsBaseUrl(TIsdsEnvironment::Production), QStringLiteral("https://ws1.datovka.gov.cz"));
}

TEST_F(AuthorityDefaults, AMachineSettingWinsOverEachCarriedValue)
{
    for (const TSettingCase& c : SettingCases()) {
        SCOPED_TRACE(c.Name);
        const QString expected = c.Overridden.isEmpty() ? c.Override : c.Overridden;
        // The setting of the other build's endpoint must not change what this one reads.
        const bool test = c.Setting.contains(QLatin1String("Test"));
        SetTestBuild(test);
        const QString carried = test ? c.Test : c.Production;
        if (IsEndpointSetting(c)) {
            LoadHosts({{c.Setting, c.Override}});
            EXPECT_EQ(c.Read(), expected);
            // With EpoHost set, for example, the test build must still read its own carried
            // address. The registry rows have no such check; some of them, such as Isds/Namespace,
            // carry the same value for both builds.
            SetTestBuild(!test);
            EXPECT_EQ(c.Read(), test ? c.Production : c.Test);
            LoadHosts({});
        } else {
            UseRegistry({{QStringLiteral("Software/Orbo/Dokalis/") + c.Setting, c.Override}});
            EXPECT_EQ(c.Read(), expected);
            UseRegistry({});
        }
        // With the setting gone the carried value must return, so an override may not be
        // remembered. The build is set anew because the endpoint branch has switched it.
        SetTestBuild(test);
        EXPECT_EQ(c.Read(), carried);
    }
}

TEST_F(AuthorityDefaults, AnEmptySettingSwitchesTheCarriedValueOff)
{
    for (const TSettingCase& c : SettingCases()) {
        SCOPED_TRACE(c.Name);
        SetTestBuild(c.Setting.contains(QLatin1String("Test")));
        if (IsEndpointSetting(c))
            LoadHosts({{c.Setting, QString()}});
        else
            UseRegistry({{QStringLiteral("Software/Orbo/Dokalis/") + c.Setting, QString()}});
        // An empty setting is not the same as a missing one: a missing one leaves the carried
        // value in force, an empty one must end in an error or, for the portal alone, in an empty
        // address.
        if (c.Setting == QLatin1String("Isds/PortalUrl")) {
            // The messages then name the portal without a link.
            EXPECT_EQ(c.Read(), QString());
        } else {
            try {
                c.Read();
                ADD_FAILURE() << "an empty setting gave a value";
            } catch (const EDisplaingException& e) {
                EXPECT_EQ(e.Details(), QStringLiteral("Setting \"%1\" is empty.").arg(c.Setting));
            }
        }
        // Both sources are cleared whichever was used, so the next row starts from the carried
        // values.
        LoadHosts({});
        UseRegistry({});
    }
}

TEST_F(AuthorityDefaults, AnEndpointListsItsAcceptedHostsFirstOneUsed)
{
    EXPECT_EQ(CarriedEndpointHosts(TEndpointHost::Epo),
              QStringList({QStringLiteral("mojedane.gov.cz"), QStringLiteral("adisspr.mfcr.cz")}));
    EXPECT_EQ(ConfiguredEndpointHosts(TEndpointHost::Epo), CarriedEndpointHosts(TEndpointHost::Epo));

    // The list is split at the comma and the blanks around the hosts are dropped. The first host
    // builds the address, the second is accepted as a redirect target with its port, and the
    // carried hosts are replaced, not added to, so adisspr.mfcr.cz is now refused.
    LoadHosts({{QStringLiteral("Endpoints/EpoHost"), QStringLiteral(" epo.example.cz , 127.0.0.1:8443 ")}});
    EXPECT_EQ(GetEpoUrl(), QStringLiteral("https://epo.example.cz/dpr/epo_podani"));
    EXPECT_TRUE(IsEpoRedirectTarget(QStringLiteral("https://127.0.0.1:8443/dpr/epo_podani")));
    EXPECT_FALSE(IsEpoRedirectTarget(QStringLiteral("https://adisspr.mfcr.cz/dpr/epo_podani")));

    // Written by hand without quotes, the INI format reads the list as one of its own.
    const QString fileName = FFolder.File(QStringLiteral("by-hand.ini"));
    {
        // The file goes out of scope, and is closed, before the settings are read. LoadHosts could
        // not produce this case: it stores one string, while an unquoted comma in the file makes
        // QSettings return a list.
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Endpoints]\nEpoHost=epo.example.cz, jinam.example.cz\n");
    }
    LoadEndpointHosts(QSettings(fileName, QSettings::IniFormat));
    EXPECT_EQ(ConfiguredEndpointHosts(TEndpointHost::Epo),
              QStringList({QStringLiteral("epo.example.cz"), QStringLiteral("jinam.example.cz")}));
    EXPECT_TRUE(IsEpoRedirectTarget(QStringLiteral("https://jinam.example.cz/dpr/epo_podani")));
}

TEST_F(AuthorityDefaults, EpoRedirectsGoOnlyOverHttpsToTheTaxServicesHosts)
{
    // Upper case in the host and an explicit port 443, which https uses anyway, do not change the
    // server and are accepted. Refused are other schemes, another port, a user name before the
    // host, hosts outside the list, and a host that merely begins with an accepted name, as
    // adisspr.mfcr.cz.example.com does.
    const std::pair<const char*, bool> cases[] = {
        {"https://adisspr.mfcr.cz/dpr/epo_podani", true},
        {"https://mojedane.gov.cz/dpr/epo_podani", true},
        {"https://ADISSPR.mfcr.cz:443/dpr/epo_podani", true},
        {"https://zkus.mojedane.gov.cz/dpr/epo_podani", true},
        {"http://adisspr.mfcr.cz/dpr/epo_podani", false},
        {"http://mojedane.gov.cz/dpr/epo_podani", false},
        {"https://adisspr.mfcr.cz:8443/dpr/epo_podani", false},
        {"https://adisepo.mfcr.cz/adistc/epo_podani", false},
        {"https://adisspr.mfcr.cz.example.com/dpr/epo_podani", false},
        {"https://user@adisspr.mfcr.cz/dpr/epo_podani", false},
        {"https://epodani.cssz.cz/VREP/submission", false},
        {"ftp://adisspr.mfcr.cz/", false},
    };
    for (const auto& [url, followed] : cases)
        EXPECT_EQ(IsEpoRedirectTarget(QString::fromLatin1(url)), followed) << url;
}
