/*
 * Shows the attachments stored in the form's XML as table lines, a name label and a comment field
 * on each, and carries out the commands on them. Loading remembers the form and its attachment
 * elements and builds the lines from them, so a line's index is also the index of its element.
 * Adding and removing go through ChangeAttachments, which saves the page, alters the XML and loads
 * the page again to bring the two back into step. Opening and exporting only decode the element of
 * the selected line.
 */
#include "kinds/social/nempri/TNempriAttachBlank2025.h"

#include "filing/document/TDocument.h"
#include "filing/document/TLocation.h"
#include "formengine/TBlankButton.h"
#include "formengine/TBlankPopupMenu.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankTextEdit.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "formengine/tables/TBlankTableCell.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/common/AttachmentPageFiles.h"
#include "kinds/social/common/TTableLines.h"
#include "kinds/social/nempri/NempriAttachments.h"
#include "kinds/social/nempri/TNempriDocument2025.h"

#include <QFileInfo>

namespace {

// A line's label and comment fill their cell but for a margin, centred.
constexpr int CellMargin = 8;
constexpr int FieldHeight = 13;

} // namespace

// The table and the button are looked up already in the initialiser list, so the layout must hold
// both by then; a missing one raises EPureError out of the constructor.
TNempriAttachBlank2025::TNempriAttachBlank2025()
    : FLines(std::make_unique<TTableLines>(Attachments(), Box(),
                                                 Named<TBlankButton>(QStringLiteral("btnNewAttachment"))))
{
    // The lines are the form's elements: the page adds and removes them
    // itself, never by moving values between lines.
    Attachments().OnInsertKey = [this](QObject*) { InsertAttachment(); };
    Attachments().OnDeleteKey = [this](QObject*) { DeleteAttachment(); };
}

// Defined here because the header only declares TTableLines, and unique_ptr needs the complete
// type to delete it.
TNempriAttachBlank2025::~TNempriAttachBlank2025() = default;

TBlankDynamicTable& TNempriAttachBlank2025::Attachments()
{
    return Named<TBlankDynamicTable>(QStringLiteral("tblAttachments"));
}

TTableLines& TNempriAttachBlank2025::Lines()
{
    return *FLines;
}

void TNempriAttachBlank2025::AddHandlers(TBlankHandlers& handlers)
{
    handlers.Add("BlankBoxBeforeLoadData",
                 TBeforeStoreDataEvent([this](QObject*, const TXmlNode& parent, bool&, TXmlNode& node) {
                     // The node can be empty; the parent then stands for the form. The save
                     // handler below does the same.
                     BeforeLoadData(node ? node : parent);
                 }));
    handlers.Add("BlankBoxAfterSaveData",
                 TAfterStoreDataEvent([this](QObject*, const TXmlNode& parent, const TXmlNode& node) {
                     AfterSaveData(node ? node : parent);
                 }));
    handlers.Add(
        "tblAttachmentsBuildCell",
        TBuildCellEvent([this](TBlankDynamicTable* table, TBlankTableRow*, TBlankTableCell* cell, TBlankTableLine* line,
                               const TPlace& place) { BuildCell(*table, *cell, *line, place); }));
    handlers.Add("tblAttachmentsAdjustHeight", TAdjustHeightEvent([](TBlankDynamicTable* table, int distance) {
                     if (auto* page = qobject_cast<TBlankItem*>(table->parent()))
                         page->SetHeight(page->Height() + distance);
                 }));
    // The count as index means behind the last attachment.
    handlers.Add("btnNewAttachmentClick",
                 TNotifyEvent([this](QObject*) { AddAttachment(static_cast<int>(FAttachments.size())); }));
    handlers.Add("miInsertAttachmentClick", TNotifyEvent([this](QObject*) { InsertAttachment(); }));
    handlers.Add("miDeleteAttachmentClick", TNotifyEvent([this](QObject*) { DeleteAttachment(); }));
    handlers.Add("miOpenAttachmentClick", TNotifyEvent([this](QObject*) { OpenAttachment(); }));
    handlers.Add("miExportAttachmentClick", TNotifyEvent([this](QObject*) { ExportAttachment(); }));
}

