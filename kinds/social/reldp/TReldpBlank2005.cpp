/*
 * Runs the record page for periods to 2008, whose two lists of rows grow and shrink while the rest
 * of the page moves to make room. Loading sets the number of rows from the XML and fills them,
 * inserting and deleting change the lists, and each change ends in an arranging pass that places
 * the rows anew. The periods of insurance stand above the other periods, so the height of the
 * first list decides where the second begins. The totals are computed from the first list only.
 * Saving writes the rows up to the last filled one.
 */
#include "kinds/social/reldp/TReldpBlank2005.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TBlankReportList.h"
#include "formengine/BlankInterfaces.h"
#include "formengine/TBlankBox.h"
#include "formengine/TBlankContainer.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/TBlankSection.h"
#include "formengine/edits/TBlankDateTimeEdit.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/layout/TBlankHandlers.h"
#include "formengine/validators/TCzechBirthNumberValidator.h"
#include "formengine/validators/TCzechCompanyIdValidator.h"
#include "foundation/object/Exception.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/common/BirthNumberDate.h"
#include "kinds/social/reldp/ReldpPageParts.h"
#include "kinds/social/reldp/ReldpRowElements.h"
#include "kinds/social/reldp/TReldpRow2005.h"


namespace {

// Text that is no number converts to 0 and so is no correction.
bool IsCorrection(const QString& type)
{
    const int number = type.toInt();
    return number >= 51 && number <= 53;
}

// Counts up to the last filled row, not the filled rows alone: filled, empty, filled, empty gives
// 3. A gap the user left in the middle thus keeps its place.
template <class Row>
int LastFilled(const QList<Row*>& rows)
{
    for (int i = static_cast<int>(rows.size()) - 1; i >= 0; --i)
        if (!rows.at(i)->IsEmpty())
            return i + 1;
    return 0;
}

} // namespace

// The item is sought by both name and type, and a missing one throws. The callers can therefore
// use the reference without a test, but a renamed field on the page shows only when this code
// runs.
template <class T>
T& TReldpBlank2005::Named(const QString& name)
{
    T* item = Box().findChild<T*>(name);
    if (!item)
        throw EPureError(QStringLiteral("The pension-insurance record's page has no ") + name);
    return *item;
}

TReldpBlank2005::TReldpBlank2005()
{
    // The validators have the box as their parent, which deletes them.
    FBirthNumber = new TCzechBirthNumberValidator(TCzechBirthNumberValidator::DayPlus40Allowed, &Box());
    Named<TBlankValidatedEdit>(QStringLiteral("edtClientBno")).SetValidator(FBirthNumber);
    FCompanyId = new TCzechCompanyIdValidator(&Box());
    Named<TBlankValidatedEdit>(QStringLiteral("edtCompId")).SetValidator(FCompanyId);
    Named<TBlankDictionaryCombo>(QStringLiteral("cbxTyp")).SetDictionary(&CsszDictionary());
    // The periods come first because the other rows are placed below their height.
    SetPeriodRowCount(MinPeriodRowCount);
    SetOtherRowCount(MinOtherRowCount);
}

TReldpBlank2005::~TReldpBlank2005() = default;

void TReldpBlank2005::AddHandlers(TBlankHandlers& handlers)
{
    // The handlers are bound by name, so these texts must match the names the page's design uses.
    // When the event brings no node of its own, the parent stands for the form.
    handlers.Add("Page1AfterPlaceData",
                 TAfterStoreDataEvent([this](QObject*, const TXmlNode& parent, const TXmlNode& node) {
                     Page1AfterPlaceData(node ? node : parent);
                 }));
    handlers.Add("Page1AfterSaveData",
                 TAfterStoreDataEvent([this](QObject*, const TXmlNode& parent, const TXmlNode& node) {
                     Page1AfterSaveData(node ? node : parent);
                 }));
    handlers.Add("Page1AfterLoadData",
                 TAfterStoreDataEvent([this](QObject*, const TXmlNode& parent, const TXmlNode& node) {
                     Page1AfterLoadData(node ? node : parent);
                 }));
    handlers.Add("Page1AfterVerifyData",
                 TAfterVerifyDataEvent([this](QObject*, TBlankReportList& reports) { Page1AfterVerifyData(reports); }));
    handlers.Add("Compute", TNotifyEvent([this](QObject*) { Compute(); }));
}

