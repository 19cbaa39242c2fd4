// The second pages of the notice of 2025. A maternity page with ten children
// and a full payment block loaded, saved and checked without widgets, beside
// the same reads and writes of its values through the XML helpers; and an
// empty line inserted above a full table of 31 date ranges and deleted again,
// beside moving the same 62 values down and back up between bare QLineEdits.

#include "filing/document/TDocumentReportList.h"
#include "filing/document/TLocationList.h"
#include "formengine/layout/BlankClasses.h"
#include "formengine/layout/TBlankLayoutBuilder.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/nempri/NempriKinds.h"
#include "kinds/social/nempri/NempriPeriods.h"
#include "kinds/social/nempri/TNempriDocument2025.h"
#include "kinds/social/nempri/TNempriPages2025.h"

#include <QLineEdit>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Times filling, storing and checking one maternity form, and shifting lines in a date table, each
// against a plain equivalent. PpmForm splices Payment into the form's XML; TPpmFiling loads that
// into a document and copies out the location which the page benchmarks show and the helper
// benchmark reads and rewrites. Loading stays outside the timed loops. Rounds work on the same
// form or table again and again, so each must leave as many children or lines as it found: the
// children are removed before they are rebuilt, and an inserted line is deleted again.
const QString Payment = QStringLiteral(
    "<platebniSpojeni><vyplatitUcetCizina>true</vyplatitUcetCizina><adresa><obec>Praha</obec><ulice>Dlouhá</ulice>"
    "<cisloPopis>12</cisloPopis><cisloOrient>3</cisloOrient><psc>11000</psc></adresa><ucetCZ><predcisli>19"
    "</predcisli><ucetCislo>123456789</ucetCislo><specSymbol>2025</specSymbol><bankaKod>0100</bankaKod></ucetCZ>"
    "<ucetZahranicni><stat>DE</stat><IBAN>DE89370400440532013000</IBAN><ucetCislo>532013000</ucetCislo><ucetNazev>"
    "Lucie Cerna</ucetNazev><bankaNazev>Commerzbank</bankaNazev><bankaTypId>BIC</bankaTypId><bankaKod>COBADEFFXXX"
    "</bankaKod><obec>Frankfurt</obec><ulice>Kaiserplatz</ulice><cisloPopis>1</cisloPopis><cisloOrient>2</cisloOrient>"
    "<psc>60311</psc></ucetZahranicni></platebniSpojeni>");

// The ten children get birth dates from 2025-05-11 (i = 1) to 2025-05-20 (i = 10) and the order
// numbers 1 to 10.
QString PpmForm()
{
    QString children;
    for (int i = 1; i <= 10; ++i)
        children += QStringLiteral("<dite><jmeno>Dítě</jmeno><prijmeni>Černá</prijmeni><rodneCislo>2555%1123"
                                   "</rodneCislo><datumNarozeni>2025-05-%1</datumNarozeni><poradoveCisloDitete>%2"
                                   "</poradoveCisloDitete></dite>")
                        .arg(i + 10)
                        .arg(i);
    // Both texts go in through one arg call, which fills %1 and %2 in a single pass. With two
    // chained calls, a percent sign followed by a digit inside children would count as a place
    // marker for the second call.
    return QStringLiteral(
               "<NEMPRI version=\"1.0\"><datovaVeta><dokument><kodOSSZ>220</kodOSSZ><druhDavky>PPM</druhDavky>"
               "</dokument><davka><ppm><potvrzeniZamestnavatele><pobiraDuchod>false</pobiraDuchod><nastupujePPM>"
               "false</nastupujePPM><prevedenaNaJinouPraci>false</prevedenaNaJinouPraci><exekuce>false</exekuce>"
               "<insolvence>false</insolvence></potvrzeniZamestnavatele><zadostODavku><odeDne>2025-05-20</odeDne>"
               "<duvodPece>ROZ</duvodPece><deti>%1</deti></zadostODavku></ppm></davka><dalsiSdeleni>Poznámka"
               "</dalsiSdeleni><kontaktPracovnik><telefon>+420 123 456 789</telefon><email>mzdy@acme.cz</email>"
               "<kontaktniPracovnik>Eva Mzdová</kontaktniPracovnik></kontaktPracovnik>%2</datovaVeta></NEMPRI>")
        .arg(children, Payment);
}

// A loaded filing with one location ready to be shown. The constructor's order matters: the kinds
// are registered before the row is looked up, and the document is loaded before its location lists
// are asked for.
struct TPpmFiling
{
    TPpmFiling()
    {
        RegisterNempriKinds();
        // Made once and kept until the program ends, because each document is constructed from the
        // raw pointer kind.get().
        static const PureRef<TNempriKind2017> kind = CreateNempriKind(NempriKindRow(NempriKind2025Id));
        TXmlDocument xml = GlobalMsXml().CreateDocument();
        xml.LoadXml(PpmForm());
        Document = PureNew<TNempriDocument2025>(kind.get());
        Document->LoadXml(xml);
        // Two steps down: the list without a parent gives the form as its item 0, and the list
        // under that form gives the location to show as its item 1.
        const PureRef<YLocation> form = Document->GetLocationList(lmContents, nullptr)->GetItem(0)->CopyLocation();
        Location = Document->GetLocationList(lmContents, form.get())->GetItem(1)->CopyLocation();
    }
    // Declared before Location and therefore destroyed after it.
    PureRef<TNempriDocument2025> Document;
    PureRef<YLocation> Location;
};

