/*
 * Asks whether a certificate taken from a file should be installed into a system store, and
 * installs it when the user goes forward. The constructor preselects an answer, CanClose performs
 * the installation and points the wizard's candidate at the store, and Closing writes the answer
 * back to the wizard, where a later visit to the page finds it. The wizard must hold a file
 * candidate, which is used without a null check.
 */
#include "channels/widgets/certwizard/TInstallCertificateDlg.h"

#include "channels/certificates/CertificateInstallation.h"
#include "channels/certificates/MsCapiCom.h"
#include "channels/widgets/certwizard/TCertificateWizard.h"
#include "foundation/text/PureFormat.h"
#include "ui/dialogs/TMessageDialog.h"
#include "ui_TInstallCertificateDlg.h"

namespace {

QString Recommended(const QString& caption)
{
    return PureFormat(QStringLiteral("%s  (%s)"), {caption, QStringLiteral("doporučeno")});
}

} // namespace

TInstallCertificateDlg::TInstallCertificateDlg(TCertificateWizard& wizard, QWidget* parent)
    : TCertificateWizardDlg(wizard, parent), FUi(std::make_unique<Ui::TInstallCertificateDlg>())
{
    FUi->setupUi(Content());
    SetFormTitle(QStringLiteral("Instalace certifikátu do uložiště"));
    SetNextResult(wizard.RegisterStepWanted() ? WizardNext : mrOk);
    TStoredCertificate* file = wizard.FileCandidate().get();
    const bool installRecommended = !IsCarriedCertificateFile(file->Location());
    QRadioButton* recommended = installRecommended ? FUi->rbInstall : FUi->rbNotInstall;
    // The suffix is added to the caption from the form, so the wording of the button itself is
    // kept in the form alone.
    recommended->setText(Recommended(recommended->text()));
    const QString word = wizard.PurposeWord();
    FUi->lblInstall->setText(PureFormat(
        QStringLiteral("Zvolte pokud chcete vybraný %s certifikát uložit (nainstalovat) do uložiště pro %s. Při "
                       "následném použití bude certifikát načítán z uložiště (soubor ve kterém je momentálně uložen "
                       "nebude nutný)."),
        {word, SystemStoreDisplayName(InstallStoreName(file))}));
    FUi->lblNotInstall->setText(PureFormat(
        QStringLiteral("Zvolte pokud má být %s certifikát při použití načítán ze souboru ve kterém je momentálně "
                       "uložen."),
        {word}));
    // An answer given earlier wins over the recommendation: for a carried file an undecided wizard
    // preselects rbNotInstall, while a stored Yes still selects rbInstall.
    const bool install = wizard.InstallDecision == TWizardDecision::Undecided
                             ? installRecommended
                             : wizard.InstallDecision == TWizardDecision::Yes;
    (install ? FUi->rbInstall : FUi->rbNotInstall)->setChecked(true);
    // Qt emits clicked for user actions but not for setChecked, so the preselection above does not
    // bring up the question.
    connect(FUi->rbNotInstall, &QRadioButton::clicked, this, &TInstallCertificateDlg::rbNotInstallClick);
}

TInstallCertificateDlg::~TInstallCertificateDlg() = default;

// Runs after rbNotInstall is already checked; only the answer mrYes moves the choice to rbInstall,
// any other result leaves it as clicked.
void TInstallCertificateDlg::rbNotInstallClick()
{
    if (!IsOnRemovableMedia(Wizard().FileCandidate()->Location()))
        return;
    TMessageDialog& dialog = MessageDialog();
    // The dialog is obtained by reference rather than created here, so it is reset before this
    // question's own settings are made.
    dialog.Reset();
    dialog.SetKind(TMessageDialogKind::Question);
    dialog.SetButtons(mbYes | mbNo);
    dialog.SetButtonCaption(mbYes, QStringLiteral("&Instalovat"));
    dialog.SetButtonCaption(mbNo, QStringLiteral("&Neinstalovat"));
    dialog.SetFixedWidth(600);
    dialog.SetMarkup(TMessageDialogText::Message,
                     QStringLiteral("<b>Soubor s certifikátem je umístěn na vyjimatelném datovém mediu.</b><br><br>"
                                    "Certifikát uložený na disketě, flash disku, CD nebo síťovém disku doporučujeme "
                                    "nainstalovat do uložiště. Pokud certifikát nenainstalujete do uložiště, pak při "
                                    "každém použití certifikátu budete muset vkládat do mechaniky medium na kterém je "
                                    "uložen."));
    if (dialog.ShowModal() == mrYes)
        FUi->rbInstall->setChecked(true);
}

// Back and cancel pass without touching the store, because only the forward result with rbInstall
// checked leads to an installation. Returning false refuses the close.
bool TInstallCertificateDlg::CanClose(TModalResult result)
{
    if (result != NextResult() || !FUi->rbInstall->isChecked())
        return true;
    try {
        QString storeName;
        // InstallCertificate also reports the store through storeName, which AssignFromStore
        // needs. If it throws, the candidate is not reassigned; an ECryptoError is shown and the
        // page stays open for another attempt or choice.
        const PureRef<TCertificate> installed = InstallCertificate(Wizard().FileCandidate().get(), storeName);
        Wizard().Candidate()->AssignFromStore(storeName, installed);
    } catch (const ECryptoError& e) {
        e.Show();
        return false;
    }
    return true;
}

void TInstallCertificateDlg::Closing(TModalResult)
{
    Wizard().InstallDecision = FUi->rbInstall->isChecked() ? TWizardDecision::Yes : TWizardDecision::No;
}
