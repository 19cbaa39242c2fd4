/*
 * Asks whether a renewed certificate should be registered by an electronic notice. The constructor
 * compares the wizard's target, which is the previous certificate, with the candidate to decide
 * whether registering is possible, recommended and preselected. RadioButtonsClick keeps the
 * forward result in step with the choice, and Closing stores the choice in the wizard.
 */
#include "channels/widgets/certwizard/TRegisterCertificateDlg.h"

#include "channels/certificates/CertificateNotice.h"
#include "channels/certificates/CertificateRenewal.h"
#include "channels/widgets/certwizard/TCertificateWizard.h"
#include "channels/widgets/certwizard/WizardLinks.h"
#include "foundation/text/DateTime.h"
#include "foundation/text/PureFormat.h"
#include "ui_TRegisterCertificateDlg.h"

TRegisterCertificateDlg::TRegisterCertificateDlg(TCertificateWizard& wizard, QWidget* parent)
    : TCertificateWizardDlg(wizard, parent), FUi(std::make_unique<Ui::TRegisterCertificateDlg>())
{
    FUi->setupUi(Content());
    SetFormTitle(QStringLiteral("Registrace obnoveného certifikátu pro podání ČSSZ"));
    TStoredCertificate* target = wizard.Target();
    // Stays false when the target has expired, so even a Yes stored earlier ends with
    // rbNotRegister checked.
    bool registering = false;
    if (target->GetValidTo() < Now()) {
        // The explanation is appended to the form's own text. The address is HTML-escaped because
        // it goes into an href attribute, where a bare & or quote could break the markup.
        FUi->lblNotRegister->setText(
            FUi->lblNotRegister->text() + QStringLiteral("<br><br><font color=\"#B30404\">") +
            PureFormat(QStringLiteral("Pro jednoduchou registraci obnoveného certifikátu elektronickým podáním %s, by "
                                      "musel být váš předchozí certifikát ještě platný. Platnost vašeho předchozího "
                                      "podpisového certifikátu však již vypršela (%s). V tomto případě musíte "
                                      "registraci provést osobně přes <a href=\"%s\">kontantaktního pracovníka "
                                      "OSSZ</a>."),
                       {CertificateNoticeTitle, FormatDateTime(QStringLiteral("d.m.yyyy"), target->GetValidTo()),
                        CertificateWizardLink(QStringLiteral("CsszContactUrl")).toHtmlEscaped()}) +
            QStringLiteral("</font>"));
        FUi->rbRegister->setEnabled(false);
    } else {
        // The recommendation always marks a button but preselects one only while the wizard is
        // undecided: with a stored No, a renewal shows the suffix on rbRegister and still checks
        // rbNotRegister.
        const bool recommended = IsRenewalOf(wizard.Candidate().get(), target);
        QRadioButton* button = recommended ? FUi->rbRegister : FUi->rbNotRegister;
        button->setText(button->text() + PureFormat(QStringLiteral(" (%s)"), {QStringLiteral("doporučeno")}));
        registering = wizard.RegisterDecision == TWizardDecision::Undecided
                          ? recommended
                          : wizard.RegisterDecision == TWizardDecision::Yes;
    }
    (registering ? FUi->rbRegister : FUi->rbNotRegister)->setChecked(true);
    FUi->lblRegister->installEventFilter(this);
    FUi->lblNotRegister->installEventFilter(this);
    connect(FUi->lblNotRegister, &QLabel::linkActivated, this, &OpenWizardLink);
    // The toggled signal fires when rbRegister is switched on and when it is switched off, so one
    // connection covers both directions. It is made after the preselection, hence the explicit
    // call that sets the first forward result.
    connect(FUi->rbRegister, &QRadioButton::toggled, this, &TRegisterCertificateDlg::RadioButtonsClick);
    RadioButtonsClick();
}

TRegisterCertificateDlg::~TRegisterCertificateDlg() = default;

void TRegisterCertificateDlg::RadioButtonsClick()
{
    SetNextResult(FUi->rbRegister->isChecked() ? WizardNext : mrOk);
}

bool TRegisterCertificateDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // setChecked works on a disabled button too, so without the isEnabled test a click on the
        // label would select registration for an expired certificate.
        if (watched == FUi->lblRegister && FUi->rbRegister->isEnabled())
            FUi->rbRegister->setChecked(true);
        else if (watched == FUi->lblNotRegister)
            FUi->rbNotRegister->setChecked(true);
    }
    // The click is not swallowed here; the base class decides whether it goes on to the label,
    // which needs it for its links.
    return TCertificateWizardDlg::eventFilter(watched, event);
}

void TRegisterCertificateDlg::Closing(TModalResult)
{
    Wizard().RegisterDecision = FUi->rbRegister->isChecked() ? TWizardDecision::Yes : TWizardDecision::No;
}
