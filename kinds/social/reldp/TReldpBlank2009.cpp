/*
 * Keeps a variable list of insured-period rows in step with a fixed one-page form. The box's
 * events arrive through the handlers added in AddHandlers and load, save and verify the rows,
 * while row buttons arrive as codes in HandleControlMessage. FRows is the shared state: whatever
 * adds or removes a row must then call ArrangeRows, which renumbers and stacks the rows and moves
 * the rest of the page by the difference from FRowsHeight. Totals are recomputed separately
 * through ComputeRows.
 */
#include "kinds/social/reldp/TReldpBlank2009.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TBlankReportList.h"
#include "formengine/BlankInterfaces.h"
#include "formengine/TBlankBox.h"
#include "formengine/TBlankContainer.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/TBlankSection.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDateTimeEdit.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/layout/TBlankHandlers.h"
#include "formengine/validators/TCzechBirthNumberValidator.h"
#include "foundation/object/Exception.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/reldp/ReldpPageParts.h"
#include "kinds/social/common/BirthNumberDate.h"
#include "kinds/social/reldp/ReldpRowElements.h"
#include "kinds/social/reldp/TReldpRow2009.h"


// Searches the box's children at any depth. A missing or differently typed item throws, so callers
// can use the reference without a null test.
template <class T>
T& TReldpBlank2009::Named(const QString& name)
{
    T* item = Box().findChild<T*>(name);
    if (!item)
        throw EPureError(QStringLiteral("The pension-insurance record's page has no ") + name);
    return *item;
}

TReldpBlank2009::TReldpBlank2009()
{
    for (TBlankDictionaryCombo* combo : Box().findChildren<TBlankDictionaryCombo*>(Qt::FindDirectChildrenOnly))
        combo->SetDictionary(&CsszDictionary());
    // The loop above covers only direct children of the box, so these three are fetched by name at
    // any depth.
    for (const char* combo : {"cbxTyp", "cbxDep", "cbxClientAdrCnt"})
        Named<TBlankDictionaryCombo>(QLatin1String(combo)).SetDictionary(&CsszDictionary());
    // Kept in a field as well as in the edit, because AfterVerifyData needs the same validator to
    // compare the number with the birth date.
    FBirthNumber = new TCzechBirthNumberValidator(TCzechBirthNumberValidator::DayPlus40Allowed, &Box());
    Named<TBlankValidatedEdit>(QStringLiteral("edtClientBno")).SetValidator(FBirthNumber);
    SetRowCount(MinRowCount);
}

TReldpBlank2009::~TReldpBlank2009() = default;

void TReldpBlank2009::AddHandlers(TBlankHandlers& handlers)
{
    // In the three data events the node may be null; the parent then stands in as the form
    // element.
    handlers.Add("BlankBoxAfterPlaceData",
                 TAfterStoreDataEvent([this](QObject*, const TXmlNode& parent, const TXmlNode& node) {
                     AfterPlaceData(node ? node : parent);
                 }));
    handlers.Add("BlankBoxAfterSaveData",
                 TAfterStoreDataEvent([this](QObject*, const TXmlNode& parent, const TXmlNode& node) {
                     AfterSaveData(node ? node : parent);
                 }));
    handlers.Add("BlankBoxAfterLoadData",
                 TAfterStoreDataEvent([this](QObject*, const TXmlNode& parent, const TXmlNode& node) {
                     AfterLoadData(node ? node : parent);
                 }));
    handlers.Add("BlankBoxBeforeVerifyData",
                 TBeforeVerifyDataEvent([this](QObject*, bool&, TBlankReportList& reports) { BeforeVerifyData(reports); }));
    handlers.Add("BlankBoxAfterVerifyData",
                 TAfterVerifyDataEvent([this](QObject*, TBlankReportList& reports) { AfterVerifyData(reports); }));
    handlers.Add("cbxDepDataChange", TNotifyEvent([this](QObject*) { DepDataChange(); }));
    handlers.Add("btnNewRowClick", TNotifyEvent([this](QObject*) { btnNewRowClick(); }));
    handlers.Add("ComputeRows", TNotifyEvent([this](QObject*) { ComputeRows(); }));
}

// The row has no parent yet: ArrangeRows gives it one, so it must go into FRows and be arranged.
// The callback lets the row ask for the year at any time instead of holding a copy.
TReldpRow2009* TReldpBlank2009::NewRow()
{
    auto* row = new TReldpRow2009();
    row->OnGetYear = [this](QObject*, int& year, bool& available) { GetYear(year, available); };
    return row;
}

// Rows are dropped from the end together with their contents. A request for 1 is raised to 3, and
// an unchanged count returns before arranging, leaving the existing rows as they are.
void TReldpBlank2009::SetRowCount(int count)
{
    count = std::max(count, MinRowCount);
    if (count == FRows.size())
        return;
    while (FRows.size() > count)
        delete FRows.takeLast();
    while (FRows.size() < count)
        FRows.append(NewRow());
    ArrangeRows();
}

