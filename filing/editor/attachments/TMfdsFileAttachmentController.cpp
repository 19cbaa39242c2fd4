/*
 * Builds the edits of the attachment table, moves values between them and the attachments'
 * elements, and places the page's controls. The constructor finds the controls and hooks their
 * events; ShowAttachments then sets the line count and loads the edits that BuildCell made, and
 * SaveAttachments writes them back. Menu and button clicks do not touch the attachments here but
 * are posted as commands to the page's blank. The line count and FEditable together choose the
 * layout, so a change of either leads to LayoutPage.
 */
#include "filing/editor/attachments/TMfdsFileAttachmentController.h"

#include "filing/attachments/TMfdsFileAttachmentManager.h"
#include "filing/editor/attachments/TMfdsAttachmentTools.h"
#include "formengine/TBlank.h"
#include "formengine/TBlankButton.h"
#include "formengine/TBlankContainer.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankTextEdit.h"
#include "formengine/shapes/TBlankSimpleShape.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "foundation/text/PureFormat.h"

#include <iterator>

namespace {

// Distances of the page's layout, in form units.
constexpr int EditHeight = 13;
// The sum of both sides: an edit keeps half of it on its left and half on its right.
constexpr int EditMargin = 8;
// Used both between the button and the text beside it and below the button at the page's end.
constexpr int ButtonGap = 12;
constexpr int TableGap = 16;
constexpr int ReadOnlyEnd = 2;

const QString EmptyReadOnlyText = QStringLiteral("Podání neobsahuje žádné obecné přílohy.");
const QString EmptyEditableText = QStringLiteral(
    "Podání zatím neobsahuje žádné obecné přílohy. Klikněte na tlačítko pro přidání přílohy ze souboru.");

// Letters and digits and these; the title goes to the authority as it stands.
const QString TitleCharacters = QStringLiteral("!@#$%^&*()_+-\\{}[];:'<>?/,.\"");

struct TColumn
{
    const char* Name;
    const char* FriendlyName;
    const char* XPath;
};

// The order is that of the table's columns, as BuildCell picks an entry by position. The paths are
// relative to one attachment's element.
const TColumn Columns[] = {
    {"edtCislo", "Číslo přílohy", "@cislo"},
    {"edtJmSouboru", "Soubor přílohy", "@jm_souboru"},
    {"edtNazev", "Název přílohy", "@nazev"},
};

} // namespace

// Throws instead of returning null, so a constructed controller has found all its controls.
template <class T>
T* TMfdsFileAttachmentController::Control(const char* name) const
{
    T* control = FPage->findChild<T*>(QString::fromLatin1(name));
    if (!control)
        throw EPureError(PureFormat(QStringLiteral("The page of file attachments has no %s."), {QString::fromLatin1(name)}));
    return control;
}

TMfdsFileAttachmentController::TMfdsFileAttachmentController(TBlankPage* page) : FPage(page)
{
    FTable = Control<TBlankDynamicTable>("tblFileAttachments");
    FNumberLabel = Control<TBlankLabel>("lblFileAttachmentsNumber");
    FFileNameLabel = Control<TBlankLabel>("lblFileAttachmentsFileName");
    FNameLabel = Control<TBlankLabel>("lblFileAttachmentsName");
    FEmptyInfo = Control<TBlankLabel>("lblFileAttachmentsEmptyInfo");
    FEmptyInfoRectangle = Control<TBlankRectangle>("rctFileAttachmentsEmptyInfo");
    FAddButton = Control<TBlankButton>("btnFileAttachmentsAdd");
    // The table's place is remembered as the fixed origin for the layouts without a table, where
    // the button or the rectangle takes its position.
    FTop = FTable->Top();
    FLeft = FTable->Left();

    FLineMenu = new TBlankPopupMenu(FPage);
    AddMenuItem(QStringLiteral("Zobrazit přilohu"), ShowFileAttachmentCommand);
    AddMenuItem(QStringLiteral("Exportovat přílohu"), ExportFileAttachmentCommand);
    AddMenuItem(QStringLiteral("Odstranit přílohu"), DeleteFileAttachmentCommand);
    // Command 0 marks the separator, which gets no click handler.
    AddMenuItem(QStringLiteral("-"), 0);
    AddMenuItem(QStringLiteral("Vložit přílohu"), InsertFileAttachmentCommand);
    FTable->SetLineBtnMenu(FLineMenu);

    // The handlers capture this, so the controller must live as long as the table and the button
    // can raise their events.
    FTable->OnBuildCell = [this](TBlankDynamicTable*, TBlankTableRow*, TBlankTableCell* cell, TBlankTableLine* line,
                                 const TPlace& place) { BuildCell(*cell, *line, place); };
    FTable->OnEditableChanged = [this](TBlankDynamicTable*, bool editable) { EditableChanged(editable); };
    FTable->OnAdjustHeight = [this](TBlankDynamicTable*, int) { LayoutPage(); };
    FAddButton->OnClick = [this](QObject*) { PostCommand(AddFileAttachmentCommand); };
    // Gives the page a valid layout before any attachments are loaded.
    LayoutPage();
}

