/*
 * Builds one-form filings from XML strings, shows the first form in the front page object and
 * checks what the page displays, reports and writes back. TFrontPage does the setup in its
 * constructor; the tests then find edits and marks by name, type into them and call the page's own
 * operations. What was typed reaches the form's XML at SaveData, so the tests that read nodes save
 * first. Form and Months supply the XML, and their row count and totals are chosen to fit
 * together.
 */
#include "filing/document/TDocumentReportList.h"
#include "filing/document/TLocationList.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/drawing/TBlankLabel.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/nempri/NempriKinds.h"
#include "kinds/social/nempri/TNempriDocument2025.h"
#include "kinds/social/nempri/TNempriFrontBlank2025.h"
#include "tests/support/gui/WhenDialogShown.h"

#include <gtest/gtest.h>

namespace {

// The first form of a filing shown on its front page.
struct TFrontPage
{
    // Wraps the fragment in a NEMPRI root, loads it into a new document and shows its first form.
    // The kinds are registered before the row is looked up, and the kind itself is static, so one
    // instance serves each page built here and outlives the documents that were given its raw
    // pointer.
    explicit TFrontPage(const QString& form)
    {
        RegisterNempriKinds();
        static const PureRef<TNempriKind2017> kind = CreateNempriKind(NempriKindRow(QStringLiteral("CSSZ_NEMPRI_2025")));
        TXmlDocument xml = TXmlDocument::Create();
        EXPECT_TRUE(xml.LoadXml(QStringLiteral("<NEMPRI xmlns=\"http://schemas.cssz.cz/nem/NEMPRI25\" version=\"1.0\">") +
                                form + QStringLiteral("</NEMPRI>")));
        Document = PureNew<TNempriDocument2025>(kind.get());
        Document->LoadXml(xml);
        // Item 0 is the first form. The page works on a copy held in Location, so nothing here
        // depends on the list returned by this expression.
        Location = Document->GetLocationList(lmContents, nullptr)->GetItem(0)->CopyLocation();
        Blank = PureNew<TNempriFrontBlank2025>();
        Blank->ShowLocation(Location.get());
    }

    template <class T>
    T& Field(const QString& name)
    {
        // The lookup needs both the type and the object name to match; an edit asked for as a mark
        // gives null and ends in the exception below, which names the missing field.
        T* field = Blank->Box().template findChild<T*>(name);
        if (!field)
            throw EPureError(QStringLiteral("The page has no ") + name);
        return *field;
    }

    // Goes through the three steps of an edit by hand: the text, the notice that it was edited,
    // and the commit. SetText alone would leave out the last two.
    void Type(TBlankNumberEdit& edit, const QString& text)
    {
        edit.SetText(text);
        edit.WindowTextEdited();
        edit.CommitEdit();
    }

    // Runs the page's verification into a fresh list and keeps just the texts, so a second call
    // does not add to the first one's results.
    QStringList Reports()
    {
        TDocumentReportList reports;
        Blank->VerifyPage(reports, QString());
        QStringList texts;
        for (int i = 0; i < reports.GetCount(); ++i)
            texts << reports.Items(i).Text;
        return texts;
    }

    // Members are destroyed in reverse order, so the page goes first, then the location it shows,
    // then the document. Keep this order when adding fields.
    PureRef<TNempriDocument2025> Document;
    PureRef<YLocation> Location;
    PureRef<TNempriFrontBlank2025> Blank;
};

// The period goes between the insured person and the davka. All three values are filled by one arg
// call, so a percent sign inside a fragment is not taken for another placeholder.
QString Form(const char* druh, const QString& davka, const QString& period = QString())
{
    return QStringLiteral("<datovaVeta><dokument><kodOSSZ>220</kodOSSZ><druhDavky>%1</druhDavky></dokument>"
                          "<pojistenec><jmeno>Jan</jmeno><prijmeni>Novák</prijmeni></pojistenec>%2<davka>%3</davka>"
                          "</datovaVeta>")
        .arg(QLatin1String(druh), period, davka);
}

// Rows repeat from January after twelve: with count 13 the last has i = 12, and 12 % 12 + 1 = 1.
// Each holds an income of 1000, while the total below stays 12000, which equals the column's sum
// for twelve rows only.
QString Months(int count)
{
    QString rows;
    for (int i = 0; i < count; ++i)
        rows += QStringLiteral("<obdobi><kalendarniMesic>%1</kalendarniMesic><kalendarniRok>2024</kalendarniRok>"
                               "<zapocitatelnyPrijem>1000</zapocitatelnyPrijem><vylouceneDny>0</vylouceneDny></obdobi>")
                    .arg(i % 12 + 1);
    return QStringLiteral("<rozhodneObdobi><rozhodneObdobiOd>2024-01-01</rozhodneObdobiOd><rozhodneObdobiDo>"
                          "2024-12-31</rozhodneObdobiDo><seznamObdobi>%1</seznamObdobi><zapocitatelnyPrijemCelkem>"
                          "12000</zapocitatelnyPrijemCelkem><vylouceneDnyCelkem>0</vylouceneDnyCelkem>"
                          "</rozhodneObdobi>")
        .arg(rows);
}

} // namespace

