#include "channels/TMfdsOfficeSetup.h"
#include "channels/cssz/TCsszOfficeSetup.h"
#include "channels/widgets/certwizard/TCertificateSetupFrame.h"
#include "filing/cssz/TCsszOffice.h"
#include "filing/mfds/TMfdsOffice.h"
#include "filing/offices/TOfficeList.h"
#include "shell/dialogs/TCsszOfficeSetupFrame.h"
#include "shell/setup/TAppSetup.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/store/TestAppPaths.h"
#include "tests/support/TestPki.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The program's settings over a data folder, with the offices' setups and
// their refresh registered as the program registers them, and the ČSSZ
// certificate carried in the program's folder.
class OfficeSetupsRefreshTest : public ::testing::Test
{
protected:
    OfficeSetupsRefreshTest()
    {
        CsszOfficeSetupService.Set([] { return std::unique_ptr<TOfficeSetup>(std::make_unique<TCsszOfficeSetup>()); });
        MfdsOfficeSetupService.Set([] { return std::unique_ptr<TOfficeSetup>(std::make_unique<TMfdsOfficeSetup>()); });
        OfficeSetupsRefreshService.Set(RefreshOfficeSetups);
        QFile::copy(TTestPki::Instance().AuthorityEncryption().CertificateFile, Carried());
    }
    ~OfficeSetupsRefreshTest() override
    {
        OfficeSetupsRefreshService.Set(nullptr);
        MfdsOfficeSetupService.Set(nullptr);
        CsszOfficeSetupService.Set(nullptr);
    }

    QString Carried() const { return FPaths.GetCertificatesFolder() + QStringLiteral("CsszEncrypt.cer"); }

    // A start of the program with the version given: the settings read as
    // the start reads them, then the ČSSZ page of the setup dialog built on
    // them; answers the certificate the page shows.
    PureRef<TStoredCertificate> Start(int release, bool testBuild = true)
    {
        const TVersionOverride version(6, 11, release, 5, testBuild);
        TAppSetup setup;
        setup.SetFolder(FPaths.GetDataFolder());
        setup.SetEncipher(!testBuild);
        setup.LoadSetup();
        const TCsszOfficeSetupFrame page(setup.GetRootElement(), nullptr);
        const auto shown = PureNew<TStoredCertificate>(TCertificatePurpose::Encryption);
        shown->Assign(page.CertificateBox()->Certificate());
        FFirstRun = setup.FirstRunOfVersion();
        setup.SaveSetup();
        return shown;
    }

    // What the user sets on the page in place of the carried certificate.
    void ChooseOtherCertificate()
    {
        const TVersionOverride version(6, 11, 201, 5, true);
        TAppSetup setup;
        setup.SetFolder(FPaths.GetDataFolder());
        setup.LoadSetup();
        TCsszOfficeSetupFrame page(setup.GetRootElement(), nullptr);
        const auto other = PureNew<TStoredCertificate>(TCertificatePurpose::Encryption);
        other->LoadFromFile(TTestPki::Instance().AuthorityEncryption().CertificateFile, QString());
        page.CertificateBox()->SetCertificate(other.get());
        page.SaveSetup();
        setup.SaveSetup();
    }

    TestAppPaths FPaths;
    bool FFirstRun = false;
};

} // namespace

TEST_F(OfficeSetupsRefreshTest, AFirstStartShowsTheCarriedCertificateOnTheCsszPage)
{
    const PureRef<TStoredCertificate> shown = Start(201);
    EXPECT_TRUE(FFirstRun);
    EXPECT_EQ(shown->Location(), Carried());
    EXPECT_EQ(shown->GetStatus().Text, QStringLiteral("Certifikát je v pořádku."));
    const QByteArray settings = ReadFile(FPaths.GetDataFolder() + TAppSetup::XmlFileName());
    EXPECT_TRUE(settings.contains("<Office Id=\"CSSZ\"")) << settings.toStdString();
    EXPECT_TRUE(settings.contains("<Office Id=\"MFDS\"")) << settings.toStdString();
}

TEST_F(OfficeSetupsRefreshTest, OnlyANewerVersionReplacesWhatTheUserSet)
{
    Start(201);
    ChooseOtherCertificate();

    // The same version again keeps the user's choice; a newer one brings
    // the carried certificate back.
    EXPECT_EQ(Start(201)->Location(), TTestPki::Instance().AuthorityEncryption().CertificateFile);
    EXPECT_FALSE(FFirstRun);
    EXPECT_EQ(Start(202)->Location(), Carried());
    EXPECT_TRUE(FFirstRun);
}

TEST_F(OfficeSetupsRefreshTest, ACarriedCertificateThatCannotBeReadLeavesTheStartGoing)
{
    QFile::remove(Carried());
    WriteFile(Carried(), "no certificate");
    const PureRef<TStoredCertificate> shown = Start(201);
    EXPECT_TRUE(FFirstRun);
    EXPECT_EQ(shown->GetStatus().Text, QStringLiteral("Certifikát není nastaven."));
}

TEST_F(OfficeSetupsRefreshTest, SettingsKeptAsideAsDamagedStartFromTheCarriedCertificate)
{
    WriteFile(FPaths.GetDataFolder() + TAppSetup::XmlFileName(), "<DokalisSetup Version=\"6.11.201.0005\"><Office");
    const PureRef<TStoredCertificate> shown = Start(201, false);
    EXPECT_TRUE(FFirstRun);
    EXPECT_EQ(shown->Location(), Carried());
}