// Runs once for each cell of a line. What the cell gets depends on what the line already holds:
// the first cell finds no control and gets the name label, the next one gets the comment field.
// The cells must therefore be built in column order.
void TNempriAttachBlank2025::BuildCell(TBlankDynamicTable& table, TBlankTableCell& cell, TBlankTableLine& line,
                                       const TPlace& place)
{
    // A cell at left 100, top 50, 200 wide and 21 high gives a field at left 104 and top 54, 192
    // wide and 13 high.
    const QRect bounds(place.Left + CellMargin / 2, place.Top + (place.Height - FieldHeight) / 2,
                       place.Width - CellMargin, FieldHeight);
    if (line.Controls.Count() == 0) {
        auto* label = new TBlankLabel;
        label->setObjectName(QStringLiteral("lblNazev"));
        label->SetAutoSize(false);
        label->SetBounds(bounds.left(), bounds.top(), bounds.width(), bounds.height());
        line.Controls.Add(label);
    } else {
        auto* edit = new TBlankTextEdit;
        edit->setObjectName(QStringLiteral("edtKomentar"));
        edit->SetFriendlyName(QStringLiteral("Komentář"));
        edit->SetLocationName(QStringLiteral("edtKomentar"));
        edit->SetXPath(QStringLiteral("komentar"));
        edit->SetMaxEnabledLength(255);
        edit->SetEnabledCharsGroups({TCharsGroup::cgAlpha, TCharsGroup::cgDiacritic, TCharsGroup::cgSpace,
                                     TCharsGroup::cgDigits, TCharsGroup::cgSeparators, TCharsGroup::cgCustom});
        edit->SetCustomEnabledChars(QStringLiteral("!@#$%^&*()_+-\\{}[];:\"'<>?/,."));
        edit->SetAutoOperations({});
        edit->SetSection(line.Section);
        edit->SetShape(&table);
        edit->SetBounds(bounds.left(), bounds.top(), bounds.width(), bounds.height());
        cell.SetFocusControl(edit);
        line.Controls.Add(edit);
    }
    Lines().NameLine(line);
    // Opening and exporting are also offered when the form is read-only, so the menu has to stay
    // reachable; inserting and deleting check the edit mode themselves.
    if (line.MenuButton)
        line.MenuButton->SetEditModeOnly(false);
}

// Replaces the remembered form and elements at each load. The lines are loaded before the captions
// are set, because the captions are written into the labels of those lines.
void TNempriAttachBlank2025::BeforeLoadData(const TXmlNode& form)
{
    FForm = form;
    FAttachments = NempriAttachments2025::Elements(form);
    Lines().Load(FAttachments);
    for (TBlankTableLine* line : Attachments().Lines())
        for (TBlankItem* control : line->Controls.Items())
            if (auto* label = dynamic_cast<TBlankLabel*>(control))
                label->SetCaption(XmlGetText(FAttachments.at(line->Index), QStringLiteral("nazev")));
}

void TNempriAttachBlank2025::AfterSaveData(const TXmlNode& form)
{
    // Read anew from the form being saved and not taken from FAttachments, which reflects the last
    // load.
    const QList<TXmlNode> elements = NempriAttachments2025::Elements(form);
    // A line without an element is skipped: with three lines and two elements, the line with index
    // 2 is not written.
    for (const TBlankTableLine* line : Attachments().Lines())
        if (line->Index < elements.size())
            TTableLines::SaveLine(*line, elements.at(line->Index));
    ArrangeNempriForm2025(CurrentLocation());
}

template <class Change>
void TNempriAttachBlank2025::ChangeAttachments(Change change)
{
    // Must come first: the page is loaded again at the end, and comments typed but not yet saved
    // into the form would be lost.
    Box().DataChanged(nullptr, true);
    // A handle of its own, because the reload below assigns FForm while this call is still using
    // the form.
    const TXmlNode form = FForm;
    change(form);
    ArrangeNempriForm2025(CurrentLocation());
    if (TDocument* document = CurrentLocation() ? CurrentLocation()->GetDocument() : nullptr)
        document->Changed(0);
    // Rebuilds FAttachments and the lines, so elements and indexes read before the change must not
    // be used after it.
    Box().LoadData(form, false);
}

