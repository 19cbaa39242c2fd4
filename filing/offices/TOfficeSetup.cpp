/*
 * Finds an office's element in the settings tree and hands it to the derived setup's ReadFromXml
 * or WriteToXml, which own the content. Loading only searches, whereas saving creates the
 * container when it is absent and recreates the office's element, so whatever WriteToXml leaves
 * out is gone.
 */
#include "filing/offices/TOfficeSetup.h"

#include "foundation/text/PureFormat.h"
#include "foundation/xml/MsXml.h"

namespace {

const QString OfficesSetupElement = QStringLiteral("OfficesSetup");
const QString OfficeElement = QStringLiteral("Office");
const QString IdAttribute = QStringLiteral("Id");

} // namespace

const TSetupRemedy* ProgramUpdateRemedy()
{
    // One static object gives the same address on every call, which the comparison by identity
    // relies on.
    static const TSetupRemedy remedy;
    return &remedy;
}

void TOfficeSetup::Load(const TXmlNode& settingsRoot)
{
    const TXmlNode offices = settingsRoot ? XmlSelectNode(settingsRoot, OfficesSetupElement, TXmlSelectMode::Find)
                                          : TXmlNode();
    ReadFromXml(offices ? XmlElementWithAttribute(offices, OfficeElement, TXmlSelectMode::Find, IdAttribute, FOfficeId)
                        : TXmlNode());
}

void TOfficeSetup::Save(const TXmlNode& settingsRoot)
{
    // Load accepts a null root, but a save would have nowhere to write.
    if (!settingsRoot)
        throw EPureError(PureFormat(QStringLiteral("No settings to keep the setup of office %s in."), FOfficeId));
    const TXmlNode offices = XmlSelectNode(settingsRoot, OfficesSetupElement, TXmlSelectMode::Create);
    WriteToXml(XmlElementWithAttribute(offices, OfficeElement, TXmlSelectMode::Recreate, IdAttribute, FOfficeId));
}
