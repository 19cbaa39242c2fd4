/*
 * Checks that the tax office's setup keeps its encryption certificate through a save and a load of
 * the settings. The fixture registers the channel services on a temporary folder, the office then
 * creates its setup through them, and each test reads the XML back with a second, freshly created
 * setup, so nothing can pass just because it was still in memory.
 */
#include "channels/RegisterChannels.h"
#include "channels/TMfdsOfficeSetup.h"
#include "channels/certificates/TCertificateFolderStore.h"
#include "filing/mfds/TMfdsOffice.h"
#include "foundation/xml/MsXml.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestPki.h"

#include <gtest/gtest.h>

namespace {

class MfdsOfficeSetupTest : public ::testing::Test
{
protected:
    void SetUp() override { RegisterChannels(FData.Path()); }
    void TearDown() override
    {
        // These services are global and outlive the fixture, while the folder they were registered
        // with goes away with it, so they are emptied for the next test.
        MfdsOfficeSetupService.Set({});
        ChannelServices.Set({});
        CertificateStoresFolderService.Set({});
    }

    // The tax office's setup as the office makes it.
    static std::unique_ptr<TOfficeSetup> CreateSetup() { return TMfdsOffice::Instance()->CreateSetup(); }
    static TMfdsOfficeSetup& Mfds(const std::unique_ptr<TOfficeSetup>& setup)
    {
        // The cast to a reference throws std::bad_cast if the office made another kind of setup,
        // so the test fails there instead of going on with a null pointer.
        return dynamic_cast<TMfdsOfficeSetup&>(*setup);
    }

    static TXmlDocument Settings()
    {
        TXmlDocument document = TXmlDocument::Create();
        EXPECT_TRUE(document.LoadXml(QStringLiteral("<Setup/>")));
        return document;
    }

    TestFolder FData;
};

} // namespace

TEST_F(MfdsOfficeSetupTest, TheEncryptionCertificateLivesInTheTaxOfficesNode)
{
    const std::unique_ptr<TOfficeSetup> setup = CreateSetup();
    EXPECT_EQ(setup->OfficeId(), QStringLiteral("MFDS"));
    const PureRef<TStoredCertificate> certificate = Mfds(setup).EncryptionCertificate();
    EXPECT_EQ(certificate->Purpose(), TCertificatePurpose::Encryption);
    // The certificate belongs to the setup, so loading it here changes what Save writes below.
    certificate->LoadFromFile(TTestPki::Instance().AuthorityEncryption().CertificateFile,
                                                 QString());
    const TXmlDocument settings = Settings();
    setup->Save(settings.DocumentElement());
    const QString element = QStringLiteral("OfficesSetup/Office[@Id='MFDS']/Certificate[@Purpose='%1']")
                                .arg(CertificatePurposeName(TCertificatePurpose::Encryption));
    EXPECT_EQ(XmlGetText(settings.DocumentElement(), element + QStringLiteral("/SubjectName")),
              QStringLiteral("CN=Podatelna, O=Testovací úřad, C=CZ"));

    const std::unique_ptr<TOfficeSetup> loaded = CreateSetup();
    loaded->Load(settings.DocumentElement());
    EXPECT_TRUE(Mfds(loaded).EncryptionCertificate()->SameAs(certificate.get()));
    TSetupErrors errors;
    loaded->CheckSetup(errors);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(MfdsOfficeSetupTest, TheRefreshOfNewSettingsLeavesAnEmptyCertificate)
{
    const TXmlDocument settings = Settings();
    const std::unique_ptr<TOfficeSetup> refreshed = CreateSetup();
    refreshed->Load(settings.DocumentElement());
    refreshed->ApplyDefaults();
    refreshed->Save(settings.DocumentElement());
    // Load finds no office node in the bare Setup element; defaults and saving must then create
    // exactly one, not one each.
    EXPECT_EQ(settings.DocumentElement().SelectNodes(QStringLiteral("OfficesSetup/Office[@Id='MFDS']")).size(), 1);

    const std::unique_ptr<TOfficeSetup> loaded = CreateSetup();
    loaded->Load(settings.DocumentElement());
    EXPECT_TRUE(Mfds(loaded).EncryptionCertificate()->IsEmpty());
    TSetupErrors errors;
    loaded->CheckSetup(errors);
    // An empty encryption certificate is a valid state for CheckSetup and yields no errors.
    EXPECT_TRUE(errors.isEmpty());
}
