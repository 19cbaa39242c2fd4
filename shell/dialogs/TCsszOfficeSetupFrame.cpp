/*
 * Builds a settings page around a certificate frame and moves the certificate between that frame
 * and the settings. The constructor loads the office's element from the settings root and hands
 * its certificate to the frame; SaveSetup takes the frame's certificate back and writes it under
 * the same root.
 */
#include "shell/dialogs/TCsszOfficeSetupFrame.h"

#include "channels/certificates/TStoredCertificate.h"
#include "channels/widgets/certwizard/TCertificateSetupFrame.h"
#include "filing/offices/TOfficeSetup.h"
#include "ui/html/THtmlLabel.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace {

// The office's element in the settings as far as this page edits it: the
// encryption certificate.
class TCsszEncryptionSetup : public TOfficeSetup
{
public:
    TCsszEncryptionSetup() : TOfficeSetup(QStringLiteral("CSSZ")) {}

    void WriteToXml(const TXmlNode& node) override { Certificate->SaveToXml(node); }
    void ReadFromXml(const TXmlNode& node) override { Certificate->LoadFromXml(node); }
    // The element has no defaults to fill in, and its check reports no errors.
    void ApplyDefaults() override {}
    void CheckSetup(TSetupErrors&) override {}

    const PureRef<TStoredCertificate> Certificate = PureNew<TStoredCertificate>(TCertificatePurpose::Encryption);
};

} // namespace

TCsszOfficeSetupFrame::TCsszOfficeSetupFrame(const TXmlNode& settingsRoot, QWidget* parent)
    : TSetupFrame(QStringLiteral("Elektronické podání pro ČSSZ"), parent)
    , FSettingsRoot(settingsRoot)
    , FOfficeSetup(std::make_unique<TCsszEncryptionSetup>())
    , frmEncrypt(new TCertificateSetupFrame)
{
    auto* group = new QGroupBox(QStringLiteral(" Šifrovací certifikát ČSSZ "), Body());
    auto* note = new THtmlLabel(group);
    note->SetHtmlText(QStringLiteral(
        "Šifrovací certifikát je certifikát úřadu. Zajišťuje zašifrování odesílaných dat tak, že je přečte pouze úřad "
        "kterému je podání určeno. Šifrovací certifikát je automaticky aktualizován při aktualizaci programu, nemusíte "
        "se o něj tedy starat. Nastavovat šifrovací certifikát doporučujeme pouze odborníkům."));
    note->SetAutoSizeType(asVertical);
    note->SetAutoSizing(true);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(note);
    // Adding the frame to the layout makes the group its parent, so Qt deletes it with the group.
    groupLayout->addWidget(frmEncrypt, 1);
    auto* layout = new QVBoxLayout(Body());
    layout->addWidget(group);
    // Loading comes first, so that the frame receives the stored certificate and not an empty one.
    FOfficeSetup->Load(FSettingsRoot);
    frmEncrypt->SetCertificate(static_cast<TCsszEncryptionSetup&>(*FOfficeSetup).Certificate.get());
}

// Needs the complete TOfficeSetup, which the header only declares.
TCsszOfficeSetupFrame::~TCsszOfficeSetupFrame() = default;

void TCsszOfficeSetupFrame::SaveSetup()
{
    // The cast holds because the constructor creates no other kind of setup.
    static_cast<TCsszEncryptionSetup&>(*FOfficeSetup).Certificate->Assign(frmEncrypt->Certificate());
    FOfficeSetup->Save(FSettingsRoot);
}
