// The ČSSZ envelope 1.2 of a 1,500-form document: the sentence with its mark,
// the detached signature, the triple DES enveloped data and both in Base64.
// Ours also takes the sentence from the document and opens the signing key
// from its PKCS#12 file at each signing, so it is set beside bare OpenSSL
// doing the same to the same bytes with the key opened from the file first
// and with the key already in memory.

#include "channels/CsszEnvelopeCrypto.h"
#include "channels/certificates/TStoredCertificate.h"
#include "filing/cssz/CsszCrypto.h"
#include "filing/cssz/TCsszDocument.h"
#include "filing/cssz/TCsszKind.h"
#include "foundation/system/MachineSettings.h"
#include "tests/support/TestPki.h"
#include "tests/support/kinds/SupportKinds.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int FormCount = 1500;

// The least a ČSSZ document needs to be built here: fixed subject and office texts, and empty
// bodies where the benchmarks need no result. The content comes from the XML loaded in
// `TEnvironment`.
class TBenchDocument : public TCsszDocument
{
    PURE_CLASS(TBenchDocument, TCsszDocument)
public:
    // The same form type is passed by hand in `EnvelopeOfTheBytes`, so both routes build an
    // envelope for one form.
    explicit TBenchDocument(TKindFactory* kind) : TCsszDocument(kind) { FFormType = QStringLiteral("PVPOJ25"); }
    void CollectLocations(TLocationListMode, YLocation*, YLocationList*) override {}
    QString GetSubjectName() override { return QStringLiteral("Firma"); }
    QString GetSubjectId() override { return QStringLiteral("1234567890"); }
    QString GetSubtitle() override { return QString(); }
    QString GetOfficeName() override { return QStringLiteral("ČSSZ"); }
    void GetSubjectKey(QString&, QString&) override {}
};

const PureRef<TKindFactory>& BenchKind()
{
    // Takes the support kind of this name and replaces only its document maker, so that documents
    // of the kind are `TBenchDocument` objects. The kind is made once and shared.
    static const PureRef<TKindFactory> kind = AdaptedSupportKind(QStringLiteral("CSSZ_PVPOJ_2025"), [](TKindRow& row) {
        row.DocumentMaker = [](TKindFactory* kind) { return PureRef<YDocument>(PureNew<TBenchDocument>(kind)); };
    });
    return kind;
}

// The bench's own recipient. The environment loads its certificate for our envelope and the bare
// benchmarks read the same file, so both sides encrypt to the same key.
const TTestIdentity& CsszEncryptionIdentity()
{
    TTestCertificateSpec spec;
    spec.Subject = {{QStringLiteral("C"), QStringLiteral("CZ")}, {QStringLiteral("CN"), QStringLiteral("Šifrování ČSSZ")}};
    spec.Encryption = true;
    return TTestPki::Instance().Issue(QStringLiteral("CsszEncrypt"), spec);
}

