/*
 * Presents the wizard's candidate certificate for a last look before it is used. The constructor
 * does all the work: it reads the candidate, the purpose and the wanted later steps from the
 * wizard.
 */
#include "channels/widgets/certwizard/TConfirmCertificateDlg.h"

#include "channels/widgets/certwizard/TCertificateWizard.h"
#include "foundation/text/PureFormat.h"
#include "ui_TConfirmCertificateDlg.h"

TConfirmCertificateDlg::TConfirmCertificateDlg(TCertificateWizard& wizard, QWidget* parent)
    : TCertificateWizardDlg(wizard, parent), FUi(std::make_unique<Ui::TConfirmCertificateDlg>())
{
    FUi->setupUi(Content());
    SetFormTitle(QStringLiteral("Potvrzení vybraného certifikátu"));
    // Set before the instruction below quotes GetNextCaption(), so the text is built after this
    // page has configured its forward button.
    SetNextResult(wizard.InstallStepWanted() || wizard.RegisterStepWanted() ? WizardNext : mrOk);
    // The link handler keeps this raw pointer without a reference, so a candidate must exist and
    // outlive the page.
    TStoredCertificate* candidate = wizard.Candidate().get();
    FUi->frmCertificate->ShowCertificate(candidate);
    FUi->lblShowDetails->setEnabled(candidate->IsAvailable());
    connect(FUi->lblShowDetails, &QLabel::linkActivated, this,
            [this, candidate] { candidate->Display(this); });
    FUi->lblInstruction->setText(PureFormat(
        QStringLiteral("Prohlédněte si informace o vybraném certifikátu. Pokud jej chcete použít jako %s certifikát "
                       "zvolte tlačítko %s. Pokud chcete vybrat jiný certifikát zvolte Zpět."),
        {wizard.PurposeWord(), GetNextCaption()}));
}

TConfirmCertificateDlg::~TConfirmCertificateDlg() = default;
