/*
 * Adds the period's namespace to the root as a plain xmlns attribute at save, keeping one already
 * there.
 */
#include "kinds/social/nempri/TNempriDocument2018.h"

#include "kinds/social/nempri/NempriKinds.h"

void TNempriDocument2018::PrepareForSave()
{
    TNempriDocument2017::PrepareForSave();
    TXmlNode root = Xml().DocumentElement();
    if (root && !root.GetAttributeNode(QStringLiteral("xmlns")))
        root.SetAttribute(QStringLiteral("xmlns"), NempriKind().FormNamespace());
}
