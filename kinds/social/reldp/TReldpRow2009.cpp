/*
 * Runs one row of the insured periods on the record from 2009: a code of three characters, a
 * period, its day count and the month marks. A row is stored in the "t1" element with its number,
 * where the three code combos share one attribute and the other fields go through the control
 * list. A check first derives from the code which fields may be filled, then runs the fields' own
 * checks under those modes, and only then judges the period. Inserting, deleting and totalling are
 * left to the blank, to which the row posts commands with itself as sender. Reading a date needs
 * the year from OnGetYear.
 */
#include "kinds/social/reldp/TReldpRow2009.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TBlankReportList.h"
#include "formengine/TBlank.h"
#include "formengine/TBlankButton.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/TBlankPopupMenu.h"
#include "formengine/TBlankSection.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/layout/BlankClasses.h"
#include "formengine/layout/TBlankHandlers.h"
#include "formengine/validators/TPartialDateValidator.h"
#include "foundation/object/Exception.h"
#include "foundation/text/DateTime.h"
#include "foundation/xml/MsXml.h"
#include "ui/dialogs/TMessageDialog.h"
#include "ui/theme/TAppVisage.h"

namespace {

// The order is that of the characters in the code; GetCode and SetCode use the index as the
// position.
const char* const CodeCombos[] = {"cbxCod1", "cbxCod2", "cbxCod3"};

TBlankMenuItem* AddItem(TBlankPopupMenu* menu, const QString& name, const QString& caption, const QString& shortCut,
                        TNotifyEvent click)
{
    auto* item = new TBlankMenuItem(menu);
    item->setObjectName(name);
    item->Caption = caption;
    item->ShortCut = shortCut;
    item->OnClick = std::move(click);
    return item;
}

} // namespace

TReldpRow2009::TReldpRow2009(QObject* owner) : TBlankFrame(owner), FWithheld(std::make_unique<QObject>())
{
    TBlankHandlers handlers;
    handlers.Add("RowCompute", TNotifyEvent([this](QObject*) { Compute(); }));
    // The handlers must be complete before the layout is built from them, and the lookups by name
    // below need the controls it creates.
    BuildLayout(QStringLiteral("TReldpRow2009"), BlankClasses(), handlers);
    FHeaderShown = true;
    SetRowIndex(0);
    // Each dictionary combo in the layout gets the same dictionary, so one added to the layout
    // later needs no line here.
    for (TBlankDictionaryCombo* combo : findChildren<TBlankDictionaryCombo*>())
        combo->SetDictionary(&CsszDictionary());
    FValidator = new TPartialDateValidator(this);
    // The event is looked up at the time of the question, so it can be connected after
    // construction.
    FValidator->OnGetYear = [this](QObject*, const TBlankCustomEdit&, int& year, bool& available) {
        DoGetYear(year, available);
    };
    Named<TBlankValidatedEdit>(QStringLiteral("edtFro")).SetValidator(FValidator);
    Named<TBlankValidatedEdit>(QStringLiteral("edtTo")).SetValidator(FValidator);

    FRowMenu = new TBlankPopupMenu(this);
    AddItem(FRowMenu, QStringLiteral("pmInsertRow"), QStringLiteral("Vložit prazdný řádek"), QStringLiteral("Ins"),
            [this](QObject*) { pmInsertRowClick(); });
    // Kept as a pointer, since a withheld item is no longer below the row and a search by name
    // would miss it.
    FDeleteItem = AddItem(FRowMenu, QStringLiteral("pmDeleteRow"), QStringLiteral("Odstranit řádek"),
                          QStringLiteral("Del"), [this](QObject*) { pmDeleteRowClick(); });
    AddItem(FRowMenu, QStringLiteral("pmClearRow"), QStringLiteral("Vymazat položky řádku"), QString(),
            [this](QObject*) { pmClearRowClick(); });
    // Ins and Del act on the row from its menu button, as on a table line's
    // button; in the fields they stay the editor's keys.
    auto& tools = Named<TBlankButton>(QStringLiteral("btnTools"));
    tools.SetPopupMenu(FRowMenu);
    tools.OnKeyDown = [this](QObject*, int key) {
        if (key == Qt::Key_Insert)
            pmInsertRowClick();
        else if (key == Qt::Key_Delete)
            pmDeleteRowClick();
    };
    auto* dinMenu = new TBlankPopupMenu(this);
    AddItem(dinMenu, QStringLiteral("tiGenerateDin"), QStringLiteral("Vložit počet dnů v rozsahu od-do"),
            QStringLiteral("Ctrl+G"), [this](QObject*) { tiGenerateDinClick(); });
    Named<TBlankNumberEdit>(QStringLiteral("edtDin")).SetMenu(dinMenu);
}

