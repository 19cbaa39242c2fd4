/*
 * Drives the pre-registration page: it prepares the form's XML around loading and saving, checks
 * the fields against the chosen action and makes new form GUIDs. The constructor equips the
 * controls with their dictionary and validator, and AddHandlers ties the named events of the page
 * box and the menu item to the methods here. Loading lays a full template skeleton under the form
 * and saving prunes the form by the same template. Before verification the action sets how six
 * fields must be filled.
 */
#include "kinds/social/regzec/TPrezecBlank2026.h"

#include "filing/cssz/TXmlTemplate.h"
#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TBlankReportList.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/layout/TBlankHandlers.h"
#include "formengine/validators/TCzechBirthNumberValidator.h"
#include "foundation/object/Exception.h"
#include "foundation/text/PureFormat.h"
#include "kinds/social/common/TCsszTemplateDocument.h"
#include "kinds/social/regzec/RegzecKinds.h"

#include <QUuid>
#include <array>

namespace {

// The fields whose filling the action decides, in their order.
const std::array<const char*, 6> ActionFields{"edtPredat",         "edtClientNameSur",  "edtClientNameFir",
                                              "edtClientBirthNam", "edtClientBirthCit", "cbxClientStatCnt"};

// How the action fills those fields; an action missing here leaves them
// optional. The message of "must stay empty" names the action by its value.
struct TActionFilling
{
    const char16_t* Action;
    TFillingMode Mode;
    bool NamedAction;
};
// Only actions that differ from optional filling need an entry. Actions are compared as the
// combo's text keys, not as numbers.
constexpr std::array<TActionFilling, 2> ActionFillings{{
    {u"9", TFillingMode::fmMandatory, false},
    {u"10", TFillingMode::fmEmpty, true},
}};

// Raises instead of answering null, so callers can use the control at once; a control of another
// class counts as missing.
template <class T>
T& Named(QObject& box, const QString& name)
{
    T* item = box.findChild<T*>(name);
    if (!item)
        throw EPureError(QStringLiteral("The pre-registration page has no ") + name);
    return *item;
}

} // namespace

TPrezecBlank2026::TPrezecBlank2026()
{
    // Every dictionary combo below the box is covered, so a combo added to the page needs no line
    // here.
    for (TBlankDictionaryCombo* combo : Box().findChildren<TBlankDictionaryCombo*>())
        combo->SetDictionary(&CsszDictionary());
    Named<TBlankValidatedEdit>(Box(), QStringLiteral("edtClientBno"))
        .SetValidator(new TCzechBirthNumberValidator(TCzechBirthNumberValidator::DayPlus40Allowed, &Box()));
}

QString TPrezecBlank2026::NewFormGuid()
{
    // 32 hexadecimal digits and 4 hyphens make the 36 characters; the upper-casing is needed
    // because QUuid writes lower-case digits.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

void TPrezecBlank2026::AddHandlers(TBlankHandlers& handlers)
{
    handlers.Add("BlankBoxBeforePlaceData",
                 TBeforeStoreDataEvent([](QObject*, const TXmlNode& parent, bool& process, TXmlNode& node) {
                     // The event may come without a node of its own; the parent is then the form
                     // to work on. The save handler chooses in the same way.
                     BeforePlaceData(node ? node : parent, process);
                 }));
    handlers.Add("BlankBoxAfterSaveData",
                 TAfterStoreDataEvent([](QObject*, const TXmlNode& parent, const TXmlNode& node) {
                     AfterSaveData(node ? node : parent);
                 }));
    handlers.Add("BlankBoxBeforeVerifyData", TBeforeVerifyDataEvent([this](QObject*, bool&, TBlankReportList& reports) {
                     BeforeVerifyData(reports);
                 }));
    handlers.Add("miGenerateIdFormClick", TNotifyEvent([this](QObject*) { GenerateIdForm(); }));
}

// A full empty skeleton, so that the controls save into the template's order.
void TPrezecBlank2026::BeforePlaceData(const TXmlNode& form, bool& process)
{
    TCsszTemplateDocument::ResetFromTemplate(TCsszTemplateDocument::Template(PrezecTemplate2026), form,
                                             TInvolvedElements::All().get());
    process = false;
}

void TPrezecBlank2026::AfterSaveData(const TXmlNode& form)
{
    // Has to use the template BeforePlaceData filled the form from, as the pruning judges the
    // form's elements by it.
    TCsszTemplateDocument::Template(PrezecTemplate2026)
        .Prune(form, TInvolvedElements::WithoutAnyOfTags({QStringLiteral("mandatory")}).get(), false);
}

// Runs before the controls check themselves, because it sets the filling mode they are checked by.
// Only the citizenship rule is reported directly.
void TPrezecBlank2026::BeforeVerifyData(TBlankReportList& reports)
{
    auto& action = Named<TBlankDictionaryCombo>(Box(), QStringLiteral("cbxAct"));
    // An empty or invalid action gives an empty key, which matches no entry: the mode stays
    // optional and the message empty.
    const QString key = action.IsFilledAndValid() ? action.GetKey() : QString();
    TFillingMode mode = TFillingMode::fmOptionally;
    QString message;
    for (const TActionFilling& filling : ActionFillings)
        if (key == QStringView(filling.Action)) {
            mode = filling.Mode;
            // "%%s" stays a place for the field's name, which its check fills.
            if (filling.NamedAction)
                message = PureFormat(QStringLiteral("Položka %%s nesmí být vyplněna pro akci %s."),
                                     {action.GetEntryValue()});
        }
    // Set on every run, also to optional, so that nothing remains of the previous action. After a
    // change from 9 to 10 the same six fields go from mandatory to empty.
    for (const char* name : ActionFields)
        Named<TBlankCustomEdit>(Box(), QLatin1String(name)).SetFilling(mode, message);

    // Asked for action 9 only. An empty or invalid citizenship is left to the filling mode, so it
    // is not reported a second time here.
    auto& citizenship = Named<TBlankDictionaryCombo>(Box(), QStringLiteral("cbxClientStatCnt"));
    if (key == u"9" && citizenship.IsFilledAndValid() && citizenship.GetKey() != u"CZ")
        reports.AddWarning(QStringLiteral("Předregistraci je možné použít pouze pro zaměstnance s českým občanstvím."),
                           &citizenship);
}

// Replaces whatever GUID the field holds; each click gives a different one.
void TPrezecBlank2026::GenerateIdForm()
{
    Named<TBlankCustomEdit>(Box(), QStringLiteral("edtIdform")).SetText(NewFormGuid());
}