// Searches from the end, so gaps count: with rows 0 and 2 filled and row 1 empty the answer is 3.
int TReldpBlank2009::FilledRowCount() const
{
    for (int i = static_cast<int>(FRows.size()) - 1; i >= 0; --i)
        if (!FRows.at(i)->IsEmpty())
            return i + 1;
    return 0;
}

// The year is left untouched when the field is blank or invalid, so callers must look at available
// first.
void TReldpBlank2009::GetYear(int& year, bool& available)
{
    auto& edit = Named<TBlankNumberEdit>(QStringLiteral("edtYer"));
    available = edit.IsFilledAndValid();
    if (available)
        year = static_cast<int>(edit.GetAsInteger());
}

void TReldpBlank2009::ArrangeRows()
{
    auto& page = Named<TBlankContainer>(QStringLiteral("Page"));
    auto& section = Named<TBlankSection>(QStringLiteral("Section2"));
    int height = 0;
    // Index and header are set before the height is read, so the sum includes whatever they
    // change.
    for (int i = 0; i < FRows.size(); ++i) {
        FRows.at(i)->SetRowIndex(i);
        FRows.at(i)->ShowHeader(i == 0);
        height += FRows.at(i)->Height();
    }
    const TPaintingSuspended suspended(page);
    // Signed: rows growing from 300 to 400 give 100, and shrinking back gives -100. On the first
    // call FRowsHeight is 0, so the whole height is added to the page.
    const int distance = height - FRowsHeight;
    if (distance != 0) {
        // The rows themselves are placed below; only what follows them moves.
        TBlankControlList below;
        for (TBlankItem* child : page.ChildItems())
            if (!dynamic_cast<TReldpRow2009*>(child))
                below.Add(child);
        // The limit is the old bottom edge of the rows, so FRowsHeight may be updated only after
        // this shift.
        below.ShiftDown(distance, FRowsHeight + RowsTop);
        GrowControls(distance, {&page, &Named<TBlankItem>(QStringLiteral("rctBackground")), &section,
                                &Named<TBlankItem>(QStringLiteral("rctSection2"))});
        FRowsHeight = height;
    }
    int top = RowsTop;
    // Rows follow the birthplace field in tab order: if that has 20, the rows get 21, 22, 23 and
    // so on.
    const int firstTab = Named<TBlankItem>(QStringLiteral("edtClientBirthCit")).TabOrder() + 1;
    bool added = false;
    for (int i = 0; i < FRows.size(); ++i) {
        TReldpRow2009* row = FRows.at(i);
        if (row->parent() != &page) {
            row->setParent(&page);
            added = true;
        }
        row->SetBounds(RowsLeft, top, row->Width(), row->Height());
        row->SetSection(&section);
        row->SetTabOrder(firstTab + i);
        // The minimum is kept here, by disabling deletion at 3 rows; DeleteRow itself tests only
        // the index.
        row->SetDeleteEnabled(FRows.size() > MinRowCount);
        top += row->Height();
    }
    // A page already shown makes the new rows' widgets.
    if (added)
        page.ShowNewChildren();
}

// The new row takes the given index and pushes the row there, and those after it, down. An index
// outside the list is clamped, so the list's size appends.
void TReldpBlank2009::InsertRow(int index)
{
    index = std::clamp(index, 0, static_cast<int>(FRows.size()));
    TReldpRow2009* row = NewRow();
    FRows.insert(index, row);
    ArrangeRows();
    if (TBlankItem* first = row->FirstTabControl()) {
        Box().SelectControl(first);
        Box().FocusSelected(false);
    }
    Box().DataChanged(nullptr, false);
}

void TReldpBlank2009::DeleteRow(int index)
{
    if (index < 0 || index >= FRows.size())
        return;
    // Must leave the list before ArrangeRows, which walks every entry of FRows.
    delete FRows.takeAt(index);
    ArrangeRows();
    if (!FRows.isEmpty()) {
        // The row that moved up into the gap gets the focus, or the new last one: deleting index 4
        // of 5 rows selects index 3.
        TReldpRow2009* next = FRows.at(std::min(index, static_cast<int>(FRows.size()) - 1));
        if (TBlankItem* last = LastTabControl(*next)) {
            Box().SelectControl(last);
            Box().FocusSelected(false);
        }
    }
    // The deleted row's figures must leave the totals.
    ComputeRows();
    Box().DataChanged(nullptr, false);
}

void TReldpBlank2009::ComputeRows()
{
    ComputeReldpTotals(FRows, [this](const QString& name) -> TBlankNumberEdit& { return Named<TBlankNumberEdit>(name); });
}

// The sender's position is looked up when the command is handled, so it is right even if rows have
// moved. A control that is no row gives -1, which skips inserting and deleting, while computing
// needs no sender. DeleteRow frees the sender, so control must not be used after it.
void TReldpBlank2009::HandleControlMessage(int code, QObject* control)
{
    const int index = static_cast<int>(FRows.indexOf(qobject_cast<TReldpRow2009*>(control)));
    switch (code) {
    case TReldpRow2009::InsertCommand:
        if (index >= 0)
            InsertRow(index);
        break;
    case TReldpRow2009::DeleteCommand:
        if (index >= 0)
            DeleteRow(index);
        break;
    case TReldpRow2009::ComputeCommand:
        ComputeRows();
        break;
    default:
        break;
    }
}

