/*
 * Builds header pages from short records and checks what they report, which fields they show and
 * how office and workplace change each other. HeaderPage takes the page class from the document's
 * own location, so each kind is tested with the blank it asks for. The fixture loads a small
 * dictionary into the shared instance once for the suite and loads the standard one again at the
 * end. The report tests run tables of cases, while the last test works on the controls themselves.
 */
#include "filing/dictionaries/OfficeDictionaries.h"
#include "formengine/BlankPageClasses.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "kinds/tax/evd/TEvdHeaderBlank.h"
#include "tests/kinds/tax/TaxPage.h"
#include "tests/kinds/tax/evd/EvdTestKinds.h"

#include <gtest/gtest.h>

namespace {

using THeader = TTaxPage<TEvdDocument2011x2012, TEvdHeaderBlank2011x2012>;

THeader HeaderPage(const QString& id, const QString& records)
{
    PureRef<TEvdDocument2011x2012> document = LoadEvdDocument(records, id);
    const PureRef<YLocation> location = document->GetHeaderLocation();
    // CreateBlank needs the page classes registered, so this comes first. It runs for each page
    // made, so registering must bear repetition.
    RegisterEvdPages();
    PureRef<TEvdHeaderBlank2011x2012> blank(
        CreateBlank(location->GetPageClass())->AsObject<TEvdHeaderBlank2011x2012>());
    blank->ShowLocation(location.get());
    // The page takes over both the document and the blank, so the document lives on while a test
    // reads the fields.
    return THeader(std::move(document), std::move(blank));
}

// Offices 451 and 461 with their workplaces, and the signing codes.
class EvdHeader : public testing::Test
{
protected:
    // Runs once before the first test of the suite, so the tests share these entries and must not
    // change them.
    static void SetUpTestSuite()
    {
        QString codes;
        for (const char* key : {"1", "4a", "4b", "4c"})
            codes += QStringLiteral("<Entry key=\"%1\" value=\"kód %1\"/>").arg(QLatin1String(key));
        // The foreignKey ties a workplace to its office: 2001 belongs to 451 and 2101 to 461. The
        // arg call replaces both %1 markers, so the two signing code groups get the same four
        // entries.
        MfdsDictionary().LoadFromText(
            QStringLiteral("<Dictionary version=\"1.0\"><Group name=\"ufo2013\"><Entry key=\"451\" value=\"Prahu\"/>"
                           "<Entry key=\"461\" value=\"Středočeský kraj\"/></Group><Group name=\"pracUfo2013\">"
                           "<Entry key=\"2001\" value=\"Prahu 1\" foreignKey=\"451\"/>"
                           "<Entry key=\"2101\" value=\"Benešov\" foreignKey=\"461\"/></Group>"
                           "<Group name=\"ZastKod2010\">%1</Group><Group name=\"ZastKod2015\">%1</Group></Dictionary>")
                .arg(codes));
    }
    static void TearDownTestSuite()
    {
        // Other suites in the same process use this dictionary too, so the standard content has to
        // come back.
        MfdsDictionary().LoadFromResource(QStringLiteral("MfdsDictionaryXml"), QStringLiteral("FILE"));
    }
};

} // namespace

TEST_F(EvdHeader, TheSubjectsTypeDecidesItsNameFields)
{
    struct TCase
    {
        const char* subject;
        const char* expected;
        bool present;
    };
    // A name field that does not fit the type is reported, and so is the missing name of a legal
    // person. The last two cases load the same record: without a type the missing type is
    // reported, but not the name field, since nothing says yet which name would be wrong.
    const TCase cases[] = {
        {R"(typ_ds="F" zkrobchjm="Firma")", "Položka Název právnické osoby se vyplňuje jen pro právnickou osobu.", true},
        {R"(typ_ds="P" zkrobchjm="Firma" prijmeni="Novák")", "Položka Fyzická osoba - Příjmení se vyplňuje jen pro fyzickou osobu.",
         true},
        {R"(typ_ds="P")", "E: Povinná položka Název právnické osoby není vyplněna.", true},
        {R"(zkrobchjm="Firma" prijmeni="Novák")", "Není označen typ daňového subjektu.", true},
        {R"(zkrobchjm="Firma" prijmeni="Novák")", "Položka Název právnické osoby se vyplňuje jen pro právnickou osobu.", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.subject);
        THeader page = HeaderPage(Evd2012B, QStringLiteral("<VetaD rok=\"2013\" mesic=\"1\"/><VetaP %1/>")
                                                .arg(QString::fromUtf8(c.subject)));
        const QStringList reports = page.Reports();
        // A report matches by its end, so whatever stands before the text does not count. The "E:
        // " in the table is cut off before the comparison.
        const bool found = std::any_of(reports.begin(), reports.end(), [&](const QString& report) {
            return report.endsWith(QString::fromUtf8(c.expected).remove(QStringLiteral("E: ")));
        });
        EXPECT_EQ(found, c.present) << reports.join(u'\n').toStdString();
    }
}

