/*
 * Adapts a loaded report to the 2010 layout: fixed values are written, the total premium is copied
 * and the premium's children are put in order.
 */
#include "kinds/social/pvpoj/TPvpojDocument2012L.h"

#include "foundation/xml/MsXml.h"

namespace {

void SetText(const TXmlNode& parent, const QString& path, const QString& text)
{
    XmlSelectNode(parent, path, TXmlSelectMode::Create).SetText(text);
}

} // namespace

void TPvpojDocument2012L::LoadXml(const TXmlDocument& document)
{
    // The base load must come first: it takes the elements out of their namespace, and the
    // unprefixed paths below match only elements without one.
    TPvpojDocument2016::LoadXml(document);
    const TXmlNode root = Xml().DocumentElement();
    if (!root)
        return;
    SetText(root, QStringLiteral("prehled/@verze"), QStringLiteral("2010.1"));
    SetText(root, QStringLiteral("prehled/zamestnavatel/pocetZamestnancu"), QStringLiteral("0"));
    TXmlNode premium = root.SelectSingleNode(QStringLiteral("prehled/pojistne"));
    if (!premium)
        return;
    const TXmlNode total = premium.SelectSingleNode(QStringLiteral("pojistneCelkem"));
    SetText(premium, QStringLiteral("uhrnPojistneho"), total ? total.Text() : QString());
    SetText(premium, QStringLiteral("uhrnVymerovacichZakladuDuchodove"), QStringLiteral("0"));
    SetText(premium, QStringLiteral("uhrnPojistnehoDuchodove"), QStringLiteral("0"));
    // Appending a node that already has a parent moves it, so the listed elements end up last and
    // in this order, wherever they stood before.
    for (const char* name : {"uhrnVymerovacichZakladu", "uhrnPojistneho", "uhrnVymerovacichZakladuDuchodove",
                             "uhrnPojistnehoDuchodove", "pojistneCelkem"})
        if (TXmlNode child = premium.SelectSingleNode(QLatin1String(name)))
            premium.AppendChild(child);
    Changed(ChangeKeepsEdited);
}
