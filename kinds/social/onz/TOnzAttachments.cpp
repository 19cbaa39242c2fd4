/*
 * Keeps the files attached to one employee's form as elements of its XML and shows them as lines
 * of a table. The functions of OnzAttachments work on the XML alone; TOnzAttachments adds the
 * table, its menu and the user's choices. Load remembers the form and its elements, so a line's
 * index is also the index into FElements. Adding and deleting go through ChangeForm, which stores
 * the page, alters the XML and loads it again, so that the two stay in step. Opening and exporting
 * only read the remembered elements.
 */
#include "kinds/social/onz/TOnzAttachments.h"

#include "filing/attachments/AttachmentFileName.h"
#include "filing/document/TDocument.h"
#include "filing/document/TLocation.h"
#include "formengine/TBlank.h"
#include "formengine/TBlankBox.h"
#include "formengine/TBlankButton.h"
#include "formengine/TBlankPopupMenu.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankTextEdit.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "formengine/tables/TBlankTableCell.h"
#include "foundation/object/Exception.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/common/AttachmentPageFiles.h"
#include "kinds/social/common/TTableLines.h"
#include "kinds/social/nempri/NempriAttachments.h"

#include <QFileInfo>

namespace OnzAttachments {

namespace {

// Both names are relative to the form's element, so the query is "attachs/attach" below it.
const QString Container = QStringLiteral("attachs");
const QString Element = QStringLiteral("attach");

} // namespace

const QStringList& FileTypes()
{
    static const QStringList types{QStringLiteral("pdf"), QStringLiteral("doc"), QStringLiteral("docx"),
                                   QStringLiteral("jpg"), QStringLiteral("txt"), QStringLiteral("rtf"),
                                   QStringLiteral("xls"), QStringLiteral("xlsx")};
    return types;
}

QList<TXmlNode> Elements(const TXmlNode& form)
{
    return form.SelectNodes(Container + u'/' + Element);
}

// With elements A and B, index 1 puts the new one between them; index 2 or a negative index
// appends it.
void Insert(const TXmlNode& form, int index, const QString& name, const QByteArray& bytes)
{
    TXmlNode container = XmlSelectNode(form, Container, TXmlSelectMode::Create);
    TXmlNode element = XmlOwnerDocument(form).CreateElement(Element);
    element.SetAttribute(QStringLiteral("name"), name);
    // Base64 makes four characters of every three bytes, so a file of the full 2097152 bytes
    // becomes an attribute of 2796204 characters.
    element.SetAttribute(QStringLiteral("data"), QString::fromLatin1(bytes.toBase64()));
    // The new element is not in the tree yet, so the list holds just the earlier ones and the
    // index counts among them.
    const QList<TXmlNode> elements = Elements(form);
    if (index >= 0 && index < elements.size())
        container.InsertBefore(element, elements.at(index));
    else
        container.AppendChild(element);
}

void Remove(const TXmlNode& form, int index)
{
    const QList<TXmlNode> elements = Elements(form);
    if (index < 0 || index >= elements.size())
        return;
    // The element is removed through its actual parent, as the list was selected by path and does
    // not carry the container.
    TXmlNode parent = elements.at(index).ParentNode();
    parent.RemoveChild(elements.at(index));
}

bool Decode(const TXmlNode& element, QByteArray& bytes, QString& reason)
{
    return NempriAttachments::DecodeText(element.GetAttribute(QStringLiteral("data")), bytes, reason);
}

QString FileName(const TXmlNode& element, int number)
{
    return SafeAttachmentFileName(element.GetAttribute(QStringLiteral("name")), number);
}

} // namespace OnzAttachments

namespace {

// A line's name and description fill their cell but for a margin, centred.
constexpr int CellMargin = 8;
// Subtracted from the cell's height to centre the field: a cell 21 high leaves (21 - 13) / 2 = 4
// above it.
constexpr int FieldHeight = 13;
const char* const Captions[] = {"lblAttachmentName", "lblAttachmentDesc"};

// Only the part after the last dot counts, in any case: "scan.v2.PDF" gives "pdf" and is listed,
// while a name without a suffix is not.
bool IsListedType(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return !suffix.isEmpty() && OnzAttachments::FileTypes().contains(suffix);
}

// Searches the box's whole tree of children, which also reaches the menu items below the table. A
// missing name raises instead of returning null, so callers use the reference unchecked.
template <class T>
T& Named(TBlankBox& box, const char* name)
{
    T* item = box.findChild<T*>(QLatin1String(name));
    if (!item)
        throw EPureError(QStringLiteral("The attachments page has no ") + QLatin1String(name));
    return *item;
}

} // namespace

