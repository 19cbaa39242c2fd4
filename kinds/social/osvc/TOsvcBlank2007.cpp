/*
 * Fills in and checks the pages of the overview for the self-employed. Handlers are registered by
 * name in AddHandlers; Compute runs ComputeSteps, where later steps read the fields that earlier
 * ones wrote, so their order must stay. The fields themselves hold the state: a value typed into
 * an unlocked field is left in place and carried on by the steps that follow. The virtual
 * Constants() picks the year's figures, and its Computes flag switches computing and checking on
 * or off. After verification, month counts and birth dates that disagree are added to the reports
 * as warnings.
 */
#include "kinds/social/osvc/TOsvcBlank2007.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TBlankReportList.h"
#include "formengine/DecimalRounding.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDateTimeEdit.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/validators/TCzechBirthNumberValidator.h"
#include "foundation/system/VexCommon.h"
#include "foundation/xml/MsXml.h"

#include <algorithm>
#include <optional>

namespace {

TDecimal Up(const TDecimal& value)
{
    return DecimalRoundDouble(value, 0, drRndPos);
}

TDecimal Half(const TDecimal& value)
{
    return DecimalRoundDouble(value, 2, drHalfUp);
}

// A step writes only into a field under automatic computation; one the user
// unlocked keeps the user's value.
bool IsComputed(const TBlankNumberEdit& edit)
{
    // A field without a lock counts as computed too; just a lockable field that is currently
    // unlocked is left alone.
    return !edit.Locking() || edit.Locked();
}

void Set(TBlankNumberEdit& edit, const TDecimal& value)
{
    if (IsComputed(edit))
        edit.SetAsExtended(value);
}

// Follows the same rule as Set: when the inputs of a step vanish, an unlocked field still keeps
// its value, and later steps go on reading it.
void Clear(TBlankNumberEdit& edit)
{
    if (IsComputed(edit))
        edit.ClearData();
}

// A month count inside a product: an empty field counts 0.
TDecimal Months(const TBlankNumberEdit& edit)
{
    return edit.GetAsExtendedDef(0);
}

// Missing: empty, or the whole number 0; given: a whole number other than 0.
bool IsMissing(const TBlankNumberEdit& edit)
{
    return edit.IsEmpty() || (edit.IsFilledAndValid() && edit.GetAsExtended() == 0);
}

// Not the plain opposite of IsMissing: filled text that fails validation is neither missing nor
// given, so CheckMonths adds no warning for it.
bool IsGiven(const TBlankNumberEdit& edit)
{
    return edit.IsFilledAndValid() && edit.GetAsExtended() != 0;
}

QString AmountText(const TDecimal& value)
{
    return FloatToText(QStringLiteral(","), u',', u' ', value);
}

} // namespace

// The box is built on first use from the class's layout and handlers: only
// the final class may touch it.
TOsvcBlank2007::TOsvcBlank2007()
{
    // Virtual calls made in a constructor resolve to the class under construction, so Prepare run
    // from here would read the 2007 constants for a derived page. Derived pages therefore come
    // through the TDerivedSheet constructor and call Prepare themselves.
    Prepare();
}

void TOsvcBlank2007::Prepare()
{
    // Done before the Computes test, so a page that computes nothing still gets its code lists.
    SetDictionary(CsszDictionary());
    if (!Constants().Computes)
        return;
    // One validator serves both birth-number fields and later gives CheckBirthDate the date held
    // in the number. It stays null on a page that does not compute.
    FValidator = new TCzechBirthNumberValidator(TCzechBirthNumberValidator::DayPlus40Allowed, &Box());
    Named<TBlankValidatedEdit>(QStringLiteral("edtClientBno")).SetValidator(FValidator);
    Named<TBlankValidatedEdit>(QStringLiteral("edtSpoBno")).SetValidator(FValidator);
}

const TOsvcConstants& TOsvcBlank2007::Constants() const
{
    return OsvcConstants(QStringLiteral("2007"));
}