void BM_Nempri2025PpmPage(benchmark::State& state)
{
    TPpmFiling filing;
    for (auto _ : state) {
        // Made inside the loop, so building and destroying the page is part of each round; that is
        // what separates this figure from BM_Nempri2025PpmPageShown.
        const PureRef<TNempriPpmBlank2025> page = PureNew<TNempriPpmBlank2025>();
        page->ShowLocation(filing.Location.get());
        page->SaveData();
        // A new list per round keeps the reports of earlier rounds out of the count.
        TDocumentReportList reports;
        page->VerifyPage(reports, QString());
        benchmark::DoNotOptimize(reports.GetCount());
    }
}
BENCHMARK(BM_Nempri2025PpmPage)->Unit(benchmark::kMicrosecond);

// The same on a page made once, as the editor keeps it between forms.
void BM_Nempri2025PpmPageShown(benchmark::State& state)
{
    TPpmFiling filing;
    const PureRef<TNempriPpmBlank2025> page = PureNew<TNempriPpmBlank2025>();
    for (auto _ : state) {
        page->ShowLocation(filing.Location.get());
        page->SaveData();
        TDocumentReportList reports;
        page->VerifyPage(reports, QString());
        benchmark::DoNotOptimize(reports.GetCount());
    }
}
BENCHMARK(BM_Nempri2025PpmPageShown)->Unit(benchmark::kMicrosecond);

// The page's values read, then written back and the children rebuilt, as
// bare helper calls.
void BM_Nempri2025PpmXmlHelpers(benchmark::State& state)
{
    TPpmFiling filing;
    const TXmlNode form = filing.Location->GetNode();
    QStringList paths;
    // Selects the elements that have no child elements, which are the ones holding values.
    for (const TXmlNode& node : form.SelectNodes(QStringLiteral(".//*[not(*)]"))) {
        QStringList steps;
        // Climbs from the value to the form and puts each name in front, so odeDne becomes
        // davka/ppm/zadostODavku/odeDne. The form's own name is left out, as the paths are
        // resolved from it.
        for (TXmlNode step = node; step && step != form; step = step.ParentNode())
            steps.prepend(step.LocalName());
        // The ten children share the same paths, so a path alone could not tell them apart; they
        // are read and rebuilt row by row instead.
        if (!steps.contains(QStringLiteral("deti")))
            paths << steps.join(u'/');
    }
    const QStringList childPaths{QStringLiteral("jmeno"), QStringLiteral("prijmeni"), QStringLiteral("rodneCislo"),
                                 QStringLiteral("datumNarozeni")};
    for (auto _ : state) {
        QStringList values;
        for (const QString& path : paths)
            values << XmlGetText(form, path);
        // Copied out in full before anything is written, since the deti element they come from is
        // removed further down.
        QList<QStringList> children;
        for (const TXmlNode& child : form.SelectNodes(QStringLiteral("davka/ppm/zadostODavku/deti/dite"))) {
            QStringList row;
            for (const QString& path : childPaths)
                row << XmlGetText(child, path);
            children << row;
        }
        // Pairs by index: values was filled in the order of paths.
        for (qsizetype i = 0; i < paths.size(); ++i)
            XmlSelectNode(form, paths.at(i), TXmlSelectMode::Create).SetText(values.at(i));
        // Without the removal, Create would find the old deti and each round would add ten more
        // children to it.
        RemoveNode(form, QStringLiteral("davka/ppm/zadostODavku/deti"));
        TXmlNode deti = XmlSelectNode(form, QStringLiteral("davka/ppm/zadostODavku/deti"), TXmlSelectMode::Create);
        TXmlDocument owner = XmlOwnerDocument(form);
        for (qsizetype i = 0; i < children.size(); ++i) {
            const TXmlNode dite = deti.AppendChild(owner.CreateElement(QStringLiteral("dite")));
            for (qsizetype j = 0; j < childPaths.size(); ++j)
                XmlSelectNode(dite, childPaths.at(j), TXmlSelectMode::Create).SetText(children.at(i).at(j));
            // Not read beforehand but counted afresh: the child at index 0 gets 1, the one at
            // index 9 gets 10.
            XmlSelectNode(dite, QStringLiteral("poradoveCisloDitete"), TXmlSelectMode::Create)
                .SetText(QString::number(i + 1));
        }
        benchmark::DoNotOptimize(values.size());
    }
}
BENCHMARK(BM_Nempri2025PpmXmlHelpers)->Unit(benchmark::kMicrosecond);

// One range for each day of January 2025, so a larger number would produce dates that do not
// exist.
constexpr int DateRows = 31;

