/*
 * Checks reading certificates from DER, Base64 and PKCS#12, and the certificate stores kept as
 * folders of files. Identities come from the shared TTestPki, while TTestCertificateStores gives a
 * test its own stores folder and has to exist before a store is used. Certificates loaded from a
 * file with a password open their key at once; those listed from MY ask through the password
 * query. Failures are expected as ECryptoApiError, with a wrong password told apart from other
 * causes.
 */
#include "channels/certificates/TCertificate.h"
#include "channels/certificates/TCertificateFolderStore.h"
#include "tests/channels/ChannelsTestSupport.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

TEST(CertificateTest, NamesSerialNumberAndValidityAsTheStoresWriteThem)
{
    TTestPki& pki = TTestPki::Instance();
    const PureRef<TCertificate> user = TCertificate::LoadFromFile(pki.User().CertificateFile, QString());
    EXPECT_EQ(user->SubjectName(), QStringLiteral("CN=Jan Novák, O=\"Firma, s.r.o.\", C=CZ"));
    EXPECT_EQ(user->IssuerName(), QStringLiteral("CN=Testovací certifikační autorita, O=Dokalis Test, C=CZ"));
    // The leading zero byte of the encoding stays, as the stores show it.
    EXPECT_EQ(user->SerialNumber(), QStringLiteral("00C3A1B2D4E5F60718"));
    EXPECT_FALSE(user->HasPrivateKey());
    const TDateTime now = Now();
    // Dates are counted in days, so 1.0 / 24 is a tolerance of one hour for the time between
    // issuing the certificate and running the check.
    EXPECT_NEAR(user->ValidFrom(), now - 1, 1.0 / 24);
    EXPECT_NEAR(user->ValidTo(), now + 365, 1.0 / 24);
    // That is 95 characters: two digits for each of the 32 bytes and 31 separators between them.
    EXPECT_EQ(user->Sha256Fingerprint().size(), 32 * 3 - 1);
    EXPECT_EQ(user->PurposeTexts(),
              (QStringList{QStringLiteral("Digitální podpis"), QStringLiteral("Nepopiratelnost"),
                           QStringLiteral("Ověření klienta"), QStringLiteral("Zabezpečení e-mailu")}));

    // The same certificate is read from another file and then from its own Base64 export.
    // Comparing the DER bytes shows that no form changes the encoding.
    const PureRef<TCertificate> der = TCertificate::LoadFromFile(pki.User().DerFile, QString());
    EXPECT_EQ(der->Der(), user->Der());
    const PureRef<TCertificate> imported = TCertificate::ImportBase64(user->ExportBase64());
    EXPECT_EQ(imported->Der(), user->Der());
    // Line breaks of older stored texts are allowed.
    const QString wrapped = QString::fromLatin1(user->Der().toBase64()).replace(64, 0, QStringLiteral("\r\n"));
    // The replace call above removes nothing; it inserts one line break after the 64th character.
    EXPECT_EQ(TCertificate::ImportBase64(wrapped)->Der(), user->Der());
}

TEST(CertificateTest, Pkcs12FilesOpenWithTheirPasswordOnly)
{
    TTestPki& pki = TTestPki::Instance();
    const TTestIdentity& user = pki.User();
    // The older algorithms need OpenSSL's legacy provider.
    for (const QString& file : {user.Pkcs12File, user.LegacyPkcs12File}) {
        const PureRef<TCertificate> certificate = TCertificate::LoadFromFile(file, TTestPki::Password());
        EXPECT_EQ(certificate->SerialNumber(), QStringLiteral("00C3A1B2D4E5F60718")) << file.toStdString();
        ASSERT_TRUE(certificate->HasPrivateKey());
        // No password query is registered in this test, so the key has to open with the password
        // given to LoadFromFile.
        EXPECT_TRUE(certificate->OpenPrivateKey());

        try {
            TCertificate::LoadFromFile(file, QStringLiteral("spatne"));
            ADD_FAILURE() << "a wrong password opened " << file.toStdString();
        } catch (const ECryptoApiError& e) {
            EXPECT_TRUE(e.IsWrongPassword()) << e.Message().toStdString();
            // The wording is OpenSSL's own reason text, so the message has to carry the library's
            // error along.
            EXPECT_TRUE(e.Message().contains(QStringLiteral("mac verify failure"))) << e.Message().toStdString();
        }
    }
}

