#include "filing/cssz/TCsszDocument.h"
#include "filing/kinds/TKindList.h"
#include "kinds/social/common/SocialNamespace.h"
#include "kinds/social/nempri/NempriKinds.h"
#include "kinds/social/vpdpp/VpdppKinds.h"
#include "tests/kinds/social/FormsTestPage.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// While it lives, the kinds answer the carried namespace table alone, as the
// program does: no suite's fixture stands in for a missing entry.
class TCarriedTableOnly
{
public:
    TCarriedTableOnly() : FSocial(SocialNamespaceService.Find()), FNempri(NempriNamespaceService.Find())
    {
        SocialNamespaceService.Set({});
        NempriNamespaceService.Set({});
    }
    ~TCarriedTableOnly()
    {
        SocialNamespaceService.Set(FSocial);
        NempriNamespaceService.Set(FNempri);
    }
    TCarriedTableOnly(const TCarriedTableOnly&) = delete;
    TCarriedTableOnly& operator=(const TCarriedTableOnly&) = delete;

private:
    TSocialNamespaceLookup FSocial;
    TNempriNamespaceLookup FNempri;
};

PureRef<TCsszDocument> PreparedDocument(const QString& kindId)
{
    PureRef<TCsszDocument> document = NewFormsDocument<TCsszDocument>(kindId);
    document->InitNew();
    document->PrepareForSave();
    return document;
}

} // namespace

// The table has no namespace for these forms: the program saves such a form
// to a file without one and opens that file again as the same form; only
// what leaves for the office stops, naming the entry.
TEST(UncarriedNamespaces, AFormSavedToAFileOpensAgainAndOnlySendingStops)
{
    struct TCase
    {
        QString KindId;
        QString Entry;
    };
    const TCase cases[] = {
        {VpdppKind2024Id, QStringLiteral("VPDPP 2024")},
        {QStringLiteral("CSSZ_NEMPRI_2017"), QStringLiteral("NEMPRI 2017")},
        {QStringLiteral("CSSZ_USRCERT_2009"), QStringLiteral("USRCERT 2009 (UsrCert) = certificate notice")},
        {QStringLiteral("CSSZ_USRCERT_2020"), QStringLiteral("USRCERT 2015 (UsrCert15) = certificate notice")},
        {QStringLiteral("CSSZ_RELDP_2009"), QStringLiteral("ELDP 2009")},
        {QStringLiteral("CSSZ_POS_2009"), QStringLiteral("POSTP 2009")},
    };
    const TCarriedTableOnly table;
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.KindId.toStdString());
        const QString fileName = folder.filePath(test.KindId + QStringLiteral(".xml"));
        const PureRef<TCsszDocument> created = PreparedDocument(test.KindId);
        created->GetSentence().Save(fileName);

        TXmlDocument file = TXmlDocument::Create();
        ASSERT_TRUE(file.Load(fileName));
        const std::vector<PureRef<YKind>> kinds = MasterKindList()->DetectKinds(file);
        ASSERT_EQ(kinds.size(), 1u);
        EXPECT_EQ(kinds.front()->GetIdentifier(), test.KindId);
        const PureRef<TCsszDocument> opened = NewFormsDocument<TCsszDocument>(test.KindId);
        opened->LoadXml(file);
        opened->PrepareForSave();
        EXPECT_EQ(opened->GetSentence().Xml(), file.Xml());
        EXPECT_EQ(opened->Xml().DocumentElement().NamespaceUri(), QString());

        try {
            opened->GetOfficeSentence();
            ADD_FAILURE() << "sent without a namespace";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(test.Entry.toHtmlEscaped())) << e.Message().toStdString();
        }
    }
}
