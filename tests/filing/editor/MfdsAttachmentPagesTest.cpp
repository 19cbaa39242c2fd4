/*
 * Drives the file attachment page and the text attachment page through their own items, against a
 * document built for the test. The fixture owns the document, its attachment manager, the page and
 * the page's location. Show fills the document, then shows the location and sets the edit mode,
 * after which a test reads bounds, texts and visibility of items found by name. Buttons and menu
 * items only post commands to a TCommandRecorder, so a test must deliver the posted events before
 * it reads the recorded list.
 */
#include "filing/attachments/TMfdsFileAttachmentManager.h"
#include "filing/document/TDocumentReportList.h"
#include "filing/editor/attachments/TGeneralAttachmentBlank.h"
#include "filing/editor/attachments/TMfdsAttachmentTools.h"
#include "formengine/TBlankButton.h"
#include "formengine/TBlankContainer.h"
#include "formengine/TBlankMemo.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankTextEdit.h"
#include "formengine/shapes/TBlankSimpleShape.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "tests/filing/AttachmentTestKind.h"
#include "tests/filing/editor/AttachmentTestBlank.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// Keeps the commands the pages post to their host.
class TCommandRecorder : public QObject
{
public:
    struct TCommand
    {
        int Command;
        QString Place;
    };
    QList<TCommand> Commands;

protected:
    // The type is compared before the cast, because any QObject also receives events of other
    // types, and those go on to the base class. The place is kept as text, so the record does not
    // depend on the event or its location afterwards.
    bool event(QEvent* event) override
    {
        if (event->type() != TToolsCommandEvent::EventType)
            return QObject::event(event);
        const auto* command = static_cast<TToolsCommandEvent*>(event);
        Commands.append({command->Command, command->Params->Location->GetPagePath().GetText()});
        return true;
    }
};

// The search goes through all nested children, and both the name and the type T must match for an
// item to be found.
template <class T>
T& Item(TBlank& page, const QString& name)
{
    T* item = page.Box().findChild<T*>(name);
    EXPECT_NE(item, nullptr) << name.toStdString();
    return *item;
}

struct TBounds
{
    int Left;
    int Top;
    int Width;
    int Height;
    // EXPECT_EQ needs this operator; it compares all four numbers, so a moved item fails just as a
    // resized one does.
    bool operator==(const TBounds&) const = default;
};

TBounds BoundsOf(const TBlankItem& item)
{
    return {item.Left(), item.Top(), item.Width(), item.Height()};
}

// GoogleTest finds this function by the argument's namespace and uses it in failure messages,
// where {40, 60, 120, 25} reads as "40,60 120x25".
void PrintTo(const TBounds& bounds, std::ostream* out)
{
    *out << bounds.Left << ',' << bounds.Top << ' ' << bounds.Width << 'x' << bounds.Height;
}

class FileAttachmentPageTest : public ::testing::Test
{
protected:
    // The members below are already built when this body runs, so the location can be filled from
    // the document and the page can take Host as its target.
    FileAttachmentPageTest()
    {
        Document->FindLocation(nullptr, Document->GetFileAttachmentsPageMask(), PageLocation.get());
        Page->SetCommandTarget(&Host);
    }

    // Only missing attachments are added and none are removed, so a repeated call with the same
    // count just shows the page again, perhaps in the other mode. Show(2, true) on an empty
    // document adds p1.pdf and p2.pdf.
    void Show(int attachments, bool editable)
    {
        while (Attachments->GetCount() < attachments)
            Attachments->Add(QStringLiteral("p%1.pdf").arg(Attachments->GetCount() + 1), "x");
        Page->ShowLocation(PageLocation.get());
        Page->SetEditMode(editable);
    }

    TBlankTableLine& Line(int index) const { return *Table().Lines().at(index); }
    // The cast is unchecked, so the column must hold a text edit. The tests use column 0 for the
    // number, 1 for the file name and 2 for the title; lines count from 0.
    TBlankTextEdit& Cell(int line, int column) const
    {
        return *static_cast<TBlankTextEdit*>(Line(line).Controls.Items().at(column));
    }
    TBlankDynamicTable& Table() const { return Item<TBlankDynamicTable>(*Page, QStringLiteral("tblFileAttachments")); }
    TBlankButton& AddButton() const { return Item<TBlankButton>(*Page, QStringLiteral("btnFileAttachmentsAdd")); }
    TBlankLabel& EmptyInfo() const { return Item<TBlankLabel>(*Page, QStringLiteral("lblFileAttachmentsEmptyInfo")); }
    TBlankRectangle& EmptyRectangle() const
    {
        return Item<TBlankRectangle>(*Page, QStringLiteral("rctFileAttachmentsEmptyInfo"));
    }
    TBlankMenuItem& MenuItem(const QString& caption) const
    {
        for (TBlankMenuItem* item : Page->Controller().LineMenu()->Items())
            if (item->Caption == caption)
                return *item;
        // The function returns a reference and has nothing to return for an unknown caption, so
        // the exception ends the test and names the caption.
        throw EPureError(caption);
    }