TEST(TNempriFrontBlank2025, BindsTheBenefitsItemsAndShowsTheEventMarksOfCareOnly)
{
    // Only oseTrvani is set, so the start mark must stay clear while the stored answer "false"
    // still ticks the N mark.
    TFrontPage ose(Form("OSE", QStringLiteral("<ose><oseTrvani>1</oseTrvani><potvrzeniZamestnavatele><pracoval>false"
                                              "</pracoval></potvrzeniZamestnavatele></ose>")));
    EXPECT_EQ(ose.Field<TBlankLabel>(QStringLiteral("lblDruhTitle")).Caption(), "Ošetřovné");
    EXPECT_TRUE(ose.Field<TBlankMark>(QStringLiteral("mrkTrvani")).Checked());
    EXPECT_FALSE(ose.Field<TBlankMark>(QStringLiteral("mrkVznik")).Checked());
    EXPECT_TRUE(ose.Field<TBlankMark>(QStringLiteral("mrkPracovalN")).Checked());
    // Only the duration marked: the answer belongs to the start of the event.
    EXPECT_TRUE(ose.Reports().contains(QStringLiteral("Vyplňuje se jen při vzniku sociální události.")));

    TFrontPage nem(Form("NEM", QStringLiteral("<nem><potvrzeniZamestnavatele><pracoval>true</pracoval>"
                                              "</potvrzeniZamestnavatele></nem>")));
    EXPECT_FALSE(nem.Field<TBlankMark>(QStringLiteral("mrkVznik")).IsVisible());
    EXPECT_TRUE(nem.Field<TBlankMark>(QStringLiteral("mrkPracovalA")).Checked());
    // The typed hours are looked for in the XML only after SaveData, under the element of this
    // benefit, davka/nem.
    nem.Type(nem.Field<TBlankNumberEdit>(QStringLiteral("edtPracovniDoba")), QStringLiteral("7.5"));
    nem.Blank->SaveData();
    EXPECT_EQ(XmlGetText(nem.Location->GetNode(), QStringLiteral("davka/nem/potvrzeniZamestnavatele/pracovniDoba")),
              "7.5");
    // Arranged after the save: the benefit after the employment, the empty
    // period gone.
    const TXmlNode form = nem.Location->GetNode();
    // The fixture has no zamestnani element, so finding it right before davka shows that the save
    // both created it and put it in its place.
    EXPECT_EQ(form.SelectSingleNode(QStringLiteral("davka")).PreviousSibling().LocalName(), "zamestnani");
}

TEST(TNempriFrontBlank2025, AThirteenthRowIsDroppedAtTheNextSave)
{
    // One row more than the twelve the saved form may hold; the save alone, with no editing, has
    // to cut the list.
    TFrontPage page(Form("NEM", QStringLiteral("<nem/>"), Months(13)));
    page.Blank->SaveData();
    EXPECT_EQ(page.Location->GetNode().SelectNodes(QStringLiteral("rozhodneObdobi/seznamObdobi/obdobi")).size(), 12);
}

TEST(TNempriFrontBlank2025, TheSumMenuTellsAboutAnEmptyCellAndSetsNothing)
{
    TFrontPage page(Form("NEM", QStringLiteral("<nem/>"), Months(12)));
    auto& total = page.Field<TBlankNumberEdit>(QStringLiteral("edtZapocPrijemCelkem"));
    // The form already loads with a total of 12000, so it is overwritten with 1 first. Otherwise
    // the expectation below would hold even if SumIncome did nothing.
    page.Type(total, QStringLiteral("1"));
    page.Blank->SumIncome();
    EXPECT_EQ(total.GetAsExtended(), TDecimal(12000));
    // Clearing one income cell leaves the column without a sum. The 5 typed next differs from both
    // the full sum, 12000, and the sum of the other eleven rows, 11000, so any write to the total
    // would show.
    page.Type(page.Blank->GetRowEdit(3, npcPrijem), QString());
    page.Type(total, QStringLiteral("5"));
    QString shown;
    // Set before SumIncome, because the message appears during that call; done(mrOk) closes it so
    // that the call can return. The text is copied out while the dialog still exists.
    WhenShown([&shown](TMessageDialog& dialog) {
        shown = dialog.Texts(TMessageDialogText::Message);
        dialog.done(mrOk);
    });
    page.Blank->SumIncome();
    EXPECT_TRUE(shown.contains(QStringLiteral("Některé položky sloupce Započitatelný příjem nejsou správně vyplněny.")))
        << shown.toStdString();
    EXPECT_EQ(total.GetAsExtended(), TDecimal(5));
}
