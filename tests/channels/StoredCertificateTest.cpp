/*
 * Exercises stored certificates: loading them from a file, a system store or the settings XML,
 * writing them back, and the texts and errors they give on the way. TTestPki issues the
 * identities, TTestCertificateStores holds the system stores, and FromFile and Settings make the
 * usual starting objects. Where a source has to be missing, a test saves the certificate, takes
 * the source away and loads the XML again, so that the answer comes from the source and not from
 * memory. TTestLogFile redirects the program's logs for the password test and then puts the former
 * writers back.
 */
#include "channels/certificates/MsCapiCom.h"
#include "channels/certificates/TStoredCertificateList.h"
#include "foundation/xml/MsXml.h"
#include "tests/channels/ChannelsTestSupport.h"
#include "foundation/data/ScramblingKeys.h"
#include "foundation/data/VexCryptoUtils.h"
#include "foundation/log/TPureLog.h"

#include <gtest/gtest.h>

namespace {

// Passes the test password for every file, plain certificate files included, which load in spite
// of it.
PureRef<TStoredCertificate> FromFile(const QString& file, TCertificatePurpose purpose = TCertificatePurpose::Signature)
{
    PureRef<TStoredCertificate> certificate = PureNew<TStoredCertificate>(purpose);
    certificate->LoadFromFile(file, TTestPki::Password());
    return certificate;
}

TXmlDocument Settings(const QString& text = QStringLiteral("<User/>"))
{
    TXmlDocument document = TXmlDocument::Create();
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and so does not
    // compile in a function that returns one.
    EXPECT_TRUE(document.LoadXml(text));
    return document;
}

TEST(StoredCertificateTest, StatusTextsTellWhatIsWrong)
{
    TTestPki& pki = TTestPki::Instance();
    TTestCertificateStores stores;
    TTestCertificateSpec future;
    future.Subject = {{"CN", "Budoucí"}};
    // Validity begins two days ahead, which gives the "ještě nezačala" status below.
    future.ValidFromDays = 2;
    const TTestIdentity& notYetValid = pki.Issue(QStringLiteral("future"), future);

    PureRef<TStoredCertificate> missingInStore = FromFile(pki.User().Pkcs12File);
    // The certificate is declared to come from MY, but nothing was put into that store.
    // AssignFromStore still holds the certificate object it was given, so the trip through the XML
    // is needed to keep only the remembered names and serial number and force a lookup, which then
    // fails.
    missingInStore->AssignFromStore(QStringLiteral("MY"), missingInStore->GetCertificate());
    const QString missingStoreXml = [&] {
        TXmlDocument settings = Settings();
        missingInStore->SaveToXml(settings.DocumentElement());
        return settings.Xml();
    }();
    missingInStore->LoadFromXml(Settings(missingStoreXml).DocumentElement());

    TestFolder folder;
    const QString movedFile = folder.File(QStringLiteral("moved.p12"));
    ASSERT_TRUE(QFile::copy(pki.User().Pkcs12File, movedFile));
    PureRef<TStoredCertificate> moved = FromFile(movedFile);
    // The XML is taken while the file still exists. The file is removed next and the certificate
    // loaded again, so it knows a path that leads nowhere.
    const QString movedXml = [&] {
        TXmlDocument settings = Settings();
        moved->SaveToXml(settings.DocumentElement());
        return settings.Xml();
    }();
    ASSERT_TRUE(QFile::remove(movedFile));
    moved->LoadFromXml(Settings(movedXml).DocumentElement());

    // A file whose kept password no longer opens it is not there for the user either.
    const QString wrongPassword = QString::fromLatin1(
        SimpleEncrypt(ScramblingKey(TScramblingKey::CertificatePassword), QByteArrayLiteral("spatne"), stfHex));
    const PureRef<TStoredCertificate> locked = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
    // Loading the XML does not raise although the password is wrong; the error comes only when the
    // certificate is asked for. The Password element has no EncryptionMethod attribute here and is
    // still decrypted.
    locked->LoadFromXml(
        Settings(QStringLiteral("<User><Certificate Purpose=\"Signature\"><SerialNumber>01</SerialNumber>"
                                "<Store><Type>File</Type><Name>%1</Name><Password>%2</Password></Store>"
                                "</Certificate></User>")
                     .arg(pki.User().Pkcs12File, wrongPassword))
            .DocumentElement());
    EXPECT_EQ(locked->FilePassword(), QStringLiteral("spatne"));
    // GetCertificate raises for this object, whereas GetStatus in the table below must turn the
    // same failure into a text.
    EXPECT_THROW(locked->GetCertificate(), EPasswordError);

    const struct
    {
        PureRef<TStoredCertificate> Certificate;
        bool Ok;
        QString Text;
    } cases[] = {
        {PureNew<TStoredCertificate>(TCertificatePurpose::Signature), false,
         QStringLiteral("Certifikát není nastaven.")},
        {missingInStore, false, QStringLiteral("Certifikát nebyl v uložišti nalezen.")},
        {moved, false, QStringLiteral("Soubor s certifikátem nebyl nalezen.")},
        {locked, false, QStringLiteral("Soubor s certifikátem nebyl nalezen.")},
        {FromFile(notYetValid.Pkcs12File), false, QStringLiteral("Doba platnosti certifikátu ještě nezačala.")},
        {FromFile(pki.Expired().Pkcs12File), false, QStringLiteral("Doba platnosti certifikátu vypršela.")},
        {FromFile(pki.User().Pkcs12File), true, QStringLiteral("Certifikát je v pořádku.")},
    };
    for (const auto& item : cases) {
        const TCertStatus status = item.Certificate->GetStatus();
        EXPECT_EQ(status.Ok, item.Ok) << item.Text.toStdString();
        EXPECT_EQ(status.Text, item.Text);
        // The description ends with the same status text, so a changed text shows up in both
        // places.
        EXPECT_TRUE(item.Certificate->GetDescription().endsWith(QStringLiteral(", Status: ") + item.Text));
    }
}

TEST(StoredCertificateTest, PickersListValidCertificatesFirstThenByName)
{
    TTestPki& pki = TTestPki::Instance();
    TTestCertificateStores stores;
    // Issues a certificate without a private key that ends the given number of days from now; a
    // negative number makes it already expired.
    const auto issue = [&pki](const QString& name, const char* commonName, int validToDays) {
        TTestCertificateSpec spec;
        spec.Subject = {{"CN", QString::fromUtf8(commonName)}};
        spec.ValidToDays = validToDays;
        spec.WithKey = false;
        return pki.Issue(name, spec).CertificateFile;
    };
    stores.Put(QStringLiteral("ADDRESSBOOK"), issue(QStringLiteral("sort-1"), "Čeněk", 30));
    stores.Put(QStringLiteral("ADDRESSBOOK"), issue(QStringLiteral("sort-2"), "Adam", 300));
    stores.Put(QStringLiteral("ADDRESSBOOK"), issue(QStringLiteral("sort-3"), "Adam", 20));
    stores.Put(QStringLiteral("ADDRESSBOOK"), issue(QStringLiteral("sort-4"), "Cyril", 40));
    // Expired since yesterday. By name alone it would come first, so its place at the end shows
    // that validity is compared before the name.
    stores.Put(QStringLiteral("ADDRESSBOOK"), issue(QStringLiteral("sort-5"), "Aaron", -1));
    stores.Put(QStringLiteral("ADDRESSBOOK"), issue(QStringLiteral("sort-6"), "chytrý", 50));

    TStoredCertificateList list;
    list.LoadFromStore(QStringLiteral("ADDRESSBOOK"), TCertificatePurpose::Authorization);
    // Loading does not filter: the expired certificate is counted too, and the items keep the
    // order in which they were put into the store until Sort is called.
    ASSERT_EQ(list.GetCount(), 6);
    EXPECT_EQ(list.GetItem(0)->GetSubjectName().GetCommonName(), QStringLiteral("Čeněk"));
    list.Sort();
    QStringList order;
    for (int i = 0; i < list.GetCount(); ++i) {
        order.append(list.GetItem(i)->GetSubjectDisplayName());
        EXPECT_EQ(list.GetItem(i)->Purpose(), TCertificatePurpose::Authorization);
    }
    // Czech order: "ch" after "h", "Č" after "C"; the expired one last whatever its name.
    EXPECT_EQ(order, (QStringList{QStringLiteral("Adam"), QStringLiteral("Adam"), QStringLiteral("Cyril"),
                                  QStringLiteral("Čeněk"), QStringLiteral("chytrý"), QStringLiteral("Aaron")}));
    // Equal names are ordered by the end of validity: the Adam with 20 days left comes before the
    // one with 300, although he was put in later.
    EXPECT_LT(list.GetItem(0)->GetValidTo(), list.GetItem(1)->GetValidTo());

    // Relies on Issue handing back the certificate already issued under the name "sort-4",
    // whatever the new specification says. The object is a new one, so IndexOf can find it at 2
    // only by comparing certificates, not pointers.
    const PureRef<TStoredCertificate> cyril =
        FromFile(pki.Issue(QStringLiteral("sort-4"), {}).CertificateFile, TCertificatePurpose::Authorization);
    EXPECT_EQ(list.IndexOf(cyril.get()), 2);
    EXPECT_EQ(list.IndexOf(FromFile(pki.User().Pkcs12File).get()), -1);
    // Six items have the indexes 0 to 5, so 6 is the first one out of range, and it raises instead
    // of returning null.
    EXPECT_THROW(list.GetItem(6), EPureError);
}

TEST(StoredCertificateTest, AStoreCertificateIsFoundBySerialNumberAndSubject)
{
    TTestPki& pki = TTestPki::Instance();
    TTestCertificateStores stores;
    TTestCertificateSpec impostor;
    impostor.Subject = {{"C", "CZ"}, {"O", "Firma, s.r.o."}, {"CN", "Jan Nowak"}};
    // The same number as the user's 00C3A1B2D4E5F60718: the leading 00 only keeps the encoded
    // integer positive, as C3 has its top bit set. With equal serial numbers, only the common name
    // tells Nowak from Novák.
    impostor.SerialNumber = QStringLiteral("C3A1B2D4E5F60718");
    stores.Put(QStringLiteral("MY"), pki.Issue(QStringLiteral("impostor"), impostor).CertificateFile);

    // As the settings remember the user's certificate.
    TXmlDocument settings = Settings(QStringLiteral(
        "<User><Certificate Purpose=\"Signature\"><SubjectName>C=CZ, O=\"Firma, s.r.o.\", CN=Jan Novák</SubjectName>"
        "<IssuerName>CN=Testovací certifikační autorita, O=Dokalis Test, C=CZ</IssuerName>"
        "<SerialNumber>00C3A1B2D4E5F60718</SerialNumber><Store><Type>System</Type><Name>My</Name></Store>"
        "</Certificate></User>"));
    const PureRef<TStoredCertificate> stored = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
    // The settings list the subject as C, O, CN, while the saved form elsewhere in these tests
    // runs CN, O, C, and they name the store "My" where the test fills "MY". The lookup must
    // bridge both differences.
    stored->LoadFromXml(settings.DocumentElement());
    // Empty and unavailable are different states: the settings do name a certificate, but the
    // store has none that matches.
    EXPECT_FALSE(stored->IsEmpty());
    EXPECT_FALSE(stored->IsAvailable());
    try {
        stored->GetCertificate();
        ADD_FAILURE() << "the impostor was taken";
    } catch (const ECryptoError& e) {
        EXPECT_TRUE(e.Details().startsWith(QStringLiteral("Certificate not found in system store.\r\n\r\n"
                                                          "Certificate details\r\nPurpose: Signature\r\n"
                                                          "Store type: System\r\nStore name: My\r\n")))
            << e.Details().toStdString();
    }

    // The impostor stays in the store, so the second lookup has to choose between two certificates
    // with the same serial number.
    stores.Put(QStringLiteral("MY"), pki.User().CertificateFile);
    stored->LoadFromXml(settings.DocumentElement());
    ASSERT_TRUE(stored->IsAvailable());
    EXPECT_EQ(TCertificateName(stored->GetCertificate()->SubjectName()).GetCommonName(), QStringLiteral("Jan Novák"));
    EXPECT_EQ(stored->GetLocation(), QStringLiteral("Osobní certifikáty"));
    // The subject is shown as its common name with the organization in brackets. The issuer is
    // shown by its organization alone, although it has a common name as well.
    EXPECT_EQ(stored->GetSubjectDisplayName(), QStringLiteral("Jan Novák (Firma, s.r.o.)"));
    EXPECT_EQ(stored->GetIssuerDisplayName(), QStringLiteral("Dokalis Test"));
}

TEST(StoredCertificateTest, AWrongFilePasswordLeavesTheCertificateEmpty)
{
    TTestPki& pki = TTestPki::Instance();
    // Starts from a filled certificate, so that the checks after the failure prove that the old
    // content was dropped and not kept.
    const PureRef<TStoredCertificate> certificate = FromFile(pki.User().Pkcs12File);
    ASSERT_FALSE(certificate->IsEmpty());
    try {
        certificate->LoadFromFile(pki.Expired().Pkcs12File, QStringLiteral("spatne"));
        ADD_FAILURE() << "a wrong password was taken";
    } catch (const EPasswordError& e) {
        EXPECT_TRUE(e.Details().startsWith(
            QStringLiteral("Assigning certificate from file \"%1\" error.\r\nOriginal exception: ECryptoApiError: ")
                .arg(pki.Expired().Pkcs12File)))
            << e.Details().toStdString();
        // The details end in "Empty" because the certificate is already cleared when the message
        // is put together.
        EXPECT_TRUE(e.Details().endsWith(QStringLiteral("Certificate details\r\nPurpose: Signature\r\nEmpty")));
    }
    EXPECT_TRUE(certificate->IsEmpty());
    EXPECT_FALSE(certificate->IsAvailable());
    EXPECT_TRUE(certificate->Location().isEmpty());
    EXPECT_TRUE(certificate->FilePassword().isEmpty());

    // A file that is no certificate at all is a plain certificate error.
    TestFolder folder;
    try {
        certificate->LoadFromFile(folder.File(QStringLiteral("missing.pfx")), QString());
        ADD_FAILURE() << "a missing file was taken";
    } catch (const EPasswordError&) {
        ADD_FAILURE() << "a missing file is no password error";
    } catch (const ECryptoError&) {
    }
}

TEST(StoredCertificateTest, TheXmlFormKeepsTheFilePasswordUnderTheCertificateKey)
{
    TTestPki& pki = TTestPki::Instance();
    TestFolder folder;
    const QString file = folder.File(QStringLiteral("podpis.p12"));
    ASSERT_TRUE(QFile::copy(pki.User().Pkcs12File, file));
    const PureRef<TStoredCertificate> certificate = FromFile(file);
    EXPECT_EQ(certificate->GetLocation(), file);

    // The old Signature node has a child that must vanish and there is a node of another purpose
    // beside it: saving replaces the content for its own purpose and leaves the Encryption node in
    // place.
    TXmlDocument settings = Settings(QStringLiteral("<User><Certificate Purpose=\"Signature\"><Old/></Certificate>"
                                                    "<Certificate Purpose=\"Encryption\"/></User>"));
    certificate->SaveToXml(settings.DocumentElement());
    const TXmlNode saved =
        settings.DocumentElement().SelectSingleNode(QStringLiteral("Certificate[@Purpose='Signature']"));
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved.SelectSingleNode(QStringLiteral("Old")));
    EXPECT_EQ(XmlGetText(saved, QStringLiteral("SubjectName")),
              QStringLiteral("CN=Jan Novák, O=\"Firma, s.r.o.\", C=CZ"));
    EXPECT_EQ(XmlGetText(saved, QStringLiteral("SerialNumber")), QStringLiteral("00C3A1B2D4E5F60718"));
    EXPECT_EQ(XmlGetText(saved, QStringLiteral("Store/Type")), QStringLiteral("File"));
    EXPECT_EQ(XmlGetText(saved, QStringLiteral("Store/Name")), file);
    EXPECT_EQ(saved.SelectSingleNode(QStringLiteral("Store/Password/@EncryptionMethod")).Text(),
              QStringLiteral("Simple"));
    // Searches the whole document, so the clear password may not turn up in any other element
    // either.
    EXPECT_FALSE(settings.Xml().contains(TTestPki::Password()));
    EXPECT_TRUE(settings.DocumentElement().SelectSingleNode(QStringLiteral("Certificate[@Purpose='Encryption']")));