// The handlers set here capture this object, so it has to live as long as the table, the button
// and the menu can call them.
TOnzAttachments::TOnzAttachments(TBlank& page, TBlankDynamicTable& table, TBlankButton& newAttachment)
    : FPage(page), FLines(std::make_unique<TTableLines>(table, page.Box(), newAttachment))
{
    // The lines are the form's elements: the list adds and removes them
    // itself, never by moving values between lines.
    table.OnBuildCell = [this](TBlankDynamicTable*, TBlankTableRow*, TBlankTableCell* cell, TBlankTableLine* line,
                               const TPlace& place) { BuildCell(*cell, *line, place); };
    table.OnInsertKey = [this](QObject*) { Insert(); };
    table.OnDeleteKey = [this](QObject*) { Delete(); };
    // The count is read at the click, not here, so a new file goes behind those loaded by then.
    newAttachment.OnClick = [this](QObject*) { Add(static_cast<int>(FElements.size())); };
    // A menu item is never a page's item: a frame's layout would not keep it.
    auto* menu = new TBlankPopupMenu(&table);
    menu->setObjectName(QStringLiteral("pmAttachment"));
    struct TCommand
    {
        const char* Name;
        const char* Caption;
        const char* ShortCut;
        std::function<void()> Run;
    };
    // SetEditMode finds the insert and delete items by these names; renaming one here alone makes
    // it raise.
    const TCommand commands[] = {
        {"miOpenAttachment", "Zobrazit přílohu", "", [this] { Open(); }},
        {"miExportAttachment", "Exportovat přílohu", "", [this] { Export(); }},
        {"miDeleteAttachment", "Odstranit přílohu", "Del", [this] { Delete(); }},
        {"miSeparator", "-", "", {}},
        {"miInsertAttachment", "Vložit přílohu", "Ins", [this] { Insert(); }},
    };
    for (const TCommand& command : commands) {
        auto* item = new TBlankMenuItem(menu);
        item->setObjectName(QLatin1String(command.Name));
        item->Caption = QString::fromUtf8(command.Caption);
        item->ShortCut = QLatin1String(command.ShortCut);
        // The separator has no command, and calling an empty std::function would throw, so it gets
        // no click handler.
        if (command.Run)
            item->OnClick = [run = command.Run](QObject*) { run(); };
    }
    table.SetLineBtnMenu(menu);
}

TOnzAttachments::~TOnzAttachments() = default;

// Called for each cell of a line. The line's control count tells which one it is: none yet means
// the name's cell, otherwise the description's, so the cells must be built in that order.
void TOnzAttachments::BuildCell(TBlankTableCell& cell, TBlankTableLine& line, const TPlace& place)
{
    // Half the margin goes to each side: a cell 200 wide gives a field 192 wide, starting 4 from
    // its left edge.
    const QRect bounds(place.Left + CellMargin / 2, place.Top + (place.Height - FieldHeight) / 2,
                       place.Width - CellMargin, FieldHeight);
    if (line.Controls.Count() == 0) {
        auto* label = new TBlankLabel;
        label->setObjectName(QStringLiteral("lblName"));
        label->SetAutoSize(false);
        label->SetBounds(bounds.left(), bounds.top(), bounds.width(), bounds.height());
        line.Controls.Add(label);
    } else {
        auto* edit = new TBlankTextEdit;
        edit->setObjectName(QStringLiteral("edtDesc"));
        edit->SetFriendlyName(QStringLiteral("Popis"));
        edit->SetLocationName(QStringLiteral("edtDesc"));
        // Relative to the line's own element, whose "name" and "data" attributes this edit leaves
        // alone.
        edit->SetXPath(QStringLiteral("@desc"));
        edit->SetSavingEmpty(true);
        edit->SetMaxEnabledLength(100);
        edit->SetEnabledCharsGroups({TCharsGroup::cgAlpha, TCharsGroup::cgDiacritic, TCharsGroup::cgSpace,
                                     TCharsGroup::cgDigits, TCharsGroup::cgSeparators, TCharsGroup::cgCustom});
        edit->SetCustomEnabledChars(QStringLiteral("!@#$%^&*()_+-\\{}[];:\"'<>?/,."));
        edit->SetAutoOperations({});
        edit->SetSection(line.Section);
        edit->SetShape(&FLines->Table());
        edit->SetBounds(bounds.left(), bounds.top(), bounds.width(), bounds.height());
        cell.SetFocusControl(edit);
        line.Controls.Add(edit);
    }
    FLines->NameLine(line);
    // Showing and exporting work also on a filing that is only read.
    if (line.MenuButton)
        line.MenuButton->SetEditModeOnly(false);
}

// The elements are fetched before the lines are loaded from them; the captions below then read
// FElements at each line's index without a range check, which relies on there being no more lines
// than elements.
void TOnzAttachments::Load(const TXmlNode& form)
{
    FForm = form;
    FElements = OnzAttachments::Elements(form);
    FLines->Load(FElements);
    for (TBlankTableLine* line : FLines->Table().Lines())
        for (TBlankItem* control : line->Controls.Items())
            if (auto* label = dynamic_cast<TBlankLabel*>(control))
                label->SetCaption(FElements.at(line->Index).GetAttribute(QStringLiteral("name")));
    const bool any = !FElements.isEmpty();
    FLines->Table().SetVisible(any);
    for (const char* caption : Captions)
        Named<TBlankLabel>(FPage.Box(), caption).SetVisible(any);
}