void TNempriAttachBlank2025::AddAttachment(int index)
{
    // Asked before the file dialog, so that nobody chooses a file for a full form. A cancelled
    // dialog gives an empty name and changes nothing.
    if (AttachmentCountReached(FAttachments.size(), NempriAttachments2025::MaxCount))
        return;
    const QString fileName = AskChosenAttachmentFile(AttachmentFileFilters(TAttachmentTypes().Extensions));
    if (!fileName.isEmpty())
        AddAttachmentFile(index, fileName);
}

void TNempriAttachBlank2025::AddAttachmentFile(int index, const QString& fileName)
{
    // Checked again because this method can also be called directly, without AddAttachment.
    if (FAttachments.size() >= NempriAttachments2025::MaxCount)
        return;
    const TAttachmentTypes types;
    const std::optional<QByteArray> bytes =
        ReadChosenAttachment(fileName, types.Extensions, NempriAttachments2025::MaxSize);
    if (!bytes)
        return;
    const QFileInfo info(fileName);
    // Only the last suffix is split off: "scan.2025.pdf" is stored under the name "scan.2025" with
    // the MIME type found for "pdf". The two lists of TAttachmentTypes run in parallel, so the
    // index of the extension serves for the type.
    const TAttachment attachment{info.completeBaseName(), types.MimeTypes.at(types.IndexOfExtension(info.suffix())),
                                 TPureData::FromBuffer(bytes->constData(), static_cast<int>(bytes->size()))};
    ChangeAttachments([&](const TXmlNode& form) { NempriAttachments2025::Insert(form, index, attachment); });
    // Possible only after the reload, when the new attachment has its line.
    SelectLineText(Box(), Attachments(), index);
}

void TNempriAttachBlank2025::InsertAttachment()
{
    // The table's insert key leads here as well, so disabling the menu item alone would not be
    // enough.
    if (!FEditMode)
        return;
    const int line = Lines().SelectedLine();
    AddAttachment(line < 0 ? static_cast<int>(FAttachments.size()) : line);
}

void TNempriAttachBlank2025::DeleteAttachment()
{
    const int line = Lines().SelectedLine();
    if (!FEditMode || line < 0)
        return;
    ChangeAttachments([line](const TXmlNode& form) { NempriAttachments2025::Remove(form, line); });
    SelectAfterRemoval(Box(), Attachments(), line, &Named<TBlankButton>(QStringLiteral("btnNewAttachment")));
}

// The line must be a valid index of FAttachments; the callers make sure that one is selected. File
// names are numbered from one, hence line + 1.
bool TNempriAttachBlank2025::DecodedAttachment(int line, QByteArray& bytes)
{
    QString reason;
    if (NempriAttachments2025::Decode(FAttachments.at(line), bytes, reason))
        return true;
    ShowAttachmentReadFailure(NempriAttachments2025::FileName(FAttachments.at(line), line + 1), reason);
    return false;
}

void TNempriAttachBlank2025::OpenAttachment()
{
    const int line = Lines().SelectedLine();
    if (line < 0)
        return;
    const TXmlNode element = FAttachments.at(line);
    const QString name = NempriAttachments2025::FileName(element, line + 1);
    const bool listed = !TAttachmentTypes().ExtensionOf(XmlGetText(element, QStringLiteral("typ"))).isEmpty();
    QByteArray bytes;
    // The question comes before the decoding, so a file the user declines to open is not decoded,
    // and a failed decoding opens nothing.
    if (MayOpenAttachment(name, listed) && DecodedAttachment(line, bytes))
        OpenAttachmentBytes(name, bytes);
}

void TNempriAttachBlank2025::ExportAttachment()
{
    const int line = Lines().SelectedLine();
    QByteArray bytes;
    if (line >= 0 && DecodedAttachment(line, bytes))
        ExportAttachmentBytes(NempriAttachments2025::FileName(FAttachments.at(line), line + 1), bytes);
}

// The flag is kept for the handlers reached by key. Opening and exporting are left alone because
// they do not change the form.
void TNempriAttachBlank2025::SetEditMode(bool editMode)
{
    TBlank::SetEditMode(editMode);
    FEditMode = editMode;
    for (const char* name : {"miInsertAttachment", "miDeleteAttachment"})
        Named<TBlankMenuItem>(QLatin1String(name)).Enabled = editMode;
}
