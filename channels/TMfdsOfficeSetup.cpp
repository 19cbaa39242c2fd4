/*
 * Stores the settings under the tax office's Id and saves and loads them by passing the XML node
 * straight to the certificate.
 */
#include "channels/TMfdsOfficeSetup.h"

#include "filing/mfds/TMfdsOffice.h"

TMfdsOfficeSetup::TMfdsOfficeSetup()
    : TOfficeSetup(TMfdsOffice::Instance()->Id())
    , FEncryptionCertificate(PureNew<TStoredCertificate>(TCertificatePurpose::Encryption))
{
}

void TMfdsOfficeSetup::WriteToXml(const TXmlNode& node)
{
    FEncryptionCertificate->SaveToXml(node);
}

void TMfdsOfficeSetup::ReadFromXml(const TXmlNode& node)
{
    FEncryptionCertificate->LoadFromXml(node);
}
