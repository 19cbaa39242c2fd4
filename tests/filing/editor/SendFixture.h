#pragma once

#include "filing/cssz/TCsszOffice.h"
#include "filing/editor/ShellServices.h"
#include "filing/mfds/TMfdsOffice.h"
#include "foundation/text/DateTime.h"
#include "store/TPvsSubmission.h"
#include "tests/filing/FilingTestKinds.h"
#include "tests/store/ModelFixture.h"
#include "tests/store/TestChannels.h"
#include "ui/dialogs/TMessageDialog.h"

#include <QStringList>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

// One event a scripted channel reports to its host.
struct TScriptEvent
{
    enum TType { Begin, Progress, End, ProxyLogin };
    TType Type = Begin;
    QString Text;
    TStepImage Image = TStepImage::ConnectionTest;
    int Maximum = 0;
    int Position = 0;
    bool CanAbort = true;
    // Runs just before the event is reported, inside the channel.
    std::function<void()> Before;
};

// What the scripted channels of a test do and what they saw.
struct TChannelScript
{
    std::vector<TScriptEvent> Events;
    // The filing's phase once the exchange is through.
    TSubmissionPhase FinalPhase = TSubmissionPhase::Finished;
    bool FinalAccepted = true;
    // Raised at the end of the exchange instead of finishing.
    std::function<void()> Failure;

    QStringList Made;
    // The texts of the events whose report returned to the channel.
    QStringList Reported;
    // The proxy login the host answered.
    QString ProxyUser;
    bool ProxyAccepted = false;
};

// A channel that reports its script's events and then sets the final phase.
class TScriptedChannel : public TCommunicator
{
public:
    explicit TScriptedChannel(TChannelScript& script) : FScript(script) {}

    void Send(YPvsSubmission* submission) override
    {
        for (const TScriptEvent& event : FScript.Events) {
            if (event.Before)
                event.Before();
            switch (event.Type) {
            case TScriptEvent::Begin:
                DoStepBegin(event.Text, event.Image, event.CanAbort);
                break;
            case TScriptEvent::Progress:
                DoProgress(event.Text, event.Maximum, event.Position, event.CanAbort);
                break;
            case TScriptEvent::End:
                DoStepEnd(event.Text, event.CanAbort);
                break;
            case TScriptEvent::ProxyLogin: {
                QString user = event.Text;
                QString password;
                bool remember = false;
                DoProxyLogin(user, password, FScript.ProxyAccepted, remember);
                FScript.ProxyUser = user;
                break;
            }
            }
            FScript.Reported.append(event.Text);
        }
        if (FScript.Failure)
            FScript.Failure();
        submission->SetPhase(FScript.FinalPhase);
        submission->SetAccepted(FScript.FinalAccepted);
    }

private:
    TChannelScript& FScript;
};

// The four channels of the two offices for a test's life, all playing one
// script and recording which was made.
class TScriptedChannels
{
public:
    TScriptedChannels()
    {
        CsszIsdsCommunicatorService.Set(Maker(QStringLiteral("CSSZ data box")));
        GovTalkCommunicatorService.Set(Maker(QStringLiteral("GovTalk")));
        MfdsIsdsCommunicatorService.Set(Maker(QStringLiteral("MFDS data box")));
        EpoCommunicatorService.Set(Maker(QStringLiteral("EPO")));
    }
    ~TScriptedChannels()
    {
        CsszIsdsCommunicatorService.Set({});
        GovTalkCommunicatorService.Set({});
        MfdsIsdsCommunicatorService.Set({});
        EpoCommunicatorService.Set({});
    }
    TScriptedChannels(const TScriptedChannels&) = delete;
    TScriptedChannels& operator=(const TScriptedChannels&) = delete;

    TChannelScript Script;

private:
    TCommunicatorMaker Maker(const QString& name)
    {
        return [this, name] {
            Script.Made.append(name);
            return std::unique_ptr<TCommunicator>(std::make_unique<TScriptedChannel>(Script));
        };
    }
};

// Fails the test and closes the message dialog when it shows while nothing
// expects it, so that an unexpected question cannot hang a test.
class TUnexpectedDialogGuard
{
public:
    TUnexpectedDialogGuard()
    {
        FTimer.setInterval(50);
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            TMessageDialog& dialog = MessageDialog();
            if (Expected > 0 || !dialog.isVisible())
                return;
            Unexpected.append(dialog.Texts(TMessageDialogText::Message));
            dialog.done(mrCancel);
        });
        FTimer.start();
    }
    ~TUnexpectedDialogGuard() { EXPECT_TRUE(Unexpected.isEmpty()) << Unexpected.join(u'\n').toStdString(); }
    TUnexpectedDialogGuard(const TUnexpectedDialogGuard&) = delete;
    TUnexpectedDialogGuard& operator=(const TUnexpectedDialogGuard&) = delete;

    // Set while a test drives an expected dialog itself.
    int Expected = 0;
    QStringList Unexpected;

private:
    QTimer FTimer;
};

// A database with the test kinds, a stored company and scripted channels.
class SendTest : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        RegisterFilingTestKinds();
        MfdsResponseService.Set([] { return PureRef<YReceivedData>(PureNew<TTestResponse>()); });
        Company = SavedSubject(QStringLiteral("Firma a.s."));
    }
    void TearDown() override
    {
        MfdsResponseService.Set({});
        ModelTest::TearDown();
    }

    // The company's settings as the database holds them.
    void StoreSettings(TSendChannel social, TSendChannel tax)
    {
        const PureRef<YSubject> changed = Company->CopyMutable();
        changed->SetSendChannel1(social);
        changed->SetSendChannel2(tax);
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        changed->Save(transaction.get());
        transaction->Commit();
    }

    PureRef<TPvsSubmission> TaxFiling()
    {
        return Filing(SupportKind(QStringLiteral("MFDS_DPH_2025")).get(), TaxXml(QStringLiteral("2025")));
    }

    PureRef<TPvsSubmission> SocialFiling()
    {
        TXmlDocument document = TXmlDocument::Create();
        EXPECT_TRUE(document.LoadXml(QStringLiteral("<PVPOJ xmlns=\"%1\" verze=\"2025.0\"/>").arg(PvpojNamespace)));
        return Filing(SupportKind(QStringLiteral("CSSZ_PVPOJ_2025")).get(), document);
    }

    PureRef<TPvsSubmission> Filing(YKind* kind, const TXmlDocument& content)
    {
        const PureRef<TPvsSubmission> submission = TPvsSubmission::CreateNew(kind);
        submission->SetSubject(Company.get());
        submission->GetDocument()->LoadXml(content);
        return submission;
    }

    TTestChannelServices FChannels;
    TScriptedChannels Channels;
    PureRef<YSubject> Company;
};
