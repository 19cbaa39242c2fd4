#include "foundation/xml/MsXml.h"
#include "tests/kinds/tax/common/TaxSchema.h"
#include "tests/kinds/tax/dph/DphTestPage.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString GoldenFolder = QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/kinds/tax/dph/golden/");
const char* const Schema = DOKALIS_SOURCE_ROOT "/tests/kinds/tax/dph/schema/dphdp3_epo2.xsd";

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EPureError(QStringLiteral("The golden file %1 cannot be read.").arg(path));
    return file.readAll();
}

// The return loaded, its page shown and saved, and the document prepared for
// saving, as the editor does it. What changes from run to run is left out:
// the provenance comment with the program's version and the GUIDs that
// locations stamp on the nodes they name.
PureRef<TMfdsDocument> RoundTrip(const QString& name, const PureRef<TKindFactory>& kind)
{
    TXmlDocument xml = TXmlDocument::Create();
    if (!xml.LoadBytes(ReadFile(GoldenFolder + name + QStringLiteral(".xml"))))
        throw EPureError(QStringLiteral("The golden file %1 is no XML.").arg(name));
    RegisterDphKinds();
    PureRef<TMfdsDocument> document(kind->CreateDocument()->AsObject<TMfdsDocument>());
    document->LoadXml(xml);
    ShowDphPage(*document)->SaveData();
    document->PrepareForSave();
    document->RemoveProvenanceComments(QStringLiteral("Editor"));
    for (TXmlNode named : document->Xml().AsNode().SelectNodes(QStringLiteral("//*[@meta_guid]")))
        named.RemoveAttribute(QStringLiteral("meta_guid"));
    return document;
}

} // namespace

// Each file is a return as the program saved it: opened and saved again it
// stays the same byte for byte.
TEST(DphGolden, EachKindSavesBackUnchangedAndItsSentenceMeetsTheSchema)
{
    struct TCase
    {
        QString Name;
        PureRef<TKindFactory> Kind;
        // No schema of the forms DPHDP1 and DPHDP2 is public.
        bool Schema = true;
    };
    const QList<TCase> cases = {
        {"MFDS_DPH_2026B", DphKind2026BInstance()},
        {"MFDS_DPH_2026", DphKind2026Instance()},
        {"MFDS_DPH_2025", DphKind2025Instance()},
        // The older versions' records are the current schema's as well.
        {"MFDS_DPH_2024", DphKind2024Instance()},
        {"MFDS_DPH_2022", DphKind2022Instance()},
        {"MFDS_DPH_2021", DphKind2021Instance()},
        {"MFDS_DPH_2019", DphKind2019Instance()},
        {"MFDS_DPH_2019-files", DphKind2019Instance()},
        {"MFDS_DPH_2016", DphKind2016Instance()},
        {"MFDS_DPH_2016-E", DphKind2016Instance()},
        {"MFDS_DPH_2015", DphKind2015Instance()},
        {"MFDS_DPH_2015-E", DphKind2015Instance()},
        {"MFDS_DPH_2013", DphKind2013Instance()},
        {"MFDS_DPH_2013-E", DphKind2013Instance()},
        {"MFDS_DPH_2011B", DphKind2011BInstance()},
        {"MFDS_DPH_2011", DphKind2011Instance()},
        // Versions 15 and 16 write their records anew from the page: every
        // attribute the page shows survives.
        {"MFDS_DPH_2010", DphKind2010Instance(), false},
        {"MFDS_DPH_2009", DphKind2009Instance(), false},
        {"MFDS_DPH", DphKind2005Instance(), false},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name.toStdString());
        const PureRef<TMfdsDocument> document = RoundTrip(test.Name, test.Kind);
        const QByteArray saved = document->Xml().SaveToBytes();
        const QByteArray expected = ReadFile(GoldenFolder + test.Name + QStringLiteral(".xml"));
        if (saved != expected) {
            QFile actual(test.Name + QStringLiteral(".actual.xml"));
            if (actual.open(QIODevice::WriteOnly))
                actual.write(saved);
            ADD_FAILURE() << "differs from the file it was read from; the output is in "
                          << actual.fileName().toStdString();
        }
        if (test.Schema) {
            EXPECT_EQ(TaxSchemaComplaints(Schema, document->GetSentence().SaveToBytes()), QString());
        }
    }
}

TEST(DphGolden, TheSchemaRefusesAReturnThatWasNotPreparedForSaving)
{
    TXmlDocument xml = TXmlDocument::Create();
    ASSERT_TRUE(xml.LoadBytes(ReadFile(GoldenFolder + QStringLiteral("MFDS_DPH_2026B.xml"))));
    RemoveNode(xml.AsNode(), QStringLiteral("Pisemnost/DPHDP3/VetaD/@dokument"));
    EXPECT_NE(TaxSchemaComplaints(Schema, xml.SaveToBytes()), QString());
}
