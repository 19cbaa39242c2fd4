// Sending a 2 MB tax filing through the EPO channel to the local EPO peer,
// beside a bare libcurl POST of the same signed bytes to the same peer. The
// difference is the channel's own work: the connection test, the zip, the
// signature, the receipt's verification and reading. Aim: within 1.5x.

#include "channels/Endpoints.h"
#include "channels/LoggedUser.h"
#include "channels/RegisterChannels.h"
#include "channels/epo/TEpoCommunicator.h"
#include "channels/http/TrustedRoots.h"
#include "filing/FilingFramework.h"
#include "filing/document/TDocument.h"
#include "filing/kinds/TKindList.h"
#include "filing/mfds/TMfdsKind.h"
#include "store/TPvsSubmission.h"
#include "tests/support/TestEpoPeer.h"
#include "tests/support/TestPki.h"
#include "tests/support/kinds/SupportKinds.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <curl/curl.h>

namespace {

// A tax document with fixed subject data, so the filing can go through the channel without a real
// form behind it. Its content is whatever XML is loaded into it.
class TBenchDocument : public TDocument
{
    PURE_CLASS(TBenchDocument, TDocument)
public:
    using TDocument::TDocument;
    void CollectLocations(TLocationListMode, YLocation*, YLocationList*) override {}
    QString GetSubjectName() override { return QStringLiteral("Firma"); }
    QString GetSubjectId() override { return QStringLiteral("12345678"); }
    QString GetSubjectIdLabel() override { return QStringLiteral("DIČ"); }
    QString GetSubtitle() override { return QString(); }
    QString GetOfficeName() override { return QString(); }
    void PrepareOfficeMessage(YGovTalkRequest*, YRequest*) override {}
    // Returns a name and value pair through its references, here "dic" and "12345678". The value
    // is taken from `GetSubjectId` so the two cannot drift apart.
    void GetSubjectKey(QString& name, QString& value) override
    {
        name = QStringLiteral("dic");
        value = GetSubjectId();
    }
    TXmlDocument GetDataBoxContent() override { return GetSentence(); }
};

const PureRef<TKindFactory>& BenchKind()
{
    // Only the document maker of the support kind is replaced, which makes
    // `TPvsSubmission::CreateNew` produce a `TBenchDocument` for this kind.
    static const PureRef<TKindFactory> kind = AdaptedSupportKind(QStringLiteral("MFDS_DPH_2025"), [](TKindRow& row) {
        row.DocumentMaker = [](TKindFactory* kind) { return PureRef<YDocument>(PureNew<TBenchDocument>(kind)); };
    });
    return kind;
}

class TBenchUser : public TPureObject, public virtual YLoggedUser
{
    PURE_CLASS(TBenchUser, TPureObject, YLoggedUser)
public:
    PureRef<TStoredCertificate> GetSigningCertificate() override { return Certificate; }
    // Created empty, so that `TBenchSetup` can load the PKCS#12 file into it before the channel
    // asks for it through `GetSigningCertificate`.
    PureRef<TStoredCertificate> Certificate = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
};

// A control statement of about 2 MB: many rows of invoices.
TXmlDocument LargeFiling()
{
    QString xml = QStringLiteral("<Pisemnost><DPHKH1><VetaD rok=\"2025\" dokument=\"KH1\"/>");
    // The loop is bounded by size, not by rows: it stops once the text reaches 2,097,152
    // characters. All of them are ASCII, so that is also the size in UTF-8 bytes. Row 5 gets the
    // number CZ10000035, a base of 1005 and a tax of 211, as 1005 * 21 / 100 is an integer
    // division. The base returns to 1000 at row 977.
    for (int i = 0; xml.size() < 2 * 1024 * 1024; ++i)
        xml += QStringLiteral("<VetaA4 c_radku=\"%1\" dic_odb=\"CZ%2\" c_evid_dd=\"FV2025%1\" dppd=\"15.03.2025\" "
                              "zakl_dane1=\"%3\" dan1=\"%4\" kod_rezim_pl=\"0\"/>")
                   .arg(i)
                   .arg(10000000 + i * 7)
                   .arg(1000 + i % 977)
                   .arg((1000 + i % 977) * 21 / 100);
    xml += QStringLiteral("</DPHKH1></Pisemnost>");
    TXmlDocument document = TXmlDocument::Create();
    document.LoadXml(xml);
    return document;
}

// The peer and the program's setup, made once for the run.
struct TBenchSetup
{
    // The peer's thread runs Qt's event loop.
    static inline int ArgumentCount = 1;
    // `QCoreApplication` keeps references to the argument count and array, so they are static and
    // outlive it. The array ends with a null pointer, as `argv` does.
    static inline char Name[] = "channels_bench";
    static inline char* Arguments[] = {Name, nullptr};
    // Members are initialised in the order they are declared. This one must stay above `Peer`, so
    // the application exists before the peer's thread starts and is destroyed only after the peer.
    QCoreApplication Application{ArgumentCount, Arguments};

