// The certificate notice of 2015 prepared for the authority: the previous
// certificate read from the notice, its file opened with the password the
// user gives, the sentence signed and encrypted into the ČSSZ envelope. Beside
// it bare OpenSSL signs and encrypts the same sentence with the key read from
// the same PKCS#12 file at each round.

#include "channels/CsszEnvelopeCrypto.h"
#include "channels/certificates/TCertificate.h"
#include "channels/certificates/TStoredCertificate.h"
#include "channels/crypto/OpenSsl.h"
#include "channels/data/TRequest.h"
#include "channels/govtalk/TGovTalkRequest.h"
#include "filing/cssz/CsszCrypto.h"
#include "filing/cssz/CsszEnvelope.h"
#include "filing/kinds/TKindFactory.h"
#include "foundation/system/MachineSettings.h"
#include "kinds/social/common/SocialNamespace.h"
#include "kinds/social/usrcert/TUsrCertDocument2015.h"
#include "kinds/social/usrcert/UsrCertKinds.h"
#include "tests/support/TestPki.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <openssl/cms.h>

namespace {

const TTestIdentity& CsszEncryptionIdentity()
{
    TTestCertificateSpec spec;
    spec.Subject = {{QStringLiteral("C"), QStringLiteral("CZ")}, {QStringLiteral("CN"), QStringLiteral("Šifrování ČSSZ")}};
    spec.Encryption = true;
    return TTestPki::Instance().Issue(QStringLiteral("CsszEncrypt"), spec);
}

QByteArray FileBytes(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("A file of the test PKI is missing.");
    return file.readAll();
}

struct TEnvironment
{
    TEnvironment()
    {
        const QString settingsFile = FFolder.filePath(QStringLiteral("machine.ini"));
        {
            QSettings settings(settingsFile, QSettings::IniFormat);
            settings.setValue(QStringLiteral("Software/Orbo/Dokalis/CsszEnvelopeNamespace"), QStringLiteral("urn:bench"));
        }
        SetMachineSettingsFile(settingsFile);
        SocialNamespaceService.Set([](const QString&) { return QStringLiteral("urn:bench:usrcert"); });
        PrivateKeyPasswordQueryService.Set([](const QString&, bool, QString& password) {
            password = TTestPki::Password();
            return true;
        });
        RegisterCsszEnvelopeCrypto();
        Encryption->LoadFromFile(CsszEncryptionIdentity().CertificateFile, QString());
        CsszEncryptionCertificateService.Set([this] { return PureRef<YEnvelopedCertificate>(Encryption); });
        const PureRef<TStoredCertificate> previous = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
        previous->LoadFromFile(TTestPki::Instance().User().Pkcs12File, TTestPki::Password());
        Kind = MakeUsrCertKind(UsrCertKindRows()[1]);
        Document = PureNew<TUsrCertDocument2015>(Kind.get());
        Document->InitNew();
        Document->SetCertificate(previous.get());
        Document->SetSigningCertificate(previous.get());
        Content = DocumentUtf8Content(AddMarkComment(Document->GetSentence(), Mark));
    }

    QTemporaryDir FFolder;
    PureRef<TStoredCertificate> Encryption = PureNew<TStoredCertificate>(TCertificatePurpose::Encryption);
    PureRef<TKindFactory> Kind;
    PureRef<TUsrCertDocument2015> Document;
    const QString Mark = QStringLiteral("{5A0F8D5E-2C1B-4E8A-9D3C-7B6E5F4A3B2C}");
    QByteArray Content;
};

TEnvironment& Environment()
{
    static TEnvironment environment;
    return environment;
}

void UsrCert2015PrepareOfficeMessage(benchmark::State& state)
{
    TEnvironment& environment = Environment();
    for (auto _ : state) {
        const PureRef<TGovTalkRequest> request = PureNew<TGovTalkRequest>();
        environment.Document->PrepareOfficeMessage(request.get(), PureNew<TRequest>().get());
        benchmark::DoNotOptimize(request);
    }
    state.SetBytesProcessed(state.iterations() * environment.Content.size());
}

void UsrCert2015BareOpenSsl(benchmark::State& state)
{
    TEnvironment& environment = Environment();
    const PureRef<TCertificate> recipient = TCertificate::FromBytes(FileBytes(CsszEncryptionIdentity().CertificateFile));
    const QByteArray pkcs12 = FileBytes(TTestPki::Instance().User().Pkcs12File);
    for (auto _ : state) {
        TX509Ptr certificate;
        TPrivateKeyPtr key;
        ReadPkcs12(pkcs12, TTestPki::Password(), certificate, key);
        const TCmsPtr signature(CMS_sign(certificate.get(), key.get(), nullptr, MemoryBio(environment.Content).get(),
                                         CMS_BINARY | CMS_NOATTR | CMS_DETACHED));
        STACK_OF(X509)* recipients = sk_X509_new_null();
        sk_X509_push(recipients, recipient->Handle());
        const TCmsPtr enveloped(
            CMS_encrypt(recipients, MemoryBio(environment.Content).get(), EVP_des_ede3_cbc(), CMS_BINARY));
        sk_X509_free(recipients);
        const TBioPtr signatureOut = MemoryBio();
        const TBioPtr envelopedOut = MemoryBio();
        if (!signature || !enveloped || !i2d_CMS_bio(signatureOut.get(), signature.get()) ||
            !i2d_CMS_bio(envelopedOut.get(), enveloped.get()))
            qFatal("Bare CMS failed.");
        benchmark::DoNotOptimize(BioBytes(signatureOut.get()).toBase64());
        benchmark::DoNotOptimize(BioBytes(envelopedOut.get()).toBase64());
    }
    state.SetBytesProcessed(state.iterations() * environment.Content.size());
}

} // namespace

BENCHMARK(UsrCert2015PrepareOfficeMessage)->Unit(benchmark::kMillisecond);
BENCHMARK(UsrCert2015BareOpenSsl)->Unit(benchmark::kMillisecond);