    const PureRef<TStoredCertificate> loaded = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
    loaded->LoadFromXml(settings.DocumentElement());
    EXPECT_EQ(loaded->FilePassword(), TTestPki::Password());
    EXPECT_TRUE(loaded->SameAs(certificate.get()));
    EXPECT_TRUE(loaded->GetStatus().Ok);

    // A password written by earlier versions under the key "k87+61á/w(29ub".
    TXmlDocument earlier = Settings(QStringLiteral(
        "<User><Certificate Purpose=\"Signature\"><SubjectName>CN=X</SubjectName><IssuerName>CN=Y</IssuerName>"
        "<SerialNumber>01</SerialNumber><Store><Type>file</Type><Name>/tmp/x.pfx</Name>"
        "<Password EncryptionMethod=\"Simple\">5B08071B0602D26E3F4D41551A4F8A09</Password></Store></Certificate>"
        "</User>"));
    // The store type is written "file" in lower case and must still be read as File. Password and
    // type are available without the certificate being asked for, so the named file is not needed.
    loaded->LoadFromXml(earlier.DocumentElement());
    EXPECT_EQ(loaded->FilePassword(), QStringLiteral("Heslo-á1"));
    EXPECT_EQ(loaded->StoreType(), TStoreType::File);
    TXmlDocument rewritten = Settings();
    loaded->SaveToXml(rewritten.DocumentElement());
    // Encrypting is repeatable: the same password gives the same text again, so loading and saving
    // leaves the stored value unchanged.
    EXPECT_EQ(XmlGetText(rewritten.DocumentElement(), QStringLiteral("Certificate/Store/Password")),
              QStringLiteral("5B08071B0602D26E3F4D41551A4F8A09"));