void TReldpBlank2009::btnNewRowClick()
{
    InsertRow(static_cast<int>(FRows.size()));
}

void TReldpBlank2009::DepDataChange()
{
    Named<TBlankLabel>(QStringLiteral("lblDepValue"))
        .SetCaption(Named<TBlankDictionaryCombo>(QStringLiteral("cbxDep")).GetEntryValue());
}

// Removes the placed t1 elements but keeps items itself; AfterSaveData then has the rows saved one
// by one.
void TReldpBlank2009::AfterPlaceData(const TXmlNode& form)
{
    if (const TXmlNode items = form.SelectSingleNode(QStringLiteral("items")))
        for (const TXmlNode& row : items.SelectNodes(QStringLiteral("t1")))
            TXmlNode(items).RemoveChild(row);
}

// Empty rows before the last filled one are saved too, so coun matches the number of SaveRow
// calls. With no filled row it is written as 0.
void TReldpBlank2009::AfterSaveData(const TXmlNode& form)
{
    TXmlNode(form).SetAttribute(QStringLiteral("nam"),
                                Named<TBlankDictionaryCombo>(QStringLiteral("cbxDep")).GetEntryValue());
    const int filled = FilledRowCount();
    for (int i = 0; i < filled; ++i)
        FRows.at(i)->SaveRow(form);
    XmlSelectNode(form, QStringLiteral("items/@coun"), TXmlSelectMode::Create).SetText(QString::number(filled));
}

void TReldpBlank2009::AfterLoadData(const TXmlNode& form)
{
    const QList<TXmlNode> elements = RowElementsInOrder(form);
    SetRowCount(static_cast<int>(elements.size()));
    // There can be more rows than elements: one element still leaves three rows, and the last two
    // receive an empty node so that every row is loaded anew.
    for (int i = 0; i < FRows.size(); ++i)
        FRows.at(i)->LoadElement(i < elements.size() ? elements.at(i) : TXmlNode());
    ComputeRows();
}

// Runs before the verification so that the correction date's filling mode already fits the chosen
// type. Types 51 to 53 require the date, another valid type demands that it stay empty, and a
// blank or invalid type leaves it optional.
void TReldpBlank2009::BeforeVerifyData(TBlankReportList& reports)
{
    auto& type = Named<TBlankDictionaryCombo>(QStringLiteral("cbxTyp"));
    auto& correction = Named<TBlankDateTimeEdit>(QStringLiteral("edtDre"));
    if (!type.IsFilledAndValid()) {
        correction.SetFillingMode(TFillingMode::fmOptionally);
    } else {
        const int key = type.GetKey().toInt();
        if (key >= 51 && key <= 53)
            correction.SetFillingMode(TFillingMode::fmMandatory);
        else
            correction.SetFilling(TFillingMode::fmEmpty,
                                  QStringLiteral("Položka %s se vyplňuje pouze u opravného ELDP (pokud má položka "
                                                 "Typ ELDP hodnoty 51, 52, 53)."));
    }
    auto& year = Named<TBlankNumberEdit>(QStringLiteral("edtYer"));
    // 2009 itself passes, and an unfilled year gives no warning here.
    if (year.IsFilledAndValid() && year.GetAsInteger() < 2009)
        reports.AddWarning(QStringLiteral("Tento formulář lze použít pouze pro období od 1.1.2009 (pro jiné období "
                                          "zvolte odpovídající formulář)."),
                           &year);
}

void TReldpBlank2009::AfterVerifyData(TBlankReportList& reports)
{
    CheckBirthNumberDate(*FBirthNumber, Named<TBlankValidatedEdit>(QStringLiteral("edtClientBno")),
                         Named<TBlankDateTimeEdit>(QStringLiteral("edtClientBirthDat")), reports);
    // Without a filled row a single warning goes to the whole section. Otherwise gaps are verified
    // as well, since the loop runs up to the last filled row.
    const int filled = FilledRowCount();
    if (filled == 0) {
        reports.AddWarning(
            QStringLiteral("V oddílu Průběh pojištění v daném roce musí být vyplněn alespoň jeden řádek."),
            &Named<TBlankSection>(QStringLiteral("Section2")));
        return;
    }
    for (int i = 0; i < filled; ++i) {
        FRows.at(i)->VerifyRow(reports);
        CheckOverlaps(i, reports);
    }
}

// One warning per earlier row that overlaps: a row clashing with two earlier ones gets the same
// text twice on its date section.
void TReldpBlank2009::CheckOverlaps(int index, TBlankReportList& reports)
{
    for (int i = EarlierOverlaps(FRows, index); i > 0; --i)
        reports.AddWarning(QStringLiteral("Doby se překrývají (rozsah od-do se nesmí překrývat s rozsahy na "
                                          "předchozích řádcích)."),
                           &FRows.at(index)->Named<TBlankSection>(QStringLiteral("secFroTo")));
}