// What both sorts of rows need from the page. The callbacks hold a plain pointer to the page, so a
// row must not call them after the page is gone.
void TReldpBlank2005::Wire(TReldpRow2005* row)
{
    row->OnInsertRow = [this](TReldpRow2005* sender, int index) { InsertRowAfter(sender, index); };
    row->OnDeleteRow = [this](TReldpRow2005* sender, int index) { DeleteRow(sender, index); };
    row->OnGetYear = [this](TReldpRow2005*, int& year, bool& available) { GetYear(year, available); };
}

TReldpT1Row2005* TReldpBlank2005::NewPeriodRow()
{
    auto* row = new TReldpT1Row2005();
    Wire(row);
    // Only the periods of insurance enter the totals, so the other rows get no such callback.
    row->OnCompute = [this] { Compute(); };
    return row;
}

TReldpT2Row2005* TReldpBlank2005::NewOtherRow()
{
    auto* row = new TReldpT2Row2005();
    Wire(row);
    return row;
}

void TReldpBlank2005::SetPeriodRowCount(int count)
{
    // A smaller count is raised to the minimum, so a form without rows still shows empty ones to
    // fill in.
    count = std::max(count, MinPeriodRowCount);
    if (count == FPeriodRows.size())
        return;
    // Rows are taken from the end, so the ones that remain keep their contents and order. Loading
    // then overwrites them all.
    while (FPeriodRows.size() > count)
        delete FPeriodRows.takeLast();
    while (FPeriodRows.size() < count)
        FPeriodRows.append(NewPeriodRow());
    ArrangePeriodRows();
}

void TReldpBlank2005::SetOtherRowCount(int count)
{
    count = std::max(count, MinOtherRowCount);
    if (count == FOtherRows.size())
        return;
    while (FOtherRows.size() > count)
        delete FOtherRows.takeLast();
    while (FOtherRows.size() < count)
        FOtherRows.append(NewOtherRow());
    ArrangeOtherRows();
}

int TReldpBlank2005::FilledRowCount(const QList<TReldpT1Row2005*>& rows)
{
    return LastFilled(rows);
}

int TReldpBlank2005::FilledRowCount(const QList<TReldpT2Row2005*>& rows)
{
    return LastFilled(rows);
}

// When the year is missing or invalid, the caller's value stays as it was and only the flag tells.
void TReldpBlank2005::GetYear(int& year, bool& available)
{
    auto& edit = Named<TBlankNumberEdit>(QStringLiteral("edtYer"));
    available = edit.IsFilledAndValid();
    if (available)
        year = static_cast<int>(edit.GetAsInteger());
}

// Moves what follows the rows by the difference in height and resizes the page, its background and
// the section by the same amount. Rows growing from 40 to 60 give a distance of 20; shrinking back
// gives -20. The caller passes the bottom edge of the rows as it was before the change, because
// the items below still stand there.
void TReldpBlank2005::MakeRoom(int height, int oldHeight, int fromTop)
{
    const int distance = height - oldHeight;
    if (distance == 0)
        return;
    auto& page = Named<TBlankContainer>(QStringLiteral("Page1"));
    // The rows are placed by their lists; only what follows them moves.
    TBlankControlList below;
    for (TBlankItem* child : page.ChildItems())
        if (!dynamic_cast<TReldpRow2005*>(child))
            below.Add(child);
    below.ShiftDown(distance, fromTop);
    GrowControls(distance, {&page, &Named<TBlankItem>(QStringLiteral("rctBackground")),
                            &Named<TBlankItem>(QStringLiteral("Section2")),
                            &Named<TBlankItem>(QStringLiteral("rctSection2"))});
}