    // A password the settings' code page cannot hold would come back as another one: it is refused.
    loaded->LoadFromFile(pki.NoKey().CertificateFile, QStringLiteral("Жетон"));
    EXPECT_THROW(loaded->SaveToXml(rewritten.DocumentElement()), ECryptoError);
}

TEST(StoredCertificateTest, LoadingTheXmlFormEmptiesFirst)
{
    const PureRef<TStoredCertificate> certificate = FromFile(TTestPki::Instance().User().Pkcs12File);
    // From nothing to something unreadable: no node at all, no certificate, one of another
    // purpose, one without content, and one whose store type is unknown. Only the last raises.
    const struct
    {
        QString Xml;
        bool Raises;
    } cases[] = {
        {QString(), false},
        {QStringLiteral("<User/>"), false},
        {QStringLiteral(
             "<User><Certificate Purpose=\"Authorization\"><SerialNumber>1</SerialNumber></Certificate></User>"),
         false},
        {QStringLiteral("<User><Certificate Purpose=\"Signature\"/></User>"), false},
        {QStringLiteral("<User><Certificate Purpose=\"Signature\"><SerialNumber>1</SerialNumber>"
                        "<Store><Type>Card</Type></Store></Certificate></User>"),
         true},
    };
    for (const auto& item : cases) {
        // Filled anew in each round, since the round before left it empty and the check would
        // otherwise prove nothing.
        certificate->LoadFromFile(TTestPki::Instance().User().Pkcs12File, TTestPki::Password());
        const TXmlDocument settings = item.Xml.isEmpty() ? TXmlDocument() : Settings(item.Xml);
        const TXmlNode node = settings ? settings.DocumentElement() : TXmlNode();
        if (item.Raises) {
            try {
                certificate->LoadFromXml(node);
                ADD_FAILURE() << item.Xml.toStdString();
            } catch (const EConvertError& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("Can not convert text \"Card\" into TStoreType."));
            }
        } else {
            certificate->LoadFromXml(node);
        }
        // Holds for the raising case too: a failed load leaves neither the former certificate nor
        // half of the new one.
        EXPECT_TRUE(certificate->IsEmpty()) << item.Xml.toStdString();
        EXPECT_TRUE(certificate->FilePassword().isEmpty());
    }

    TXmlDocument settings = Settings();
    certificate->SaveToXml(settings.DocumentElement());
    // Saving an empty certificate still writes its element, with the purpose and no children,
    // which loads as empty again, like the fourth case above.
    EXPECT_EQ(settings.Xml(), QStringLiteral("<User><Certificate Purpose=\"Signature\"/></User>\n"));
}

