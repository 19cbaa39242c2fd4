/*
 * Runs the discount notice's page: it attaches the dictionary and validators to the controls,
 * relays the form before a save and cross-checks the marks and dates after the field checks. The
 * controls are found by their names in the page's box, so code and layout have to agree on those
 * names. The checks share one report list and tell their own result from the growth of its count.
 * Warnings point at the control the user has to change.
 */
#include "kinds/social/ozuspoj/TOzuspojBlank2023.h"

#include "filing/cssz/TXmlTemplate.h"
#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TBlankReportList.h"
#include "formengine/TBlankMark.h"
#include "formengine/edits/TBlankDateTimeEdit.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/validators/TCzechBirthNumberValidator.h"
#include "formengine/validators/TEmailValidator.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/common/TCsszTemplateDocument.h"
#include "kinds/social/ozuspoj/OzuspojKinds.h"

namespace {

// The two placeholders are filled in order: first the mark of the notice's type, then the mark of
// the date it demands or forbids.
const QString MustBeChecked = QStringLiteral("Pokud je %s musí být zaškrtnuto %s.");
const QString MustNotBeChecked = QStringLiteral("Pokud je %s nesmí být zaškrtnuto %s.");

} // namespace

template <class T>
T& TOzuspojBlank2023::Named(const QString& name)
{
    // findChild gives null when no child has both this name and this type. Raising here names the
    // missing control at once, instead of a null reference failing later at some distant use.
    T* item = Box().findChild<T*>(name);
    if (!item)
        throw EPureError(QStringLiteral("The premium-discount page has no ") + name);
    return *item;
}

TOzuspojBlank2023::TOzuspojBlank2023()
{
    // Each lookup raises when the control is missing, so a layout that has lost one of these three
    // stops the page from being constructed.
    Named<TBlankDictionaryCombo>(QStringLiteral("cbxKodOssz")).SetDictionary(&CsszDictionary());
    Named<TBlankValidatedEdit>(QStringLiteral("edtRodneCislo"))
        .SetValidator(new TCzechBirthNumberValidator(TCzechBirthNumberValidator::DayPlus40Allowed, &Box()));
    Named<TBlankValidatedEdit>(QStringLiteral("edtKontaktEmail")).SetValidator(new TEmailValidator(&Box()));
}

void TOzuspojBlank2023::AddHandlers(TBlankHandlers& handlers)
{
    // The handlers capture this page by pointer, so they must not be called after it is destroyed.
    handlers.Add("PageBeforePlaceData",
                 TBeforeStoreDataEvent([this](QObject*, const TXmlNode& root, bool& process, TXmlNode& form) {
                     BeforePlaceData(root, process, form);
                 }));
    handlers.Add("PageAfterVerifyData",
                 TAfterVerifyDataEvent([this](QObject*, TBlankReportList& reports) { AfterVerifyData(reports); }));
}

// The controls then save into the template's elements: nothing of an older
// layout of the form survives a save.
void TOzuspojBlank2023::BeforePlaceData(const TXmlNode& root, bool& process, TXmlNode& form)
{
    // The reset comes first and the form is looked up after it, because the reset lays the
    // elements anew; a node taken earlier might no longer be the one in the tree that the controls
    // should write to.
    TCsszTemplateDocument::ResetFromTemplate(*OzuspojTemplate2023(), root, TInvolvedElements::All().get());
    form = XmlSelectNode(root, QStringLiteral("formularOzuspoj"), TXmlSelectMode::Find);
    process = false;
}

void TOzuspojBlank2023::AfterVerifyData(TBlankReportList& reports)
{
    // The short circuit keeps follow-up warnings away. A start notice without its "from" mark gets
    // that one warning, and its dates are not examined until the mark is right.
    if (VerifyType(reports) && VerifyMarkedDates(reports))
        VerifyDateOrder(reports);
}