TEST_F(EvdHeader, PeriodAndMonthWithQuarterWarnPerKind)
{
    const QString only2011 =
        QStringLiteral("Tento formulář lze použít pouze pro rok 2011 (pro jiné období zvolte odpovídající formulář).");
    const QString only2012 = QStringLiteral("Tento formulář lze použít pouze pro období od 1.1.2012 do 31.12.2014 (pro "
                                            "jiné období zvolte odpovídající formulář).");
    const QString only2015 = QStringLiteral("Tento formulář lze použít pouze pro rok 2015 (od 1.1.2016 je formulář "
                                            "nahrazen Kontrolním hlášením).");
    const QString both = QStringLiteral("Vyplněna může být pouze jedna z položek Zdaňovací období - měsíc nebo "
                                        "Zdaňovací období - čtvrtletí.");
    const QString none = QStringLiteral("Položka Měsíc nebo Čtvrtletí zdaňovacího období musí být vyplněna.");
    struct TCase
    {
        const QString& id;
        const char* header;
        QStringList present;
        QStringList absent;
    };
    // Evd2012 accepts 2013, which lies between 2012 and 2014, while Evd2011 objects to 2012. Month
    // and quarter together give one warning, neither of them gives another, and the quarter alone
    // is enough, as the Evd2015 case shows. One header can raise several reports: Evd2012B with
    // 2015 and no period gives both the year and the missing period.
    const TCase cases[] = {
        {Evd2012, R"(rok="2013" mesic="3")", {}, {only2012, only2011}},
        {Evd2011, R"(rok="2012" mesic="3")", {only2011}, {}},
        {Evd2011, R"(rok="2011" mesic="3" ctvrt="1")", {both}, {only2011}},
        {Evd2012B, R"(rok="2015")", {only2012, none}, {both}},
        {Evd2015, R"(rok="2016" ctvrt="2")", {only2015}, {none}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.id.toStdString() + " " + c.header);
        const QStringList reports =
            HeaderPage(c.id, QStringLiteral("<VetaD %1/><VetaP/>").arg(QString::fromUtf8(c.header))).Reports();
        // The list's contains compares whole entries, so the texts above have to match a report in
        // full, unlike the match by ending in the test before.
        for (const QString& text : c.present)
            EXPECT_TRUE(reports.contains(text)) << text.toStdString() << "\n" << reports.join(u'\n').toStdString();
        for (const QString& text : c.absent)
            EXPECT_FALSE(reports.contains(text)) << text.toStdString();
    }
}

TEST_F(EvdHeader, TheSigningCodeMustFitTheRepresentativesType)
{
    struct TCase
    {
        const QString& id;
        const char* signer;
        const char* warning;
    };
    // Code 4b rules out type P and code 4c rules out type F; 4b with F is accepted, marked by the
    // null warning. Evd2015 applies the rule with its own wording for the signing person.
    const TCase cases[] = {
        {Evd2012B, R"(zast_typ="P" zast_kod="4b")", "Zástupce nemůže být Právnická osoba pokud je vybrán Kód zástupce 4b"},
        {Evd2012B, R"(zast_typ="F" zast_kod="4c")", "Zástupce nemůže být Fyzická osoba pokud je vybrán Kód zástupce 4c"},
        {Evd2015, R"(zast_typ="F" zast_kod="4c")",
         "Podepisující osoba nemůže být Fyzická osoba pokud je vybrán Kód podepisující osoby 4c"},
        {Evd2012B, R"(zast_typ="F" zast_kod="4b")", nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.signer);
        const QStringList reports =
            HeaderPage(c.id, QStringLiteral("<VetaD rok=\"2013\"/><VetaP %1/>").arg(QString::fromUtf8(c.signer))).Reports();
        // The nearly empty header can raise other reports as well, so only those with this phrase
        // are counted.
        const QStringList warnings = reports.filter(QStringLiteral("nemůže být"));
        if (c.warning) {
            // Has to be ASSERT_, since front() on an empty list is undefined behaviour.
            ASSERT_EQ(warnings.size(), 1) << reports.join(u'\n').toStdString();
            EXPECT_TRUE(warnings.front().startsWith(QString::fromUtf8(c.warning))) << warnings.front().toStdString();
        } else {
            EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
        }
    }
}

TEST_F(EvdHeader, TheWorkplaceIsHiddenBefore2012BAndCoupledToTheOfficeAfter)
{
    for (const QString& id : {Evd2011, Evd2012}) {
        THeader page = HeaderPage(id, QStringLiteral("<VetaD/><VetaP/>"));
        // The older kinds name another office group, which the fixture does not fill; only the
        // group's name is compared here.
        EXPECT_EQ(page.Field<TBlankDictionaryCombo>(QStringLiteral("cbxCUfo")).DictionaryGroup(), "ufo2009");
        EXPECT_FALSE(page.Field<TBlankDictionaryCombo>(QStringLiteral("cbxCPracufo")).IsVisible());
        EXPECT_FALSE(page.Field<TBlankLabel>(QStringLiteral("lblCPracufo")).IsVisible());
    }
    for (const QString& id : {Evd2012B, Evd2015}) {
        SCOPED_TRACE(id.toStdString());
        THeader page = HeaderPage(id, QStringLiteral("<VetaD/><VetaP/>"));
        auto& office = page.Field<TBlankDictionaryCombo>(QStringLiteral("cbxCUfo"));
        auto& workplace = page.Field<TBlankDictionaryCombo>(QStringLiteral("cbxCPracufo"));
        EXPECT_EQ(office.DictionaryGroup(), "ufo2013");
        EXPECT_TRUE(workplace.IsVisible());
        // Choosing a workplace sets the office from its foreignKey, here 2101 to 461.
        workplace.SelectKey(QStringLiteral("2101"), true);
        EXPECT_EQ(office.GetKey(), "461");
        // This step builds on the one before: workplace 2101 belongs to 461, so changing the
        // office to 451 clears it. The group name then carries the office key after the bar, which
        // narrows the choice to the workplaces of 451.
        office.SelectKey(QStringLiteral("451"), true);
        EXPECT_EQ(workplace.GetKey(), "");
        EXPECT_EQ(workplace.DictionaryGroup(), "pracUfo2013|451");
    }
}