// The envelope's namespace and the cryptography, set once for the run.
struct TEnvironment
{
    // The members below are initialised before this body runs, so the folder, both certificate
    // objects and the mark already exist. The order inside matters too: settings first, then
    // certificates, then the document, and last the content derived from it.
    TEnvironment()
    {
        const QString settingsFile = FFolder.filePath(QStringLiteral("machine.ini"));
        {
            // The inner block destroys the `QSettings` object, which writes its values to disk,
            // before the file is named as the machine settings.
            QSettings settings(settingsFile, QSettings::IniFormat);
            settings.setValue(QStringLiteral("Software/Orbo/Dokalis/CsszEnvelopeNamespace"), QStringLiteral("urn:bench"));
        }
        SetMachineSettingsFile(settingsFile);
        RegisterCsszEnvelopeCrypto();
        Encryption->LoadFromFile(CsszEncryptionIdentity().CertificateFile, QString());
        Signing->LoadFromFile(TTestPki::Instance().User().Pkcs12File, TTestPki::Password());
        // The lambda captures `this`, which holds because the only environment is the static one
        // in `Environment()`. The certificate is looked up at each call, so the service hands out
        // the object loaded above.
        CsszEncryptionCertificateService.Set([this] { return PureRef<YEnvelopedCertificate>(Encryption); });
        Document = PureNew<TBenchDocument>(BenchKind().get());
        QString forms;
        // Each form gets its own number, identifier and income: form 1 has 8001010001 and 30001,
        // form 1500 has 8001011500 and 31500. The `LL` suffix is needed because 8001010000 does
        // not fit in 32 bits. Each `arg` call fills every place with the lowest remaining marker,
        // so the first one sets all three uses of the form number.
        for (int i = 1; i <= FormCount; ++i)
            forms += QStringLiteral("<zamestnanec sqnr=\"%1\" meta_sqnr=\"%1\"><rc>%2</rc><prijmeni>Dvořák %1</prijmeni>"
                                    "<jmeno>Jan</jmeno><adresa><obec>Praha 1</obec><psc>11000</psc></adresa>"
                                    "<obdobi od=\"2025-01-01\" do=\"2025-12-31\"/><prijem>%3</prijem></zamestnanec>")
                         .arg(i)
                         .arg(8001010000LL + i)
                         .arg(30000 + i);
        TXmlDocument xml = TXmlDocument::Create();
        // A document that failed to load would make every later figure meaningless, so the run
        // stops here.
        if (!xml.LoadXml(QStringLiteral("<pvpoj xmlns=\"urn:test:pvpoj\" verze=\"2025.0\">%1</pvpoj>").arg(forms)))
            qFatal("The bench document does not load.");
        Document->LoadXml(xml);
        // Must follow `LoadXml`, since it is taken from the loaded sentence. These bytes feed the
        // bare benchmarks, and their length is the base of the throughput in all five, so the
        // rates can be compared directly.
        Content = DocumentUtf8Content(AddMarkComment(Document->GetSentence(), Mark));
    }

    // Holds the settings file, and `QTemporaryDir` deletes its folder when destroyed, so it has to
    // live as long as the environment.
    QTemporaryDir FFolder;
    PureRef<TStoredCertificate> Encryption = PureNew<TStoredCertificate>(TCertificatePurpose::Encryption);
    PureRef<TStoredCertificate> Signing = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
    PureRef<TBenchDocument> Document;
    // One fixed mark is used for both `Content` and `BuildEnvelope`, so the two carry the same
    // text on every run.
    const QString Mark = QStringLiteral("{5A0F8D5E-2C1B-4E8A-9D3C-7B6E5F4A3B2C}");
    QByteArray Content;
};

TEnvironment& Environment()
{
    // Created by the first benchmark that asks for it. Each asks before its loop, so certificates
    // and document are prepared outside the measured time.
    static TEnvironment environment;
    return environment;
}

QByteArray FileBytes(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("A file of the test PKI is missing.");
    return file.readAll();
}

// Reads the file again at each call and fills both references. Where a benchmark places this call
// decides whether opening the key is measured.
void ReadSigningKey(TX509Ptr& certificate, TPrivateKeyPtr& key)
{
    ReadPkcs12(FileBytes(TTestPki::Instance().User().Pkcs12File), TTestPki::Password(), certificate, key);
}

// Both parts of the envelope in Base64, as ours writes them.
std::pair<QByteArray, QByteArray> BareEnvelope(const QByteArray& content, X509* signer, EVP_PKEY* key, X509* recipient)
{
    // `CMS_BINARY` signs the bytes as they are, without translating line ends; `CMS_NOATTR` leaves
    // out signed attributes; `CMS_DETACHED` keeps the content out of the signature, as it travels
    // in the encrypted part instead.
    const unsigned int signFlags = CMS_BINARY | CMS_NOATTR | CMS_DETACHED;
    // The temporary BIO lives until the end of the full expression, which is long enough because
    // no streaming flag is set and `CMS_sign` reads the content during the call.
    const TCmsPtr signature(CMS_sign(signer, key, nullptr, MemoryBio(content).get(), signFlags));
    STACK_OF(X509)* recipients = sk_X509_new_null();
    // The stack only borrows the certificate. `sk_X509_free` below releases the stack and not its
    // elements, so the recipient stays with the caller and can be used in the next iteration.
    sk_X509_push(recipients, recipient);
    const TCmsPtr enveloped(CMS_encrypt(recipients, MemoryBio(content).get(), EVP_des_ede3_cbc(), CMS_BINARY));
    sk_X509_free(recipients);
    const TBioPtr signatureOut = MemoryBio();
    const TBioPtr envelopedOut = MemoryBio();
    // Both results are tested for null before either is written out. `i2d_CMS_bio` then writes
    // DER, which is turned into Base64 on return.
    if (!signature || !enveloped || !i2d_CMS_bio(signatureOut.get(), signature.get())
        || !i2d_CMS_bio(envelopedOut.get(), enveloped.get()))
        qFatal("Bare CMS failed.");
    return {BioBytes(signatureOut.get()).toBase64(), BioBytes(envelopedOut.get()).toBase64()};
}