void TOsvcBlank2007::SetDictionary(const TXmlDictionary& dictionary)
{
    for (TBlankDictionaryCombo* combo : Box().findChildren<TBlankDictionaryCombo*>())
        combo->SetDictionary(&dictionary);
}

void TOsvcBlank2007::AddHandlers(TBlankHandlers& handlers)
{
    handlers.Add("Compute", TNotifyEvent([this](QObject*) { Compute(); }));
    handlers.Add("ComputeUvzMinMax", TNotifyEvent([this](QObject*) { ComputeUvzMinMax(); }));
    handlers.Add("edtClientBnoDataChange", TNotifyEvent([this](QObject*) { edtClientBnoDataChange(); }));
    handlers.Add("BlankBoxAfterVerifyData",
                 TAfterVerifyDataEvent([this](QObject*, TBlankReportList& reports) { BlankBoxAfterVerifyData(reports); }));
}

// Goes through Named, so a name the page lacks throws EPureError instead of yielding a null.
TBlankNumberEdit& TOsvcBlank2007::Number(const char* name)
{
    return Named<TBlankNumberEdit>(QLatin1String(name));
}

bool TOsvcBlank2007::HasMainActivity()
{
    // The activity is judged by its month count, not by the marks for the kind of activity; an
    // empty or invalid count means no activity.
    const TBlankNumberEdit& months = Number("edtPvvMescH");
    return months.IsFilledAndValid() && months.GetAsExtended() > 0;
}

bool TOsvcBlank2007::HasSideActivity()
{
    const TBlankNumberEdit& months = Number("edtPvvMescV");
    return months.IsFilledAndValid() && months.GetAsExtended() > 0;
}

bool TOsvcBlank2007::HasBothActivities()
{
    return HasMainActivity() && HasSideActivity();
}

// A ticked mrkPvvUdp settles the answer whatever the income is. Otherwise the side income must
// reach a limit that falls with each month without the activity.
bool TOsvcBlank2007::IsSideActivityInsured()
{
    if (!HasSideActivity())
        return false;
    if (Named<TBlankMark>(QStringLiteral("mrkPvvUdp")).Checked())
        return true;
    const TBlankNumberEdit& split = Number("edtPvvPovV");
    const TBlankNumberEdit& income = Number("edtPvvRoz");
    std::optional<TDecimal> sideIncome;
    // With both activities just the side share counts, so ComputeSteps has to fill edtPvvPovV
    // before it asks. Without a usable share the whole income is taken.
    if (HasBothActivities() && split.IsFilledAndValid())
        sideIncome = split.GetAsExtended();
    else if (income.IsFilledAndValid())
        sideIncome = income.GetAsExtended();
    const TBlankNumberEdit& months = Number("edtPvvMesvV");
    if (!sideIncome || !months.IsValid())
        return false;
    const TOsvcConstants& c = Constants();
    // For 9 months the limit is SideIncomeFullYear less 3 times SideReductionPerMonth. Income
    // equal to the limit is enough, and an empty month field counts as 0 and takes off all 12
    // reductions.
    return *sideIncome >= c.SideIncomeFullYear - (TDecimal(12) - Months(months)) * c.SideReductionPerMonth;
}

void TOsvcBlank2007::Compute()
{
    // A nested call that arrives while the steps are writing returns here, so the steps are not
    // started again halfway through.
    if (!Constants().Computes || FComputing)
        return;
    FComputing = true;
    try {
        ComputeSteps();
    } catch (...) {
        // Without this reset an exception would leave the flag set and later calls would return
        // without computing.
        FComputing = false;
        throw;
    }
    FComputing = false;
    // Runs last because the caption shows the minimum base that the steps have just written.
    ComputeUvzMinMax();
}

