// The RELDP envelope 1.0 of a 1,500-form record filing: the sentence with its
// mark, the detached signature and the triple DES enveloped data, both in
// Base64, in the envelope's elements. Beside it bare OpenSSL signs and
// encrypts the same bytes with the key read from its PKCS#12 file at each
// round.

#include "bench/kinds/social/BareCsszCms.h"
#include "channels/CsszEnvelopeCrypto.h"
#include "channels/certificates/TCertificate.h"
#include "channels/certificates/TStoredCertificate.h"
#include "filing/cssz/CsszCrypto.h"
#include "filing/cssz/CsszEnvelope.h"
#include "filing/kinds/TKindFactory.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/common/SocialNamespace.h"
#include "kinds/social/reldp/ReldpKinds.h"
#include "kinds/social/reldp/TReldpDocument2005.h"

#include <benchmark/benchmark.h>

namespace {

// Times the building of a whole envelope, the preparing of its content alone, and bare OpenSSL
// over that content. The three benchmarks share one TEnvironment, built at the first call of
// Environment(), which holds the certificates, the loaded document and the finished bytes.
// BuildEnvelope starts from the document each round, while the bare run starts from the stored
// bytes. The content-only time therefore shows how much of the difference between the other two
// comes from the preparing.
constexpr int FormCount = 1500;

struct TEnvironment
{
    // The members with initialisers, Mark among them, are ready before this body runs. The
    // services are set first, then the certificates are loaded, and the document is made last
    // because it needs Kind.
    TEnvironment()
    {
        SocialNamespaceService.Set([](const QString&) { return QStringLiteral("urn:bench:reldp"); });
        RegisterCsszEnvelopeCrypto();
        Encryption->LoadFromFile(CsszEncryptionIdentity().CertificateFile, QString());
        Signing->LoadFromFile(TTestPki::Instance().User().Pkcs12File, TTestPki::Password());
        // The function captures this, so the environment has to outlive every use of the service.
        // The static object in Environment() does.
        CsszEncryptionCertificateService.Set([this] { return PureRef<YEnvelopedCertificate>(Encryption); });
        Kind = MakeReldpKind(ReldpKindRows()[1]);
        QString forms;
        // Each form differs in its number, surname and income: i = 1 gives 8001010001, "Dvořák 1"
        // and 300001. The LL suffix is needed because 8001010000 does not fit a 32-bit int.
        for (int i = 1; i <= FormCount; ++i)
            forms += QStringLiteral("<reldp yer=\"2006\" typ=\"01\"><client bno=\"%1\"><name sur=\"Dvořák %2\" fir=\"Jan\"/>"
                                    "<birth dat=\"1980-01-01\" nam=\"Dvořák\" cit=\"Praha\"/><adr num=\"1\" cit=\"Praha\" "
                                    "pnu=\"11000\"/></client><items sinc=\"%3\" coun=\"2\"><t1 row=\"1\" cod=\"1++\" "
                                    "fro=\"2006-01-01\" to=\"2006-12-31\" din=\"365\" inc=\"%3\"/><t2 row=\"1\" cod=\"V\" "
                                    "fro=\"2006-02-01\" to=\"2006-02-28\"/></items><comp nam=\"Stavby\" vs=\"1234567890\" "
                                    "cre=\"2007-01-10\"><adr num=\"12\" cit=\"Praha\" pnu=\"11000\"/></comp></reldp>")
                         .arg(8001010000LL + i)
                         .arg(i)
                         .arg(300000 + i);
        TXmlDocument xml = TXmlDocument::Create();
        if (!xml.LoadXml(QStringLiteral("<RELDP>%1</RELDP>").arg(forms)))
            qFatal("The bench document does not load.");
        Document = PureNew<TReldpDocument2005>(Kind.get());
        Document->LoadXml(xml);
        // The same steps, with the same mark, as the content-only benchmark repeats. The bytes are
        // kept so that the bare run gets them ready made.
        Content = DocumentUtf8Content(AddMarkComment(Document->GetSentence(), Mark));
    }

    PureRef<TStoredCertificate> Encryption = PureNew<TStoredCertificate>(TCertificatePurpose::Encryption);
    PureRef<TStoredCertificate> Signing = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
    PureRef<TKindFactory> Kind;
    PureRef<TReldpDocument2005> Document;
    const QString Mark = QStringLiteral("{5A0F8D5E-2C1B-4E8A-9D3C-7B6E5F4A3B2C}");
    QByteArray Content;
};

TEnvironment& Environment()
{
    // One instance for the three benchmarks, so generating and loading 1,500 forms happens once.
    // Each benchmark asks for it before its timed loop.
    static TEnvironment environment;
    return environment;
}

void Reldp2005EnvelopeOurs(benchmark::State& state)
{
    TEnvironment& environment = Environment();
    for (auto _ : state)
        benchmark::DoNotOptimize(environment.Document->BuildEnvelope(environment.Signing.get(), environment.Mark));
    // All three benchmarks count the size of Content for a round, not the size of their output, so
    // their byte rates can be compared directly.
    state.SetBytesProcessed(state.iterations() * environment.Content.size());
}

// The part of ours that bare OpenSSL is spared: the sentence and its bytes.
void Reldp2005EnvelopeContentOnly(benchmark::State& state)
{
    TEnvironment& environment = Environment();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            DocumentUtf8Content(AddMarkComment(environment.Document->GetSentence(), environment.Mark)));
    state.SetBytesProcessed(state.iterations() * environment.Content.size());
}

void Reldp2005EnvelopeBareOpenSsl(benchmark::State& state)
{
    // The argument is evaluated before the call, so building the environment stays out of the
    // rounds.
    RunBareCsszCms(state, Environment().Content);
}

} // namespace

BENCHMARK(Reldp2005EnvelopeOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(Reldp2005EnvelopeContentOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(Reldp2005EnvelopeBareOpenSsl)->Unit(benchmark::kMillisecond);
