/*
 * Lets the user set up or change one certificate by running the wizard on the frame's own copy.
 * SetCertificate copies a certificate in, and Refresh brings the card and both buttons in line
 * with the copy. Whoever changes the copy through Certificate() has to call Refresh afterwards.
 */
#include "channels/widgets/certwizard/TCertificateSetupFrame.h"

#include "channels/widgets/certwizard/TCertificateWizard.h"
#include "ui_TCertificateSetupFrame.h"

TCertificateSetupFrame::TCertificateSetupFrame(QWidget* parent)
    : QWidget(parent)
    , FUi(std::make_unique<Ui::TCertificateSetupFrame>())
    , FCertificate(PureNew<TStoredCertificate>(TCertificatePurpose::Signature))
{
    FUi->setupUi(this);
    connect(FUi->btnSetup, &QPushButton::clicked, this, &TCertificateSetupFrame::btnSetupClick);
    connect(FUi->btnDisplay, &QPushButton::clicked, this, &TCertificateSetupFrame::btnDisplayClick);
    Refresh();
}

TCertificateSetupFrame::~TCertificateSetupFrame() = default;

QPushButton* TCertificateSetupFrame::SetupButton() const
{
    return FUi->btnSetup;
}

void TCertificateSetupFrame::SetCertificate(TStoredCertificate* certificate)
{
    FCertificate->Assign(certificate);
    Refresh();
}

void TCertificateSetupFrame::Refresh()
{
    FUi->btnSetup->setText(FCertificate->IsEmpty() ? QStringLiteral("&Nastavit") : QStringLiteral("&Změnit"));
    FUi->frmCertificate->ShowCertificate(FCertificate.get());
    FUi->btnDisplay->setEnabled(FCertificate->IsAvailable());
}

void TCertificateSetupFrame::btnSetupClick()
{
    // The wizard writes into the copy only when it ends with mrOk. The signal follows Refresh, so
    // its receivers find the card already up to date.
    const bool changed = RunCertificateWizard(FCertificate.get(), cwoAll) == mrOk;
    Refresh();
    if (changed)
        Q_EMIT CertificateChanged();
}

void TCertificateSetupFrame::btnDisplayClick()
{
    FCertificate->Display(this);
}
