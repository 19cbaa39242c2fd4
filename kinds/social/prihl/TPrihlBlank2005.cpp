/*
 * Runs the page of one registration: finds its fields by name, gives them validators and
 * dictionaries, and warns about answers that contradict each other. The constructor does the
 * wiring, and AddHandlers ties the page's event names to methods for the time after loading and
 * after verifying. The issuing country in cbxCompCni decides the validator of edtCompId, so that
 * field is shown or loaded anew after the country changes or is loaded.
 */
#include "kinds/social/prihl/TPrihlBlank2005.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TBlankReportList.h"
#include "formengine/TBlankBox.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/edits/TBlankDateTimeEdit.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/layout/TBlankHandlers.h"
#include "formengine/validators/TCzechBirthNumberValidator.h"
#include "formengine/validators/TCzechCompanyIdValidator.h"
#include "foundation/object/Exception.h"
#include "foundation/text/DateTime.h"
#include "kinds/social/common/BirthNumberDate.h"

namespace {

const char* const CodeFields[] = {"cbxClientStatMal", "cbxClientStatSta", "cbxClientAdrCnt", "cbxClientStatCnt",
                                  "cbxCompCni",       "cbxCompCnt",       "cbxJobRel",       "cbxJobPer",
                                  "cbxPensTyp",       "cbxForinCnt",      "cbxDep"};

} // namespace

// Looks for a child of Box() with this object name and type. Either one not fitting makes
// findChild return null, which ends in EPureError, so a field renamed on the page shows up at its
// first use and not as a null reference.
template <class T>
T& TPrihlBlank2005::Named(const QString& name)
{
    T* item = Box().findChild<T*>(name);
    if (!item)
        throw EPureError(QStringLiteral("The registration's page has no ") + name);
    return *item;
}

// edtClientBno gets one fixed validator, while edtCompId asks for its own through a callback,
// since its rule depends on another field. The class holds both validators as plain pointers and
// deletes neither; each is given &Box() when made.
TPrihlBlank2005::TPrihlBlank2005()
{
    FBirthNumber = new TCzechBirthNumberValidator(TCzechBirthNumberValidator::DayPlus40Allowed, &Box());
    Named<TBlankValidatedEdit>(QStringLiteral("edtClientBno")).SetValidator(FBirthNumber);
    FCompanyId = new TCzechCompanyIdValidator(&Box());
    Named<TBlankValidatedEdit>(QStringLiteral("edtCompId")).OnGetValidator =
        [this](QObject*, TBlankEditValidator*& validator) { edtCompIdGetValidator(validator); };
    // Each name has to belong to a TBlankDictionaryCombo on the page; otherwise Named throws and
    // the page cannot be constructed.
    for (const char* field : CodeFields)
        Named<TBlankDictionaryCombo>(QLatin1String(field)).SetDictionary(&CsszDictionary());
}

TPrihlBlank2005::~TPrihlBlank2005() = default;

void TPrihlBlank2005::AddHandlers(TBlankHandlers& handlers)
{
    // When the event brings no node of its own, the parent is taken as the form.
    handlers.Add("Page1AfterLoadData",
                 TAfterStoreDataEvent([this](QObject*, const TXmlNode& parent, const TXmlNode& node) {
                     Page1AfterLoadData(node ? node : parent);
                 }));
    handlers.Add("Page1AfterVerifyData",
                 TAfterVerifyDataEvent([this](QObject*, TBlankReportList& reports) { Page1AfterVerifyData(reports); }));
    // Another issuer checks the IČ another way: it is shown anew.
    handlers.Add("cbxCompCniDataChange", TNotifyEvent([this](QObject*) {
                     Named<TBlankValidatedEdit>(QStringLiteral("edtCompId")).RefreshText();
                 }));
}

void TPrihlBlank2005::edtCompIdGetValidator(TBlankEditValidator*& validator)
{
    const QString country = Named<TBlankDictionaryCombo>(QStringLiteral("cbxCompCni")).GetKey();
    // An empty key or "CZ" gives FCompanyId; any other key, such as "SK", leaves the field without
    // a validator.
    validator = country.isEmpty() || country == u"CZ" ? FCompanyId : nullptr;
}

// The number may have been loaded while cbxCompCni still held its former value, and so under the
// wrong validator; this second load uses the right one.
void TPrihlBlank2005::Page1AfterLoadData(const TXmlNode& form)
{
    // After the issuing country, which decides how the IČ is shown.
    Named<TBlankValidatedEdit>(QStringLiteral("edtCompId")).LoadData(form, true);
}

