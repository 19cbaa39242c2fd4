/*
 * Checks the steps around replacing a certificate: recognising a renewal, installing into the
 * stores and writing the notice with the old and new serial numbers. The helpers turn test
 * identities into TStoredCertificate objects, with a key from PKCS#12 or without one from a
 * certificate file. Whether there is a key decides the store the installation tests expect.
 * Installation needs a live TTestCertificateStores, and the notice needs test kinds that include
 * its own.
 */
#include "channels/certificates/CertificateInstallation.h"
#include "channels/certificates/CertificateNotice.h"
#include "channels/certificates/CertificateRenewal.h"
#include "tests/channels/CertificateNoticeTestKind.h"
#include "tests/channels/ChannelsTestSupport.h"
#include "tests/store/TestAppPaths.h"
#include "tests/support/LogCapture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The password is given at loading, so the result has its private key at hand and can stand for a
// signing certificate picked from a file.
PureRef<TStoredCertificate> FromPkcs12(const TTestIdentity& identity)
{
    PureRef<TStoredCertificate> certificate = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
    certificate->LoadFromFile(identity.Pkcs12File, TTestPki::Password());
    return certificate;
}

// The file holds only the certificate, so no password is needed and the result has no private key.
PureRef<TStoredCertificate> FromCertificateFile(const TTestIdentity& identity)
{
    PureRef<TStoredCertificate> certificate = PureNew<TStoredCertificate>(TCertificatePurpose::Encryption);
    certificate->LoadFromFile(identity.CertificateFile, QString());
    return certificate;
}

// Issues a certificate that differs from others in common name and start of validity, the two
// things the renewal cases vary. A negative validFromDays puts the start into the past.
const TTestIdentity& Person(const QString& name, const QString& commonName, int validFromDays)
{
    TTestCertificateSpec spec;
    spec.Subject = {{QStringLiteral("C"), QStringLiteral("CZ")}, {QStringLiteral("CN"), commonName}};
    spec.ValidFromDays = validFromDays;
    return TTestPki::Instance().Issue(name, spec);
}

} // namespace

TEST(CertificateRenewal, ComparesHoldersUpToAccentsAndCase)
{
    EXPECT_EQ(HolderComparisonName(QStringLiteral("Žluťoučký KŮŇ Ĺudo Ôtto")), QStringLiteral("zlutoucky kun ludo otto"));
    EXPECT_EQ(HolderComparisonName(QStringLiteral("Jan Novák")), HolderComparisonName(QStringLiteral("JAN NOVAK")));
    // Folding accents and case must not go so far that a name matches a longer one that begins
    // with it.
    EXPECT_NE(HolderComparisonName(QStringLiteral("Jan Novák")), HolderComparisonName(QStringLiteral("Jana Nováková")));
}

