/*
 * Implements the rows of the record's second section: a common base with the controls, the row
 * menu and the date validation, a row with one coded period, and a row with two periods side by
 * side. The page addresses a row by its index, from which the number of the stored element is
 * derived, and the row answers through its event members. The index starts at -1, so it has to be
 * set before a row is saved or loaded. The dates are typed without a year, so reading them needs
 * OnGetYear to be connected.
 */
#include "kinds/social/reldp/TReldpRow2005.h"

#include "filing/document/TBlankReportList.h"
#include "formengine/TBlankButton.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/TBlankPopupMenu.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/layout/BlankClasses.h"
#include "formengine/layout/TBlankHandlers.h"
#include "formengine/validators/TPartialDateValidator.h"
#include "foundation/text/DateTime.h"
#include "foundation/xml/MsXml.h"

namespace {

// The menu becomes the item's parent, which is also what makes the item offered: SetDeleteEnabled
// works by changing that parent.
TBlankMenuItem* AddItem(TBlankPopupMenu* menu, const QString& name, const QString& caption, TNotifyEvent click)
{
    auto* item = new TBlankMenuItem(menu);
    item->setObjectName(name);
    item->Caption = caption;
    item->OnClick = std::move(click);
    return item;
}

const QString WrongOrder =
    QStringLiteral("Chybně vyplněný časový interval (datum konce je dřívější než datum počátku).");

} // namespace

TReldpRow2005::TReldpRow2005(const QString& layout, const QString& recordName, const TBlankHandlers& handlers,
                             int headerHeight, int plainHeight, QObject* owner)
    : TBlankFrame(owner), FRecordName(recordName), FHeaderHeight(headerHeight), FPlainHeight(plainHeight),
      FWithheld(std::make_unique<QObject>())
{
    // The layout comes first: the menu button here and the edits named in the derived constructors
    // are looked up among the controls it creates, and Named raises when one is missing.
    BuildLayout(layout, BlankClasses(), handlers);
    FValidator = new TPartialDateValidator(this);
    // OnGetYear is read only when the validator asks, so the page can connect it after the row has
    // been built.
    FValidator->OnGetYear = [this](QObject*, const TBlankCustomEdit&, int& year, bool& available) {
        DoGetYear(year, available);
    };
    FRowMenu = new TBlankPopupMenu(this);
    AddItem(FRowMenu, QStringLiteral("pmInsertRow"), QStringLiteral("Vložit nový řádek"),
            [this](QObject*) { pmInsertRowClick(); });
    // The pointer is kept because Named searches below the row and would not find the item while
    // it is withheld.
    FDeleteItem = AddItem(FRowMenu, QStringLiteral("pmDeleteRow"), QStringLiteral("Odstranit řádek"),
                          [this](QObject*) { pmDeleteRowClick(); });
    // The items below the delete item are listed again in SetDeleteEnabled, which restores this
    // order; another one added here has to be added there too.
    AddItem(FRowMenu, QStringLiteral("pmSeparator"), QStringLiteral("-"), {});
    AddItem(FRowMenu, QStringLiteral("pmClearRow"), QStringLiteral("Vymazat položky řádku"),
            [this](QObject*) { pmClearRowClick(); });
    auto& tools = Named<TBlankButton>(QStringLiteral("btnTools"));
    tools.SetPopupMenu(FRowMenu);
    tools.SetTabStop(false);
}

// The delete item is freed by whichever object holds it at the time, the menu or FWithheld.
TReldpRow2005::~TReldpRow2005() = default;

void TReldpRow2005::AttachValidator(const QString& edit)
{
    Named<TBlankValidatedEdit>(edit).SetValidator(FValidator);
}

// The number in the name is the row's, not the stored element's: a "t2" row of index 2 is called
// T2Row_3, while its halves are stored as rows 5 and 6.
void TReldpRow2005::SetRowIndex(int index)
{
    FRowIndex = index;
    const QString name = QStringLiteral("%1Row_%2").arg(FRecordName.toUpper()).arg(RowNumber());
    setObjectName(name);
    SetLocationName(name);
}

