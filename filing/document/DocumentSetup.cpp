/*
 * Keeps the last used document folder as an attribute of a small XML file.
 */
#include "filing/document/DocumentSetup.h"

#include "foundation/xml/TXmlDocument.h"

#include <QFileInfo>

namespace {

const QString SaveSetupPath = QStringLiteral("SaveSetup");
const QString LastFolderAttribute = QStringLiteral("LastDocumentFolder");

} // namespace

QString ReadLastDocumentFolder(const QString& fileName)
{
    TXmlDocument setup = TXmlDocument::Create();
    // The tests run in this order because each needs the one before: the file exists, it loads,
    // and it has a root.
    if (!QFileInfo::exists(fileName) || !setup.Load(fileName) || !setup.DocumentElement())
        return {};
    // The path starts below the root, so the root's own name is not checked.
    const TXmlNode saveSetup = setup.DocumentElement().SelectSingleNode(SaveSetupPath);
    return saveSetup ? saveSetup.GetAttribute(LastFolderAttribute) : QString();
}

void WriteLastDocumentFolder(const QString& fileName, const QString& folder)
{
    // Starts from an empty document and does not read the old file, so anything else stored there
    // is lost on saving.
    TXmlDocument setup = TXmlDocument::Create();
    TXmlNode root = setup.AsNode().AppendChild(setup.CreateElement(QStringLiteral("DocumentSetup")));
    TXmlNode saveSetup = root.AppendChild(setup.CreateElement(SaveSetupPath));
    saveSetup.SetAttribute(LastFolderAttribute, folder);
    setup.Save(fileName);
}
