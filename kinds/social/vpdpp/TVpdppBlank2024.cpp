/*
 * Connects the page of one income-report form to the data and verification events of the form
 * engine. On saving, the form is first rebuilt from the template, then the controls write into it,
 * and finally the empty optional elements are pruned. On loading, yes-no marks in a second
 * notation are recognised as well. Before verification the page's content is condensed into a
 * TVpdppState, VpdppRules2024 decides on it, and the decisions are put back on the controls.
 * Controls are found by name and cached for the life of the page.
 */
#include "kinds/social/vpdpp/TVpdppBlank2024.h"

#include "filing/cssz/TXmlTemplate.h"
#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TBlankReportList.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankSection.h"
#include "formengine/edits/TBlankDateTimeEdit.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/validators/TCzechBirthNumberValidator.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/common/BirthDateCheck.h"
#include "kinds/social/common/TCsszTemplateDocument.h"
#include "kinds/social/vpdpp/VpdppKinds.h"
#include "kinds/social/vpdpp/VpdppRules2024.h"

#include <array>

namespace {

// Pairs each action mark of the page with its action. The order counts when more than one mark is
// checked, because BeforeVerifyData keeps the last match.
const std::array<std::pair<const char*, TVpdppAkce>, 5> AkceMarks{{
    {"mrkVykazPrijmu", TVpdppAkce::VykazPrijmu},
    {"mrkNastup", TVpdppAkce::Nastup},
    {"mrkSkonceni", TVpdppAkce::Skonceni},
    {"mrkOprava", TVpdppAkce::Oprava},
    {"mrkStorno", TVpdppAkce::Storno},
}};

} // namespace

// Finds a control by name and remembers it as a plain QObject, so one control can be asked for
// first as TBlankDateTimeEdit and later as its base TBlankCustomEdit. Throws EPureError when the
// name is missing or the control is not a T.
template <class T>
T& TVpdppBlank2024::Named(const QString& name)
{
    // The page's controls are fixed, and every form's check asks for them.
    QObject*& found = FNamed[name];
    // A failed search leaves a null entry, so the next call for that name searches again.
    if (!found)
        found = Box().findChild<T*>(name);
    T* item = qobject_cast<T*>(found);
    if (!item)
        throw EPureError(QStringLiteral("The income-report page has no ") + name);
    return *item;
}

TVpdppBlank2024::TVpdppBlank2024()
{
    for (TBlankDictionaryCombo* combo : Box().findChildren<TBlankDictionaryCombo*>())
        combo->SetDictionary(&CsszDictionary());
    Named<TBlankValidatedEdit>(QStringLiteral("edtRodneCislo"))
        .SetValidator(new TCzechBirthNumberValidator(TCzechBirthNumberValidator::DayPlus40Allowed, &Box()));
}

void TVpdppBlank2024::AddHandlers(TBlankHandlers& handlers)
{
    // The handlers pass on the node when there is one and its parent otherwise, so the methods
    // below take whichever of the two is present as the form.
    handlers.Add("BlankBoxBeforePlaceData",
                 TBeforeStoreDataEvent([this](QObject*, const TXmlNode& parent, bool& process, TXmlNode& node) {
                     BeforePlaceData(node ? node : parent, process);
                 }));
    handlers.Add("BlankBoxAfterLoadData",
                 TAfterStoreDataEvent([this](QObject*, const TXmlNode& parent, const TXmlNode& node) {
                     AfterLoadData(node ? node : parent);
                 }));
    handlers.Add("BlankBoxAfterSaveData",
                 TAfterStoreDataEvent([this](QObject*, const TXmlNode& parent, const TXmlNode& node) {
                     AfterSaveData(node ? node : parent);
                 }));
    handlers.Add("BlankBoxBeforeVerifyData", TBeforeVerifyDataEvent([this](QObject*, bool&, TBlankReportList& reports) {
                     BeforeVerifyData(reports);
                 }));
}

// The controls then save into the template's elements, so that the form
// follows the template's order.
void TVpdppBlank2024::BeforePlaceData(const TXmlNode& form, bool& process)
{
    // Has to come before the controls save: laying the template afterwards would undo their values
    // and their order.
    TCsszTemplateDocument::ResetFromTemplate(TCsszTemplateDocument::Template(VpdppTemplate2024), form,
                                             TInvolvedElements::All().get());
    process = false;
}

