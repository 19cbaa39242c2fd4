#pragma once

// What bare OpenSSL does for a ČSSZ envelope, for the envelope benchmarks to
// stand beside: the user's key read from its PKCS#12 file, a detached
// signature and triple DES enveloped data of the same bytes, both encoded in
// Base64.

#include "channels/certificates/TCertificate.h"
#include "channels/crypto/OpenSsl.h"
#include "tests/support/TestPki.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <openssl/cms.h>

// The authority's encryption certificate of the test PKI.
inline const TTestIdentity& CsszEncryptionIdentity()
{
    TTestCertificateSpec spec;
    spec.Subject = {{QStringLiteral("C"), QStringLiteral("CZ")}, {QStringLiteral("CN"), QStringLiteral("Šifrování ČSSZ")}};
    spec.Encryption = true;
    return TTestPki::Instance().Issue(QStringLiteral("CsszEncrypt"), spec);
}

inline QByteArray TestPkiFileBytes(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("A file of the test PKI is missing.");
    return file.readAll();
}

// Runs the benchmark's rounds over content, signed with the test user's key.
inline void RunBareCsszCms(benchmark::State& state, const QByteArray& content)
{
    const PureRef<TCertificate> recipient =
        TCertificate::FromBytes(TestPkiFileBytes(CsszEncryptionIdentity().CertificateFile));
    const QByteArray pkcs12 = TestPkiFileBytes(TTestPki::Instance().User().Pkcs12File);
    for (auto _ : state) {
        TX509Ptr certificate;
        TPrivateKeyPtr key;
        ReadPkcs12(pkcs12, TTestPki::Password(), certificate, key);
        const TCmsPtr signature(CMS_sign(certificate.get(), key.get(), nullptr, MemoryBio(content).get(),
                                         CMS_BINARY | CMS_NOATTR | CMS_DETACHED));
        STACK_OF(X509)* recipients = sk_X509_new_null();
        sk_X509_push(recipients, recipient->Handle());
        const TCmsPtr enveloped(CMS_encrypt(recipients, MemoryBio(content).get(), EVP_des_ede3_cbc(), CMS_BINARY));
        sk_X509_free(recipients);
        const TBioPtr signatureOut = MemoryBio();
        const TBioPtr envelopedOut = MemoryBio();
        if (!signature || !enveloped || !i2d_CMS_bio(signatureOut.get(), signature.get()) ||
            !i2d_CMS_bio(envelopedOut.get(), enveloped.get()))
            qFatal("Bare CMS failed.");
        benchmark::DoNotOptimize(BioBytes(signatureOut.get()).toBase64());
        benchmark::DoNotOptimize(BioBytes(envelopedOut.get()).toBase64());
    }
    state.SetBytesProcessed(state.iterations() * content.size());
}