// The order matters: the new height is measured first, room is made with the old height still in
// the field, and only then is the field updated. Updating it earlier would make the distance 0 and
// leave the items below where they were.
void TReldpBlank2005::ArrangePeriodRows()
{
    auto& page = Named<TBlankContainer>(QStringLiteral("Page1"));
    const int height = IndexRows(FPeriodRows);
    const TPaintingSuspended hidden(page);
    MakeRoom(height, FPeriodRowsHeight, FPeriodRowsHeight + RowsTop);
    FPeriodRowsHeight = height;
    PlaceRows(FPeriodRows, RowsTop, Named<TBlankItem>(QStringLiteral("edtClientBirthCit")).TabOrder() + 1,
              MinPeriodRowCount);
    // The other periods follow the periods of insurance.
    int top = RowsTop + FPeriodRowsHeight;
    // MakeRoom passes over rows of both sorts, so the second list has to be moved here. Its own
    // height is unchanged, which is why only the tops are set.
    for (TReldpT2Row2005* row : std::as_const(FOtherRows)) {
        row->SetTop(top);
        top += row->Height();
    }
}

void TReldpBlank2005::ArrangeOtherRows()
{
    auto& page = Named<TBlankContainer>(QStringLiteral("Page1"));
    const int height = IndexRows(FOtherRows);
    // The page's design leaves room for one such row.
    if (FOtherRowsHeight == 0 && !FOtherRows.isEmpty())
        FOtherRowsHeight = FOtherRows.first()->Height();
    const TPaintingSuspended hidden(page);
    MakeRoom(height, FOtherRowsHeight, FPeriodRowsHeight + FOtherRowsHeight + RowsTop);
    FOtherRowsHeight = height;
    PlaceRows(FOtherRows, RowsTop + FPeriodRowsHeight, Named<TBlankItem>(QStringLiteral("edtItemsSdar")).TabOrder() + 1,
              MinOtherRowCount);
}

// Numbers the rows from 0 and shows the header on the first alone. The height is read after the
// header is switched, as this may change it, and the sum is what the rows take together.
template <class Row>
int TReldpBlank2005::IndexRows(const QList<Row*>& rows)
{
    int height = 0;
    for (int i = 0; i < rows.size(); ++i) {
        rows.at(i)->SetRowIndex(i);
        rows.at(i)->ShowHeader(i == 0);
        height += rows.at(i)->Height();
    }
    return height;
}

// Stacks the rows from the given top and gives them consecutive tab positions: with a first
// position of 10, three rows get 10, 11 and 12. It relies on IndexRows having settled the heights.
template <class Row>
void TReldpBlank2005::PlaceRows(const QList<Row*>& rows, int top, int firstTab, int minimum)
{
    auto& page = Named<TBlankContainer>(QStringLiteral("Page1"));
    auto& section = Named<TBlankSection>(QStringLiteral("Section2"));
    bool added = false;
    for (int i = 0; i < rows.size(); ++i) {
        Row* row = rows.at(i);
        // Only a row just made lacks the page as its parent. From here on the page owns it, while
        // the list keeps a plain pointer.
        if (row->parent() != &page) {
            row->setParent(&page);
            added = true;
        }
        row->SetBounds(RowsLeft, top, row->Width(), row->Height());
        row->SetSection(&section);
        row->SetTabOrder(firstTab + i);
        // This keeps the minimum for the user's deletions; DeleteRow itself doesn't count the
        // rows.
        row->SetDeleteEnabled(rows.size() > minimum);
        top += row->Height();
    }
    // A page already shown makes the new rows' widgets.
    if (added)
        page.ShowNewChildren();
}

// The row's type decides which list it belongs to, and a row found in neither changes nothing. The
// new row goes to index + 1, held within the list, so inserting after the last row appends.
void TReldpBlank2005::InsertRowAfter(TReldpRow2005* row, int index)
{
    TReldpRow2005* added = nullptr;
    if (auto* period = qobject_cast<TReldpT1Row2005*>(row); period && FPeriodRows.contains(period)) {
        auto* fresh = NewPeriodRow();
        FPeriodRows.insert(std::clamp(index + 1, 0, static_cast<int>(FPeriodRows.size())), fresh);
        ArrangePeriodRows();
        added = fresh;
    } else if (auto* other = qobject_cast<TReldpT2Row2005*>(row); other && FOtherRows.contains(other)) {
        auto* fresh = NewOtherRow();
        FOtherRows.insert(std::clamp(index + 1, 0, static_cast<int>(FOtherRows.size())), fresh);
        ArrangeOtherRows();
        added = fresh;
    }
    if (!added)
        return;
    // The cursor goes to the new row's first field, so the user can type at once.
    if (TBlankItem* first = added->FirstTabControl()) {
        Box().SelectControl(first);
        Box().FocusSelected(false);
    }
    Box().DataChanged(nullptr, false);
}