// Compares the text at each mark's own XPath with the second notation, so "0" at the path of
// mrkZmrN checks that mark. Marks are only ever switched on here; any other text leaves them as
// the normal load set them.
void TVpdppBlank2024::AfterLoadData(const TXmlNode& form)
{
    // Files of other programs write the yes-no marks as "1" and "0".
    const std::pair<const char*, const char*> marks[] = {{"mrkZmrA", "1"},
                                                         {"mrkZmrN", "0"},
                                                         {"mrkPrijemPoSkonceniA", "1"},
                                                         {"mrkPrijemPoSkonceniN", "0"}};
    for (const auto& [name, alternative] : marks) {
        auto& mark = Named<TBlankMark>(QLatin1String(name));
        if (XmlGetText(form, mark.XPath()) == QLatin1String(alternative))
            mark.SetChecked(true);
    }
}

void TVpdppBlank2024::AfterSaveData(const TXmlNode& form)
{
    // Elements tagged "mandatory" are kept out of the pruning and stay in the form even when
    // empty. This must follow the save, when it is known which elements got a value.
    TCsszTemplateDocument::Template(VpdppTemplate2024)
        .Prune(form, TInvolvedElements::WithoutAnyOfTags({QStringLiteral("mandatory")}).get(), true);
}

// Runs before the field checks, because the filling modes set here are what those checks go by.
void TVpdppBlank2024::BeforeVerifyData(TBlankReportList& reports)
{
    auto& birthNumber = Named<TBlankValidatedEdit>(QStringLiteral("edtRodneCislo"));
    CheckBirthDateOfNumber(Named<TBlankDateTimeEdit>(QStringLiteral("edtDatumNarozeni")), birthNumber,
                           &Named<TBlankSection>(QStringLiteral("secPojistenecNarozeni")), reports);

    TVpdppState state;
    // No mark checked leaves the action at None. There is no break, so with both mrkNastup and
    // mrkStorno checked the result is Storno, the later entry.
    for (const auto& [name, akce] : AkceMarks)
        if (Named<TBlankMark>(QLatin1String(name)).Checked())
            state.Akce = akce;
    state.RodneCisloEmpty = birthNumber.IsEmpty();
    auto& citizenship = Named<TBlankDictionaryCombo>(QStringLiteral("cbxStatniObcanstvi"));
    // Emptiness is tested before validity, since the rules treat an empty citizenship like a
    // foreign one but an invalid one differently.
    if (citizenship.IsEmpty())
        state.Citizenship = TVpdppCitizenship::Empty;
    else if (!citizenship.IsValid())
        state.Citizenship = TVpdppCitizenship::Invalid;
    else
        state.Citizenship = citizenship.GetKey() == u"CZ" ? TVpdppCitizenship::Czech : TVpdppCitizenship::Other;
    auto& incomeAfterEnd = Named<TBlankMark>(QStringLiteral("mrkPrijemPoSkonceniA"));
    state.PrijemPoSkonceniA = incomeAfterEnd.Checked();
    state.PrijemPoSkonceniFilled =
        incomeAfterEnd.Checked() || Named<TBlankMark>(QStringLiteral("mrkPrijemPoSkonceniN")).Checked();

    // The friendly name of the "Ano" mark goes along because one of the messages quotes it.
    const TVpdppRules rules = VpdppRules2024(state, incomeAfterEnd.FriendlyName());
    // Modes are set on every run, also when they are optional, so a field made mandatory under one
    // action is released again after the user picks another.
    birthNumber.SetFilling(rules.RodneCislo.Mode, rules.RodneCislo.Message);
    // These fields are of different control classes, hence the access through their common base;
    // they share one decision.
    for (const char* field : {"edtDatumNarozeni", "edtMistoNarozeni", "cbxPohlavi", "edtRodnePrijmeni"})
        Named<TBlankCustomEdit>(QLatin1String(field)).SetFilling(rules.BirthDetails.Mode, rules.BirthDetails.Message);
    Named<TBlankCustomEdit>(QStringLiteral("edtZamestnaniDo"))
        .SetFilling(rules.ZamestnaniDo.Mode, rules.ZamestnaniDo.Message);
    Named<TBlankCustomEdit>(QStringLiteral("edtPrijmyZuctovane"))
        .SetFilling(rules.PrijmyZuctovane.Mode, rules.PrijmyZuctovane.Message);
    // An empty text means there is nothing to warn about; otherwise the section's friendly name
    // fills the "%s".
    if (!rules.PrijemPoSkonceniWarning.isEmpty()) {
        auto& section = Named<TBlankSection>(QStringLiteral("secPrijemPoSkonceni"));
        reports.AddWarningFmt(rules.PrijemPoSkonceniWarning, {section.FriendlyName()}, &section);
    }
}
