/*
 * Builds the first page of a statement for the tests and turns its verification into plain texts.
 * Both constructors end in the one that takes a document, which registers the kinds, creates the
 * page, gives it the fixture's code lists and shows location 0. Document and page stay open to the
 * caller, so a test can save the page and then read the result from the document.
 */
#include "tests/kinds/tax/kohla/KohlaHeaderPage.h"

#include "filing/document/TDocumentReport.h"
#include "filing/document/TDocumentReportList.h"
#include "kinds/tax/kohla/KohlaKinds.h"

const TXmlDictionary& FixtureDictionary()
{
    // The lambda runs once, on the first call, and the finished dictionary is const and lives
    // until the program ends, so the returned reference stays valid for every page.
    static const TXmlDictionary dictionary = [] {
        TXmlDictionary made;
        made.LoadFromText(QString::fromUtf8(
            "<Dictionary version=\"1.0\">"
            "<Group name=\"ufo2013\"><Entry key=\"451\" value=\"Hlavní město Prahu\"/>"
            "<Entry key=\"452\" value=\"Středočeský kraj\"/></Group>"
            "<Group name=\"pracUfo2013\"><Entry key=\"2001\" foreignKey=\"451\" value=\"Prahu 1\"/>"
            "<Entry key=\"2002\" foreignKey=\"451\" value=\"Prahu 2\"/>"
            "<Entry key=\"2107\" foreignKey=\"452\" value=\"Českém Brodě\" canceled=\"true\"/>"
            "<Entry key=\"2108\" foreignKey=\"452\" value=\"Kladně\"/></Group>"
            "<Group name=\"KohlaDruh\"><Entry key=\"B\" value=\"řádné\"/><Entry key=\"O\" value=\"opravné\"/>"
            "<Entry key=\"N\" value=\"následné\"/><Entry key=\"E\" value=\"následné / opravné\"/></Group>"
            "<Group name=\"KohlaRychlaOdpoved\"><Entry key=\"B\" value=\"Nemám povinnost\"/>"
            "<Entry key=\"P\" value=\"Potvrzuji\"/></Group>"
            "<Group name=\"zeme2009\"><Entry key=\"CZ\" value=\"Česká republika\"/></Group>"
            "<Group name=\"ZastKod2015\"><Entry key=\"1\" value=\"zákonný zástupce nebo opatrovník\"/>"
            "<Entry key=\"4b\" value=\"fyzická osoba daňový poradce nebo advokát\"/>"
            "<Entry key=\"4c\" value=\"právnická osoba vykonávající daňové poradenství\"/></Group>"
            "</Dictionary>"));
        return made;
    }();
    return dictionary;
}

TKohlaHeaderPage::TKohlaHeaderPage(const QString& records, const QString& kind)
    : TKohlaHeaderPage(LoadKohlaDocument(records, kind))
{
}

TKohlaHeaderPage::TKohlaHeaderPage(PureRef<TKohlaDocument2016> document) : Document(std::move(document))
{
    // Runs for each page built, so registering the kinds has to bear repetition.
    RegisterKohlaKinds();
    Page = PureNew<TKohlaHeaderBlank2016>();
    // Set before the location is shown, so that the combos are filled from the fixture's lists.
    Page->SetDictionary(FixtureDictionary());
    Page->ShowLocation(Document->GetLocationList(lmVerification, nullptr)->GetItem(0).get());
}

QStringList TKohlaHeaderPage::Reports()
{
    // A fresh list for each call, so reports from an earlier verification do not pile up.
    TDocumentReportList reports;
    Page->VerifyPage(reports, QString());
    QStringList texts;
    for (int i = 0; i < reports.GetCount(); ++i)
        texts << (reports.Items(i).Kind == rkError ? QStringLiteral("E: ") : QString()) + reports.Items(i).Text;
    return texts;
}
