// The certificate notice of 2015 prepared for the authority: the previous
// certificate read from the notice, its file opened with the password the
// user gives, the sentence signed and encrypted into the ČSSZ envelope. Beside
// it bare OpenSSL signs and encrypts the same sentence with the key read from
// the same PKCS#12 file at each round.

#include "bench/kinds/social/BareCsszCms.h"
#include "channels/CsszEnvelopeCrypto.h"
#include "channels/certificates/TCertificate.h"
#include "channels/certificates/TStoredCertificate.h"
#include "channels/data/TRequest.h"
#include "channels/govtalk/TGovTalkRequest.h"
#include "filing/cssz/CsszCrypto.h"
#include "filing/cssz/CsszEnvelope.h"
#include "filing/kinds/TKindFactory.h"
#include "foundation/system/MachineSettings.h"
#include "kinds/social/common/SocialNamespace.h"
#include "kinds/social/usrcert/TUsrCertDocument2015.h"
#include "kinds/social/usrcert/UsrCertKinds.h"

#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Everything both benchmarks need, prepared in the constructor in dependent steps: the machine
// settings and the services come first, then the encryption certificate, and last the kind and its
// document. The user's own certificate serves both as the previous one named in the notice and as
// the one that signs.
struct TEnvironment
{
    TEnvironment()
    {
        const QString settingsFile = FFolder.filePath(QStringLiteral("machine.ini"));
        {
            // The inner scope ends the life of the QSettings object, whose destructor writes
            // pending values to disk, so the file is complete before its path is handed on below.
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
        // The lambda captures this, so the environment must outlive every use of the service; the
        // static in Environment() keeps it in place until the program ends.
        CsszEncryptionCertificateService.Set([this] { return PureRef<YEnvelopedCertificate>(Encryption); });
        const PureRef<TStoredCertificate> previous = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
        previous->LoadFromFile(TTestPki::Instance().User().Pkcs12File, TTestPki::Password());
        Kind = MakeUsrCertKind(UsrCertKindRows()[1]);
        Document = PureNew<TUsrCertDocument2015>(Kind.get());
        Document->InitNew();
        Document->SetCertificate(previous.get());
        Document->SetSigningCertificate(previous.get());
        // The sentence is taken only after both certificates are set. Mark already has its value
        // here, because member initialisers run before the constructor's body.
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
    // Fetched before the loop, so the first call's setup falls outside the timed rounds.
    TEnvironment& environment = Environment();
    for (auto _ : state) {
        const PureRef<TGovTalkRequest> request = PureNew<TGovTalkRequest>();
        environment.Document->PrepareOfficeMessage(request.get(), PureNew<TRequest>().get());
        benchmark::DoNotOptimize(request);
    }
    // Throughput counts the bytes of the marked plain sentence, not those of the encrypted
    // envelope, which keeps the figure independent of the encryption's overhead.
    state.SetBytesProcessed(state.iterations() * environment.Content.size());
}

void UsrCert2015BareOpenSsl(benchmark::State& state)
{
    RunBareCsszCms(state, Environment().Content);
}

} // namespace

BENCHMARK(UsrCert2015PrepareOfficeMessage)->Unit(benchmark::kMillisecond);
BENCHMARK(UsrCert2015BareOpenSsl)->Unit(benchmark::kMillisecond);