    // Attachments is initialised from Document, so Document has to stay declared before it.
    const PureRef<TAttachmentTestDocument> Document = NewAttachmentTestDocument();
    const PureRef<YMfdsFileAttachmentManager> Attachments = Document->GetFileAttachmentManager();
    const PureRef<YLocation> PageLocation = PureNew<TLocation>();
    const PureRef<TAttachmentTestBlank> Page = PureNew<TAttachmentTestBlank>();
    TCommandRecorder Host;
};

} // namespace

TEST_F(FileAttachmentPageTest, WithoutAttachmentsTheEditablePageOffersTheAddButtonAtTheTop)
{
    Show(0, true);
    EXPECT_FALSE(Table().IsVisible());
    EXPECT_FALSE(EmptyRectangle().IsVisible());
    EXPECT_TRUE(AddButton().IsVisible());
    EXPECT_EQ(BoundsOf(AddButton()), (TBounds{40, 60, 120, 25}));
    // The text starts 12 pixels right of the button, at 172, and is centred on it: (25 - 16) / 2
    // is 4 in whole numbers, so its top is 64.
    EXPECT_EQ(BoundsOf(EmptyInfo()), (TBounds{40 + 120 + 12, 60 + (25 - 16) / 2, 600, 16}));
    EXPECT_TRUE(EmptyInfo().Caption().startsWith(QStringLiteral("Podání zatím neobsahuje")));
    EXPECT_EQ(Page->Page().Height(), 60 + 25 + 12);
}

TEST_F(FileAttachmentPageTest, WithoutAttachmentsTheReadOnlyPageIsTheRectangleWithItsText)
{
    Show(0, false);
    EXPECT_FALSE(Table().IsVisible());
    EXPECT_FALSE(AddButton().IsVisible());
    EXPECT_TRUE(EmptyRectangle().IsVisible());
    EXPECT_EQ(BoundsOf(EmptyRectangle()), (TBounds{40, 60, 603, 60}));
    // Without the button the text spans the rectangle and is centred in it, with its top at 60 +
    // 22 = 82.
    EXPECT_EQ(BoundsOf(EmptyInfo()), (TBounds{40, 60 + (60 - 16) / 2, 603, 16}));
    EXPECT_EQ(EmptyInfo().Caption(), QStringLiteral("Podání neobsahuje žádné obecné přílohy."));
    EXPECT_EQ(Page->Page().Height(), 60 + 60);
}

TEST_F(FileAttachmentPageTest, WithAttachmentsTheTableShowsOneLineEachAndTheButtonFollowsIt)
{
    // Both passes use the same page and the same two attachments, so the second one also checks
    // the switch of a shown page to read-only.
    for (const bool editable : {true, false}) {
        SCOPED_TRACE(editable ? "editable" : "read-only");
        Show(2, editable);
        ASSERT_EQ(Table().GetLineCount(), 2);
        EXPECT_TRUE(Table().IsVisible());
        EXPECT_FALSE(EmptyInfo().IsVisible());
        EXPECT_FALSE(EmptyRectangle().IsVisible());
        // The bottom is taken from the table itself, because its height depends on its lines; the
        // positions below are then exact distances from it.
        const int tableBottom = Table().Top() + Table().Height();
        EXPECT_LT(tableBottom, 60 + 470) << "the table shrank to its lines";
        EXPECT_EQ(AddButton().IsVisible(), editable);
        EXPECT_EQ(BoundsOf(AddButton()), (TBounds{40, tableBottom + 16, 120, 25}));
        // With the button the page ends 16 + 25 + 12 = 53 pixels under the table. The hidden
        // button keeps its bounds but no longer counts, which leaves 2.
        EXPECT_EQ(Page->Page().Height(), editable ? tableBottom + 16 + 25 + 12 : tableBottom + 2);
    }
}

TEST_F(FileAttachmentPageTest, LinesLoadFromTheirElementsAndSaveTheTitleBack)
{
    Show(2, true);
    EXPECT_EQ(Cell(1, 0).Text(), QStringLiteral("2"));
    EXPECT_EQ(Cell(1, 1).Text(), QStringLiteral("p2.pdf"));
    EXPECT_TRUE(Cell(1, 0).ReadOnly() && Cell(1, 1).ReadOnly());
    EXPECT_FALSE(Cell(1, 2).ReadOnly());
    Cell(1, 2).SetText(QStringLiteral("Smlouva o dílo"));
    Page->SaveData();
    EXPECT_EQ(Attachments->GetItem(1).GetAttribute(QStringLiteral("nazev")), QStringLiteral("Smlouva o dílo"));
    // The first line's title was not edited, so saving must leave it empty; this catches a title
    // written to the wrong element.
    EXPECT_EQ(Attachments->GetItem(0).GetAttribute(QStringLiteral("nazev")), QString());
}

