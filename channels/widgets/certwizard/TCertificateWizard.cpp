/*
 * Runs the certificate wizard as a small state machine. Execute shows one step at a time and lets
 * its result choose the next: WizardBack and WizardNext move through PreviousStep and NextStep,
 * and any other result ends the run. The pages share their choices through the wizard object,
 * above all the candidate, the store type and the decisions. The caller's certificate stays
 * untouched until the run ends with mrOk, so the steps can compare the old certificate with the
 * new one.
 */
#include "channels/widgets/certwizard/TCertificateWizard.h"

#include "channels/certificates/CertificateNotice.h"
#include "channels/widgets/certwizard/TCertFromFileDlg.h"
#include "channels/widgets/certwizard/TCertFromStoreDlg.h"
#include "channels/widgets/certwizard/TConfirmCertificateDlg.h"
#include "channels/widgets/certwizard/TInstallCertificateDlg.h"
#include "channels/widgets/certwizard/TRegisterCertificateDlg.h"
#include "channels/widgets/certwizard/TSelectStoreTypeDlg.h"
#include "channels/widgets/certwizard/TWelcomeInfoDlg.h"
#include "filing/editor/FilingDialogs.h"
#include "foundation/system/MachineSettings.h"
#include "store/ApplicationStatistics.h"
#include "store/widgets/MainWindow.h"

namespace {

// The filing window's mode for the notice: a new filing, opened from the wizard.
constexpr std::uint8_t NoticeWindowFlags = 17;

// A page lives for one showing only and is built anew when the user returns to it. What should
// outlast it has to be written into the wizard.
template <class TPage>
TModalResult ShowPage(TCertificateWizard& wizard)
{
    TPage page(wizard);
    return page.ShowModal();
}

} // namespace

// The target is not owned; it must not be null and has to outlive the wizard. Both candidates
// start empty, with the target's purpose.
TCertificateWizard::TCertificateWizard(TStoredCertificate* target, std::uint8_t options)
    : FTarget(target)
    , FOptions(options)
    , FCandidate(PureNew<TStoredCertificate>(target->Purpose()))
    , FFileCandidate(PureNew<TStoredCertificate>(target->Purpose()))
{
}

TModalResult TCertificateWizard::Execute()
{
    // Clears what an earlier run left, so that Execute can be called again on the same object.
    FPosition.Reset();
    FCandidate->Clear();
    FFileCandidate->Clear();
    StoreTypeChoice = TStoreType::System;
    ForgetDecisions();

    TStep step = TStep::Welcome;
    TModalResult result = mrNone;
    for (;;) {
        result = RunStep(step);
        if (result == WizardBack)
            step = PreviousStep(step);
        else if (result == WizardNext)
            step = NextStep(step);
        else
            break;
    }
    // The only place where the caller's certificate changes.
    if (result == mrOk)
        FTarget->Assign(FCandidate.get());
    return result;
}

TModalResult TCertificateWizard::RunStep(TStep step)
{
    switch (step) {
    case TStep::Welcome:
        return ShowPage<TWelcomeInfoDlg>(*this);
    case TStep::StoreType:
        return ShowPage<TSelectStoreTypeDlg>(*this);
    case TStep::Source:
        // The file step is an open dialog with its own Execute rather than a wizard page, but it
        // answers with the same WizardNext and WizardBack.
        if (StoreTypeChoice == TStoreType::File)
            return TCertFromFileDlg(*this).Execute();
        return ShowPage<TCertFromStoreDlg>(*this);
    case TStep::Confirm:
        return ShowPage<TConfirmCertificateDlg>(*this);
    case TStep::Install:
        return ShowPage<TInstallCertificateDlg>(*this);
    case TStep::Register:
        return ShowPage<TRegisterCertificateDlg>(*this);
    case TStep::Notice:
        break;
    }
    return FileNotice();
}

TCertificateWizard::TStep TCertificateWizard::NextStep(TStep step)
{
    switch (step) {
    case TStep::Welcome:
        return TStep::StoreType;
    case TStep::StoreType:
        return TStep::Source;
    case TStep::Source:
        return TStep::Confirm;
    case TStep::Confirm:
        // The register step follows without asking RegisterStepWanted. A page that ends with mrOk
        // finishes the run before it.
        return InstallStepWanted() ? TStep::Install : TStep::Register;
    case TStep::Install:
        return TStep::Register;
    case TStep::Register:
    case TStep::Notice:
        break;
    }
    return TStep::Notice;
}

TCertificateWizard::TStep TCertificateWizard::PreviousStep(TStep step)
{
    switch (step) {
    case TStep::Welcome:
    // The first page has nothing before it, so Back there shows it again.
    case TStep::StoreType:
        return TStep::Welcome;
    case TStep::Source:
        return TStep::StoreType;
    case TStep::Confirm:
        return TStep::Source;
    case TStep::Install:
        return TStep::Confirm;
    case TStep::Register:
        break;
    case TStep::Notice:
        return TStep::Register;
    }
    // Back from the register page uses the same test as NextStep, so the user returns the way he
    // came. With cwoAll and a file that is the install page; with cwoRegister alone, 0x02 & 0x01
    // is 0 and it is the confirm page.
    return InstallStepWanted() ? TStep::Install : TStep::Confirm;
}

TModalResult TCertificateWizard::FileNotice()
{
    // Made once and kept, so that going back and forth shows the same notice again. It is created
    // from the old and the new certificate, which works because the target has not been
    // overwritten yet.
    if (!Notice)
        Notice = CreateCertificateNotice(FTarget, FCandidate.get());
    const TModalResult result = ShowSubmissionDialog(Notice.get(), NoticeWindowFlags);
    // Any other result goes straight to Execute, which ends the run unless it is WizardBack or
    // WizardNext.
    if (result != SubmissionDialogKeep)
        return result;
    // Without a company chosen nothing was stored: the user decides on the
    // register page again rather than losing the notice unnoticed.
    if (!MainWindowService.Get()->InsertNewSubmission(Notice.get(), StatisticsEvent::NewFormFiled))
        return WizardBack;
    return mrOk;
}

void TCertificateWizard::ForgetDecisions()
{
    // The notice is dropped with the answers because it was made for the previous candidate.
    InstallDecision = TWizardDecision::Undecided;
    RegisterDecision = TWizardDecision::Undecided;
    Notice = nullptr;
}

void TCertificateWizard::ForgetCandidates()
{
    FCandidate->Clear();
    FFileCandidate->Clear();
}

bool TCertificateWizard::InstallStepWanted()
{
    // A certificate chosen from the system store is already installed there, so only one from a
    // file qualifies.
    return (FOptions & cwoInstall) && StoreTypeChoice == TStoreType::File;
}

bool TCertificateWizard::RegisterStepWanted()
{
    // A change can be announced only between two available and different signing certificates. The
    // target still holds the old one during the run.
    return (FOptions & cwoRegister) && Purpose() == TCertificatePurpose::Signature && FTarget->IsAvailable() &&
           FCandidate->IsAvailable() && !FTarget->IsSameCertificate(FCandidate.get());
}

QString TCertificateWizard::PurposeWord() const
{
    return PurposeText(Purpose(), QStringLiteral("podpisový|přihlašovací|šifrovací"));
}

TModalResult RunCertificateWizard(TStoredCertificate* certificate, std::uint8_t options)
{
    TCertificateWizard wizard(certificate, options);
    return wizard.Execute();
}

QString CertificateWizardLink(const QString& name)
{
    return RegReadStringDef(QStringLiteral("Software/Orbo/Dokalis/CertificateWizard"), name, QString()).trimmed();
}
