/*
 * Runs stored VIES statements through a full load, show and save cycle and compares the result
 * with the expected files beside them. The data sentence taken from each resulting document is
 * then checked against the XML schema. Statements started from scratch are filled with a few
 * values and must pass the same schema. Kinds up to 2015 share one table and one document class,
 * while the 2020 statement has its own document class and therefore its own round trip.
 */
#include "filing/editor/FilingWindows.h"
#include "foundation/xml/MsXml.h"
#include "tests/kinds/tax/TaxGolden.h"
#include "tests/kinds/tax/common/TaxSchema.h"
#include "tests/kinds/tax/vies/ViesTestKinds.h"

#include <gtest/gtest.h>

namespace {

// DOKALIS_SOURCE_ROOT has to expand to a string literal, because the path is built by joining
// adjacent literals at compile time.
const QString GoldenFolder = QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/kinds/tax/vies/golden/");
const char* const Schema = DOKALIS_SOURCE_ROOT "/tests/kinds/tax/vies/schema/dphshv_epo2.xsd";

struct TGolden
{
    // A reference, so filling the table copies no string while static objects are still being
    // initialised. The identifier it refers to must outlive the table.
    const QString& Kind;
    const char* Name;
};

// The name is the file's stem: the input is the stem with ".xml", the expected output the stem
// with ".saved.xml". A new entry needs both files.
const TGolden Goldens[] = {
    {Vies2005, "MFDS_VIES-ctvrtleti"},
    {Vies2010, "MFDS_VIES_2010-mesic"},
    {Vies2010B, "MFDS_VIES_2010B-nasledne"},
    {Vies2015, "MFDS_VIES_2015-ctvrtleti"},
};

// The statement loaded under its kind, each of its pages shown and stored,
// and the document prepared for saving, as the editor does it.
PureRef<TViesDocument> RoundTrip(const TGolden& golden)
{
    // The windows must be registered before the round trip, which shows the document's pages. The
    // call is repeated for every golden in the same process.
    RegisterFilingWindows();
    PureRef<TViesDocument> document = NewViesDocument(golden.Kind);
    RoundTripGolden(*document, GoldenFolder + QString::fromLatin1(golden.Name) + QStringLiteral(".xml"));
    return document;
}

} // namespace

TEST(ViesGolden, EachKindsStatementSavesAsExpected)
{
    for (const TGolden& golden : Goldens) {
        // All goldens run in one test, so the trace tells which of them a failure belongs to.
        SCOPED_TRACE(golden.Name);
        const QString name = QString::fromLatin1(golden.Name);
        ExpectGolden(RoundTrip(golden)->Xml().SaveToBytes(), GoldenFolder + name + QStringLiteral(".saved.xml"), name);
    }
}

TEST(ViesGolden, TheDataSentencesValidateAgainstThePublishedSchema)
{
    for (const TGolden& golden : Goldens) {
        SCOPED_TRACE(golden.Name);
        const TXmlDocument sentence = RoundTrip(golden)->GetSentence();
        // The program's own meta_ attributes belong to the saved document and must not reach the
        // sentence. The search covers the whole text, so it catches the prefix in any element or
        // attribute.
        EXPECT_FALSE(sentence.Xml().contains(QStringLiteral("meta_")));
        // The complaints come back as text, so an empty string means that the schema accepted the
        // sentence, and a failure prints the reasons.
        EXPECT_EQ(TaxSchemaComplaints(Schema, sentence.SaveToBytes()), QString());
    }
}

TEST(ViesGolden, ANewStatementsSentenceValidatesOnceFilled)
{
    PureRef<TViesDocument> document = NewViesDocument(Vies2010B);
    document->InitNew();
    // InitNew has already created VetaD and VetaP, so the test looks them up and adds just the
    // values that a user would enter.
    TXmlNode form = document->GetFormElement();
    XmlSelectNode(form, QStringLiteral("VetaD"), TXmlSelectMode::Find).SetAttribute(QStringLiteral("rok"), "2012");
    XmlSelectNode(form, QStringLiteral("VetaD"), TXmlSelectMode::Find).SetAttribute(QStringLiteral("shvies_forma"), "R");
    TXmlNode subject = XmlSelectNode(form, QStringLiteral("VetaP"), TXmlSelectMode::Find);
    subject.SetAttribute(QStringLiteral("c_ufo"), QStringLiteral("451"));
    subject.SetAttribute(QStringLiteral("dic"), QStringLiteral("25596641"));
    subject.SetAttribute(QStringLiteral("typ_ds"), QStringLiteral("P"));
    // Comes after the last value is set and before the sentence is taken, so that numbering and
    // totals are current when the schema sees them.
    document->PrepareForSave();
    EXPECT_EQ(TaxSchemaComplaints(Schema, document->GetSentence().SaveToBytes()), QString());
}

namespace {

// Kept out of the Goldens table, whose round trip builds a TViesDocument from a kind identifier;
// this one needs a TViesDocument2020.
const char* const Golden2020 = "MFDS_VIES_2020-obaoddily";

PureRef<TViesDocument2020> RoundTrip2020()
{
    RegisterFilingWindows();
    PureRef<TViesDocument2020> document = NewViesDocument2020();
    RoundTripGolden(*document, GoldenFolder + QLatin1String(Golden2020) + QStringLiteral(".xml"));
    return document;
}

} // namespace

TEST(ViesGolden, AStatementWithBothSectionsSavesAsExpectedAndValidates)
{
    // One round trip serves both checks, so the sentence is taken from the very document whose
    // saved form was compared.
    PureRef<TViesDocument2020> document = RoundTrip2020();
    ExpectGolden(document->Xml().SaveToBytes(), GoldenFolder + QLatin1String(Golden2020) + QStringLiteral(".saved.xml"),
                 QLatin1String(Golden2020));
    const TXmlDocument sentence = document->GetSentence();
    EXPECT_FALSE(sentence.Xml().contains(QStringLiteral("meta_")));
    EXPECT_EQ(TaxSchemaComplaints(Schema, sentence.SaveToBytes()), QString());
}

TEST(ViesGolden, ANewStatementFrom2020ValidatesOnceFilled)
{
    PureRef<TViesDocument2020> document = NewViesDocument2020();
    document->InitNew();
    TXmlNode form = document->GetFormElement();
    TXmlNode header = XmlSelectNode(form, QStringLiteral("VetaD"), TXmlSelectMode::Find);
    // Unlike the 2010 case above, this one also sets a month, so the sentence is validated with a
    // reporting period filled in.
    header.SetAttribute(QStringLiteral("rok"), QStringLiteral("2024"));
    header.SetAttribute(QStringLiteral("mesic"), QStringLiteral("5"));
    header.SetAttribute(QStringLiteral("shvies_forma"), QStringLiteral("R"));
    TXmlNode subject = XmlSelectNode(form, QStringLiteral("VetaP"), TXmlSelectMode::Find);
    subject.SetAttribute(QStringLiteral("c_ufo"), QStringLiteral("451"));
    subject.SetAttribute(QStringLiteral("dic"), QStringLiteral("25596641"));
    subject.SetAttribute(QStringLiteral("typ_ds"), QStringLiteral("P"));
    document->PrepareForSave();
    EXPECT_EQ(TaxSchemaComplaints(Schema, document->GetSentence().SaveToBytes()), QString());
}