void TOsvcBlank2007::ComputeSteps()
{
    const TOsvcConstants& c = Constants();
    auto& pri = Number("edtPvvPri");
    auto& vyd = Number("edtPvvVyd");
    auto& roz = Number("edtPvvRoz");
    auto& mescH = Number("edtPvvMescH");
    auto& mescV = Number("edtPvvMescV");
    auto& mesvH = Number("edtPvvMesvH");
    auto& mesvV = Number("edtPvvMesvV");
    auto& mesp = Number("edtPvvMesp");
    auto& povH = Number("edtPvvPovH");
    auto& povV = Number("edtPvvPovV");
    auto& vvzH = Number("edtPvvVvzH");
    auto& vvzV = Number("edtPvvVvzV");
    auto& dvzH = Number("edtPvvDvzH");
    auto& dvzV = Number("edtPvvDvzV");
    auto& mvz = Number("edtPvvMvz");
    auto& uvz = Number("edtPvvUvz");
    auto& poj = Number("edtPvvPoj");
    auto& zal = Number("edtPvvZal");
    auto& ned = Number("edtPvvNed");
    auto& vra = Number("edtPreVra");
    auto& zalVz = Number("edtZalVz");
    auto& zalDp = Number("edtZalDp");
    auto& zalNp = Number("edtZalNp");
    auto& zalCel = Number("edtZalCel");
    const auto filled = [](const TBlankNumberEdit& edit) { return edit.IsFilledAndValid(); };
    const auto value = [](const TBlankNumberEdit& edit) { return edit.GetAsExtended(); };

    // 1. Income after expenses.
    if (filled(pri) && filled(vyd))
        Set(roz, value(pri) - value(vyd));
    else
        Clear(roz);

    // 2. Average monthly income.
    if (filled(roz) && mesvH.IsValid() && mesvV.IsValid()) {
        const TDecimal months = Months(mesvH) + Months(mesvV);
        // No months gives an average of 0 instead of a division by zero. An income of 100000 over
        // 12 months gives 8333.33.
        Set(mesp, months == 0 ? TDecimal(0) : Half(value(roz) / months));
    } else {
        Clear(mesp);
    }

    // 3, 4. The income split between the activities.
    const bool both = HasBothActivities();
    // The shares are built from the rounded average and may miss the income slightly: 8 and 4
    // months at 8333.33 give 66666.64 and 33333.32, together 99999.96 of 100000.
    for (auto [split, months] : {std::pair{&povH, &mesvH}, std::pair{&povV, &mesvV}}) {
        if (both && filled(mesp) && months->IsValid())
            Set(*split, Months(*months) * value(mesp));
        else
            Clear(*split);
    }

    // 5. Computed bases.
    const bool main = HasMainActivity();
    // Asked after step 4, whose side share it reads; the answer is then kept for the remaining
    // steps.
    const bool insured = IsSideActivityInsured();
    // Both bases are emptied first, so a change of activity leaves no old result in the field that
    // the branches below do not write.
    Clear(vvzH);
    Clear(vvzV);
    if (both) {
        if (filled(povH))
            Set(vvzH, Up(value(povH) * OsvcBaseShare));
        // An uninsured side activity gets 0 rather than an empty field, because step 7 needs both
        // bases filled when there are two activities.
        if (insured && filled(povV))
            Set(vvzV, Up(value(povV) * OsvcBaseShare));
        else if (!insured && filled(roz))
            Set(vvzV, 0);
    } else if (main) {
        if (filled(roz))
            Set(vvzH, Up(value(roz) * OsvcBaseShare));
    } else if (HasSideActivity() && filled(roz)) {
        Set(vvzV, insured ? Up(value(roz) * OsvcBaseShare) : TDecimal(0));
    }

    // 6. Partial bases, only for both activities.
    Clear(dvzH);
    Clear(dvzV);
    if (both) {
        // The income is just a gate here: it must be present, but the amount comes from the months
        // and the monthly minimum.
        if (mesvH.IsValid() && filled(roz))
            Set(dvzH, Months(mesvH) * c.MinimumMain);
        if (insured && mesvV.IsValid() && filled(roz))
            Set(dvzV, Months(mesvV) * c.MinimumSide);
        else if (!insured && filled(roz))
            Set(dvzV, 0);
    }

    // 7. Minimum base.
    if (IsComputed(mvz)) {
        // An unlocked minimum base skips the whole step, and step 8 takes over the user's value.
        Clear(mvz);
        if (!both && (main || insured)) {
            const TBlankNumberEdit& months = main ? mesvH : mesvV;
            const TBlankNumberEdit& base = main ? vvzH : vvzV;
            const TDecimal minimum = main ? c.MinimumMain : c.MinimumSide;
            if (months.IsValid() && filled(base)) {
                const TDecimal m = Months(months);
                // The base is raised to the minimum for the months and then cut to the maximum, so
                // the maximum wins if the two clash. With 0 months both limits are 0 and so is the
                // result.
                Set(mvz, std::min(std::max(value(base), m * minimum), m * OsvcMaximumMonthlyBase));
            }
        } else if (!both) {
            if (filled(roz))
                Set(mvz, 0);
        } else if (filled(vvzH) && filled(vvzV) && filled(dvzH) && filled(dvzV) && mesvH.IsValid() &&
                   mesvV.IsValid()) {
            // Months of an uninsured side activity do not raise the ceiling.
            const TDecimal m = Months(mesvH) + (insured ? Months(mesvV) : TDecimal(0));
            // With computed bases of 50000 and 30000 and partial bases of 60000 and 20000 the sums
            // are 80000, 80000 and 90000, so 90000 is taken unless the ceiling is lower.
            const TDecimal largest = std::max({value(vvzH) + value(vvzV), value(dvzH) + value(dvzV),
                                               value(dvzH) + value(vvzV)});
            Set(mvz, std::min(m * OsvcMaximumMonthlyBase, largest));
        }
    }

    // 8. Determined base.
    if (filled(mvz))
        Set(uvz, value(mvz));
    else
        Clear(uvz);

    // 9. Premium.
    if (filled(uvz) && filled(roz))
        Set(poj, main || both || insured ? Up(value(uvz) * OsvcPensionRate) : TDecimal(0));
    else
        Clear(poj);

    // 10. Difference against the advances paid.
    if (filled(poj) && filled(zal))
        Set(ned, Up(value(poj) - value(zal)));
    else
        Clear(ned);

    // 11. Overpayment.
    if (filled(ned) && value(ned) < 0)
        Set(vra, -value(ned));
    else
        Clear(vra);

    // 12. The next year's lowest advance base. Months of row 25 that sum to 0
    // leave nothing to divide by: the base stays empty and so do its advances.
    const bool advanceMain = Named<TBlankMark>(QStringLiteral("mrkZalVedH")).Checked();
    const bool advanceSide = Named<TBlankMark>(QStringLiteral("mrkZalVedV")).Checked();
    // Divides by the months of row 25, while the average in step 2 uses those of row 25a.
    const TDecimal months25 = Months(mescH) + Months(mescV);
    if (filled(roz) && mescH.IsValid() && mescV.IsValid() && (!mescH.IsEmpty() || !mescV.IsEmpty()) &&
        (advanceMain || advanceSide) && months25 != 0) {
        TDecimal v = Up(value(roz) * OsvcBaseShare / months25);
        if (advanceMain && v < c.AdvanceMinimumMain)
            v = c.AdvanceMinimumMain;
        // Comes after the main floor and can override it: with neither main nor insured side
        // activity the base drops to 0. Otherwise it is raised to the side floor.
        if (advanceSide) {
            if (!main && !insured)
                v = 0;
            else if (v < c.AdvanceMinimumSide)
                v = c.AdvanceMinimumSide;
        }
        // The maximum is applied after the floors, so no floor can lift the base above it.
        Set(zalVz, std::min(v, c.AdvanceMaximum));
    } else {
        Clear(zalVz);
    }

    // 13 to 15. The advances.
    if (filled(zalVz))
        Set(zalDp, Up(value(zalVz) * OsvcPensionRate));
    else
        Clear(zalDp);
    // An unticked mrkZalUnp gives 0, not an empty field; the total below needs both advances
    // filled.
    if (filled(zalVz))
        Set(zalNp, Named<TBlankMark>(QStringLiteral("mrkZalUnp")).Checked() ? Up(value(zalVz) * OsvcSicknessRate)
                                                                              : TDecimal(0));
    else
        Clear(zalNp);
    if (filled(zalDp) && filled(zalNp))
        Set(zalCel, value(zalDp) + value(zalNp));
    else
        Clear(zalCel);
}