void TReldpRow2005::ShowHeader(bool show)
{
    // The fields are moved by a relative distance, so a repeated call with the same value would
    // move them twice.
    if (show == FHeaderShown)
        return;
    FHeaderShown = show;
    // For a "t1" row this is 39 - 27 = 12, for a "t2" row 36 - 27 = 9. Labels of the group
    // "Header" keep their place and are only hidden, while the other children move up or down by
    // the difference.
    const int shift = FHeaderHeight - FPlainHeight;
    for (TBlankItem* child : ChildItems()) {
        if (auto* label = dynamic_cast<TBlankLabel*>(child); label && label->GetGroup() == u"Header")
            label->SetVisible(show);
        else
            child->SetTop(child->Top() + (show ? shift : -shift));
    }
    SetHeight(show ? FHeaderHeight : FPlainHeight);
}

void TReldpRow2005::SetDeleteEnabled(bool enabled)
{
    // The menu offers what it holds: a disabled item is held apart.
    if (enabled == DeleteEnabled())
        return;
    // The parent is the only record of the state; DeleteEnabled reads it back from there.
    FDeleteItem->setParent(enabled ? static_cast<QObject*>(FRowMenu) : FWithheld.get());
    // Qt appends a child to the end of its new parent's list, so the returning item would stand
    // last. Taking the two later items out and adding them again gives insert, delete, separator,
    // clear. The step over nullptr is needed because setting the parent an item already has
    // changes nothing.
    if (enabled)
        for (const char* after : {"pmSeparator", "pmClearRow"}) {
            auto& item = Named<TBlankMenuItem>(QLatin1String(after));
            item.setParent(nullptr);
            item.setParent(FRowMenu);
        }
}

bool TReldpRow2005::DeleteEnabled() const
{
    return FDeleteItem->parent() == FRowMenu;
}

void TReldpRow2005::DoGetYear(int& year, bool& available)
{
    // Without a handler the validator is thus told that there is no year, whatever the caller
    // passed in.
    available = false;
    if (OnGetYear)
        OnGetYear(this, year, available);
}

TXmlNode TReldpRow2005::GetRowNode(const TXmlNode& form, int number, bool create) const
{
    // The number is compared as text and the first match wins, so a stored "01" is not row 1.
    // Other records and nodes that are no elements are passed over.
    if (const TXmlNode items = form.SelectSingleNode(QStringLiteral("items")))
        for (TXmlNode child = items.FirstChild(); child; child = child.NextSibling())
            if (child.NodeType() == TXmlNodeType::Element && child.LocalName() == FRecordName &&
                child.GetAttribute(QStringLiteral("row")) == QString::number(number))
                return child;
    if (!create)
        return {};
    // A new element goes to the end of "items" whatever its number, so the document order need not
    // follow the row numbers. It takes over the namespace of "items".
    TXmlNode items = XmlSelectNode(form, QStringLiteral("items"), TXmlSelectMode::Create);
    TXmlNode row = items.AppendChild(items.OwnerDocument().CreateElement(FRecordName, items.NamespaceUri()));
    row.SetAttribute(QStringLiteral("row"), QString::number(number));
    return row;
}

bool TReldpRow2005::HasPeriodOf(const QString& from, const QString& to) const
{
    return Named<TBlankValidatedEdit>(from).IsFilledAndValid() && Named<TBlankValidatedEdit>(to).IsFilledAndValid();
}

QDate TReldpRow2005::DateOf(const QString& edit) const
{
    // The leading colons reach the free function, which this method's own name hides. The checks
    // in this code come here only after HasPeriodOf has confirmed both edits.
    return ::DateOf(FValidator->GetAsDate(Named<TBlankValidatedEdit>(edit)));
}

bool TReldpRow2005::CheckOrder(const QString& from, const QString& to, TBlankReportList& reports) const
{
    // Equal dates are in order: a period from 5.3. to 5.3. is one day long.
    if (DateOf(to) >= DateOf(from))
        return false;
    reports.AddWarning(WrongOrder, &Named<TBlankValidatedEdit>(from));
    return true;
}

