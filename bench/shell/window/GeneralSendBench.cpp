// A free-form filing with one 20 MB PDF document sent through its submitter
// to the local data-box peer (the progress window, the rights query, the
// sender's box, CreateMessage, the identifier stored at once, the state
// query), beside the bare CreateMessage call of the same message through the
// data-box client. Aim: within 1.1x; the upload dominates both.
#include "bench/database/BenchDatabase.h"
#include "channels/http/TrustedRoots.h"
#include "channels/isds/TSnIsdsClient.h"
#include "database/TDbase.h"
#include "foundation/data/TPureData.h"
#include "foundation/system/MachineSettings.h"
#include "shell/general/TGeneralSubmission.h"
#include "shell/subjects/TSubjectsManager.h"
#include "store/TPdfDocument.h"
#include "tests/support/TestIsdsPeer.h"
#include "tests/support/TestPki.h"

#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// 20,971,520 bytes, before any encoding for the transfer.
constexpr qsizetype DocumentSize = 20 * 1024 * 1024;
// Its user name and password are what Login() hands to the company and to the bare client alike.
const TTestIsdsBox SenderBox{QStringLiteral("f7kx9ab"), QStringLiteral("Nová s.r.o."), QStringLiteral("12345678"),
                             QStringLiteral("nova01"), QStringLiteral("Heslo-7"), 31};
// Only receives, so its user name and password stay empty.
const TTestIsdsBox RecipientBox{QStringLiteral("tax451u"), QStringLiteral("Finanční úřad"), QStringLiteral("72080043"),
                                QString(), QString(), 0};

// The peer, the settings pointing at it, a database with the company and its
// stored filing, opened.
class TGeneralSendSetup : public TBenchDatabase
{
public:
    // The peer is a member and therefore already constructed when this body runs, which is why its
    // address can go into the settings.
    TGeneralSendSetup()
    {
        // The peer's TLS certificate comes from the same test PKI; with its authority trusted, the
        // clients can accept the connection.
        SetTrustedRootsFile(TTestPki::Instance().Ca().CertificateFile);
        FPeer.AddBox(SenderBox);
        FPeer.AddBox(RecipientBox);
        const QString machine = FFolder.filePath(QStringLiteral("machine.ini"));
        {
            // The block ends the life of the QSettings object, whose destructor writes the file
            // out before SetMachineSettingsFile names it.
            QSettings settings(machine, QSettings::IniFormat);
            // Both addresses lead to the local peer, so it does not matter which of them a client
            // picks.
            for (const char* name : {"ProductionUrl", "TestUrl"})
                settings.setValue(QStringLiteral("Software/Orbo/Dokalis/Isds/") + QLatin1String(name), FPeer.BaseUrl());
            settings.setValue(QStringLiteral("Software/Orbo/Dokalis/Isds/Namespace"), TTestIsdsPeer::Namespace());
        }
        SetMachineSettingsFile(machine);

        RunUpdateScript(Connection->NewTransaction());
        Dbase()->SetConnection(Connection.get());
        RegisterSubjectsManager();
        RegisterGeneralSubmissionClass();
        RegisterPdfDocumentClass();
        const PureRef<YDbaseTransactionControl> transaction = Connection->NewTransaction();
        const PureRef<TSubject> company = PureNew<TSubject>();
        company->SetName(QStringLiteral("Nová"));
        company->SetIsdsLogin(Login().get());
        company->Save(transaction.get());
        // Committed before the filing's own transaction is opened, so that the filing finds the
        // company and its login.
        transaction->Commit();

        // Left uninitialized because the loop below writes each byte.
        QByteArray content(DocumentSize, Qt::Uninitialized);
        // The product alone would repeat every 256 bytes; the shifted index changes the pattern
        // every 512. Byte 0 is 0, byte 1 is 131, and byte 512, where the product's low byte is 0
        // again, is 1.
        for (qsizetype i = 0; i < content.size(); ++i)
            content[i] = static_cast<char>((i * 131) ^ (i >> 9));
        Content = DataOfByteArray(content);
        Filing = PureNew<TGeneralSubmission>();
        const PureRef<YDbaseTransactionControl> filing = Connection->NewTransaction();
        Filing->InitNew(filing.get());
        Filing->SetAnnotation(QStringLiteral("Příloha 20 MB"));
        Filing->GetSubmitter()->SetRecipientId(RecipientBox.Id);
        Filing->GetSubmitter()->SetRecipientName(RecipientBox.FirmName);
        Filing->AddDocument(PureNew<TPdfDocument>(QStringLiteral("priloha.pdf"), Content).get(), nullptr);
        // Stored and committed once; the benchmark then sends this same object over and over.
        Filing->Save(filing.get());
        filing->Commit();
    }