// Takes the elements of the form passed in, not the remembered ones, as the caller may store into
// another. Lines beyond its elements are skipped: with three lines and two elements, the line of
// index 2 is not saved.
void TOnzAttachments::Save(const TXmlNode& form)
{
    const QList<TXmlNode> elements = OnzAttachments::Elements(form);
    for (const TBlankTableLine* line : FLines->Table().Lines())
        if (line->Index < elements.size())
            TTableLines::SaveLine(*line, elements.at(line->Index));
}

template <class Change>
void TOnzAttachments::ChangeForm(Change change)
{
    FPage.Box().DataChanged(nullptr, true);
    // A handle of its own, since Load assigns FForm while the form is still in use here.
    const TXmlNode form = FForm;
    change(form);
    if (TDocument* document = FPage.CurrentLocation() ? FPage.CurrentLocation()->GetDocument() : nullptr)
        document->Changed(0);
    FPage.Box().LoadData(form, false);
}

// The limit is tested before the file dialog, so that nobody chooses a file that cannot be added.
void TOnzAttachments::Add(int index)
{
    if (AttachmentCountReached(FElements.size(), OnzAttachments::MaxCount))
        return;
    const QString fileName = AskChosenAttachmentFile(AttachmentFileFilters(OnzAttachments::FileTypes()));
    if (!fileName.isEmpty())
        AddFile(index, fileName);
}

// Tests the count itself, as it can be called without Add: with eight files one more goes in, with
// nine the form stays as it is. The form is touched only once the bytes have been read.
void TOnzAttachments::AddFile(int index, const QString& fileName)
{
    if (FElements.size() >= OnzAttachments::MaxCount)
        return;
    const std::optional<QByteArray> bytes =
        ReadChosenAttachment(fileName, OnzAttachments::FileTypes(), OnzAttachments::MaxSize);
    if (!bytes)
        return;
    const QString name = QFileInfo(fileName).fileName();
    ChangeForm([&](const TXmlNode& form) { OnzAttachments::Insert(form, index, name, *bytes); });
    SelectLineText(FPage.Box(), FLines->Table(), index);
}

// Goes before the selected line, or to the end without a selection. The edit mode is tested here
// as well because the table's insert key calls this without passing through the menu item.
void TOnzAttachments::Insert()
{
    if (!FEditMode)
        return;
    const int line = FLines->SelectedLine();
    Add(line < 0 ? static_cast<int>(FElements.size()) : line);
}

void TOnzAttachments::Delete()
{
    // The index is taken before the change, as the reload rebuilds the lines.
    const int line = FLines->SelectedLine();
    if (!FEditMode || line < 0)
        return;
    ChangeForm([line](const TXmlNode& form) { OnzAttachments::Remove(form, line); });
    SelectAfterRemoval(FPage.Box(), FLines->Table(), line, &Named<TBlankButton>(FPage.Box(), "btnNewAttachment"));
}

// The line must be a valid index; both callers rule out the negative value of no selection. A
// failure is shown under the file's name and leaves nothing for the caller to report.
bool TOnzAttachments::Decoded(int line, QByteArray& bytes)
{
    QString reason;
    if (OnzAttachments::Decode(FElements.at(line), bytes, reason))
        return true;
    ShowAttachmentReadFailure(OnzAttachments::FileName(FElements.at(line), line + 1), reason);
    return false;
}

void TOnzAttachments::Open()
{
    const int line = FLines->SelectedLine();
    if (line < 0)
        return;
    // The type is judged by the reduced name under which the copy is opened, not by the stored
    // one. The bytes are decoded only after opening was allowed, so a refusal brings no second
    // message about unreadable data.
    const QString name = OnzAttachments::FileName(FElements.at(line), line + 1);
    QByteArray bytes;
    if (MayOpenAttachment(name, IsListedType(name)) && Decoded(line, bytes))
        OpenAttachmentBytes(name, bytes);
}

void TOnzAttachments::Export()
{
    const int line = FLines->SelectedLine();
    QByteArray bytes;
    if (line >= 0 && Decoded(line, bytes))
        ExportAttachmentBytes(OnzAttachments::FileName(FElements.at(line), line + 1), bytes);
}

// Showing and exporting stay enabled. The flag is kept besides the items' state because the keys
// reach Insert and Delete directly.
void TOnzAttachments::SetEditMode(bool editMode)
{
    FEditMode = editMode;
    for (const char* name : {"miInsertAttachment", "miDeleteAttachment"})
        Named<TBlankMenuItem>(FPage.Box(), name).Enabled = editMode;
}
