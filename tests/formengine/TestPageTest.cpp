/*
 * Drives a test form page without any widgets through loading, computing, verifying and saving.
 * Computations run when OnCompute is called or a field is locked, so the order of the calls
 * decides which values end up in the saved document.
 */
#include "foundation/xml/MsXml.h"
#include "formengine/TBlankSection.h"
#include "tests/support/formengine/TestPage.h"

#include <gtest/gtest.h>

TEST(TestPage, BuiltWithoutWidgetsLoadsComputesVerifiesAndSaves)
{
    TTestFormPage page;
    EXPECT_EQ(page.Box().findChildren<TBlankPage*>().size(), 2);
    TXmlDocument document = TestPageDocument();
    page.LoadDocument(document.DocumentElement());
    EXPECT_EQ(page.Edit(u"Amount1"_qs).Text(), u"1200");
    EXPECT_EQ(page.Edit(u"Total"_qs).Text(), u"1500");
    EXPECT_TRUE(page.Edit(u"Total"_qs).Locked());
    EXPECT_TRUE(page.NumberEdit(u"Tax"_qs).Locked());
    EXPECT_EQ(page.NumberEdit(u"Tax"_qs).DisplayText(), u"225,00");
    EXPECT_FALSE(page.Edit(u"Discount"_qs).Locked());
    EXPECT_EQ(page.TotalComputations(), 0) << "loading computes nothing";

    // A compute with nothing changed still counts as one computation.
    page.Edit(u"Amount2"_qs).OnCompute(&page.Edit(u"Amount2"_qs));
    EXPECT_EQ(page.TotalComputations(), 1);
    page.Edit(u"Amount2"_qs).SetText(u"800"_qs);
    page.Edit(u"Amount2"_qs).OnCompute(&page.Edit(u"Amount2"_qs));
    EXPECT_EQ(page.Edit(u"Total"_qs).Text(), u"2000");
    // 1200 + 800 = 2000, and the tax is 15 % of it, as 225,00 was of 1500.
    EXPECT_EQ(page.NumberEdit(u"Tax"_qs).DisplayText(), u"300,00") << "the tax follows as a calculated number";
    EXPECT_EQ(page.Edit(u"Discount"_qs).Text(), u"99") << "the user's own value stays while unlocked";

    page.Edit(u"Discount"_qs).ToggleLocked();
    EXPECT_EQ(page.Edit(u"Discount"_qs).Text(), u"200") << "locking computes the value";

    page.Edit(u"Amount1"_qs).SetText(u"dvanáct"_qs);
    EXPECT_EQ(page.Verify(), (QStringList{u"2|Name|Povinná položka Jméno a příjmení není vyplněna."_qs,
                                          u"2|Amount1|Položka Příjmy musí být celé číslo."_qs}));

    // SetText alone computes nothing, so the saved total stays 2000 although prijmy is now 100.
    // The tax is stored with a point, "300.00", while the field displays a comma.
    page.Edit(u"Amount1"_qs).SetText(u"100"_qs);
    page.SaveDocument(document.DocumentElement());
    EXPECT_EQ(document.DocumentElement().Xml(),
              u"<Pisemnost><VetaA prijmy=\"100\" ostatni=\"800\" celkem=\"2000\" dan=\"300.00\"/>"
              u"<VetaB kod_uradu=\"451\" sleva=\"200\">"
              u"<zduvodneni>Sleva podle potvrzení zaměstnavatele\nza rok 2024.</zduvodneni></VetaB></Pisemnost>"_qs);
}

TEST(TestPage, ASectionWithoutDataReports)
{
    TTestFormPage page;
    TXmlDocument document = GlobalMsXml().CreateDocument();
    document.LoadXml(u"<Pisemnost/>"_qs);
    page.LoadDocument(document.DocumentElement());
    // Verification goes on after the missing section, so the empty required name is reported as
    // well.
    EXPECT_EQ(page.Verify(), (QStringList{u"2|SectionA|Oddíl A není vyplněn."_qs,
                                          u"2|Name|Povinná položka Jméno a příjmení není vyplněna."_qs}));
}