    TBenchSetup()
    {
        // The filing is later created by kind, so the name is tied to the adapted kind from
        // `BenchKind` and not to a second copy of it.
        RegisterKind(QStringLiteral("MFDS_DPH_2025"), [] { return PureRef<TKind>(BenchKind()); });
        RegisterFilingFramework();
        RegisterChannels(Data.path());
        // The peer's TLS certificate comes from the test PKI, so the channel has to accept that
        // PKI's root to connect at all.
        SetTrustedRootsFile(TTestPki::Instance().Ca().CertificateFile);
        User->Certificate->LoadFromFile(TTestPki::Instance().User().Pkcs12File, TTestPki::Password());
        LoggedUserService.Set([this] { return PureRef<YLoggedUser>(User); });
        QSettings settings(Data.filePath(QStringLiteral("machine.ini")), QSettings::IniFormat);
        // Both the production and the test host lead to the local peer, so the filing stays on
        // this machine whichever one the channel picks.
        settings.setValue(EndpointHostSetting(TEndpointHost::Epo), Peer.Host());
        settings.setValue(EndpointHostSetting(TEndpointHost::EpoTest), Peer.Host());
        // Reads from the same `QSettings` object that was just filled, so the values need not
        // reach the disk first.
        LoadEndpointHosts(settings);
    }

    QTemporaryDir Data;
    TTestEpoPeer Peer{TTestPki::Instance().TlsServer()};
    const PureRef<TBenchUser> User = PureNew<TBenchUser>();
    // Built once and loaded into each submission, so generating the rows is not measured.
    const TXmlDocument Filing = LargeFiling();
};

TBenchSetup& Setup()
{
    static TBenchSetup setup;
    return setup;
}

void SendThroughTheChannel(benchmark::State& state)
{
    TBenchSetup& setup = Setup();
    for (auto _ : state) {
        // Each iteration sends a new submission, so the acceptance checked below cannot be left
        // over from an earlier one. Creating it and loading the document count towards the
        // measured time.
        const PureRef<TPvsSubmission> filing = TPvsSubmission::CreateNew(BenchKind().get());
        filing->GetDocument()->LoadXml(setup.Filing);
        TEpoCommunicator().Send(filing.get());
        // The outcome is read from the submission itself, where `Send` records it.
        if (!filing->GetAccepted())
            state.SkipWithError("the filing was not accepted");
    }
}

// libcurl may deliver an answer in several pieces, so each is appended. Returning anything but the
// full byte count would make libcurl abort the transfer.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* target)
{
    static_cast<QByteArray*>(target)->append(data, static_cast<qsizetype>(size * count));
    return size * count;
}

void PostBare(benchmark::State& state)
{
    TBenchSetup& setup = Setup();
    // The channel sends once to give the bare client the very bytes it signed.
    const PureRef<TPvsSubmission> filing = TPvsSubmission::CreateNew(BenchKind().get());
    filing->GetDocument()->LoadXml(setup.Filing);
    TEpoCommunicator().Send(filing.get());
    // Relies on the filing being the last request the peer received, after anything the channel
    // asked beforehand. The body is held by value, so later posts to the peer do not change it.
    const QByteArray signedFiling = setup.Peer.Requests().last().Body;
    const QByteArray url = QStringLiteral("https://%1/dpr/epo_podani").arg(setup.Peer.Host()).toUtf8();
    const QByteArray caFile = TTestPki::Instance().Ca().CertificateFile.toUtf8();
    for (auto _ : state) {
        QByteArray answer;
        // libcurl keeps its connections in the handle. A new handle in each iteration means that
        // each post pays for its own connection and TLS handshake.
        CURL* curl = curl_easy_init();
        curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/octet-stream");
        curl_easy_setopt(curl, CURLOPT_URL, url.constData());
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        // libcurl does not copy this buffer, so `signedFiling` must live until the transfer ends;
        // here it outlives the whole loop.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, signedFiling.constData());
        // The length is given explicitly because the body is binary. Without it libcurl would
        // measure it as a C string and stop at the first zero byte. The cast matters, as a
        // variadic call does not convert the type.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(signedFiling.size()));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
        if (curl_easy_perform(curl) != CURLE_OK || answer.isEmpty())
            state.SkipWithError("the bare post failed");
        // The header list also stays with the caller, so it is freed only after the transfer that
        // reads it.
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
    }
}

} // namespace

BENCHMARK(SendThroughTheChannel)->Unit(benchmark::kMillisecond);
BENCHMARK(PostBare)->Unit(benchmark::kMillisecond);