// Takes the row out of its list before deleting it, so the arranging pass never meets a dead
// pointer. The argument must not be used after that.
void TReldpBlank2005::DeleteRow(TReldpRow2005* row, int index)
{
    // The selection is dropped first, as it may lie in the row about to be deleted.
    Box().SelectControl(nullptr);
    TReldpRow2005* next = nullptr;
    if (auto* period = qobject_cast<TReldpT1Row2005*>(row); period && FPeriodRows.contains(period)) {
        FPeriodRows.removeOne(period);
        delete period;
        ArrangePeriodRows();
        // After the removal the index points to the row that followed. If the last one was
        // deleted, the new last is taken: index 2 of three rows becomes min(2, 1) = 1.
        if (!FPeriodRows.isEmpty())
            next = FPeriodRows.at(std::min(index, static_cast<int>(FPeriodRows.size()) - 1));
    } else if (auto* other = qobject_cast<TReldpT2Row2005*>(row); other && FOtherRows.contains(other)) {
        FOtherRows.removeOne(other);
        delete other;
        ArrangeOtherRows();
        if (!FOtherRows.isEmpty())
            next = FOtherRows.at(std::min(index, static_cast<int>(FOtherRows.size()) - 1));
    } else {
        return;
    }
    if (next)
        if (TBlankItem* last = LastTabControl(*next)) {
            Box().SelectControl(last);
            Box().FocusSelected(false);
        }
    Box().DataChanged(nullptr, false);
    // The deleted row's values have to leave the totals.
    Compute();
}

void TReldpBlank2005::Compute()
{
    ComputeReldpTotals(FPeriodRows,
                       [this](const QString& name) -> TBlankNumberEdit& { return Named<TBlankNumberEdit>(name); });
}

// Removes the form's old rows so that rows deleted on the page don't survive in the XML. It has to
// run before Page1AfterSaveData, or it would take away the rows just written. The nodes are
// collected in a list first, so removing them doesn't disturb the loop.
void TReldpBlank2005::Page1AfterPlaceData(const TXmlNode& form)
{
    if (const TXmlNode items = form.SelectSingleNode(QStringLiteral("items")))
        for (const TXmlNode& row : items.SelectNodes(QStringLiteral("t1|t2")))
            TXmlNode(items).RemoveChild(row);
}

// Writes each list up to its last filled row; the empty rows at the end exist on the page only.
void TReldpBlank2005::Page1AfterSaveData(const TXmlNode& form)
{
    const int periods = FilledRowCount(FPeriodRows);
    for (int i = 0; i < periods; ++i)
        FPeriodRows.at(i)->SaveData(form, true);
    const int others = FilledRowCount(FOtherRows);
    for (int i = 0; i < others; ++i)
        FOtherRows.at(i)->SaveData(form, true);
    // A last other period that is only its number is the empty half of a row.
    const QList<TXmlNode> halves = form.SelectNodes(QStringLiteral("items/t2"));
    // The test allows one attribute, the row's number. Only the very last element is looked at, so
    // an empty half between filled ones stays and the pairs keep their sides at the next loading.
    if (!halves.isEmpty() && halves.last().Attributes().size() <= 1) {
        TXmlNode last = halves.last();
        last.ParentNode().RemoveChild(last);
    }
    // Counted after the empty half is gone: two "t1" and one remaining "t2" give 3.
    XmlSelectNode(form, QStringLiteral("items/@coun"), TXmlSelectMode::Create)
        .SetText(QString::number(form.SelectNodes(QStringLiteral("items/t1|items/t2")).size()));
}

