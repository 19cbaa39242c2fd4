/*
 * Lets the user choose between a system store and a file as the source of the certificate. The
 * constructor words the explanations by the wizard's purpose and checks the button for the
 * wizard's current choice. Closing writes a changed choice back and drops the candidates, and the
 * event filter lets the labels act as part of their radio buttons.
 */
#include "channels/widgets/certwizard/TSelectStoreTypeDlg.h"

#include "channels/widgets/certwizard/TCertificateWizard.h"
#include "ui_TSelectStoreTypeDlg.h"

#include <QMouseEvent>

TSelectStoreTypeDlg::TSelectStoreTypeDlg(TCertificateWizard& wizard, QWidget* parent)
    : TCertificateWizardDlg(wizard, parent), FUi(std::make_unique<Ui::TSelectStoreTypeDlg>())
{
    FUi->setupUi(Content());
    SetFormTitle(QStringLiteral("Vyberte umístění certifikátu"));
    QString systemText = QStringLiteral(
        "Zvolte pokud chcete použít certifikát, který máte uložen (nainstalován) v uložišti certifikátů. Uložiště "
        "certifikátů je systémová oblast pro bezpečné uložení certifikátů.");
    // Ends without a full stop on purpose of the branches below: encryption continues the sentence
    // with a bracket, the other purposes close it and add the warning about the private key.
    QString fileText = QStringLiteral("Zvolte pokud chcete použít certifikát, který máte uložen v souboru");
    if (wizard.Purpose() == TCertificatePurpose::Encryption) {
        fileText += QStringLiteral(
            " (např. šifrovací certifikát který jste stáhli z internetových stránek úřadu).");
    } else {
        systemText += QStringLiteral(
            " Kvalifikovaný certifikát je při instalaci (aktivaci na vašem počítači) ukládán právě do uložiště "
            "certifikátů. Certifikát na čipové kartě nebo tokenu tato verze programu použít neumí.");
        fileText += QStringLiteral(
            ". Certifikát ze souboru můžete použit pouze pokud obsahuje i soukromý klíč nutný pro vytvoření podpisu "
            "(soubor se soukromým klíčem poznáte podle přípony .pfx). Tento soubor lze získat jedině předchozím "
            "exportem z uložiště certifikátů. Nelze použít certifikát který Vám poslala certifikační autorita "
            "emailem, protože ten neobsahuje soukromý klíč.");
    }
    FUi->lblSystem->setText(systemText);
    FUi->lblFile->setText(fileText);
    // A QLabel has no click signal, so the page watches the mouse events of both labels itself.
    FUi->lblSystem->installEventFilter(this);
    FUi->lblFile->installEventFilter(this);
    (wizard.StoreTypeChoice == TStoreType::File ? FUi->rbFile : FUi->rbSystem)->setChecked(true);
}

TSelectStoreTypeDlg::~TSelectStoreTypeDlg() = default;

void TSelectStoreTypeDlg::Closing(TModalResult)
{
    const TStoreType choice = FUi->rbFile->isChecked() ? TStoreType::File : TStoreType::System;
    // An unchanged choice returns early, so paging back and forth keeps the certificate already
    // selected.
    if (choice == Wizard().StoreTypeChoice)
        return;
    Wizard().StoreTypeChoice = choice;
    // Candidates picked under the former choice, say from a file, would otherwise stay in the
    // wizard after a switch to the system store.
    Wizard().ForgetCandidates();
}

bool TSelectStoreTypeDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Reacts to the release of any mouse button and then hands the event to the base class, so the
    // label still gets its normal handling unless the base filter stops it.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == FUi->lblSystem)
            FUi->rbSystem->setChecked(true);
        else if (watched == FUi->lblFile)
            FUi->rbFile->setChecked(true);
    }
    return TCertificateWizardDlg::eventFilter(watched, event);
}