    static PureRef<YIsdsLogin> Login() { return TIsdsLogin::Create(SenderBox.UserName, SenderBox.Password); }

    // Not sent yet, as before the first sending.
    void Unsend()
    {
        // Only the recipient's name and Id are filled in, at the positions the submitter reads
        // them from. The rest stays blank, so the message Id of the last sending is gone and
        // cannot satisfy the benchmark's check in place of a new one.
        const PureRef<YStringTreeNode> blank = PureNew<TStringTreeNode>();
        blank->GetChild(2)->SetText(RecipientBox.FirmName);
        blank->GetChild(3)->SetText(RecipientBox.Id);
        Filing->GetSubmitter()->LoadState(blank.get());
    }

    // Must carry the same annotation, recipient, file name and content as the filing made in the
    // constructor, or the two benchmarks no longer compare like with like.
    PureRef<YIsdsMessage> BareMessage() const
    {
        const PureRef<YIsdsMessage> message = TIsdsMessage::Create();
        message->GetEnvelope()->SetAnnotation(QStringLiteral("Příloha 20 MB"));
        message->GetEnvelope()->SetRecipientId(RecipientBox.Id);
        const PureRef<YIsdsFile> file = TIsdsFile::Create();
        file->SetName(QStringLiteral("priloha.pdf"));
        file->SetContent(Content.get());
        message->GetFiles()->Add(file.get());
        return message;
    }

    // Shared by the filing's document and the bare message, so both upload the same bytes.
    PureRef<YPureData> Content;
    PureRef<TGeneralSubmission> Filing;

private:
    TTestIsdsPeer FPeer{TTestPki::Instance().TlsServer()};
};

// One setup serves both benchmarks; each calls this before its loop, so building it is not timed.
TGeneralSendSetup& Setup()
{
    static TGeneralSendSetup setup;
    return setup;
}

void BM_SendThroughTheSubmitter(benchmark::State& state)
{
    TGeneralSendSetup& setup = Setup();
    for (auto _ : state) {
        // Resetting the filing is preparation, so the clock stands still for it.
        state.PauseTiming();
        setup.Unsend();
        state.ResumeTiming();
        setup.Filing->Send();
        if (setup.Filing->GetSubmitter()->GetMessageId().isEmpty())
            state.SkipWithError("the filing was not sent");
    }
}
BENCHMARK(BM_SendThroughTheSubmitter)->Unit(benchmark::kMillisecond)->UseRealTime();

// The message is built once outside the loop, while the client and its login are made anew in each
// iteration and are part of the measured time.
void BM_BareCreateMessage(benchmark::State& state)
{
    TGeneralSendSetup& setup = Setup();
    const PureRef<YIsdsMessage> message = setup.BareMessage();
    for (auto _ : state) {
        const PureRef<TSnIsdsClient> client = TSnIsdsClient::Create();
        client->SetLogin(TGeneralSendSetup::Login().get());
        PureRef<YIsdsOperationStatus> status;
        QString id;
        client->CreateMessage(message.get(), status, id);
        // Success takes all three: a status was returned, its code is 0 and the message got an Id.
        if (!status || status->GetCode() != 0 || id.isEmpty())
            state.SkipWithError("the message was not created");
    }
}
// Wall-clock time, as in the benchmark above: much of a call is spent waiting for the peer, which
// this thread's processor time would leave out.
BENCHMARK(BM_BareCreateMessage)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