void TReldpRow2005::pmInsertRowClick()
{
    if (OnInsertRow)
        OnInsertRow(this, FRowIndex);
}

void TReldpRow2005::pmDeleteRowClick()
{
    // The state is tested here too, because the method is public and can be called without the
    // menu.
    if (DeleteEnabled() && OnDeleteRow)
        OnDeleteRow(this, FRowIndex);
}

void TReldpRow2005::pmClearRowClick()
{
    // The call is virtual: a "t1" row also recomputes the page's totals.
    ClearData();
}

namespace {

// The row is still under construction when it is passed in, so only its address is stored. The
// handler must not run before the constructor is done, as Compute reads a member of the derived
// class.
TBlankHandlers T1Handlers(TReldpT1Row2005* row)
{
    TBlankHandlers handlers;
    handlers.Add("RowCompute", TNotifyEvent([row](QObject*) { row->Compute(); }));
    return handlers;
}

} // namespace

TReldpT1Row2005::TReldpT1Row2005(QObject* owner)
    : TReldpRow2005(QStringLiteral("TReldpT1Row2005"), QStringLiteral("t1"), T1Handlers(this), HeaderHeight,
                    PlainHeight, owner)
{
    AttachValidator(QStringLiteral("edtFro"));
    AttachValidator(QStringLiteral("edtTo"));
}

TXmlNode TReldpT1Row2005::GetRowNode(const TXmlNode& form, bool create) const
{
    return TReldpRow2005::GetRowNode(form, RowNumber(), create);
}

void TReldpT1Row2005::SaveData(const TXmlNode& form, bool force)
{
    if (!force)
        return;
    // The element is created even for a blank row. The controls are placed from here because the
    // row's own PlaceData does nothing.
    const TXmlNode row = GetRowNode(form, true);
    GetControls().PlaceData(row, true);
    GetControls().SaveData(row, true);
}

void TReldpT1Row2005::LoadData(const TXmlNode& form, bool force)
{
    // Loading never creates the element, so showing a form does not change its XML.
    if (force)
        LoadElement(GetRowNode(form, false));
}

void TReldpT1Row2005::LoadElement(const TXmlNode& element)
{
    GetControls().LoadData(element, true);
}

bool TReldpT1Row2005::HasPeriod() const
{
    return HasPeriodOf(QStringLiteral("edtFro"), QStringLiteral("edtTo"));
}

QDate TReldpT1Row2005::GetDateFrom() const
{
    return DateOf(QStringLiteral("edtFro"));
}

QDate TReldpT1Row2005::GetDateTo() const
{
    return DateOf(QStringLiteral("edtTo"));
}

void TReldpT1Row2005::ClearData()
{
    // The fields are emptied before the totals are asked for, or the sums would still contain this
    // row.
    TReldpRow2005::ClearData();
    Compute();
}

void TReldpT1Row2005::Compute()
{
    if (OnCompute)
        OnCompute();
}

void TReldpT1Row2005::VerifyRow(TBlankReportList& reports)
{
    // Called by the base's name, because the row's own VerifyData is overridden to do nothing.
    TBlankFrame::VerifyData(reports);
    auto& code = Named<TBlankCustomEdit>(QStringLiteral("edtCod"));
    auto& from = Named<TBlankValidatedEdit>(QStringLiteral("edtFro"));
    auto& to = Named<TBlankValidatedEdit>(QStringLiteral("edtTo"));
    // A second character "P" is a later settlement: it has no period of its own.
    if (code.IsFilledAndValid() && code.Text().mid(1, 1) != u"P") {
        // The warning goes to the empty one of the two dates. An empty date beside an invalid one
        // gets no warning from this block.
        const QString incomplete = QStringLiteral("Neúplně vyplněný časový interval (průběh činnosti).");
        if (!from.IsFilled() && !to.IsFilled())
            reports.AddWarning(QStringLiteral("Není vyplněn časový interval (průběh činnosti)."), &from);
        else if (!from.IsFilled() && to.IsFilledAndValid())
            reports.AddWarning(incomplete, &from);
        else if (from.IsFilledAndValid() && !to.IsFilled())
            reports.AddWarning(incomplete, &to);
    }
    // From here on the code no longer matters: a row with two valid dates is checked even when its
    // code is empty.
    if (!HasPeriod())
        return;
    // A reversed period ends the check, since the day count and the month range below presume that
    // the start comes first.
    if (CheckOrder(QStringLiteral("edtFro"), QStringLiteral("edtTo"), reports))
        return;
    const QDate start = GetDateFrom();
    const QDate end = GetDateTo();
    auto& days = Named<TBlankNumberEdit>(QStringLiteral("edtDin"));
    // Both ends count: from 1.3. to 31.3. is 30 + 1 = 31 days. Fewer counted days than that are
    // accepted.
    const qint64 inRange = start.daysTo(end) + 1;
    if (days.IsFilledAndValid() && days.GetAsInteger() > inRange)
        reports.AddWarningFmt(QStringLiteral("Počet započtených dnů (%d) je vyšší než počet dnů v intervalu (%d)."),
                              {days.GetAsInteger(), inRange}, &days);
    for (int month = 1; month <= 12; ++month)
        CheckMonthMark(month, start, end, reports);
}

