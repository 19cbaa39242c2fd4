/*
 * Checks that a document tab takes its caption from the document's name, and that two tabs are
 * equal when they hold the same document object.
 */
#include "foundation/data/TPureData.h"
#include "shell/TDocumentTab.h"
#include "store/TPdfDocument.h"

#include <gtest/gtest.h>

TEST(TDocumentTab, ShowsTheDocumentByItsNameAndIsTheSameTabForTheSameDocument)
{
    // Each call makes a new object, so two scans share name and bytes but not identity.
    const auto scan = [] {
        return PureNew<TPdfDocument>(QStringLiteral("scan.pdf"), DataOfByteArray(QByteArrayLiteral("%PDF-1.4")));
    };
    const PureRef<YGeneralDocument> document = scan();
    const PureRef<TDocumentTab> tab = PureNew<TDocumentTab>(document);
    EXPECT_EQ(tab->GetCaption(), QStringLiteral("scan.pdf"));
    EXPECT_TRUE(tab->Equals(PureNew<TDocumentTab>(document).get()));
    EXPECT_FALSE(tab->Equals(PureNew<TDocumentTab>(scan()).get())) << "another document of the same name is another tab";
    EXPECT_FALSE(tab->Equals(document.get()));
}