void TOsvcBlank2007::ComputeUvzMinMax()
{
    // Looked up without Named, so a page that lacks this label is accepted and nothing is shown.
    auto* label = Box().findChild<TBlankLabel*>(QStringLiteral("lblPvvUvzMinMax"));
    if (!label || !Constants().Computes)
        return;
    const TBlankNumberEdit& mvz = Number("edtPvvMvz");
    const TBlankNumberEdit& mesvH = Number("edtPvvMesvH");
    const TBlankNumberEdit& mesvV = Number("edtPvvMesvV");
    if (!Number("edtPvvRoz").IsFilledAndValid()) {
        label->SetCaption(QStringLiteral("?\r?"));
        return;
    }
    const QString minimum = mvz.IsFilledAndValid() ? AmountText(mvz.GetAsExtended()) : QStringLiteral("?");
    QString maximum = QStringLiteral("?");
    if (mesvH.IsValid() && mesvV.IsValid()) {
        // With 8 main months and 4 uninsured side months the maximum is 8 times the monthly one;
        // an insured side activity makes it 12 times.
        const TDecimal m = Months(mesvH) + (IsSideActivityInsured() ? Months(mesvV) : TDecimal(0));
        maximum = AmountText(m * OsvcMaximumMonthlyBase);
    }
    label->SetCaption(minimum + u'\r' + maximum);
}

