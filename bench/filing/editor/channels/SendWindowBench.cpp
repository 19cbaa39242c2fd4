/*
 * Times the sending of one large filing in two ways: through SendSubmission, and by calling the
 * communicator that the office creates. Both share one fixture, built on first use, which prepares
 * the database, certificates, endpoint hosts, a company and the XML content. Each iteration
 * creates a fresh filing with the timer paused, then times the sending alone and checks that the
 * filing reached the finished phase. At the end both report the body size of the last request the
 * peer received.
 */
#include "channels/Endpoints.h"
#include "channels/RegisterChannels.h"
#include "channels/http/TrustedRoots.h"
#include "channels/inet/TInetConnection.h"
#include "database/TDbase.h"
#include "filing/editor/TCommunicatorDlg.h"
#include "filing/mfds/TMfdsOffice.h"
#include "tests/channels/ChannelsTestSupport.h"
#include "tests/channels/EpoTestKind.h"
#include "tests/database/DbaseScriptFixture.h"
#include "tests/store/TTestSubjectsManager.h"
#include "tests/support/TestEpoPeer.h"

#include <QRandomGenerator>
#include <QSettings>
#include <benchmark/benchmark.h>

// A filing of some 20 MB on the wire sent to the local EPO peer through the
// communication window, beside the same filing sent by the channel its
// office makes, without a window:
// pumping events in the channel's events must not slow the transfer (aim:
// within 1.1x).

namespace {

// Holds the surroundings of a sending and installs parts of them in process-wide services, so the
// two benchmarks must share one instance.
class TUploadBench
{
public:
    TUploadBench()
    {
        // The script runs before the connection is handed to the global database object, and both
        // come before the company is saved further down.
        FDatabase.RunWholeScript();
        Dbase()->SetConnection(FDatabase.Connection.get());
        SubjectsManagerService.Set(FSubjects);
        SetTrustedRootsFile(TTestPki::Instance().Ca().CertificateFile);
        RegisterEpoTestKind();
        RegisterChannels(FData.Path());
        FLogin.LogIn()->Certificate = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
        FLogin.User->Certificate->LoadFromFile(TTestPki::Instance().User().Pkcs12File, TTestPki::Password());
        QSettings settings(FData.File(QStringLiteral("machine.ini")), QSettings::IniFormat);
        // Both hosts are pointed at the test peer, whichever of the two a filing uses. The
        // settings must be written before LoadEndpointHosts reads them.
        settings.setValue(EndpointHostSetting(TEndpointHost::Epo), FPeer.Host());
        settings.setValue(EndpointHostSetting(TEndpointHost::EpoTest), FPeer.Host());
        LoadEndpointHosts(settings);

        FCompany = PureNew<TSubject>();
        FCompany->SetName(QStringLiteral("Firma a.s."));
        FCompany->SetSendChannel2(TSendChannel::Direct);
        const PureRef<YDbaseTransactionControl> transaction = FDatabase.Connection->NewTransaction();
        FCompany->Save(transaction.get());
        transaction->Commit();

        // One attachment of 20 MB of random bytes in Base64: the zip shrinks
        // it back to about its raw size, so some 20 MB go over the wire.
        QRandomGenerator generator(4711);
        // Leaving the bytes uninitialized is fine because fillRange overwrites them all:
        // 20,971,520 bytes are exactly 5,242,880 words of four bytes, with no remainder.
        QByteArray noise(20 * 1024 * 1024, Qt::Uninitialized);
        generator.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
        // Base64 turns the 20,971,520 bytes into 27,962,028 characters, which QString holds as two
        // bytes each, so this string alone takes about 56 MB.
        FContent = QStringLiteral("<Pisemnost><DPHDP3><VetaD rok=\"2025\" dokument=\"DP3\"/><Priloha>%1</Priloha>"
                                  "</DPHDP3></Pisemnost>")
                       .arg(QString::fromLatin1(noise.toBase64()));
    }
    // The body runs before the members are destroyed, so the global services let go of the
    // connection and the subjects manager while these still exist.
    ~TUploadBench()
    {
        InetConnectionService.Set(nullptr);
        SubjectsManagerService.Set(nullptr);
        Dbase()->SetConnection(nullptr);
    }

    // Every sending needs its own filing, since the sending moves its phase. The whole content is
    // parsed again here, which is why callers pause the timer. Content that does not parse ends
    // the process instead of letting an empty form be timed.
    PureRef<TPvsSubmission> NewFiling()
    {
        const PureRef<TPvsSubmission> filing = TPvsSubmission::CreateNew(EpoTestKind().get());
        filing->SetSubject(FCompany.get());
        TXmlDocument document = TXmlDocument::Create();
        if (!document.LoadXml(FContent))
            qFatal("The bench's form does not parse.");
        filing->GetDocument()->LoadXml(document);
        return filing;
    }

    // Needs at least one request to have reached the peer, because last() must not be called on an
    // empty list.
    qint64 LastUpload() const { return FPeer.Requests().last().Body.size(); }

private:
    TestFolder FData;
    TTestDatabase FDatabase;
    const PureRef<TTestSubjectsManager> FSubjects = PureNew<TTestSubjectsManager>();
    TTestLogin FLogin;
    TTestEpoPeer FPeer{TTestPki::Instance().TlsServer()};
    PureRef<YSubject> FCompany;
    QString FContent;
};

// The fixture is built by the first call. Both benchmarks make that call while the timer is
// paused, so the setup is not counted, and the second one reuses the same fixture.
TUploadBench& Bench()
{
    static TUploadBench bench;
    return bench;
}

void BM_UploadThroughTheCommunicationWindow(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const PureRef<TPvsSubmission> filing = Bench().NewFiling();
        state.ResumeTiming();
        // Both the window's result and the phase must agree. SkipWithError does not leave the
        // body; it marks the run as failed and the loop then stops.
        if (SendSubmission(filing.get()) != mrOk || filing->GetPhase() != TSubmissionPhase::Finished)
            state.SkipWithError("the sending failed");
    }
    state.counters["upload_bytes"] = static_cast<double>(Bench().LastUpload());
}
// Three sendings are fixed here, in place of the library's own search for an iteration count.
BENCHMARK(BM_UploadThroughTheCommunicationWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UploadByTheBareChannel(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const PureRef<TPvsSubmission> filing = Bench().NewFiling();
        state.ResumeTiming();
        // The office chooses the channel as it does for the window.
        TMfdsOffice::Instance()->CreateCommunicator(filing.get())->Send(filing.get());
        // The phase alone decides here, as no result of Send is looked at.
        if (filing->GetPhase() != TSubmissionPhase::Finished)
            state.SkipWithError("the sending failed");
    }
    state.counters["upload_bytes"] = static_cast<double>(Bench().LastUpload());
}
BENCHMARK(BM_UploadByTheBareChannel)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
