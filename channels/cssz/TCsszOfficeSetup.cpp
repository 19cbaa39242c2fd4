/*
 * Holds a single certificate as the office's whole setting and passes assigning, saving and
 * loading on to it. The certificate object is created with the setup and is only refilled, never
 * exchanged, so a reference got from the getter keeps showing the current setting. Applying the
 * defaults and checking the setup both work on that same object.
 */
#include "channels/cssz/TCsszOfficeSetup.h"

#include "filing/cssz/TCsszOffice.h"
#include "foundation/log/TPureLog.h"
#include "foundation/text/DateTime.h"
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
    // Without the shipped file the stored certificate stays as it was and the expiry check below
    // is skipped.
    if (!QFileInfo::exists(shipped))
        return;
    FEncryptionCertificate->LoadFromFile(shipped, QString());
    // The ČSSZ publishes its next certificate ahead of the old one's end; a
    // program still carrying the old one near that date needs an update.
    const TDateTime validTo = FEncryptionCertificate->GetValidTo();
    // The difference is in days: 60 days left is below 90 and logs, and a certificate already
    // expired gives a negative number and logs too.
    if (validTo - Now() < CarriedCertificateWarningDays)
        AppLog()->WarningFmt(QStringLiteral("The ČSSZ encryption certificate carried with the program is valid until %s "
                                            "only; a program update brings its successor."),
                             FormatDateTime(QStringLiteral("dd.mm.yyyy"), validTo));
}

void TCsszOfficeSetup::CheckSetup(TSetupErrors& errors)
{
    const TCertStatus status = FEncryptionCertificate->GetStatus();
    if (status.Ok)
        return;
    // The remedy is attached only when a certificate is there; with none, the entry carries the
    // text and menu path alone.
    errors.append({QStringLiteral("Šifrovací certifikát ČSSZ: %1<br>menu %2")
                       .arg(status.Text, QStringLiteral("<font color=\"#007000\">Údržba » Technické nastavení » "
                                                        "Podání pro ČSSZ</font>")),
                   FEncryptionCertificate->IsAvailable() ? ProgramUpdateRemedy() : nullptr});
}
