// Signing a 1 MB zip, attached, as the tax channel does: ours opens the key
// from its PKCS#12 file at each signing (keys are opened only to sign), so it
// is set beside a bare CMS_sign with the key already in memory and beside one
// that opens the same file first.

#include "channels/crypto/TCryptoApiSigner.h"
#include "tests/support/TestPki.h"

#include <QFile>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

// Incompressible bytes, as a zip's are.
const QByteArray& ZipBytes()
{
    static const QByteArray bytes = [] {
        QByteArray data(1024 * 1024, Qt::Uninitialized);
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(data.data()), data.size() / 4);
        return data;
    }();
    return bytes;
}

QByteArray Pkcs12Bytes()
{
    QFile file(TTestPki::Instance().User().Pkcs12File);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("The test PKI has no user file.");
    return file.readAll();
}

QByteArray BareSign(X509* certificate, EVP_PKEY* key)
{
    const QByteArray& data = ZipBytes();
    const TBioPtr input = MemoryBio(data);
    const TCmsPtr message(CMS_sign(certificate, key, nullptr, input.get(), CMS_BINARY | CMS_NOATTR));
    const TBioPtr output = MemoryBio();
    if (!message || !i2d_CMS_bio(output.get(), message.get()))
        qFatal("CMS_sign failed.");
    return BioBytes(output.get());
}

void SignOurs(benchmark::State& state)
{
    TCryptoApiSigner signer;
    signer.SigningCertificate =
        TCertificate::LoadFromFile(TTestPki::Instance().User().Pkcs12File, TTestPki::Password());
    signer.HashAlgorithm = Sha256RsaOid;
    for (auto _ : state)
        benchmark::DoNotOptimize(signer.Sign(ZipBytes()));
    state.SetBytesProcessed(state.iterations() * ZipBytes().size());
}

void SignBareKeyInMemory(benchmark::State& state)
{
    TX509Ptr certificate;
    TPrivateKeyPtr key;
    ReadPkcs12(Pkcs12Bytes(), TTestPki::Password(), certificate, key);
    for (auto _ : state)
        benchmark::DoNotOptimize(BareSign(certificate.get(), key.get()));
    state.SetBytesProcessed(state.iterations() * ZipBytes().size());
}

void SignBareKeyFromFile(benchmark::State& state)
{
    const QByteArray password = TTestPki::Password().toUtf8();
    for (auto _ : state) {
        QFile file(TTestPki::Instance().User().Pkcs12File);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        const TPkcs12Ptr p12(d2i_PKCS12_bio(MemoryBio(bytes).get(), nullptr));
        EVP_PKEY* key = nullptr;
        X509* certificate = nullptr;
        if (!p12 || !PKCS12_parse(p12.get(), password.constData(), &key, &certificate, nullptr))
            qFatal("PKCS12_parse failed.");
        const TPrivateKeyPtr keyOwner(key);
        const TX509Ptr certificateOwner(certificate);
        benchmark::DoNotOptimize(BareSign(certificate, key));
    }
    state.SetBytesProcessed(state.iterations() * ZipBytes().size());
}

} // namespace

BENCHMARK(SignOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(SignBareKeyInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(SignBareKeyFromFile)->Unit(benchmark::kMillisecond);