void TMfdsFileAttachmentController::AddMenuItem(const QString& caption, int command)
{
    auto* item = new TBlankMenuItem(FLineMenu);
    item->Caption = caption;
    if (command == 0)
        return;
    // Showing and exporting also work on a read-only filing; deleting and inserting do not.
    const bool changes = command == DeleteFileAttachmentCommand || command == InsertFileAttachmentCommand;
    // A menu item has no disabled state: outside edit mode a changing
    // command is not posted.
    item->OnClick = [this, command, changes](QObject*) {
        // FEditable is read at the click, not when the menu is built, so one menu serves both
        // modes.
        if (!changes || FEditable)
            PostCommand(command);
    };
}

void TMfdsFileAttachmentController::PostCommand(int command)
{
    // The selected location tells the tools which attachment is meant. On a page outside any blank
    // the click does nothing.
    if (TBlank* blank = FindParentBlank(FPage))
        blank->PostToolsCommand(command, blank->SelectedLocation());
}

void TMfdsFileAttachmentController::BuildCell(TBlankTableCell& cell, TBlankTableLine& line, const TPlace& place)
{
    // The number of edits already in the line is this cell's column: 0 for the number, 1 for the
    // file name, 2 for the title. This relies on the cells of a line being built from left to
    // right, and a fourth cell raises the error.
    const qsizetype column = line.Controls.Count();
    if (column >= static_cast<qsizetype>(std::size(Columns)))
        throw EPureError(QStringLiteral("The table of file attachments has more than three columns."));
    const TColumn& spec = Columns[column];
    auto* edit = new TBlankTextEdit;
    edit->setObjectName(QString::fromLatin1(spec.Name));
    edit->SetFriendlyName(QString::fromUtf8(spec.FriendlyName));
    edit->SetXPath(QString::fromLatin1(spec.XPath));
    edit->SetAutoOperations({});
    edit->SetSection(line.Section);
    edit->SetShape(FTable);
    // The edit is centred in the cell's height. A cell 100 wide and 21 high gives an edit starting
    // 4 from the left and 4 from the top, 92 wide and 13 high.
    edit->SetBounds(place.Left + EditMargin / 2, place.Top + (place.Height - EditHeight) / 2,
                    place.Width - EditMargin, EditHeight);
    // The number and the file name are shown but not typed, and the Tab key passes them by. The
    // title is the one value the user fills in.
    if (column < 2) {
        edit->SetReadOnly(true);
        edit->SetTabStop(false);
        if (column == 0)
            edit->SetAlignment(TAlignment::taCenter);
    } else {
        edit->SetFillingMode(TFillingMode::fmMandatory);
        edit->SetMaxEnabledLength(255);
        edit->SetCaseSensitive(TCaseSensitive::csFirstUpper);
        edit->SetEnabledCharsGroups({TCharsGroup::cgAlpha, TCharsGroup::cgDiacritic, TCharsGroup::cgSpace,
                                     TCharsGroup::cgDigits, TCharsGroup::cgCustom});
        edit->SetCustomEnabledChars(TitleCharacters);
    }
    cell.SetFocusControl(edit);
    // Adding the edit is also what moves the next cell on to the next column.
    line.Controls.Add(edit);
    // The menu button stays usable outside edit mode for showing and exporting, which is why the
    // changing items test the mode themselves.
    if (line.MenuButton)
        line.MenuButton->SetEditModeOnly(false);
}

