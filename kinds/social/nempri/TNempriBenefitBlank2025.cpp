/*
 * Gives the second pages of the notice their common behaviour: it builds the shared blocks, passes
 * load and save events on to the page class and checks the page by rules. Prepare runs once and
 * leaves an index of the named controls, through which the rules later find what they refer to. A
 * check reads the page into plain values, lets the page class collect rules from them, and only
 * then applies the result to the controls and the report. A save ends with the form being
 * arranged.
 */
#include "kinds/social/nempri/TNempriBenefitBlank2025.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TBlankReportList.h"
#include "filing/document/TLocationList.h"
#include "formengine/TBlankFrame.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankMemo.h"
#include "formengine/TBlankSection.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/layout/BlankClasses.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "formengine/validators/TCzechBirthNumberValidator.h"
#include "formengine/validators/TCzechPostCodeValidator.h"
#include "formengine/validators/TEmailValidator.h"
#include "kinds/social/nempri/NempriPageValues.h"
#include "kinds/social/nempri/TNempriDocument2025.h"

// The order matters: the frames bring their own controls, so they must be built before the code
// lists are attached and the index is made, or their controls would be left out of both.
void TNempriBenefitBlank2025::Prepare()
{
    // A care form spreads the blocks over two pages: each page builds those it has.
    const TBlankHandlers none;
    if (auto* payment = Box().findChild<TBlankFrame*>(QStringLiteral("frmPlatebniSpojeni"))) {
        payment->BuildLayout(QStringLiteral("TNempriPlatbaFrame2025"), BlankClasses(), none);
        Named<TBlankValidatedEdit>(QStringLiteral("edtPSC")).SetValidator(new TCzechPostCodeValidator(&Box()));
    }
    if (auto* contact = Box().findChild<TBlankFrame*>(QStringLiteral("frmKontakt"))) {
        contact->BuildLayout(QStringLiteral("TNempriKontaktFrame2025"), BlankClasses(), none);
        Named<TBlankValidatedEdit>(QStringLiteral("edtKontaktniEmail")).SetValidator(new TEmailValidator(&Box()));
    }
    // The person cared for on either care form.
    if (auto* birthNumber = Box().findChild<TBlankValidatedEdit*>(QStringLiteral("edtOsetrovanaOsobaRodneCislo")))
        birthNumber->SetValidator(new TCzechBirthNumberValidator(TCzechBirthNumberValidator::DayPlus40Allowed, &Box()));
    for (TBlankDictionaryCombo* combo : Box().findChildren<TBlankDictionaryCombo*>())
        combo->SetDictionary(&CsszDictionary());
    // Unnamed objects are left out, and of several with the same name the first found stays.
    // Controls created later, such as those of new table lines, are not in the index.
    for (QObject* item : Box().findChildren<QObject*>())
        if (const QString name = item->objectName(); !name.isEmpty() && !FIndex.contains(name))
            FIndex.insert(name, item);
}

// Falls back to a search of the box when the index has no such name or holds an object of another
// type; if that fails too, Named raises EPureError.
template <class T>
T& TNempriBenefitBlank2025::Indexed(const QString& name)
{
    if (T* item = qobject_cast<T*>(FIndex.value(name)))
        return *item;
    return Named<T>(name);
}

void TNempriBenefitBlank2025::AddHandlers(TBlankHandlers& handlers)
{
    handlers.Add("BlankBoxAfterLoadData",
                 TAfterStoreDataEvent([this](QObject*, const TXmlNode& parent, const TXmlNode& node) {
                     AfterLoadData(node ? node : parent);
                 }));
    handlers.Add("BlankBoxBeforeSaveData",
                 TBeforeStoreDataEvent([this](QObject*, const TXmlNode& parent, bool&, TXmlNode& node) {
                     BeforeSaveData(node ? node : parent);
                 }));
    handlers.Add("BlankBoxAfterSaveData",
                 TAfterStoreDataEvent([this](QObject*, const TXmlNode& parent, const TXmlNode& node) {
                     AfterSaveData(node ? node : parent);
                     // After the page's own AfterSaveData, so that elements it writes are arranged
                     // too.
                     ArrangeNempriForm2025(CurrentLocation());
                 }));
    handlers.Add("BlankBoxBeforeVerifyData", TBeforeVerifyDataEvent([this](QObject*, bool&, TBlankReportList& reports) {
                     BeforeVerifyData(reports);
                 }));
}

TNempriEventActions TNempriBenefitBlank2025::SavedEvents() const
{
    // A page without a location has no saved form, so no event counts as marked.
    return CurrentLocation() ? NempriEventActions(CurrentLocation()->GetNode()) : 0;
}

void TNempriBenefitBlank2025::FollowTableHeight(TBlankDynamicTable& table, int distance)
{
    if (auto* page = qobject_cast<TBlankItem*>(table.parent()))
        page->SetHeight(page->Height() + distance);
}

void TNempriBenefitBlank2025::PaymentRules(const TNempriPageValues& values, TNempriPageRules& rules)
{
    NempriPaymentRules2025(values, NempriPaymentMarked2025(values), rules);
}

TNempriPageValues TNempriBenefitBlank2025::Values()
{
    // These values come without remarks, so they are added here; a page without the memo leaves
    // them empty.
    TNempriPageValues values = NempriPageValuesOf(Box());
    if (const auto* remarks = qobject_cast<TBlankMemo*>(FIndex.value(QStringLiteral("mmDalsiSdeleni"))))
        values.Remarks = remarks->Text();
    return values;
}

void TNempriBenefitBlank2025::BeforeVerifyData(TBlankReportList& reports)
{
    // Fresh for each check, so no rule of an earlier one remains. AfterRules comes last and can
    // rely on the fillings and section errors already being set.
    TNempriPageRules rules;
    CollectRules(Values(), rules);
    ApplyRules(rules, reports);
    AfterRules(reports);
}

// Only the controls and sections named by the rules are touched; the others keep the filling or
// error text they had. A rule that depends on a mark therefore has to name its control in both
// cases.
void TNempriBenefitBlank2025::ApplyRules(const TNempriPageRules& rules, TBlankReportList& reports)
{
    for (const auto& [control, filling] : rules.Fillings)
        Indexed<TBlankCustomEdit>(control).SetFilling(filling.Mode, filling.EmptyText);
    for (const auto& [section, text] : rules.EmptyErrors)
        Indexed<TBlankSection>(section).SetEmptyError(text);
    for (const TNempriWarning& warning : rules.Warnings)
        reports.AddWarning(warning.Text, WarningTarget(warning.Target));
}

// A target is either a control's name or a table's name with a line counted from zero: "tblX:2"
// splits at the colon into "tblX" and 2 and gives the section of the third line.
const QObject* TNempriBenefitBlank2025::WarningTarget(const QString& target)
{
    const qsizetype colon = target.indexOf(u':');
    if (colon < 0)
        return &Indexed<QObject>(target);
    const QList<TBlankTableLine*>& lines = Indexed<TBlankDynamicTable>(target.left(colon)).Lines();
    const int line = target.mid(colon + 1).toInt();
    if (line < 0 || line >= lines.size())
        throw EPureError(QStringLiteral("The benefit page of the notice has no line ") + target);
    return lines.at(line)->Section;
}
