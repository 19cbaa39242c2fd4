#pragma once

#include "filing/dictionaries/TXmlDictionary.h"
#include "filing/document/TDocument.h"
#include "filing/document/TLocationList.h"
#include "formengine/BlankPageClasses.h"
#include "formengine/TBlank.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

// A golden file's bytes; EPureError when it cannot be read.
inline QByteArray ReadGoldenFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EPureError(QStringLiteral("The golden file %1 cannot be read.").arg(path));
    return file.readAll();
}

// Fails unless saved equals the expected file; the output is then left in
// "<name>.actual.xml" of the working folder for review.
inline void ExpectGolden(const QByteArray& saved, const QString& expectedPath, const QString& name)
{
    if (saved == ReadGoldenFile(expectedPath))
        return;
    QFile actual(name + QStringLiteral(".actual.xml"));
    if (actual.open(QIODevice::WriteOnly))
        actual.write(saved);
    ADD_FAILURE() << "differs from its expected file; the output is in " << actual.fileName().toStdString();
}

// The golden file loaded into the document, each of its pages shown and
// stored, and the document prepared for saving, as the editor does it. What
// changes from run to run is left out: the provenance comment and the GUIDs
// that locations stamp.
inline void RoundTripGolden(TDocument& document, const QString& path)
{
    TXmlDocument xml = TXmlDocument::Create();
    if (!xml.LoadBytes(ReadGoldenFile(path)))
        throw EPureError(QStringLiteral("The golden file %1 is no XML.").arg(path));
    document.LoadXml(xml);
    const PureRef<YLocationList> pages = document.GetLocationList(lmVerification, nullptr);
    QList<PureRef<YLocation>> locations;
    for (int i = 0; i < pages->GetCount(); ++i)
        locations << pages->GetItem(i)->CopyLocation();
    for (const PureRef<YLocation>& location : locations) {
        const PureRef<TBlank> page = CreateBlank(location->GetPageClass());
        page->ShowLocation(location.get());
        page->SaveData();
    }
    document.PrepareForSave();
    document.RemoveProvenanceComments(QStringLiteral("Editor"));
    for (TXmlNode named : document.Xml().AsNode().SelectNodes(QStringLiteral("//*[@meta_guid]")))
        named.RemoveAttribute(QStringLiteral("meta_guid"));
}

// A code-list dictionary of the groups given ("<Group ...>...</Group>").
inline TXmlDictionary FixtureDictionaryOf(const char* groups)
{
    TXmlDictionary dictionary;
    dictionary.LoadFromText(QStringLiteral("<Dictionary version=\"1.0\">") + QString::fromUtf8(groups) +
                            QStringLiteral("</Dictionary>"));
    return dictionary;
}
