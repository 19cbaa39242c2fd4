/*
 * Checks that the two control statement kinds tell documents apart by form and year, and that
 * their registration gives the expected titles, family code, manual and tools. Both tests register
 * the kinds first and then question the shared instances.
 */
#include "filing/kinds/TKindFactory.h"
#include "filing/kinds/TKindList.h"
#include "foundation/xml/MsXml.h"
#include "kinds/tax/kohla/KohlaKinds.h"

#include <gtest/gtest.h>

TEST(KohlaKinds, EachKindRecognisesItsYearsAndLeavesTheOthersToTheUser)
{
    RegisterKohlaKinds();
    struct TCase
    {
        const char* Document;
        TKindRecognition By2016;
        TKindRecognition By2024;
    };
    using enum TKindRecognition;
    // The years 2023 and 2024 are the two sides of the boundary, and spaces around the year do no
    // harm. With an unreadable or missing year both kinds answer ThisFormOtherPeriod, so neither
    // claims the document. Another form is refused by both, even though its year would suit one of
    // them.
    const TCase cases[] = {
        {"<Pisemnost><DPHKH1><VetaD rok='2023'/></DPHKH1></Pisemnost>", ThisKind, ThisFormOtherPeriod},
        {"<Pisemnost><DPHKH1><VetaD rok=' 2024 '/></DPHKH1></Pisemnost>", ThisFormOtherPeriod, ThisKind},
        {"<Pisemnost><DPHKH1><VetaD rok='2016'/></DPHKH1></Pisemnost>", ThisKind, ThisFormOtherPeriod},
        {"<Pisemnost><DPHKH1><VetaD rok='x'/></DPHKH1></Pisemnost>", ThisFormOtherPeriod, ThisFormOtherPeriod},
        {"<Pisemnost><DPHKH1/></Pisemnost>", ThisFormOtherPeriod, ThisFormOtherPeriod},
        {"<Pisemnost><DPHDP3><VetaD rok='2024'/></DPHDP3></Pisemnost>", NotThisForm, NotThisForm},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Document);
        TXmlDocument document = TXmlDocument::Create();
        ASSERT_TRUE(document.LoadXml(QString::fromUtf8(test.Document)));
        EXPECT_EQ(KohlaKind2016Instance()->RecogniseDocument(document), test.By2016);
        EXPECT_EQ(KohlaKind2024Instance()->RecogniseDocument(document), test.By2024);
    }
}

TEST(KohlaKinds, TheKindsAreTheListsOwnWithTheirTitlesAndInstructions)
{
    RegisterKohlaKinds();
    const PureRef<TKind> kind2016 = KohlaKind2016Instance();
    const PureRef<TKind> kind2024 = KohlaKind2024Instance();
    // Compares addresses: the list must hold the very object that the instance function returns,
    // not an equal copy.
    EXPECT_EQ(kind2016.get(), MasterKindList()->FindKind("MFDS_KOHLA_2016").get());
    EXPECT_EQ(kind2016->GetFullTitle(), "Kontrolní hlášení DPH (od 2016 do 2023)");
    EXPECT_EQ(kind2024->GetFullTitle(), "Kontrolní hlášení DPH (od 2024)");
    EXPECT_EQ(kind2016->GetKindFamilyCode(), 515);
    // The cast to a reference throws if the kind is not a TKindFactory, so the test fails there
    // instead of going on with a null pointer.
    EXPECT_EQ(dynamic_cast<TKindFactory&>(*kind2024).CreateManualPage()->ManualFile, "MfdsKohla2024.htm");
    EXPECT_EQ(kind2016->CreateTools()->ClassName(), "TKohlaTools2016");
}