void TMfdsFileAttachmentController::EditableChanged(bool editable)
{
    // Stored before the layout runs, because LayoutPage reads it.
    FEditable = editable;
    LayoutPage();
}

void TMfdsFileAttachmentController::ShowAttachments(YMfdsFileAttachmentManager* attachments)
{
    const int count = attachments->GetCount();
    // The lines must exist before they can be loaded, and their number must match so that each
    // index has an element.
    FTable->SetLineCount(count);
    for (TBlankTableLine* line : FTable->Lines())
        for (TBlankItem* control : line->Controls.Items())
            if (IBlankDataControl* data = AsContract<IBlankDataControl>(control))
                data->LoadData(attachments->GetItem(line->Index), true);
    // Needed even when the count is 0: there are no lines to load then, but the page must change
    // to its empty layout.
    LayoutPage();
}

void TMfdsFileAttachmentController::SaveAttachments(YMfdsFileAttachmentManager* attachments)
{
    for (TBlankTableLine* line : FTable->Lines()) {
        if (line->Index >= attachments->GetCount())
            break;
        const TXmlNode item = attachments->GetItem(line->Index);
        for (TBlankItem* control : line->Controls.Items())
            if (IBlankDataControl* data = AsContract<IBlankDataControl>(control)) {
                data->PlaceData(item, true);
                data->SaveData(item, true);
            }
    }
}

void TMfdsFileAttachmentController::LayoutPage()
{
    // Three layouts follow: a framed text when empty and read-only, the button with a text beside
    // it when empty and editable, and otherwise the table with the button below. The first two
    // write the same label, so both set its caption, alignment and bounds anew.
    const bool empty = FTable->GetLineCount() == 0;
    for (TBlankItem* item : {static_cast<TBlankItem*>(FTable.data()), static_cast<TBlankItem*>(FNumberLabel.data()),
                             static_cast<TBlankItem*>(FFileNameLabel.data()), static_cast<TBlankItem*>(FNameLabel.data())})
        item->SetVisible(!empty);
    FEmptyInfo->SetVisible(empty);
    FEmptyInfoRectangle->SetVisible(empty && !FEditable);
    FAddButton->SetShown(FEditable);
    int bottom = 0;
    if (empty && !FEditable) {
        FEmptyInfo->SetCaption(EmptyReadOnlyText);
        FEmptyInfoRectangle->SetTop(FTop);
        FEmptyInfo->SetAlignment(TAlignment::taCenter);
        // Centred in the rectangle's height: a rectangle of 40 and a text of 12 put the text 14
        // below FTop.
        FEmptyInfo->SetBounds(FEmptyInfoRectangle->Left(),
                              FTop + (FEmptyInfoRectangle->Height() - FEmptyInfo->Height()) / 2,
                              FEmptyInfoRectangle->Width(), FEmptyInfo->Height());
        bottom = FEmptyInfoRectangle->Top() + FEmptyInfoRectangle->Height();
    } else if (empty) {
        FEmptyInfo->SetCaption(EmptyEditableText);
        FAddButton->SetBounds(FLeft, FTop, FAddButton->Width(), FAddButton->Height());
        FEmptyInfo->SetAlignment(TAlignment::taLeftJustify);
        // The text starts to the right of the button: with FLeft 10 and a button 100 wide, at 122.
        FEmptyInfo->SetBounds(FLeft + FAddButton->Width() + ButtonGap,
                              FTop + (FAddButton->Height() - FEmptyInfo->Height()) / 2, FEmptyInfo->Width(),
                              FEmptyInfo->Height());
        bottom = FTop + FAddButton->Height() + ButtonGap;
    } else {
        // The table's height varies with its content, so its bottom is worked out on each pass,
        // and OnAdjustHeight starts a new one. A bottom of 200 and a button 20 high put the button
        // at 216 and end the page at 248, or at 202 when read-only.
        const int tableBottom = FTable->Top() + FTable->Height();
        FAddButton->SetBounds(FLeft, tableBottom + TableGap, FAddButton->Width(), FAddButton->Height());
        bottom = FEditable ? FAddButton->Top() + FAddButton->Height() + ButtonGap : tableBottom + ReadOnlyEnd;
    }
    // The page ends just below its lowest shown control, so a hidden button takes up no room.
    FPage->SetHeight(bottom);
}