// False when the group found a fault, also a missing type, which the
// section reports.
bool TOzuspojBlank2023::VerifyType(TBlankReportList& reports)
{
    auto& from = Named<TBlankMark>(QStringLiteral("mrkDatumOd"));
    auto& to = Named<TBlankMark>(QStringLiteral("mrkDatumDo"));
    // The list may already hold reports of the field checks, so the result compares counts instead
    // of asking for an empty list. With 2 reports before and 2 after, the group passes; with 3
    // after, it fails.
    const int count = reports.GetCount();
    // The types are tried in the order start, end, cancel, and the first checked one decides.
    // Start and cancel demand the "from" mark and leave the "to" mark free; end forbids "from" and
    // demands "to".
    if (auto& start = Named<TBlankMark>(QStringLiteral("mrkTypPodaniUplatneni")); start.Checked()) {
        if (!from.Checked())
            reports.AddWarningFmt(MustBeChecked, {start.FriendlyName(), from.FriendlyName()}, &from);
    } else if (auto& end = Named<TBlankMark>(QStringLiteral("mrkTypPodaniSkonceni")); end.Checked()) {
        if (from.Checked())
            reports.AddWarningFmt(MustNotBeChecked, {end.FriendlyName(), from.FriendlyName()}, &from);
        // Independent of the test above: an end notice with "from" checked and "to" unchecked gets
        // both warnings in one pass.
        if (!to.Checked())
            reports.AddWarningFmt(MustBeChecked, {end.FriendlyName(), to.FriendlyName()}, &to);
    } else if (auto& cancel = Named<TBlankMark>(QStringLiteral("mrkTypPodaniStorno")); cancel.Checked()) {
        if (!from.Checked())
            reports.AddWarningFmt(MustBeChecked, {cancel.FriendlyName(), from.FriendlyName()}, &from);
    } else {
        // Nothing was added to the list on this path, so the comparison of counts below would give
        // true; the result has to be returned explicitly.
        return false;
    }
    return reports.GetCount() == count;
}

bool TOzuspojBlank2023::VerifyMarkedDates(TBlankReportList& reports)
{
    const int count = reports.GetCount();
    // Each mark is paired with its own date, and both pairs are checked even when the first one
    // fails. A mark and its date must agree in both directions: checked with a date, or unchecked
    // without one.
    for (const auto& [markName, dateName] : {std::pair{QStringLiteral("mrkDatumOd"), QStringLiteral("edtDatumOd")},
                                             std::pair{QStringLiteral("mrkDatumDo"), QStringLiteral("edtDatumDo")}}) {
        auto& mark = Named<TBlankMark>(markName);
        auto& date = Named<TBlankDateTimeEdit>(dateName);
        if (mark.Checked() && date.IsEmpty())
            reports.AddWarningFmt(QStringLiteral("Pokud je zaškrtnuto %s musí být položka %s vyplněna."),
                                  {mark.FriendlyName(), date.FriendlyName()}, &date);
        else if (!mark.Checked() && !date.IsEmpty())
            reports.AddWarningFmt(QStringLiteral("Pokud není zaškrtnuto %s musí být položka %s prázdná."),
                                  {mark.FriendlyName(), date.FriendlyName()}, &date);
    }
    return reports.GetCount() == count;
}

void TOzuspojBlank2023::VerifyDateOrder(TBlankReportList& reports)
{
    auto& from = Named<TBlankDateTimeEdit>(QStringLiteral("edtDatumOd"));
    auto& to = Named<TBlankDateTimeEdit>(QStringLiteral("edtDatumDo"));
    // The order is judged only when both dates are filled and valid, so a notice with one date
    // passes. Equal dates pass too; from 1.3.2023 to 1.2.2023 is reported at the "to" date.
    if (from.IsFilledAndValid() && to.IsFilledAndValid() && to.GetAsDateTime() < from.GetAsDateTime())
        reports.AddWarningFmt(QStringLiteral("%s nemůže být dřívější než %s."), {to.FriendlyName(), from.FriendlyName()},
                              &to);
}