// Fits the number of rows to the elements and then loads every row. Rows beyond the elements, kept
// for the minimum, are given a null node instead of being passed over, as they may hold the data
// of the form shown before.
void TReldpBlank2005::Page1AfterLoadData(const TXmlNode& form)
{
    const QList<TXmlNode> periods = RowElementsInOrder(form, QStringLiteral("t1"));
    SetPeriodRowCount(static_cast<int>(periods.size()));
    for (int i = 0; i < FPeriodRows.size(); ++i)
        FPeriodRows.at(i)->LoadElement(i < periods.size() ? periods.at(i) : TXmlNode());
    const QList<TXmlNode> halves = RowElementsInOrder(form, QStringLiteral("t2"));
    // One row on the page holds two "t2" elements, so the count is rounded up: three elements give
    // (3 + 1) / 2 = 2 rows, and the second row gets the third element and a null node.
    SetOtherRowCount(static_cast<int>((halves.size() + 1) / 2));
    for (int i = 0; i < FOtherRows.size(); ++i) {
        const auto half = [&halves](qsizetype k) { return k < halves.size() ? halves.at(k) : TXmlNode(); };
        FOtherRows.at(i)->LoadElements(half(2 * i), half(2 * i + 1));
    }
    // Runs last, when all the rows hold the new form's values.
    Compute();
}

// Adds warnings for the form as a whole first, then for the rows.
void TReldpBlank2005::Page1AfterVerifyData(TBlankReportList& reports)
{
    auto& year = Named<TBlankNumberEdit>(QStringLiteral("edtYer"));
    // 2008 still passes and 2009 is the first year to be warned of.
    if (year.IsFilledAndValid() && year.GetAsInteger() > 2008)
        reports.AddWarning(QStringLiteral("Tento formulář lze použít pouze pro období do 31.12.2008 (pro jiné období "
                                          "zvolte odpovídající formulář)."),
                           &year);
    auto& type = Named<TBlankDictionaryCombo>(QStringLiteral("cbxTyp"));
    auto& correction = Named<TBlankDateTimeEdit>(QStringLiteral("edtDre"));
    // The two checks are opposites: a correction without a date, and a date without a correction.
    // Both need a valid type, so an empty or wrong type brings neither.
    if (type.IsFilledAndValid() && IsCorrection(type.GetKey()) && !correction.IsFilled())
        reports.AddWarning(QStringLiteral("Pokud je ELDP označen jako opravný (typ 51, 52, 53) musí být uvedeno "
                                          "datum opravovaného ELDP."),
                           &correction);
    if (correction.IsFilledAndValid() && type.IsFilledAndValid() && !IsCorrection(type.GetKey()))
        reports.AddWarning(QStringLiteral("Datum opravovaného ELDP se uvádí pouze na opravných ELDP (které mají typ "
                                          "51, 52, 53)."),
                           &correction);
    auto& number = Named<TBlankValidatedEdit>(QStringLiteral("edtClientBno"));
    auto& birth = Named<TBlankDateTimeEdit>(QStringLiteral("edtClientBirthDat"));
    CheckBirthNumberDate(*FBirthNumber, number, birth, reports);
    const int periods = FilledRowCount(FPeriodRows);
    const int others = FilledRowCount(FOtherRows);
    if (periods == 0 && others == 0)
        reports.AddWarning(
            QStringLiteral("V oddílu Průběh pojištění v daném roce musí být vyplněn alespoň jeden řádek."),
            &Named<TBlankSection>(QStringLiteral("Section2")));
    // The range ends at the last filled row, so an empty row in between is verified too, while the
    // empty ones at the end are not.
    for (int i = 0; i < periods; ++i) {
        FPeriodRows.at(i)->VerifyRow(reports);
        CheckOverlaps(i, reports);
    }
    for (int i = 0; i < others; ++i)
        FOtherRows.at(i)->VerifyRow(reports);
}

// Gives one warning for each earlier row that EarlierOverlaps counts, all on this row's field. As
// only earlier rows are compared, a pair is reported once, at the later row: with rows 0 and 2 in
// conflict, row 2 gets the warning.
void TReldpBlank2005::CheckOverlaps(int index, TBlankReportList& reports)
{
    for (int i = EarlierOverlaps(FPeriodRows, index); i > 0; --i)
        reports.AddWarning(QStringLiteral("Doby se překrývají (interval Od - Do se nesmí překrývat s intervaly na "
                                          "předchozích řádcích)."),
                           &FPeriodRows.at(index)->Named<TBlankValidatedEdit>(QStringLiteral("edtFro")));
}