// Judges a filled and valid date by its year alone: 31.12.2008 passes, 1.1.2009 is warned about.
// Empty and malformed dates are passed over here.
void TPrihlBlank2005::CheckPeriodDate(const QString& field, TBlankReportList& reports)
{
    auto& edit = Named<TBlankDateTimeEdit>(field);
    if (edit.IsFilledAndValid() && DateOf(edit.GetAsDateTime()).year() >= 2009)
        reports.AddWarning(QStringLiteral("Tento formulář lze použít pouze pro období do 31.12.2008 (pro období od "
                                          "1.1.2009 použíjte formulář Oznámení o nástupu do zaměstnání)."),
                           &edit);
}

void TPrihlBlank2005::RequireAddressInCzechRepublic(TBlankReportList& reports)
{
    auto& country = Named<TBlankDictionaryCombo>(QStringLiteral("cbxClientAdrCnt"));
    // An empty or invalid country ends the check just as "CZ" does, so the Czech address is asked
    // for only once a valid foreign country is given.
    if (!country.IsFilledAndValid() || country.GetKey() == u"CZ")
        return;
    // Each empty field gets its own warning, so up to four may be added.
    for (const char* field : {"edtClientFdrStr", "edtClientFdrNum", "edtClientFdrCit", "edtClientFdrPnu"}) {
        auto& edit = Named<TBlankCustomEdit>(QLatin1String(field));
        if (!edit.IsFilled())
            reports.AddWarningFmt(QStringLiteral("Pokud má pojištěnec trvalý pobyt mimo ČR musí být položka %s "
                                                 "vyplněna."),
                                  {edit.FriendlyName()}, &edit);
    }
}

// The checks do not stop one another: a finding in one leaves the rest to run. A rule is tried
// only when the fields it starts from are filled and valid, so a half-filled form is not accused
// of contradictions.
void TPrihlBlank2005::Page1AfterVerifyData(TBlankReportList& reports)
{
    for (const char* field : {"edtFro", "edtJobFro", "edtJobTo"})
        CheckPeriodDate(QLatin1String(field), reports);

    auto& number = Named<TBlankValidatedEdit>(QStringLiteral("edtClientBno"));
    auto& birth = Named<TBlankDateTimeEdit>(QStringLiteral("edtClientBirthDat"));
    CheckBirthNumberDate(*FBirthNumber, number, birth, reports);

    auto& sex = Named<TBlankDictionaryCombo>(QStringLiteral("cbxClientStatMal"));
    // The details are read only from a filled and valid number. "M" with a woman's number and "Ž"
    // with a man's are reported; other keys pass.
    if (number.IsFilledAndValid() && sex.IsFilledAndValid()) {
        const bool female = FBirthNumber->GetDetails(number).Female;
        const QString key = sex.GetKey();
        if ((key == u"M" && female) || (key == u"Ž" && !female))
            reports.AddWarning(QStringLiteral("Pohlaví se neshoduje s rodným číslem."), &sex);
    }

    RequireAddressInCzechRepublic(reports);

    auto& entry = Named<TBlankDateTimeEdit>(QStringLiteral("edtJobFro"));
    auto& end = Named<TBlankDateTimeEdit>(QStringLiteral("edtJobTo"));
    // Equal values pass; only an entry later than the end is reported, and the warning is attached
    // to the end.
    if (entry.IsFilledAndValid() && end.IsFilledAndValid() && entry.GetAsDateTime() > end.GetAsDateTime())
        reports.AddWarning(QStringLiteral("Datum ukončení zaměstnání nesmí být dřívější než datum vstupu do "
                                          "zaměstnání."),
                           &end);

    auto& since = Named<TBlankDateTimeEdit>(QStringLiteral("edtPensTak"));
    auto& pension = Named<TBlankDictionaryCombo>(QStringLiteral("cbxPensTyp"));
    // Works one way only: a date without a pension type is reported, a type without a date is not.
    if (since.IsFilledAndValid() && !pension.IsFilled())
        reports.AddWarningFmt(QStringLiteral("Pokud je uvedena položka %s musí být uvedena také položka %s."),
                              {since.FriendlyName(), pension.FriendlyName()}, &pension);

    auto& activity = Named<TBlankDictionaryCombo>(QStringLiteral("cbxJobRel"));
    // Needs mrkAct1 ticked and a valid activity other than "Z". Both fields are then tested
    // separately, and the warning quotes the activity's entry text.
    if (Named<TBlankMark>(QStringLiteral("mrkAct1")).Checked() && activity.IsFilledAndValid() &&
        activity.GetKey() != u"Z")
        for (const char* field : {"edtJobDay", "edtJobTim"}) {
            auto& edit = Named<TBlankNumberEdit>(QLatin1String(field));
            if (!edit.IsFilled())
                reports.AddWarningFmt(QStringLiteral("U přihlášky pro druh činnosti \"%s\" musí být uvedena položka "
                                                     "%s."),
                                      {activity.GetEntryValue(), edit.FriendlyName()}, &edit);
        }
}