TEST_F(FileAttachmentPageTest, TheLineMenuPostsItsCommandsForTheSelectedLine)
{
    Show(3, true);
    const PureRef<YLocation> line = PageLocation->CopyLocation();
    line->GetPagePath().SetText(QStringLiteral("PageFileAttachments/Line:1/LineMenuButton"));
    Page->SelectLocation(line.get());
    for (const char* caption : {"Zobrazit přilohu", "Exportovat přílohu", "Odstranit přílohu", "Vložit přílohu"})
        MenuItem(QString::fromUtf8(caption)).OnClick(nullptr);
    // From here only the add button may post. Its handler is called directly, although the page
    // hides the button outside edit mode.
    Page->SetEditMode(false);
    MenuItem(QStringLiteral("Odstranit přílohu")).OnClick(nullptr);
    MenuItem(QStringLiteral("Vložit přílohu")).OnClick(nullptr);
    AddButton().OnClick(nullptr);
    // Posted commands wait in Qt's queue; this call delivers those for Host at once, without an
    // event loop.
    QCoreApplication::sendPostedEvents(&Host);
    QList<int> commands;
    for (const TCommandRecorder::TCommand& command : Host.Commands) {
        commands << command.Command;
        // Adding puts the file at the end and concerns no line, so its place is not compared.
        if (command.Command != AddFileAttachmentCommand) {
            EXPECT_EQ(command.Place, QStringLiteral("PageFileAttachments/Line:1/LineMenuButton"));
        }
    }
    EXPECT_EQ(commands, (QList<int>{1011, 1012, 1013, 1014, 1015}))
        << "outside edit mode deleting and inserting are not posted";
}

TEST(GeneralAttachmentBlank, TheMemoShowsAndKeepsTheTextAttachment)
{
    const PureRef<TAttachmentTestDocument> document = NewAttachmentTestDocument();
    document->SetTextAttachment(QStringLiteral("První řádek\r\nDruhý řádek"), false);
    const PureRef<TGeneralAttachmentBlank> page = PureNew<TGeneralAttachmentBlank>();
    page->ShowLocation(document->GetTextAttachmentLocation().get());
    TBlankMemo& memo = Item<TBlankMemo>(*page, QStringLiteral("mmGeneralAttachment"));
    // The document holds a carriage return with the line feed, while the memo gives back a line
    // feed alone.
    EXPECT_EQ(memo.Text(), QStringLiteral("První řádek\nDruhý řádek"));
    memo.SetText(QStringLiteral("Opravené vysvětlení"));
    page->SaveData();
    EXPECT_EQ(document->GetTextAttachment(), QStringLiteral("Opravené vysvětlení"));

    memo.SetText(QString());
    page->SaveData();
    EXPECT_TRUE(document->HasTextAttachment()) << "an emptied attachment stays until it is removed";
    TDocumentReportList reports;
    // Verification runs on the emptied text and must yield exactly one report, the one that tells
    // the user to fill the attachment or remove it.
    page->VerifyPage(reports, QString());
    ASSERT_EQ(reports.GetCount(), 1);
    EXPECT_EQ(reports.Items(0).Text, QStringLiteral("Příloha není vyplněna (pokud přílohu nechcete použít odstraňte "
                                                    "ji z podání)."));
}

TEST(GeneralAttachmentBlank, TheDeleteButtonPostsTheRemoval)
{
    const PureRef<TAttachmentTestDocument> document = NewAttachmentTestDocument();
    document->SetTextAttachment(QStringLiteral("text"), false);
    const PureRef<TGeneralAttachmentBlank> page = PureNew<TGeneralAttachmentBlank>();
    TCommandRecorder host;
    page->SetCommandTarget(&host);
    page->ShowLocation(document->GetTextAttachmentLocation().get());
    Item<TBlankButton>(*page, QStringLiteral("btnDeleteGeneralAttachment")).OnClick(nullptr);
    QCoreApplication::sendPostedEvents(&host);
    ASSERT_EQ(host.Commands.size(), 1);
    // The click itself removes nothing here; it only asks the host to do so, and the recorder does
    // not act on it.
    EXPECT_EQ(host.Commands.first().Command, RemoveTextAttachmentCommand);
}
