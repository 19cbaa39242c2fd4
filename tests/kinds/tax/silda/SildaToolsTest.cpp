/*
 * Runs the road-tax line commands on a real vehicles page and checks what they leave in the
 * document and where they move the user. The fixture ties document, page and tools together: a
 * command asks for the page to be saved, changes the VetaO records and sets the tools' new
 * location. Counters on the two hooks tell whether a command saved or moved at all.
 */
#include "formengine/TBlankContainer.h"
#include "kinds/tax/silda/TSildaTools2022.h"
#include "kinds/tax/silda/TSildaVozidlaBlank2022.h"
#include "tests/kinds/tax/TaxPage.h"
#include "tests/kinds/tax/silda/SildaTestKinds.h"

#include <gtest/gtest.h>

namespace {

// A vehicles page and the tools over its return, wired as the editor does.
struct TToolsOnVehicles
{
    TToolsOnVehicles(const QString& records, int page)
        : Document(LoadSildaDocument(records)),
          Page(Document, Document->GetVehicleTable().GetPageLocations(false, QString())->GetItem(page), &RegisterSildaKinds,
               [](TSildaVozidlaBlank2022&) {})
    {
        Tools->SetDocument(Document.get());
        // Counts the request and also carries it out. The hooks hold a pointer to this fixture, so
        // it must not be copied or moved once built.
        Tools->OnSavePage = [this](TKindTools*) { ++Saves, Page.Blank->SaveData(); };
        Tools->OnLocationChange = [this](TKindTools*) { ++LocationChanges; };
    }

    void Run(int command, YLocation* location) { Tools->ExecuteCommand(command, location, Page.Blank.get()); }

    QStringList Plates() const
    {
        QStringList plates;
        for (const TXmlNode& vehicle : Document->GetFormElement().SelectNodes(QStringLiteral("VetaO")))
            plates << vehicle.GetAttribute(QStringLiteral("spz"));
        return plates;
    }

    // The order of these members matters: Page is built from Document, and Tools, whose hooks use
    // Page, is destroyed before it.
    PureRef<TSildaDocument2022> Document;
    TTaxPage<TSildaDocument2022, TSildaVozidlaBlank2022> Page;
    PureRef<TSildaTools2022> Tools = PureNew<TSildaTools2022>();
    int Saves = 0;
    int LocationChanges = 0;
};

// Plates are numbered from V1, so a test can tell which line moved or went.
QString Vehicles(int count)
{
    QString records = QStringLiteral("<VetaD/>");
    for (int i = 1; i <= count; ++i)
        records += QStringLiteral("<VetaO spz=\"V%1\"/>").arg(i);
    return records;
}

} // namespace

TEST(SildaTools, InsertingOnTheSecondPageStaysOnTheNewEmptyLine)
{
    TToolsOnVehicles tools(Vehicles(41), 1);
    YTableManager& table = tools.Document->GetVehicleTable();
    // Index 40 is the 41st line, the only one on the second page. The new line goes in before it,
    // so the empty plate takes index 40 and V41 moves to 41.
    tools.Run(SildaInsertLineCommand, table.GetLineLocation(40, QString()).get());
    EXPECT_EQ(tools.Saves, 1);
    EXPECT_EQ(tools.LocationChanges, 1);
    EXPECT_EQ(tools.Plates().size(), 42);
    EXPECT_EQ(tools.Plates()[40], "");
    EXPECT_EQ(tools.Plates()[41], "V41");
    EXPECT_EQ(table.IndexOfLocation(tools.Tools->Location()), 40);
    EXPECT_EQ(table.GetPageOfLocation(tools.Tools->Location()), 1);
}

TEST(SildaTools, DeletingTheOnlyLineGoesToThePagesAddButton)
{
    TToolsOnVehicles tools(Vehicles(1), 0);
    YTableManager& table = tools.Document->GetVehicleTable();
    tools.Run(SildaDeleteLineCommand, table.GetLineLocation(0, QString()).get());
    EXPECT_TRUE(tools.Plates().isEmpty());
    // No line is left to point at, so the location names the button and the table finds no index
    // for it.
    EXPECT_EQ(table.IndexOfLocation(tools.Tools->Location()), -1);
    EXPECT_TRUE(tools.Tools->Location()->GetPagePath().GetText().endsWith(QStringLiteral("btnNewLine")))
        << tools.Tools->Location()->GetPagePath().GetText().toStdString();
}

TEST(SildaTools, AddingAppendsALineAndCommandsWithoutALineDoNothing)
{
    TToolsOnVehicles tools(Vehicles(2), 0);
    tools.Run(SildaAddLineCommand, nullptr);
    EXPECT_EQ(tools.Plates(), QStringList({"V1", "V2", ""}));
    tools.Run(SildaDeleteLineCommand, nullptr);
    EXPECT_EQ(tools.Plates().size(), 3);
    // The one save belongs to the added line; the deletion without a location stops before it
    // saves.
    EXPECT_EQ(tools.Saves, 1);
}