TEST(StoredCertificateTest, AssignCopiesEverythingAndSharesTheCertificate)
{
    const PureRef<TStoredCertificate> source = FromFile(TTestPki::Instance().User().Pkcs12File);
    const PureRef<TStoredCertificate> target = PureNew<TStoredCertificate>(TCertificatePurpose::Encryption);
    target->Assign(source.get());
    // The purpose is copied as well, so the target stops being an encryption certificate.
    EXPECT_EQ(target->Purpose(), TCertificatePurpose::Signature);
    EXPECT_EQ(target->FilePassword(), TTestPki::Password());
    // Compares pointers: both objects refer to one certificate, and no second one is opened from
    // the file.
    EXPECT_EQ(target->GetCertificate().get(), source->GetCertificate().get());
    EXPECT_TRUE(target->SameAs(source.get()));

    target->Clear();
    EXPECT_TRUE(target->IsEmpty());
    // An empty certificate also reports File, so the store type does not tell whether one is set;
    // IsEmpty does.
    EXPECT_EQ(target->StoreType(), TStoreType::File);
    EXPECT_FALSE(target->SameAs(source.get()));
    EXPECT_THROW(target->GetCertificate(), ECryptoError);
}

TEST(StoredCertificateTest, TextsOfPurposesStoresAndStoreTypes)
{
    EXPECT_EQ(CertificatePurposeName(TCertificatePurpose::Authorization), QStringLiteral("Authorization"));
    EXPECT_EQ(StoreTypeName(TStoreType::File), QStringLiteral("File"));
    EXPECT_EQ(ParseStoreType(QStringLiteral("SYSTEM")), TStoreType::System);
    const QString words = QStringLiteral("podpisový|přihlašovací|šifrovací");
    EXPECT_EQ(PurposeText(TCertificatePurpose::Signature, words), QStringLiteral("podpisový"));
    EXPECT_EQ(PurposeText(TCertificatePurpose::Encryption, words), QStringLiteral("šifrovací"));
    // The words are picked by position, in the order signature, authorization, encryption.
    // Encryption needs the third of them, and with just two given the result is empty, not an
    // error.
    EXPECT_EQ(PurposeText(TCertificatePurpose::Encryption, QStringLiteral("a|b")), QString());
    EXPECT_EQ(SystemStoreDisplayName(QStringLiteral("addressbook")), QStringLiteral("Certifikáty ostatních uživatelů"));
    EXPECT_EQ(SystemStoreDisplayName(QStringLiteral("Root")),
              QStringLiteral("Certifikáty kořenových certifikačních úřadů"));
    // A store without a name of its own gets a general text with the given name at the end; known
    // names are matched regardless of case.
    EXPECT_EQ(SystemStoreDisplayName(QStringLiteral("Trust")), QStringLiteral("Systémové uložište Trust"));
    // Two bytes for each character, low byte first: "A" is 41 00 and "č", U+010D, is 0D 01. The
    // length 4 is given because the zero byte would otherwise end the literal.
    EXPECT_EQ(BinaryBstrToString(QStringLiteral("Ač")), QByteArray("A\x00\x0D\x01", 4));
    EXPECT_TRUE(IsCapicomInstalled());
}

