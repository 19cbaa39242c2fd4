#pragma once

#include "filing/authority/FormNamespaces.h"
#include "kinds/social/common/SocialNamespace.h"
#include "tests/kinds/social/FormsTestPage.h"
#include "tests/kinds/social/GoldenFiles.h"

// The social kinds of the newer periods as their suites drive them: the
// carried namespaces where the table has them, a fixture for a kind whose
// namespace no public source gives.

inline const QString VpdppTestNamespace = QStringLiteral("urn:test:cssz:vpdpp2024");

// While it lives, the kinds answer the carried namespace table, and the
// fixture for the income report for agreements; the lookup before it comes
// back after it.
class TCarriedNamespaces
{
public:
    TCarriedNamespaces() : FPrevious(SocialNamespaceService.Find())
    {
        SocialNamespaceService.Set([](const QString& name) {
            return name == u"VPDPP 2024" ? VpdppTestNamespace : RequiredFormNamespace(name);
        });
    }
    ~TCarriedNamespaces() { SocialNamespaceService.Set(FPrevious); }
    TCarriedNamespaces(const TCarriedNamespaces&) = delete;
    TCarriedNamespaces& operator=(const TCarriedNamespaces&) = delete;

private:
    TSocialNamespaceLookup FPrevious;
};

template <class Doc>
PureRef<Doc> NewTemplateDocument(const QString& kindId)
{
    PureRef<Doc> document = NewFormsDocument<Doc>(kindId);
    document->InitNew();
    return document;
}

// What changes from build to build: the provenance comment and the
// program's version in VENDOR.
inline void RemoveBuildMarks(TDocument& document)
{
    document.RemoveProvenanceComments(QStringLiteral("Editor"));
    if (TXmlNode vendor = document.Xml().DocumentElement().SelectSingleNode(QStringLiteral("VENDOR")))
        vendor.RemoveAttribute(QStringLiteral("productVersion"));
}

// A filing as another program writes it, then as this one saved it: each
// form opened, checked without errors, shown and saved; the saved file is the
// golden one byte for byte, and so is what is sent.
template <class Doc, class Blank>
void ExpectTemplateFormsSavedBack(const QString& kindId, const QString& family, const QString& name)
{
    const TCarriedNamespaces namespaces;
    const QString folder = QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/kinds/social/") + family + u"/golden/";
    for (const QString& source : QStringList{name + QStringLiteral(".xml"), name + QStringLiteral(".saved.xml")}) {
        SCOPED_TRACE(source.toStdString());
        const PureRef<Doc> document =
            LoadFormsDocument<Doc>(kindId, QString::fromUtf8(ReadGoldenFile(folder + source)));
        const std::size_t forms = FormLocations(*document).size();
        ASSERT_GT(forms, 0u);
        for (std::size_t form = 0; form < forms; ++form) {
            TFormsTestPage<Doc, Blank> page(document, static_cast<int>(form));
            EXPECT_EQ(page.Reports(), QStringList());
            page.Page->SaveData();
        }
        document->PrepareForSave();
        RemoveBuildMarks(*document);
        ExpectGoldenFile(document->Xml().SaveToBytes(), folder, name + QStringLiteral(".saved.xml"));
        ExpectGoldenFile(document->GetSentence().SaveToBytes(), folder, name + QStringLiteral(".sentence.xml"));
    }
}