// A page of one date table with room for one more line than it shows.
QByteArray DateTableLayout()
{
    // A header row, then 32 rows from the inclusive loop: 31 for the ranges and a spare one that
    // takes the last range when a line is inserted at the top. At the pattern height of 21 they
    // come to 20 + 32 * 21 = 692, within the table's 700.
    QByteArray rows = R"({"Height": 20, "Cells": [{}, {}]})";
    for (int i = 0; i <= DateRows; ++i)
        rows += R"(, {"Cells": [{}, {}]})";
    return R"({"root": {"class": "TBlankBox", "name": "Box", "Width": 760, "Height": 1200, "children": [
        {"class": "TBlankPage", "name": "Page", "Width": 689, "Height": 1100, "children": [
          {"class": "TBlankDynamicTable", "name": "tblObdobi", "Left": 60, "Top": 20, "Width": 240, "Height": 700,
           "HeaderRowsCount": 1, "PatternRow": {"Height": 21, "Cells": [{"Width": 120, "Bordered": true},
           {"Width": 120, "Bordered": true}]}, "Rows": [)" +
           rows + R"(]},
          {"class": "TBlankButton", "name": "btnNewLine", "Left": 60, "Top": 740, "Width": 110, "Height": 23,
           "Caption": "Přidat řádek"}]}]}})";
}

void BM_Nempri2025DateTableInsertAtTop(benchmark::State& state)
{
    const QByteArray layout = DateTableLayout();
    // The loader ignores the name it is asked for and returns the text made above, so no layout
    // file is involved.
    const std::unique_ptr<TBlankBox> box(BuildBlankLayout<TBlankBox>(
        QStringLiteral("DateTable"), BlankClasses(), TBlankHandlers(), nullptr,
        [&layout](const QString&) { return layout; }));
    // Both pointers are dereferenced for the manager, so these names must match the layout's;
    // findChild returns null for an unknown one. The manager is declared after box and goes before
    // it.
    auto* table = box->findChild<TBlankDynamicTable*>(QStringLiteral("tblObdobi"));
    auto* button = box->findChild<TBlankButton*>(QStringLiteral("btnNewLine"));
    const PureRef<TNempriObdobiTableManager> manager = PureNew<TNempriObdobiTableManager>(*table, *box, *button);
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    QString obdobi;
    // The day is padded to two digits and fills both markers, so day 5 gives a range from
    // 2025-01-05 to 2025-01-05.
    for (int day = 1; day <= DateRows; ++day)
        obdobi += QStringLiteral("<obdobi><od>2025-01-%1</od><do>2025-01-%1</do></obdobi>").arg(day, 2, 10, QLatin1Char('0'));
    xml.LoadXml(QStringLiteral("<form><seznam>%1</seznam></form>").arg(obdobi));
    manager->LoadData(xml.DocumentElement(), QStringLiteral("seznam"));
    for (auto _ : state) {
        // Inserting at 0 pushes down all 31 ranges, the worst case; deleting the same line
        // restores the count for the next round.
        manager->Lines().Insert(0);
        manager->Lines().Delete(0);
    }
    benchmark::DoNotOptimize(table->GetLineCount());
}
BENCHMARK(BM_Nempri2025DateTableInsertAtTop)->Unit(benchmark::kMicrosecond);

void BM_Nempri2025BareLineEditsShift(benchmark::State& state)
{
    std::vector<std::unique_ptr<QLineEdit>> edits;
    // Two edits per line, 64 in all: edits 2k and 2k + 1 belong to line k. The first 62 are
    // filled, from 01.01.2025 in edits 0 and 1 to 31.01.2025 in edits 60 and 61; the last two stay
    // empty as the spare line.
    for (int i = 0; i < 2 * (DateRows + 1); ++i) {
        edits.push_back(std::make_unique<QLineEdit>());
        if (i < 2 * DateRows)
            edits.back()->setText(QStringLiteral("%1.01.2025").arg(i / 2 + 1, 2, 10, QLatin1Char('0')));
    }
    for (auto _ : state) {
        // Runs from the end, 63 taking 61 and finally 2 taking 0, so that each text is read before
        // it is overwritten. Going upwards would copy the first line into all the others.
        for (int i = 2 * DateRows + 1; i >= 2; --i)
            edits[static_cast<std::size_t>(i)]->setText(edits[static_cast<std::size_t>(i - 2)]->text());
        edits[0]->clear();
        edits[1]->clear();
        // Moving back up needs the opposite direction, 0 taking 2 and finally 61 taking 63, for
        // the same reason.
        for (int i = 0; i + 2 < 2 * (DateRows + 1); ++i)
            edits[static_cast<std::size_t>(i)]->setText(edits[static_cast<std::size_t>(i + 2)]->text());
        // Edits 62 and 63, already emptied by the copying when the spare line was empty, are
        // cleared as a deleted last line would be.
        edits[2 * DateRows]->clear();
        edits[2 * DateRows + 1]->clear();
    }
}
BENCHMARK(BM_Nempri2025BareLineEditsShift)->Unit(benchmark::kMicrosecond);

} // namespace