void TOsvcBlank2007::edtClientBnoDataChange()
{
    if (auto* label = Box().findChild<TBlankLabel*>(QStringLiteral("lblClientBno2Text")))
        label->SetCaption(Named<TBlankCustomEdit>(QStringLiteral("edtClientBno")).Text());
}

void TOsvcBlank2007::BlankBoxAfterVerifyData(TBlankReportList& reports)
{
    if (!Constants().Computes)
        return;
    CheckBirthDate(reports, "edtClientBno", "edtClientDen");
    CheckBirthDate(reports, "edtSpoBno", "edtSpoDen");
    // Row 25 must be filled in for the ticked kind of activity; for row 25a, checked next, a
    // missing count is accepted and just an unexpected one is reported.
    CheckMonths(reports, "edtPvvMescH", "edtPvvMescV", true);
    CheckMonths(reports, "edtPvvMesvH", "edtPvvMesvV", false);
    auto& mescH = Number("edtPvvMescH");
    auto& mescV = Number("edtPvvMescV");
    if (Named<TBlankMark>(QStringLiteral("mrkClientDrucS")).Checked() && mescH.IsFilledAndValid() &&
        mescV.IsFilledAndValid() && mescH.GetAsExtended() + mescV.GetAsExtended() > 12)
        reports.AddWarning(QStringLiteral("Součet měsíců hlavní a vedlejší činnosti nemůže být větší než 12."), &mescH);
    for (auto [row25, row25a] : {std::pair{"edtPvvMescH", "edtPvvMesvH"}, std::pair{"edtPvvMescV", "edtPvvMesvV"}}) {
        auto& counted = Number(row25);
        auto& active = Number(row25a);
        // 6 months on row 25 against 7 on row 25a gives a warning at the row 25a field; equal
        // counts pass.
        if (counted.IsFilledAndValid() && active.IsFilledAndValid() && counted.GetAsExtended() < active.GetAsExtended())
            reports.AddWarning(QStringLiteral("Počet měsíců činnosti na řádku 25a nemůže být větší než na řádku 25."),
                               &active);
    }
}