// A withheld delete item is freed together with FWithheld, an offered one with its menu.
TReldpRow2009::~TReldpRow2009() = default;

void TReldpRow2009::SetRowIndex(int index)
{
    if (index == FRowIndex)
        return;
    FRowIndex = index;
    // The name carries the number counted from one: index 0 becomes "Row:1".
    SetLocationName(QStringLiteral("Row:%1").arg(RowNumber()));
}

void TReldpRow2009::ShowHeader(bool show)
{
    // The move below is relative, so hiding an already hidden header would push the fields up once
    // more.
    if (show == FHeaderShown)
        return;
    FHeaderShown = show;
    // The header labels are only hidden; the other children close or reopen the gap by the
    // difference of the two heights.
    const int shift = HeaderHeight - PlainHeight;
    for (TBlankItem* child : ChildItems()) {
        if (auto* label = dynamic_cast<TBlankLabel*>(child); label && label->GetGroup() == u"Header")
            label->SetVisible(show);
        else
            child->SetTop(child->Top() + (show ? shift : -shift));
    }
    SetHeight(show ? HeaderHeight : PlainHeight);
}

void TReldpRow2009::SetDeleteEnabled(bool enabled)
{
    // The menu offers what it holds: a disabled item is held apart.
    if (enabled == DeleteEnabled())
        return;
    FDeleteItem->setParent(enabled ? static_cast<QObject*>(FRowMenu) : FWithheld.get());
    // Back between insert and clear: the clear item goes to the end again.
    if (enabled) {
        auto& clear = Named<TBlankMenuItem>(QStringLiteral("pmClearRow"));
        // Qt ignores a parent that is already set, so the item has to be detached before it can be
        // appended behind the delete item.
        clear.setParent(nullptr);
        clear.setParent(FRowMenu);
    }
}

bool TReldpRow2009::DeleteEnabled() const
{
    return FDeleteItem->parent() == FRowMenu;
}

void TReldpRow2009::DoGetYear(int& year, bool& available)
{
    // Set first, so that a row without a connected page reports that no year is known.
    available = false;
    if (OnGetYear)
        OnGetYear(this, year, available);
}

TXmlNode TReldpRow2009::GetRowNode(const TXmlNode& form, bool create)
{
    // The lookup goes by the row's number, not by its position among the elements, so gaps and a
    // different order in the document do no harm.
    if (TXmlNode node = form.SelectSingleNode(QStringLiteral("items/t1[@row=\"%1\"]").arg(RowNumber())))
        return node;
    if (!create)
        return {};
    // The new row is appended behind the existing ones and takes the namespace of "items".
    TXmlNode items = XmlSelectNode(form, QStringLiteral("items"), TXmlSelectMode::Create);
    TXmlNode row = items.AppendChild(items.OwnerDocument().CreateElement(QStringLiteral("t1"), items.NamespaceUri()));
    row.SetAttribute(QStringLiteral("row"), QString::number(RowNumber()));
    return row;
}

// An unset combo leaves a blank, so that the others keep their position: the keys "A", none and
// "C" give "A C". Only the first character of a key is used. With no key at all the result is an
// empty string, not three blanks.
QString TReldpRow2009::GetCode()
{
    QString code(3, u' ');
    for (int k = 0; k < 3; ++k) {
        const QString key = Named<TBlankDictionaryCombo>(QLatin1String(CodeCombos[k])).GetKey();
        if (!key.isEmpty())
            code[k] = key.at(0);
    }
    return code.trimmed().isEmpty() ? QString() : code;
}

// The reverse of GetCode: "A C" sets the first and third combo and empties the second, as the
// trimmed blank is an empty key. A shorter code empties the combos it does not reach.
void TReldpRow2009::SetCode(const QString& code)
{
    for (int k = 0; k < 3; ++k)
        Named<TBlankDictionaryCombo>(QLatin1String(CodeCombos[k]))
            .SetKey(code.size() > k ? QString(code.at(k)).trimmed() : QString());
}