void EnvelopeOurs(benchmark::State& state)
{
    TEnvironment& environment = Environment();
    // `DoNotOptimize` keeps the result observable, so the compiler cannot discard the work that
    // made it.
    for (auto _ : state)
        benchmark::DoNotOptimize(environment.Document->BuildEnvelope(environment.Signing.get(), environment.Mark));
    state.SetBytesProcessed(state.iterations() * environment.Content.size());
}

// Ours on the same bytes as bare OpenSSL below.
void EnvelopeOfTheBytes(benchmark::State& state)
{
    TEnvironment& environment = Environment();
    // The content is wrapped once before the loop, so the sentence and its conversion to UTF-8 are
    // not measured here. What remains is signing, encrypting and encoding.
    const TCsszContent content{environment.Content, QStringLiteral("CSSZ_PVPOJ_2025")};
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildCsszEnvelope(nullptr, QStringLiteral("PVPOJ25"), content,
                                                   environment.Encryption.get(), environment.Signing.get()));
    state.SetBytesProcessed(state.iterations() * environment.Content.size());
}

// The part of ours that bare OpenSSL is spared: the sentence and its bytes.
void EnvelopeContentOnly(benchmark::State& state)
{
    TEnvironment& environment = Environment();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            DocumentUtf8Content(AddMarkComment(environment.Document->GetSentence(), environment.Mark)));
    state.SetBytesProcessed(state.iterations() * environment.Content.size());
}

void EnvelopeBareKeyFromFile(benchmark::State& state)
{
    TEnvironment& environment = Environment();
    // The recipient is read once outside the loop. Only the signing key is reopened in each
    // iteration.
    const PureRef<TCertificate> recipient = TCertificate::FromBytes(FileBytes(CsszEncryptionIdentity().CertificateFile));
    for (auto _ : state) {
        // Declared inside the loop so that each iteration releases its certificate and key and
        // starts from empty owners.
        TX509Ptr certificate;
        TPrivateKeyPtr key;
        ReadSigningKey(certificate, key);
        benchmark::DoNotOptimize(BareEnvelope(environment.Content, certificate.get(), key.get(), recipient->Handle()));
    }
    state.SetBytesProcessed(state.iterations() * environment.Content.size());
}

void EnvelopeBareKeyInMemory(benchmark::State& state)
{
    TEnvironment& environment = Environment();
    const PureRef<TCertificate> recipient = TCertificate::FromBytes(FileBytes(CsszEncryptionIdentity().CertificateFile));
    TX509Ptr certificate;
    TPrivateKeyPtr key;
    // The one difference from `EnvelopeBareKeyFromFile` is that this call stands before the loop.
    // Subtracting the two times therefore gives the price of opening the PKCS#12 file.
    ReadSigningKey(certificate, key);
    for (auto _ : state)
        benchmark::DoNotOptimize(BareEnvelope(environment.Content, certificate.get(), key.get(), recipient->Handle()));
    state.SetBytesProcessed(state.iterations() * environment.Content.size());
}

} // namespace

BENCHMARK(EnvelopeOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(EnvelopeOfTheBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(EnvelopeContentOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(EnvelopeBareKeyFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(EnvelopeBareKeyInMemory)->Unit(benchmark::kMillisecond);