// Every module and the program-wide logger write into one log file for the
// test's life, as in the program.
class TTestLogFile
{
public:
    // FFolder is declared before FWriter, so the folder already exists when the writer is given
    // its path.
    TTestLogFile() : FWriter(PureNew<TPureLogFileWriter>(FFolder.File(QStringLiteral("Dokalis.log")), 1048576))
    {
        for (const auto& module : {PureLog(), AppLog()}) {
            // The former writer and level are kept in the order of this loop. The destructor takes
            // them from the front, so both loops must name the modules in the same order, or each
            // would get the other's writer.
            FPrevious.push_back({module->GetWriter(), module->GetLevel()});
            module->SetWriter(FWriter);
            // The lowest level lets detailed messages through too, so a password in one of them
            // would be found.
            module->SetLevel(TPureLogLevel::Trace);
        }
        auto logger = std::make_unique<TPureLogLogger>(FWriter);
        logger->SetEnabled(true);
        SetGlobalLogger(std::move(logger));
    }
    ~TTestLogFile()
    {
        // The global logger goes first, as it writes through FWriter; the modules then get their
        // former writers back.
        SetGlobalLogger(nullptr);
        for (const auto& module : {PureLog(), AppLog()}) {
            module->SetWriter(FPrevious.front().first);
            module->SetLevel(FPrevious.front().second);
            FPrevious.erase(FPrevious.begin());
        }
    }
    TTestLogFile(const TTestLogFile&) = delete;
    TTestLogFile& operator=(const TTestLogFile&) = delete;

