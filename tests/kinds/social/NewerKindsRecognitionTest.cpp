/*
 * Checks whether a kind claims a document, judged by its root element, namespace and version. Both
 * tests go through Recognise, which parses a text of a single element and asks the kind found by
 * its id. The first test runs a table of such texts; the second empties the shared namespace
 * service, expects an error, and puts the earlier lookup back.
 */
#include "filing/kinds/TKindList.h"
#include "kinds/social/hzupn/HzupnKinds.h"
#include "kinds/social/ozuspoj/OzuspojKinds.h"
#include "kinds/social/vpdpp/VpdppKinds.h"
#include "tests/kinds/social/TemplateFormsTest.h"

#include <gtest/gtest.h>

namespace {

TKindRecognition Recognise(const QString& kindId, const QString& text)
{
    TXmlDocument xml = TXmlDocument::Create();
    // Throws instead of returning an answer, so a badly written case cannot pass as NotThisForm.
    if (!xml.LoadXml(text))
        throw EXmlParseError(QStringLiteral("The test document is no XML."));
    return MasterKindList()->KindById(kindId)->RecogniseDocument(xml);
}

} // namespace

TEST(NewerSocialKinds, EachKindKnowsItsRootNamespaceAndVersion)
{
    const TCarriedNamespaces namespaces;
    const QString hzupn = QStringLiteral("http://schemas.cssz.cz/nem/HZUPN20");
    const QString ozuspoj = QStringLiteral("http://schemas.cssz.cz/POJ/OZUSPOJ23");
    struct TCase
    {
        QString KindId;
        QString Root;
        // Empty leaves the attribute out altogether, which puts the root in no namespace; an empty
        // Version likewise gives no version attribute.
        QString Namespace;
        QString Version;
        TKindRecognition Expected;
    };
    // The cases mostly start from an accepted document and change one property. The two HZUPN
    // kinds share root and namespace, so the version alone decides: 1.1 belongs to the 2021 kind
    // and 2020.0 to the 2020 kind, and each refuses the other's.
    const TCase cases[] = {
        {HzupnKind2021Id, QStringLiteral("PodaniHZUPN"), hzupn, QStringLiteral("1.1"), TKindRecognition::ThisKind},
        {HzupnKind2021Id, QStringLiteral("PodaniHZUPN"), hzupn, QStringLiteral("1.0"), TKindRecognition::NotThisForm},
        {HzupnKind2021Id, QStringLiteral("PodaniHZUPN"), hzupn, QStringLiteral("2020.0"),
         TKindRecognition::NotThisForm},
        {HzupnKind2021Id, QStringLiteral("PodaniHZUPN"), ozuspoj, QStringLiteral("1.1"), TKindRecognition::NotThisForm},
        {HzupnKind2020Id, QStringLiteral("PodaniHZUPN"), hzupn, QStringLiteral("2020.0"), TKindRecognition::ThisKind},
        {HzupnKind2020Id, QStringLiteral("PodaniHZUPN"), hzupn, QStringLiteral("1.1"), TKindRecognition::NotThisForm},
        {HzupnKind2020Id, QStringLiteral("PodaniHZUPN"), ozuspoj, QStringLiteral("2020.0"),
         TKindRecognition::NotThisForm},
        {HzupnKind2021Id, QStringLiteral("podaniOzuspoj"), ozuspoj, QString(), TKindRecognition::NotThisForm},
        {OzuspojKind2023Id, QStringLiteral("podaniOzuspoj"), ozuspoj, QString(), TKindRecognition::ThisKind},
        {OzuspojKind2023Id, QStringLiteral("podaniOzuspoj"), hzupn, QString(), TKindRecognition::NotThisForm},
        {OzuspojKind2023Id, QStringLiteral("podaniOzuspoj"), QString(), QString(), TKindRecognition::NotThisForm},
        {VpdppKind2024Id, QStringLiteral("podaniVpdpp"), VpdppTestNamespace, QString(), TKindRecognition::ThisKind},
        {VpdppKind2024Id, QStringLiteral("podaniVpdpp"), ozuspoj, QString(), TKindRecognition::NotThisForm},
        {VpdppKind2024Id, QStringLiteral("PodaniHZUPN"), hzupn, QStringLiteral("1.1"), TKindRecognition::NotThisForm},
    };
    for (const TCase& test : cases) {
        // The three values go in with one call of arg, so a percent sign inside a value is not
        // taken for a placeholder. Each attribute brings its own leading space, so a root without
        // attributes stays well formed.
        const QString text = QStringLiteral("<%1%2%3/>")
                                 .arg(test.Root,
                                      test.Namespace.isEmpty() ? QString()
                                                               : QStringLiteral(" xmlns=\"%1\"").arg(test.Namespace),
                                      test.Version.isEmpty() ? QString()
                                                             : QStringLiteral(" version=\"%1\"").arg(test.Version));
        // Names the kind and the text in a failure, since all cases fail at the same statement.
        SCOPED_TRACE(QString(test.KindId + u' ' + text).toStdString());
        EXPECT_EQ(Recognise(test.KindId, text), test.Expected);
    }
}

// No public source gives the namespace of the income report for agreements:
// a file of its root in some namespace stops with an error naming the entry
// instead of being taken for no form at all; one in none is the program's own.
TEST(NewerSocialKinds, AnIncomeReportFailsVisiblyWhileItsNamespaceIsNotCarried)
{
    // Kept because the service is shared by the whole test program and its lookup is set once,
    // before the first test.
    const TSocialNamespaceLookup previous = SocialNamespaceService.Find();
    SocialNamespaceService.Set({});
    try {
        Recognise(VpdppKind2024Id, QStringLiteral("<podaniVpdpp xmlns=\"urn:any\"/>"));
        // Reached only if Recognise returns; it records a failure without throwing, so the handler
        // below does not see it.
        ADD_FAILURE() << "recognised without a namespace";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(u"VPDPP 2024")) << e.Message().toStdString();
    }
    // The lookup is still empty here, yet neither call may throw: with no namespace on the root,
    // its name decides. The OZUSPOJ kind differs, as the table above has it refuse its own root
    // without a namespace.
    EXPECT_EQ(Recognise(VpdppKind2024Id, QStringLiteral("<podaniVpdpp/>")), TKindRecognition::ThisKind);
    EXPECT_EQ(Recognise(VpdppKind2024Id, QStringLiteral("<podaniOzuspoj/>")), TKindRecognition::NotThisForm);
    SocialNamespaceService.Set(previous);
}
