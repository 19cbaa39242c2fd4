/*
 * Runs the confirmation of study's page around the form engine's load, verify and save steps. Two
 * values need more than a plain binding: the two-character code, which is split over two combos on
 * load and joined again on save, and the name of the department entry, which is written beside its
 * key. Before the field checks the page decides whether the correction date is required; after
 * them it checks the values that depend on each other. Controls are found by name, so the layout
 * has to keep these names.
 */
#include "kinds/social/pos/TPosBlank2009.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TBlankReportList.h"
#include "formengine/TBlankSection.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDateTimeEdit.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/layout/TBlankHandlers.h"
#include "formengine/validators/TCzechBirthNumberValidator.h"
#include "formengine/validators/TCzechPostCodeValidator.h"
#include "foundation/object/Exception.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/common/BirthNumberDate.h"

template <class T>
T& TPosBlank2009::Named(const QString& name)
{
    // The search matches both name and type; a control that was renamed or changed its class
    // raises here with its name instead of giving a null reference.
    T* item = Box().findChild<T*>(name);
    if (!item)
        throw EPureError(QStringLiteral("The confirmation of study's page has no ") + name);
    return *item;
}

TPosBlank2009::TPosBlank2009()
{
    // Covers whatever dictionary combos the layout holds, so a combo added there needs no line
    // here.
    for (TBlankDictionaryCombo* combo : Box().findChildren<TBlankDictionaryCombo*>())
        combo->SetDictionary(&CsszDictionary());
    // Kept in a field because AfterVerifyData needs the same validator again to compare the birth
    // number with the date of birth.
    FBirthNumber = new TCzechBirthNumberValidator(TCzechBirthNumberValidator::DayPlus40Allowed, &Box());
    Named<TBlankValidatedEdit>(QStringLiteral("edtClientBno")).SetValidator(FBirthNumber);
    Named<TBlankValidatedEdit>(QStringLiteral("edtCompAdrPnu")).SetValidator(new TCzechPostCodeValidator(&Box()));
}

void TPosBlank2009::AddHandlers(TBlankHandlers& handlers)
{
    handlers.Add("BlankBoxBeforeLoadData",
                 TBeforeStoreDataEvent([this](QObject*, const TXmlNode& parent, bool&, TXmlNode& node) {
                     // Uses the node when there is one and falls back to the parent; the paths in
                     // BeforeLoadData and AfterSaveData are relative to whichever is passed.
                     BeforeLoadData(node ? node : parent);
                 }));
    handlers.Add("BlankBoxAfterSaveData",
                 TAfterStoreDataEvent([this](QObject*, const TXmlNode& parent, const TXmlNode& node) {
                     AfterSaveData(node ? node : parent);
                 }));
    // Has to run before the field checks, as they judge the correction date by the filling mode
    // set here.
    handlers.Add("BlankBoxBeforeVerifyData",
                 TBeforeVerifyDataEvent([this](QObject*, bool&, TBlankReportList&) { UpdateDreFilling(); }));
    handlers.Add("BlankBoxAfterVerifyData",
                 TAfterVerifyDataEvent([this](QObject*, TBlankReportList& reports) { AfterVerifyData(reports); }));
    handlers.Add("cbxDepDataChange", TNotifyEvent([this](QObject*) { DepDataChange(); }));
}

void TPosBlank2009::DepDataChange()
{
    Named<TBlankLabel>(QStringLiteral("lblDepValue"))
        .SetCaption(Named<TBlankDictionaryCombo>(QStringLiteral("cbxDep")).GetEntryValue());
}

QString TPosBlank2009::GetCod()
{
    // Starts as two spaces so that each combo keeps its own position. "A" with an empty second
    // combo gives "A ", an empty first with "B" gives " B", and two empty combos give an empty
    // string, not two spaces.
    QString code(2, u' ');
    const auto take = [this, &code](const char* combo, int position) {
        const QString key = Named<TBlankDictionaryCombo>(QLatin1String(combo)).GetKey();
        // Only the first character of a key is taken, so a longer key in the dictionary would be
        // cut.
        if (!key.isEmpty())
            code[position] = key.at(0);
    };
    take("cbxCod1", 0);
    take("cbxCod2", 1);
    return code.trimmed().isEmpty() ? QString() : code;
}