    QString Text() const { return QString::fromUtf8(FileBytes(FFolder.File(QStringLiteral("Dokalis.log")))); }

private:
    TestFolder FFolder;
    PureRef<TPureLogFileWriter> FWriter;
    std::vector<std::pair<PureRef<YPureLogWriter>, TPureLogLevel>> FPrevious;
};

TEST(StoredCertificateTest, PasswordsNeverReachTheLog)
{
    TTestPki& pki = TTestPki::Instance();
    TTestCertificateStores stores;
    TTestLogFile log;
    const QString wrong = QStringLiteral("Spatne-heslo-7731");

    const PureRef<TStoredCertificate> certificate = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
    // The failing call comes first, because error details are one way in which a password could
    // get into the log.
    EXPECT_THROW(certificate->LoadFromFile(pki.User().Pkcs12File, wrong), EPasswordError);
    certificate->LoadFromFile(pki.User().Pkcs12File, TTestPki::Password());
    AppLog()->InfoFmt(QStringLiteral("Chosen %o"), certificate.get());
    TXmlDocument settings = Settings();
    certificate->SaveToXml(settings.DocumentElement());
    certificate->LoadFromXml(settings.DocumentElement());
    TCertificateFolderStore(QStringLiteral("MY")).AddWithPrivateKey(pki.User().Pkcs12File, TTestPki::Password());
    EXPECT_THROW(TCertificateFolderStore(QStringLiteral("MY")).AddWithPrivateKey(pki.User().Pkcs12File, wrong),
                 ECryptoApiError);
    {
        // Offers the wrong password and then the right one, so opening the key passes through a
        // refusal and a success. The block ends the query before the log is read.
        TTestPasswordQuery query({wrong, TTestPki::Password()});
        TCertificateFolderStore(QStringLiteral("MY")).Certificates().at(0)->OpenPrivateKey();
    }

    const QString text = log.Text();
    // These two prove that the failure and the certificate were really logged; with an empty log
    // the checks for the passwords would pass without meaning anything.
    EXPECT_TRUE(text.contains(QStringLiteral("EPasswordError"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Jan Novák"))) << text.toStdString();
    EXPECT_FALSE(text.contains(TTestPki::Password())) << text.toStdString();
    EXPECT_FALSE(text.contains(wrong)) << text.toStdString();
}

} // namespace