void TReldpT1Row2005::CheckMonthMark(int month, const QDate& from, const QDate& to, TBlankReportList& reports)
{
    // Both dates get their year from the same source, so comparing the months is enough. A month
    // covered in part counts as inside: 15.3. to 10.6. admits the marks 3 to 6 and reports 2 or 7.
    auto& mark = Named<TBlankMark>(QStringLiteral("mrkM%1").arg(month));
    if (mark.Checked() && (month < from.month() || month > to.month()))
        reports.AddWarning(QStringLiteral("Odečtený měsíc je mimo časový interval (Od - Do)."), &mark);
}

TReldpT2Row2005::TReldpT2Row2005(QObject* owner)
    : TReldpRow2005(QStringLiteral("TReldpT2Row2005"), QStringLiteral("t2"), TBlankHandlers(), HeaderHeight,
                    PlainHeight, owner)
{
    for (const char* edit : {"edtFro_1", "edtTo_1", "edtFro_2", "edtTo_2"})
        AttachValidator(QLatin1String(edit));
}

// Index 0 covers the stored rows 1 and 2, index 1 the rows 3 and 4, so consecutive rows share no
// number and leave no gap.
TXmlNode TReldpT2Row2005::GetRowNode(const TXmlNode& form, int half, bool create) const
{
    return TReldpRow2005::GetRowNode(form, 2 * RowIndex() + half, create);
}

void TReldpT2Row2005::SaveData(const TXmlNode& form, bool force)
{
    if (!force)
        return;
    // The half's number is also the name of its control group, so each element receives only the
    // fields of its own side. Both elements are created, even for a half left blank.
    for (int half = 1; half <= 2; ++half) {
        const TXmlNode row = GetRowNode(form, half, true);
        GetControls().SaveGroupData(row, QString::number(half), true);
    }
}

void TReldpT2Row2005::LoadData(const TXmlNode& form, bool force)
{
    if (force)
        LoadElements(GetRowNode(form, 1, false), GetRowNode(form, 2, false));
}

void TReldpT2Row2005::LoadElements(const TXmlNode& first, const TXmlNode& second)
{
    GetControls().LoadGroupData(first, QStringLiteral("1"), true);
    GetControls().LoadGroupData(second, QStringLiteral("2"), true);
}

void TReldpT2Row2005::VerifyRow(TBlankReportList& reports)
{
    TBlankFrame::VerifyData(reports);
    CheckPeriod(1, reports);
    CheckPeriod(2, reports);
}

void TReldpT2Row2005::CheckPeriod(int half, TBlankReportList& reports) const
{
    const QString from = QStringLiteral("edtFro_%1").arg(half);
    const QString to = QStringLiteral("edtTo_%1").arg(half);
    // A half with a missing or invalid date skips the order check. The answer of CheckOrder is not
    // needed, as nothing further depends on it.
    if (HasPeriodOf(from, to))
        CheckOrder(from, to, reports);
}