void TPosBlank2009::BeforeLoadData(const TXmlNode& form)
{
    const QString code = XmlGetText(form, QStringLiteral("items/t1/@cod"));
    const auto select = [this, &code](const char* combo, int position) {
        // The reverse of GetCod. "A1" selects "A" and "1"; " B" clears the first combo and selects
        // "B" in the second. A shorter or missing code clears the combos it does not reach, so
        // nothing remains from a form loaded before.
        const QString key = code.size() > position ? QString(code.at(position)).trimmed() : QString();
        Named<TBlankDictionaryCombo>(QLatin1String(combo)).SetKey(key);
    };
    select("cbxCod1", 0);
    select("cbxCod2", 1);
}

void TPosBlank2009::AfterSaveData(const TXmlNode& form)
{
    // Stores the text of the chosen entry, not its key. It is taken from the combo at each save,
    // so the name follows a changed choice.
    XmlSelectNode(form, QStringLiteral("@nam"), TXmlSelectMode::Create)
        .SetText(Named<TBlankDictionaryCombo>(QStringLiteral("cbxDep")).GetEntryValue());
    // Written also when no code is chosen; the empty text then replaces a code saved earlier.
    XmlSelectNode(form, QStringLiteral("items/t1/@cod"), TXmlSelectMode::Create).SetText(GetCod());
}

void TPosBlank2009::UpdateDreFilling()
{
    auto& type = Named<TBlankDictionaryCombo>(QStringLiteral("cbxTyp"));
    auto& correction = Named<TBlankDateTimeEdit>(QStringLiteral("edtDre"));
    // Without a type it is not yet known whether the form is a correction, so the date is left
    // optional. Type 51 makes it mandatory, and with other types it must stay empty, with the
    // message that explains why.
    if (!type.IsFilled())
        correction.SetFillingMode(TFillingMode::fmOptionally);
    else if (type.GetKey() == u"51")
        correction.SetFillingMode(TFillingMode::fmMandatory);
    else
        correction.SetFilling(TFillingMode::fmEmpty,
                              QStringLiteral("Položka %s se vyplňuje jen u opravného formuláře (tj. pokud má "
                                             "položka Typ hodnotu 51)."));
}

void TPosBlank2009::AfterVerifyData(TBlankReportList& reports)
{
    // The number and the date are separate fields that can each be valid alone, so they are
    // compared only after the field checks.
    CheckBirthNumberDate(*FBirthNumber, Named<TBlankValidatedEdit>(QStringLiteral("edtClientBno")),
                         Named<TBlankDateTimeEdit>(QStringLiteral("edtClientBirthDat")), reports);
    // Each half can be valid while the pair is not, so the joined code is looked up: "A" and "1"
    // are checked as "A1". With either combo empty this check is skipped. The warning points at
    // the section, as neither combo alone is at fault.
    if (Named<TBlankDictionaryCombo>(QStringLiteral("cbxCod1")).IsFilled() &&
        Named<TBlankDictionaryCombo>(QStringLiteral("cbxCod2")).IsFilled() &&
        !CsszDictionary().HasKey(QStringLiteral("Pos2009_Cod"), GetCod()))
        reports.AddWarning(QStringLiteral("Položka Kód obsahuje nedovolenou kombinaci znaků."),
                           &Named<TBlankSection>(QStringLiteral("secCod")));
    auto& from = Named<TBlankDateTimeEdit>(QStringLiteral("edtItemsT1Fro"));
    auto& to = Named<TBlankDateTimeEdit>(QStringLiteral("edtItemsT1To"));
    // Compared only when both dates are filled and valid, so an open or unreadable range gets no
    // second warning here. A range of a single day, with equal dates, passes.
    if (from.IsFilledAndValid() && to.IsFilledAndValid() && from.GetAsDateTime() > to.GetAsDateTime())
        reports.AddWarning(
            QStringLiteral("Chybně vyplněný rozsah od-do (datum konce je dřívější než datum počátku)."),
            &Named<TBlankSection>(QStringLiteral("secFroTo")));
}