TEST(CertificateTest, WhatHoldsNoCertificateIsRefused)
{
    TestFolder folder;
    const QString text = folder.File(QStringLiteral("text.cer"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<Pisemnost/>");
    file.close();
    // A row without a message only asks for the exception, as any text contains the empty one.
    // AAAA is well-formed Base64 that holds no certificate, so it fails for another reason than
    // ne*base64 does. The lambdas capture by reference, so the folder and the path have to outlive
    // the loop.
    const struct
    {
        std::function<void()> Action;
        QString Message;
    } cases[] = {
        {[&] { TCertificate::LoadFromFile(text, QString()); }, {}},
        {[&] { TCertificate::LoadFromFile(folder.File(QStringLiteral("missing.pfx")), QString()); },
         QStringLiteral("cannot be read")},
        {[] { TCertificate::ImportBase64(QStringLiteral("ne*base64")); },
         QStringLiteral("The certificate is not Base64 text.")},
        {[] { TCertificate::ImportBase64(QStringLiteral("AAAA")); }, {}},
        {[] { TCertificate::FromBytes(QByteArray()); }, QStringLiteral("hold no certificate")},
    };
    for (const auto& item : cases) {
        try {
            item.Action();
            ADD_FAILURE() << "no error for " << item.Message.toStdString();
        } catch (const ECryptoApiError& e) {
            EXPECT_TRUE(e.Message().contains(item.Message)) << e.Message().toStdString();
            // A missing or unreadable certificate must not look like a wrong password, which the
            // PKCS#12 test expects from the same exception class.
            EXPECT_FALSE(e.IsWrongPassword());
        }
    }
}

TEST(CertificateFolderStoreTest, StoresListTheirCertificatesAndMyKnowsTheKeys)
{
    TTestPki& pki = TTestPki::Instance();
    TTestCertificateStores stores;
    stores.Put(QStringLiteral("ADDRESSBOOK"), pki.NoKey().DerFile);
    stores.Put(QStringLiteral("ADDRESSBOOK"), pki.AuthorityEncryption().CertificateFile);
    stores.Put(QStringLiteral("ADDRESSBOOK"), pki.User().KeyFile);

    // Reduces a listing to common names in the order the store returns them. The comparison below
    // is by position, so it checks the order too.
    const auto commonNames = [](const std::vector<PureRef<TCertificate>>& certificates) {
        QStringList list;
        for (const PureRef<TCertificate>& certificate : certificates)
            list.append(TCertificateName(certificate->SubjectName()).GetCommonName());
        return list;
    };
    // Store names are compared ignoring case; the key file is no certificate and is passed over.
    EXPECT_EQ(commonNames(TCertificateFolderStore(QStringLiteral("AddressBook")).Certificates()),
              (QStringList{QStringLiteral("Podatelna"), QStringLiteral("Eva Veselá")}));
    EXPECT_TRUE(TCertificateFolderStore(QStringLiteral("ROOT")).Certificates().empty());

    TCertificateFolderStore my(QStringLiteral("my"));
    const PureRef<TCertificate> added = my.AddWithPrivateKey(pki.User().LegacyPkcs12File, TTestPki::Password());
    EXPECT_EQ(added->SerialNumber(), QStringLiteral("00C3A1B2D4E5F60718"));
    const std::vector<PureRef<TCertificate>> listed = my.Certificates();
    // One certificate is listed although the folder holds two files, as counted below.
    ASSERT_EQ(listed.size(), 1U);
    EXPECT_TRUE(listed[0]->HasPrivateKey());
    EXPECT_EQ(listed[0]->Der(), added->Der());
    // The store's files are the user's alone.
    for (const QFileInfo& file : QDir(my.Folder()).entryInfoList(QDir::Files)) {
        struct stat status = {};
        ASSERT_EQ(stat(QFile::encodeName(file.filePath()).constData(), &status), 0);
        // The mask drops the file type bits that stat puts into st_mode. What remains must be
        // reading and writing for the owner and nothing for group or others.
        EXPECT_EQ(status.st_mode & 0777, 0600U) << file.fileName().toStdString();
    }
    EXPECT_EQ(QDir(my.Folder()).entryList(QDir::Files).size(), 2);

    // Three refusals: a wrong password, a file without a private key, and a store other than MY.
    // The first uses another identity than the one already stored, so that anything left behind
    // would come on top of its two files.
    EXPECT_THROW(my.AddWithPrivateKey(pki.Expired().Pkcs12File, QStringLiteral("spatne")), ECryptoApiError);
    EXPECT_THROW(my.AddWithPrivateKey(pki.NoKey().DerFile, QString()), ECryptoApiError);
    EXPECT_THROW(
        TCertificateFolderStore(QStringLiteral("ROOT")).AddWithPrivateKey(pki.User().Pkcs12File, TTestPki::Password()),
        ECryptoApiError);
    // Still two, so a failed addition leaves no file in the store.
    EXPECT_EQ(QDir(my.Folder()).entryList(QDir::Files).size(), 2);
}

TEST(CertificateFolderStoreTest, StoreNamesMustNotLeadOutOfTheStores)
{
    TTestCertificateStores stores;
    // The constructor itself has to refuse these names. The braces in the check matter: with
    // parentheses the statement would declare a variable called name instead of creating a store
    // from it.
    for (const QString& name : {QStringLiteral("../MY"), QStringLiteral("MY/../../x"), QStringLiteral("/etc"),
                                QString(), QStringLiteral("M Y")})
        EXPECT_THROW(TCertificateFolderStore{name}, ECryptoApiError) << name.toStdString();
}

TEST(CertificateFolderStoreTest, KeysOfMyAreOpenedThroughThePasswordQuery)
{
    TTestPki& pki = TTestPki::Instance();
    TTestCertificateStores stores;
    TCertificateFolderStore(QStringLiteral("MY")).AddWithPrivateKey(pki.User().Pkcs12File, TTestPki::Password());
    // Listed through a new store object, so the certificate comes from the files and the password
    // used for adding it is not known to it.
    const PureRef<TCertificate> certificate = TCertificateFolderStore(QStringLiteral("MY")).Certificates().at(0);
    {
        // The wrong first answer leads to a second query with the flag set to true, which tells
        // that the password is asked for again. The query names the key by the display name of the
        // certificate's subject.
        TTestPasswordQuery query({QStringLiteral("spatne"), TTestPki::Password()});
        EXPECT_TRUE(certificate->OpenPrivateKey());
        EXPECT_EQ(query.Queries,
                  (QList<std::pair<QString, bool>>{{QStringLiteral("Jan Novák (Firma, s.r.o.)"), false},
                                                   {QStringLiteral("Jan Novák (Firma, s.r.o.)"), true}}));
    }
    {
        // The same certificate was opened just above and still has to ask, so the password is not
        // kept. A cancelled query ends the attempt without a second one.
        TTestPasswordQuery query({std::nullopt});
        EXPECT_THROW(certificate->OpenPrivateKey(), ECryptoApiError);
        EXPECT_EQ(query.Queries.size(), 1);
    }
}

} // namespace
