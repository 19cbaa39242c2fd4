/*
 * Takes stored control statements through loading, showing and saving, then compares the outcome
 * byte for byte with expected files. RoundTrip does the page work and hands back the document; the
 * first test serialises it for the comparison and then takes the sentence from the same document
 * for the schema check. The second test gives the schema check a raw input file, so a check that
 * accepted everything would be noticed.
 */
#include "formengine/BlankPageClasses.h"
#include "formengine/TBlank.h"
#include "tests/kinds/tax/kohla/KohlaHeaderPage.h"
#include "tests/kinds/tax/kohla/KohlaSchema.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString GoldenFolder = QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/kinds/tax/kohla/golden/");

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // Throwing stops the test with the path in its message; an empty array returned instead would
    // show up later as a puzzling difference or a parse failure.
    if (!file.open(QIODevice::ReadOnly))
        throw EPureError(QStringLiteral("The golden file %1 cannot be read.").arg(path));
    return file.readAll();
}

// The statement loaded, every page (first page, each page of each section,
// summary) shown and saved in turn, and the document prepared for saving, as
// the editor does it. What changes from run to run is
// left out: the provenance comment with the program's version and the GUIDs
// that locations stamp on the nodes they name.
PureRef<TKohlaDocument2016> RoundTrip(const QString& name, const QString& kind)
{
    TXmlDocument xml = TXmlDocument::Create();
    if (!xml.LoadBytes(ReadFile(GoldenFolder + name + QStringLiteral(".xml"))))
        throw EPureError(QStringLiteral("The golden file %1 is no XML.").arg(name));
    PureRef<TKohlaDocument2016> document = NewKohlaDocument(kind);
    document->LoadXml(xml);
    TKohlaHeaderPage header(document);
    header.Page->SaveData();
    const PureRef<YLocationList> locations = document->GetLocationList(lmVerification, nullptr);
    // Starts at 1 because location 0 is the first page, which TKohlaHeaderPage has already shown
    // and which was saved above.
    for (int i = 1; i < locations->GetCount(); ++i) {
        const PureRef<YLocation> location = locations->GetItem(i);
        const TPureObjectClass* pageClass = FindBlankClass(location->GetPageClass()->Name());
        if (!pageClass)
            throw EPureError(QStringLiteral("No page class shows ") + location->GetCaption());
        const PureRef<TBlank> page = CreateBlank(pageClass);
        page->ShowLocation(location.get());
        page->SaveData();
    }
    document->PrepareForSave();
    document->RemoveProvenanceComments(QStringLiteral("Editor"));
    for (TXmlNode named : document->Xml().AsNode().SelectNodes(QStringLiteral("//*[@meta_guid]")))
        named.RemoveAttribute(QStringLiteral("meta_guid"));
    return document;
}

} // namespace

TEST(KohlaGolden, EachPeriodSavesAsExpectedAndItsSentenceMeetsTheSchema)
{
    struct TCase
    {
        QString Name;
        QString Kind;
        // Attributes of the sentence that only an older edition of the schema knew.
        QStringList OlderEditionOnly;
    };
    const QList<TCase> cases = {
        {"MFDS_KOHLA_2016-before-10-2019", Kohla2016, {"VetaP/@id_dats"}},
        {"MFDS_KOHLA_2016-after-10-2019", Kohla2016, {}},
        {"MFDS_KOHLA_2024", Kohla2024, {}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name.toStdString());
        const PureRef<TKohlaDocument2016> document = RoundTrip(test.Name, test.Kind);
        // Serialised before GetSentence is called, so the compared bytes are those RoundTrip left
        // behind.
        const QByteArray saved = document->Xml().SaveToBytes();
        const QByteArray expected = ReadFile(GoldenFolder + test.Name + QStringLiteral(".saved.xml"));
        if (saved != expected) {
            // The name has no folder, so the file lands in the working directory of the test run.
            // If it cannot be opened, the failure is still recorded below, and the sentence is
            // checked in either case.
            QFile actual(test.Name + QStringLiteral(".actual.xml"));
            if (actual.open(QIODevice::WriteOnly))
                actual.write(saved);
            ADD_FAILURE() << "differs from its expected file; the output is in " << actual.fileName().toStdString();
        }

        TXmlDocument sentence = document->GetSentence();
        const TXmlNode form = sentence.DocumentElement().SelectSingleNode(QStringLiteral("DPHKH1"));
        for (const QString& older : test.OlderEditionOnly) {
            // The assertion keeps RemoveNode from being called for a path that matches nothing,
            // and it exposes a list entry that the sentence no longer needs. When it fails it
            // leaves the whole test, so the remaining cases do not run.
            ASSERT_TRUE(form.SelectSingleNode(older)) << older.toStdString();
            RemoveNode(form, older);
        }
        // An empty string means that the schema had no complaint.
        EXPECT_EQ(KohlaSchemaComplaints(sentence.SaveToBytes()), QString());
    }
}

TEST(KohlaGolden, TheSchemaRefusesAStatementThatWasNotPreparedForSaving)
{
    TXmlDocument xml = TXmlDocument::Create();
    ASSERT_TRUE(xml.LoadBytes(ReadFile(GoldenFolder + QStringLiteral("MFDS_KOHLA_2024.xml"))));
    const QString complaints = KohlaSchemaComplaints(xml.SaveToBytes());
    EXPECT_TRUE(complaints.contains(QStringLiteral("k_uladis"))) << complaints.toStdString();
}
