/*
 * Puts test callbacks into the global service slots through which filing windows reach dialogs,
 * certificate checks, office setups and the program upgrade. TShellDoubles fills the slots when
 * constructed and empties them when destroyed, so only one should live at a time. The callbacks
 * read its public fields at the moment of the call, so a test may change an answer between two
 * sendings.
 */
#pragma once

#include "filing/cssz/TCsszOffice.h"
#include "filing/editor/ApplicationUpgrade.h"
#include "filing/editor/FilingDialogs.h"
#include "filing/editor/ShellServices.h"
#include "filing/mfds/TMfdsOffice.h"
#include "filing/offices/TOfficeSetup.h"

#include <QList>
#include <QStringList>
#include <deque>

// The shell's services that the filing windows call, recording what they were
// asked and answering as a test sets, for a test's life.

// An office setup whose check reports the errors a test sets.
class TTestOfficeSetup : public TOfficeSetup
{
public:
    // Copies the errors, so a later change to the test's list reaches only setups made afterwards.
    TTestOfficeSetup(QString officeId, const TSetupErrors& errors) : TOfficeSetup(std::move(officeId)), FErrors(errors)
    {
    }
    void WriteToXml(const TXmlNode&) override {}
    void ReadFromXml(const TXmlNode&) override {}
    void ApplyDefaults() override {}
    void CheckSetup(TSetupErrors& errors) override { errors.append(FErrors); }

private:
    const TSetupErrors FErrors;
};

class TTestUpgrade : public TPureObject, public virtual YApplicationUpgrade
{
    PURE_CLASS(TTestUpgrade, TPureObject, YApplicationUpgrade)
public:
    void StartWizard() override { ++Runs; }
    void SilentCheck(YApplicationStatistics*, YDbaseTransaction*) override {}
    int Runs = 0;
};

// Cannot be copied, because the installed callbacks hold a pointer to this very object.
class TShellDoubles
{
public:
    TShellDoubles()
    {
        // Adds to the caller's list without clearing it, and succeeds only when the test has set
        // no errors.
        CheckSigningCertificateService.Set([this](bool mustBeValid, QStringList& errors) {
            Journal << QStringLiteral("CheckSigningCertificate(%1)").arg(mustBeValid);
            errors.append(CertificateErrors);
            return CertificateErrors.isEmpty();
        });
        UserDialogService.Set([this](bool mustBeValid) {
            Journal << QStringLiteral("ShowUserDialog(%1)").arg(mustBeValid);
            return UserDialogAccepted;
        });
        // A null EnteredLogin, the initial value, plays a cancelled form. The journal names the
        // user the form was opened with, or nobody when there is no current login.
        IsdsLoginDialogService.Set([this](YIsdsLogin* current) {
            Journal << QStringLiteral("IsdsAuthorization(%1)").arg(current ? current->GetUserName() : QString());
            return EnteredLogin;
        });
        SubmissionDialogService.Set([this](YPvsSubmission*, std::uint8_t flags) {
            Journal << QStringLiteral("ShowSubmissionDialog(%1)").arg(flags);
            // Queued results are used up one per dialog. With none left the answer is 2, which
            // starts no further sending, so a test that queues nothing still ends.
            if (SubmissionDialogResults.empty())
                return 2;
            const int result = SubmissionDialogResults.front();
            SubmissionDialogResults.pop_front();
            return result;
        });
        MfdsOfficeSetupService.Set([this] { return MakeSetup(QStringLiteral("MFDS")); });
        CsszOfficeSetupService.Set([this] { return MakeSetup(QStringLiteral("CSSZ")); });
        ApplicationUpgradeService.Set(Upgrade);
    }
    ~TShellDoubles()
    {
        CheckSigningCertificateService.Set({});
        UserDialogService.Set({});
        IsdsLoginDialogService.Set({});
        SubmissionDialogService.Set({});
        MfdsOfficeSetupService.Set({});
        CsszOfficeSetupService.Set({});
        ApplicationUpgradeService.Set({});
    }
    TShellDoubles(const TShellDoubles&) = delete;
    TShellDoubles& operator=(const TShellDoubles&) = delete;

    QStringList Journal;
    QStringList CertificateErrors;
    bool UserDialogAccepted = true;
    PureRef<YIsdsLogin> EnteredLogin;
    std::deque<int> SubmissionDialogResults;
    TSetupErrors SetupErrors;
    const PureRef<TTestUpgrade> Upgrade = PureNew<TTestUpgrade>();

private:
    std::unique_ptr<TOfficeSetup> MakeSetup(const QString& office)
    {
        // Written when the setup is made, before its CheckSetup runs.
        Journal << QStringLiteral("CheckSetup(%1)").arg(office);
        return std::make_unique<TTestOfficeSetup>(office, SetupErrors);
    }
};