bool TReldpRow2009::HasPeriod() const
{
    return Named<TBlankValidatedEdit>(QStringLiteral("edtFro")).IsFilledAndValid() &&
           Named<TBlankValidatedEdit>(QStringLiteral("edtTo")).IsFilledAndValid();
}

// The edit is not tested here: the caller asks HasPeriod or DinProblem first.
QDate TReldpRow2009::GetDateFrom() const
{
    return DateOf(FValidator->GetAsDate(Named<TBlankValidatedEdit>(QStringLiteral("edtFro"))));
}

QDate TReldpRow2009::GetDateTo() const
{
    return DateOf(FValidator->GetAsDate(Named<TBlankValidatedEdit>(QStringLiteral("edtTo"))));
}

int TReldpRow2009::DaysInRange() const
{
    // The difference leaves out one end, hence the added day: 1.1. to 31.1. is 30 + 1 = 31, and a
    // single day counts as 1.
    return static_cast<int>(GetDateFrom().daysTo(GetDateTo())) + 1;
}

void TReldpRow2009::SaveRow(const TXmlNode& form)
{
    const TXmlNode row = GetRowNode(form, true);
    GetControls().PlaceData(row, true);
    // No single control holds the whole code, so it is written by hand. The copy of the const
    // handle serves only to call the changing method on the same element.
    TXmlNode(row).SetAttribute(QStringLiteral("cod"), GetCode());
    GetControls().SaveData(row, true);
}

void TReldpRow2009::LoadRow(const TXmlNode& form)
{
    LoadElement(GetRowNode(form, false));
}

void TReldpRow2009::LoadElement(const TXmlNode& element)
{
    // GetRowNode answers a missing row with an empty node, so the node is tested before its
    // attribute is read. The combos are then emptied rather than left with the code of an earlier
    // load.
    SetCode(element ? element.GetAttribute(QStringLiteral("cod")) : QString());
    GetControls().LoadData(element, true);
}

// A code with only two of its three characters counts as not filled, so VerifyRow then treats the
// row as uncoded.
bool TReldpRow2009::CodesFilled() const
{
    for (const char* combo : CodeCombos)
        if (!Named<TBlankDictionaryCombo>(QLatin1String(combo)).IsFilledAndValid())
            return false;
    return true;
}

void TReldpRow2009::VerifyRow(TBlankReportList& reports)
{
    auto& from = Named<TBlankValidatedEdit>(QStringLiteral("edtFro"));
    auto& to = Named<TBlankValidatedEdit>(QStringLiteral("edtTo"));
    auto& din = Named<TBlankNumberEdit>(QStringLiteral("edtDin"));
    auto& whole = Named<TBlankMark>(QStringLiteral("mrkM13"));
    const bool coded = CodesFilled();
    const bool settlement = coded && Named<TBlankDictionaryCombo>(QStringLiteral("cbxCod2")).GetKey() == u"P";
    // 1. What the code asks of the period.
    if (!coded) {
        // Each branch sets the mode of all three fields, because the controls would otherwise keep
        // the one from an earlier check with another code.
        SetFillingOf({&from, &to, &din}, TFillingMode::fmOptionally, QString());
    } else if (settlement) {
        SetFillingOf({&from, &to, &din}, TFillingMode::fmEmpty,
                     QStringLiteral("Pokud je druhý znak kódu P (dodatečné zůčtování) pak se položka %s nevyplňuje."));
    } else {
        SetFillingOf({&from, &to}, TFillingMode::fmMandatory, QString());
        // A mark for the whole year leaves no days to count, so the day count has to be empty.
        if (whole.Checked())
            din.SetFilling(TFillingMode::fmEmpty, QStringLiteral("Pokud je zaškrtnuta položka Měsíce bez pojištění "
                                                                 "1-12 pak se položka %s nevyplňuje."));
        else
            din.SetFilling(TFillingMode::fmOptionally, QString());
    }
    // 2. The fields' own checks under those modes.
    TBlankFrame::VerifyData(reports);
    // 3. The period itself; it has a year whenever its dates are valid.
    if (!coded || settlement || !HasPeriod())
        return;
    const QDate start = GetDateFrom();
    const QDate end = GetDateTo();
    if (end < start) {
        reports.AddWarning(
            QStringLiteral("Chybně vyplněný rozsah od-do (datum konce je dřívější než datum počátku)."),
            &Named<TBlankSection>(QStringLiteral("secFroTo")));
        // The day count and the month range below have no meaning for a reversed period.
        return;
    }
    const QString wholeYear = QStringLiteral("Pokud je zaškrtnuta položka %s pak položka %s musí být %s");
    // Each end is tested for itself, so a period from 2.1. to 30.12. gets two warnings.
    if (whole.Checked()) {
        if (start.day() != 1 || start.month() != 1)
            reports.AddWarningFmt(wholeYear, {whole.GetFriendlyName(), from.FriendlyName(), QStringLiteral("1.1.")},
                                  &from);
        if (end.day() != 31 || end.month() != 12)
            reports.AddWarningFmt(wholeYear, {whole.GetFriendlyName(), to.FriendlyName(), QStringLiteral("31.12.")},
                                  &to);
    } else if (din.IsFilledAndValid() && din.GetAsInteger() > DaysInRange()) {
        // The full length is allowed: for 1.3. to 10.3. the row may count 10 days, and 11 brings
        // the warning.
        reports.AddWarningFmt(QStringLiteral("Počet započtených dnů nemůže být vyšší (%d) než počet dnů v rozsahu "
                                             "od-do (%d)."),
                              {static_cast<int>(din.GetAsInteger()), DaysInRange()}, &din);
    }
    for (int month = 1; month <= 12; ++month)
        CheckMonthMark(month, start, end, reports);
}

