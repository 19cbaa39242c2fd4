#include "channels/cssz/TCsszOfficeSetup.h"

#include "filing/TCsszOffice.h"
#include "store/AppPaths.h"

#include <QDir>
#include <QFileInfo>

TCsszOfficeSetup::TCsszOfficeSetup()
    : TOfficeSetup(TCsszOffice::Instance()->Id())
    , FEncryptionCertificate(PureNew<TStoredCertificate>(TCertificatePurpose::Encryption))
{
}

void TCsszOfficeSetup::SetEncryptionCertificate(TStoredCertificate* certificate)
{
    FEncryptionCertificate->Assign(certificate);
}

void TCsszOfficeSetup::WriteToXml(const TXmlNode& node)
{
    FEncryptionCertificate->SaveToXml(node);
}

void TCsszOfficeSetup::ReadFromXml(const TXmlNode& node)
{
    FEncryptionCertificate->LoadFromXml(node);
}

void TCsszOfficeSetup::ApplyDefaults()
{
    const QString shipped = QDir(AppPaths().GetCertificatesFolder()).filePath(QStringLiteral("CsszEncrypt.cer"));
    if (QFileInfo::exists(shipped))
        FEncryptionCertificate->LoadFromFile(shipped, QString());
}

void TCsszOfficeSetup::CheckSetup(TSetupErrors& errors)
{
    const TCertStatus status = FEncryptionCertificate->GetStatus();
    if (status.Ok)
        return;
    errors.append({QStringLiteral("Šifrovací certifikát ČSSZ: %1<br>menu %2")
                       .arg(status.Text, QStringLiteral("<font color=\"#007000\">Údržba » Technické nastavení » "
                                                        "Podání pro ČSSZ</font>")),
                   FEncryptionCertificate->IsAvailable() ? ProgramUpdateRemedy() : nullptr});
}