TEST(CertificateRenewal, RecommendsOnlyALaterCertificateOfTheSamePersonInOrder)
{
    const PureRef<TStoredCertificate> user = FromPkcs12(TTestPki::Instance().User());
    // The User certificate starts about a day before now, so a start at 0 days is later and one at
    // -30 days is earlier. The second row fails by the name alone, the third by the date alone.
    const struct
    {
        const char* name;
        PureRef<TStoredCertificate> candidate;
        PureRef<TStoredCertificate> previous;
        bool renewal;
    } cases[] = {
        {"same person, accents and case differ", FromPkcs12(Person("renewed", "JAN NOVAK", 0)), user, true},
        {"another person", FromPkcs12(Person("another", "Jana Nováková", 0)), user, false},
        {"same person, valid from earlier", FromPkcs12(Person("earlier", "Jan Novák", -30)), user, false},
        {"previous certificate expired", FromPkcs12(Person("stary", "Petr Stary", 0)),
         FromPkcs12(TTestPki::Instance().Expired()), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsRenewalOf(c.candidate.get(), c.previous.get()), c.renewal) << c.name;
}

TEST(CertificateInstallation, KeepsThePrivateKeyFileEncipheredAndPrivateAndNoPasswordInTheLog)
{
    TTestCertificateStores stores;
    const PureRef<TStoredCertificate> file = FromPkcs12(TTestPki::Instance().User());
    // Capturing starts before the installation and at Debug level, so that the detailed lines are
    // searched for the password too.
    const TLogCapture log(AppLog(), TPureLogLevel::Debug);
    QString storeName;
    const PureRef<TCertificate> installed = InstallCertificate(file.get(), storeName);

    EXPECT_EQ(storeName, QStringLiteral("MY"));
    ASSERT_TRUE(installed->HasPrivateKey());
    const QStringList keys = QDir(stores.Folder() + QStringLiteral("/MY")).entryList({QStringLiteral("*.p12")});
    ASSERT_EQ(keys.size(), 1);
    QFile key(stores.Folder() + QStringLiteral("/MY/") + keys.first());
    // Qt reports the rights of the current user beside those of the owner, so the User flags are
    // masked out first. Any right for group or others, or to execute, would remain and break the
    // equality.
    EXPECT_EQ(key.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_TRUE(key.open(QIODevice::ReadOnly));
    QFile source(TTestPki::Instance().User().Pkcs12File);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    EXPECT_EQ(key.readAll(), source.readAll()) << "the key file is the enciphered PKCS#12 file as it came";
    TX509Ptr certificate;
    TPrivateKeyPtr privateKey;
    EXPECT_THROW(ReadPkcs12(source.readAll(), QString(), certificate, privateKey), ECryptoApiError);

    const PureRef<TStoredCertificate> stored = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
    // Takes the certificate by the store name InstallCertificate returned, which shows that the
    // name and the certificate fit together for later use.
    stored->AssignFromStore(storeName, installed);
    EXPECT_TRUE(stored->IsAvailable()) << "the store finds the installed certificate";
    // Without a captured line the loop below would pass without checking anything.
    EXPECT_FALSE(log.Lines().isEmpty());
    for (const QString& line : log.Lines())
        EXPECT_FALSE(line.contains(TTestPki::Password())) << line.toStdString();
}

TEST(CertificateInstallation, PutsACertificateWithoutKeyIntoTheAddressBook)
{
    TTestCertificateStores stores;
    const PureRef<TStoredCertificate> file = FromCertificateFile(TTestPki::Instance().AuthorityEncryption());
    QString storeName;
    const PureRef<TCertificate> installed = InstallCertificate(file.get(), storeName);
    EXPECT_EQ(storeName, QStringLiteral("ADDRESSBOOK"));
    EXPECT_FALSE(installed->HasPrivateKey());
    // Read through a new store object opened by the returned name, so the certificate must really
    // be in the store's folder.
    const auto listed = TCertificateFolderStore(storeName).Certificates();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed.front()->SerialNumber(), file->GetSerialNumber());
}

TEST(CertificateInstallation, TellsWhichStepFailed)
{
    const PureRef<TStoredCertificate> file = FromCertificateFile(TTestPki::Instance().AuthorityEncryption());
    QString storeName;
    try {
        // No stores folder is registered yet, so opening the store is the step that fails. The
        // stores object must therefore not be created before this attempt.
        InstallCertificate(file.get(), storeName);
        ADD_FAILURE() << "installed without stores";
    } catch (const ECertificateStoreOpenError& e) {
        EXPECT_EQ(e.FriendlyText(), QStringLiteral("Při instalaci certifikátu došlo k chybě.|<note>Uložiště pro "
                                                   "Certifikáty ostatních uživatelů nelze otevřít.</note>"));
    }

    TTestCertificateStores stores;
    // An empty plain file takes the path where the store's folder belongs. The stores can now be
    // found, so the failure moves on to adding the certificate and has another exception class.
    QFile blocking(stores.Folder() + QStringLiteral("/ADDRESSBOOK"));
    ASSERT_TRUE(blocking.open(QIODevice::WriteOnly));
    blocking.close();
    try {
        InstallCertificate(file.get(), storeName);
        ADD_FAILURE() << "installed into a store that is a file";
    } catch (const ECertificateStoreAddError& e) {
        EXPECT_TRUE(e.FriendlyText().contains(QStringLiteral("Certifikát nelze přidat do uložiště pro")));
    }
}

TEST(CertificateInstallation, KnowsTheProgramsOwnCertificates)
{
    const TestAppPaths paths;
    const QString folder = paths.GetCertificatesFolder();
    EXPECT_TRUE(IsCarriedCertificateFile(folder + QStringLiteral("CsszEncrypt.cer")));
    // Cuts the 13 characters of "certificates/" off the end and puts the folder back in capitals.
    // This relies on the folder path ending with a separator, as does appending the file name
    // directly.
    EXPECT_TRUE(IsCarriedCertificateFile(folder.left(folder.size() - 13) + QStringLiteral("CERTIFICATES/x.cer")))
        << "folders compare ignoring case";
    // Only files directly in the folder count: one in a subfolder does not, nor does the same file
    // name in another folder.
    EXPECT_FALSE(IsCarriedCertificateFile(folder + QStringLiteral("more/CsszEncrypt.cer")));
    EXPECT_FALSE(IsCarriedCertificateFile(paths.GetDataFolder() + QStringLiteral("CsszEncrypt.cer")));
    EXPECT_FALSE(IsOnRemovableMedia(folder + QStringLiteral("CsszEncrypt.cer"))) << "a test folder is no removable drive";
}

TEST(CertificateNotice, HoldsTheOldAndTheNewCertificate)
{
    // Adds the notice's kind to the list of kinds and has to live until the checks are done, as
    // the notice is created from it.
    const TTestNoticeKinds kinds;
    const PureRef<TStoredCertificate> previous = FromPkcs12(TTestPki::Instance().User());
    const PureRef<TStoredCertificate> renewed = FromPkcs12(Person("renewed", "JAN NOVAK", 0));
    const PureRef<YPvsSubmission> notice = CreateCertificateNotice(previous.get(), renewed.get());
    EXPECT_EQ(notice->GetKind()->GetIdentifier(), CertificateNoticeKindId);
    EXPECT_TRUE(notice->IsEditable());
    // The two serial numbers belong to different certificates, so exchanged arguments would be
    // noticed.
    EXPECT_EQ(NoticeAttribute(notice.get(), QStringLiteral("old")), previous->GetSerialNumber());
    EXPECT_EQ(NoticeAttribute(notice.get(), QStringLiteral("new")), renewed->GetSerialNumber());
}

TEST(CertificateNotice, NeedsItsKind)
{
    // These services lack the notice's kind, so creation has to fail whatever the certificates
    // are. That is why one certificate can serve as both.
    const TTestFilingServices kinds;
    const PureRef<TStoredCertificate> previous = FromPkcs12(TTestPki::Instance().User());
    EXPECT_THROW(CreateCertificateNotice(previous.get(), previous.get()), EDocumentError);
}