void TReldpRow2009::CheckMonthMark(int month, const QDate& from, const QDate& to, TBlankReportList& reports)
{
    auto& mark = Named<TBlankMark>(QStringLiteral("mrkM%1").arg(month));
    if (!mark.Checked())
        return;
    // A single month beside the mark for the whole year gets only the warning about that conflict.
    // Otherwise the month must lie in the period, where one covered in part is enough: 31.3. to
    // 1.5. admits 3, 4 and 5.
    auto& whole = Named<TBlankMark>(QStringLiteral("mrkM13"));
    if (whole.Checked())
        reports.AddWarningFmt(QStringLiteral("Položka %s nesmí být zaškrtnuta pokud je zaškrtnuta položka %s."),
                              {mark.GetFriendlyName(), whole.GetFriendlyName()}, &mark);
    else if (month < from.month() || month > to.month())
        reports.AddWarningFmt(QStringLiteral("Zaškrtnutý %s je mimo rozsah od-do."), {mark.GetFriendlyName()},
                              &mark);
}

// Answers the name of the first field that stands in the way, or an empty string when the days can
// be counted. The year is tested first, since day and month alone make no date; asking about one
// edit is enough, as both share the validator.
QString TReldpRow2009::DinProblem() const
{
    auto& from = Named<TBlankValidatedEdit>(QStringLiteral("edtFro"));
    auto& to = Named<TBlankValidatedEdit>(QStringLiteral("edtTo"));
    if (!FValidator->IsApplicable(from))
        return QStringLiteral("Za rok");
    if (!from.IsFilledAndValid())
        return from.FriendlyName();
    if (!to.IsFilledAndValid())
        return to.FriendlyName();
    return QString();
}

void TReldpRow2009::tiGenerateDinClick()
{
    const QString problem = DinProblem();
    if (problem.isEmpty()) {
        // Replaces whatever day count was there before.
        Named<TBlankNumberEdit>(QStringLiteral("edtDin")).SetAsInteger(DaysInRange());
        return;
    }
    MessageDialog().Execute(QStringLiteral("<b>Počet dní v rozsahu Od - Do nelze spočítat.</b><br>Položka %1 není "
                                           "správně vyplněna.")
                                .arg(InGreenFont(problem)),
                            TMessageDialogKind::Warning, mbOK);
}

void TReldpRow2009::pmInsertRowClick()
{
    // The row does not change the page itself; as the sender, it tells the receiver which row is
    // meant.
    PostToBlank(InsertCommand, this);
}

void TReldpRow2009::pmDeleteRowClick()
{
    // The Del key on the menu button comes here without passing the menu, so withholding the item
    // would not be enough to stop it.
    if (DeleteEnabled())
        PostToBlank(DeleteCommand, this);
}

void TReldpRow2009::pmClearRowClick()
{
    ClearData();
    // Follows the clearing, so that the totals no longer include the row's old amounts.
    Compute();
}

// Also the layout's "RowCompute" handler, so the fields bound to it and the clearing of a row ask
// for the totals in the same way.
void TReldpRow2009::Compute()
{
    PostToBlank(ComputeCommand, this);
}
