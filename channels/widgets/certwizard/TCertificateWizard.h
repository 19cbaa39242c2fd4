#pragma once

#include "channels/certificates/TStoredCertificate.h"
#include "channels/widgets/certwizard/TWizardPosition.h"
#include "store/TPvsSubmission.h"
#include "ui/dialogs/TModalResultList.h"

#include <cstdint>

// What a run of the wizard offers besides choosing the certificate.
enum TCertificateWizardOption : std::uint8_t {
    // Installing a certificate from a file into the user's store.
    cwoInstall = 0x01,
    // Telling the social-security administration of a renewed signing certificate.
    cwoRegister = 0x02,
};
inline constexpr std::uint8_t cwoAll = cwoInstall | cwoRegister;

// An answer on the install or register page: not yet given, no, yes.
enum class TWizardDecision : std::uint8_t { Undecided, No, Yes };

// One run of the certificate wizard: the pages in order, each a modal page
// ending with Back, Next, Finish or Cancel, working on a candidate that the
// caller's certificate takes only when the run ends with Finish.
class TCertificateWizard
{
public:
    TCertificateWizard(TStoredCertificate* target, std::uint8_t options);

    // mrOk when the caller's certificate was changed, else mrCancel or
    // another result that ended the run.
    TModalResult Execute();

    TCertificatePurpose Purpose() const { return FTarget->Purpose(); }
    TStoredCertificate* Target() const { return FTarget; }
    std::uint8_t Options() const { return FOptions; }
    TWizardPosition& Position() { return FPosition; }

    TStoreType StoreTypeChoice = TStoreType::System;
    // The certificate chosen so far, and the one last loaded from a file.
    const PureRef<TStoredCertificate>& Candidate() const { return FCandidate; }
    const PureRef<TStoredCertificate>& FileCandidate() const { return FFileCandidate; }
    // The file dialog's last filter, from 1.
    int FileFilterIndex = 1;
    TWizardDecision InstallDecision = TWizardDecision::Undecided;
    TWizardDecision RegisterDecision = TWizardDecision::Undecided;
    // The certificate notice made for registering, once per run.
    PureRef<YPvsSubmission> Notice;

    // The candidate changed: the install and register pages start again
    // from their recommendations.
    void ForgetDecisions();
    // The store type changed: no candidate any more.
    void ForgetCandidates();

    bool InstallStepWanted();
    bool RegisterStepWanted();
    // "podpisový", "přihlašovací" or "šifrovací".
    QString PurposeWord() const;

private:
    enum class TStep : std::uint8_t { Welcome, StoreType, Source, Confirm, Install, Register, Notice };

    TModalResult RunStep(TStep step);
    TStep NextStep(TStep step);
    TStep PreviousStep(TStep step);
    // The notice in the filing window; mrOk once it was filed.
    TModalResult FileNotice();

    TStoredCertificate* FTarget;
    std::uint8_t FOptions;
    TWizardPosition FPosition;
    PureRef<TStoredCertificate> FCandidate;
    PureRef<TStoredCertificate> FFileCandidate;
};

// Runs the wizard on the certificate; mrOk when it was changed.
TModalResult RunCertificateWizard(TStoredCertificate* certificate, std::uint8_t options);

// The web addresses the wizard links to, machine settings below
// "Software/Orbo/Dokalis/CertificateWizard", empty by default: the maker's
// page of the basic steps of electronic filing ("BasicStepsUrl") and the
// social-security administration's contact page ("CsszContactUrl").
QString CertificateWizardLink(const QString& name);
