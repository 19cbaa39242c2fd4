#include "filing/document/TBlankReportList.h"
#include "foundation/xml/MsXml.h"
#include "formengine/TBlankControlList.h"
#include "formengine/TBlankCustomEdit.h"
#include "formengine/TBlankMark.h"
#include "formengine/drawing/TBlankLabel.h"

#include <gtest/gtest.h>
#include <initializer_list>

// A list mixes classes that take the data contracts at different places with
// one that takes none; loading, saving, checking and emptiness go to exactly
// the controls that have them, however often the list is walked.
TEST(TBlankControlList, DataWalksReachEveryControlOfEveryClassAndSkipTheOthers)
{
    TBlankCustomEdit name;
    name.SetXPath(QStringLiteral("jmeno"));
    name.SetFillingMode(TFillingMode::fmMandatory);
    TBlankLabel caption;
    TBlankMark agreed;
    agreed.SetXPath(QStringLiteral("souhlas"));
    agreed.SetCheckedData(QStringLiteral("A"));
    TBlankCustomEdit city;
    city.SetXPath(QStringLiteral("obec"));
    TBlankControlList list;
    for (TBlankItem* item : std::initializer_list<TBlankItem*>{&caption, &name, &agreed, &caption, &city})
        list.Add(item);

    TXmlDocument document = GlobalMsXml().CreateDocument();
    document.LoadXml(QStringLiteral("<a><jmeno>Jan</jmeno><souhlas>A</souhlas><obec>Brno</obec></a>"));
    for (int walk = 0; walk < 2; ++walk) {
        list.ClearData();
        EXPECT_TRUE(list.IsEmpty());
        TBlankReportList reports;
        list.VerifyData(reports);
        EXPECT_EQ(reports.GetCount(), 1) << "the empty mandatory name";

        list.LoadData(document.DocumentElement(), true);
        EXPECT_EQ(name.Text(), u"Jan");
        EXPECT_TRUE(agreed.Checked());
        EXPECT_EQ(city.Text(), u"Brno");
        EXPECT_FALSE(list.IsEmpty());
        TBlankReportList none;
        list.VerifyData(none);
        EXPECT_EQ(none.GetCount(), 0);
    }

    TXmlDocument saved = GlobalMsXml().CreateDocument();
    saved.LoadXml(QStringLiteral("<a/>"));
    list.SaveData(saved.DocumentElement(), true);
    EXPECT_EQ(XmlGetText(saved.DocumentElement(), QStringLiteral("jmeno")), u"Jan");
    EXPECT_EQ(XmlGetText(saved.DocumentElement(), QStringLiteral("souhlas")), u"A");
    EXPECT_EQ(XmlGetText(saved.DocumentElement(), QStringLiteral("obec")), u"Brno");
}