void TOsvcBlank2007::CheckBirthDate(TBlankReportList& reports, const char* birthNumber, const char* birthDate)
{
    auto& number = Named<TBlankValidatedEdit>(QLatin1String(birthNumber));
    auto& date = Named<TBlankDateTimeEdit>(QLatin1String(birthDate));
    // Stays silent unless both fields are filled and valid, so an empty or invalid one brings no
    // mismatch warning from here.
    if (!FValidator || !number.IsFilledAndValid() || !date.IsFilledAndValid())
        return;
    if (FValidator->GetDetails(number).BirthDate != date.GetAsDateTime())
        reports.AddWarning(QStringLiteral("Datum narození se neshoduje s rodným číslem."), &date);
}

// The marks are tried in the order H, V, S and the first ticked one decides; with none ticked
// nothing is reported. A 0 entered for the activity not carried out is accepted.
void TOsvcBlank2007::CheckMonths(TBlankReportList& reports, const char* mainName, const char* sideName, bool required)
{
    auto& main = Number(mainName);
    auto& side = Number(sideName);
    if (Named<TBlankMark>(QStringLiteral("mrkClientDrucH")).Checked()) {
        if (required && IsMissing(main))
            reports.AddWarning(QStringLiteral("Podle řádku 9 (oddíl 2) jste vykonával/a hlavní činnost, musíte tedy "
                                              "uvést počet měsíců hlavní činnosti."),
                               &main);
        if (IsGiven(side))
            reports.AddWarning(QStringLiteral("Podle řádku 9 (oddíl 2) jste vykonával/a pouze hlavní činnost, nemůžete "
                                              "tedy uvádět počet měsíců vedlejší činnosti."),
                               &side);
    } else if (Named<TBlankMark>(QStringLiteral("mrkClientDrucV")).Checked()) {
        if (IsGiven(main))
            reports.AddWarning(QStringLiteral("Podle řádku 9 (oddíl 2) jste vykonával/a pouze vedlejší činnost, "
                                              "nemůžete tedy uvádět počet měsíců hlavní činnosti."),
                               &main);
        if (required && IsMissing(side))
            reports.AddWarning(QStringLiteral("Podle řádku 9 (oddíl 2) jste vykonával/a vedlejší činnost, musíte tedy "
                                              "uvést počet měsíců vedlejší činnosti."),
                               &side);
    } else if (required && Named<TBlankMark>(QStringLiteral("mrkClientDrucS")).Checked()) {
        const QString text = QStringLiteral("Podle řádku 9 (oddíl 2) jste vykonával/a hlavní i vedlejší činnost, musíte "
                                            "tedy uvést počet měsíců u obou činností.");
        // At most one warning is added: when both counts are missing, it goes to the main one.
        if (IsMissing(main))
            reports.AddWarning(text, &main);
        else if (IsMissing(side))
            reports.AddWarning(text, &side);
    }
}

const TOsvcConstants& TOsvcBlank2006::Constants() const
{
    return OsvcConstants(QStringLiteral("2006"));
}

const TOsvcConstants& TOsvcBlank2005::Constants() const
{
    return OsvcConstants(QStringLiteral("2005"));
}

void TOsvcBlank2005::AddHandlers(TBlankHandlers& handlers)
{
    // Keeps the inherited handlers and adds the one for saving to them.
    TOsvcBlank2006::AddHandlers(handlers);
    handlers.Add("BlankBoxAfterSaveData", TAfterStoreDataEvent([this](QObject*, const TXmlNode&, const TXmlNode& form) {
                     BlankBoxAfterSaveData(form);
                 }));
}

void TOsvcBlank2005::BlankBoxAfterSaveData(const TXmlNode& form)
{
    // Create mode adds the attribute if the form has none, so forms without these marks get them
    // as well.
    XmlSelectNode(form, QStringLiteral("@for"), TXmlSelectMode::Create).SetText(QStringLiteral("prehledosvc"));
    XmlSelectNode(form, QStringLiteral("client/@rok"), TXmlSelectMode::Create).SetText(QStringLiteral("2005"));
}
