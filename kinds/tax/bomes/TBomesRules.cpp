/*
 * Checks the application's page across its fields: amounts against each other, a ticked choice
 * against its amount, and the year against the period. Fields are looked up by name in the box on
 * each call, so nothing is cached between checks. A rule answers in one of two ways: it adds a
 * warning to the reports, or it sets a field's filling mode and message and leaves the verdict to
 * the field. CheckRefund, CheckRequest, CheckOtherTaxpayer and CheckKept each take one use of the
 * money, while CheckAmounts looks at all the uses together.
 */
#include "kinds/tax/bomes/TBomesRules.h"

#include "formengine/TBlankBox.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/TBlankSection.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "foundation/text/PureFormat.h"

namespace {

// The ceiling for the refund, each transfer and the amount kept, both one by one and in their sum.
const QString OwnFunds = QStringLiteral("edtKcBonusVl");
const QString AboveOwnFunds =
    QStringLiteral("Položka %s nesmí být větší než částka bonusu vyplacená z vlastních finančních prostředků (ř.3).");
// Two kinds of placeholder are used: ApplyChoiceModes replaces &s with the name of the mark, while
// %s stays in the text for the name of the field.
const QString TransferMandatory = QStringLiteral("Pokud je zvoleno převedení částky &s musí být položka %s vyplněna.");
const QString TransferEmpty = QStringLiteral("Položka %s se vyplňuje jen když je zvoleno převedení částky &s.");
const QString MissingAdministrator = QStringLiteral("Pokud je vyplněna položka %s musí být zvoleno kterému správci daně.");
const QString AdministratorWithoutAmount = QStringLiteral("Správce daně se označuje jen pokud je vyplněna položka %s.");
// Keys of the tax list that go with transfer type "Z"; CheckTransferType adds key 71 only for
// another taxpayer.
const QStringList AdvanceTaxes{QStringLiteral("74"), QStringLiteral("771"), QStringLiteral("772")};
const QString DependentActivityTax = QStringLiteral("71");
// The last year under the old rules: 2020 still takes the first branch of CheckTransferType, 2021
// the later ones.
constexpr int LastTypedYear = 2020;

// The order matters: CheckRefund makes the first MandatoryAddressFields names mandatory and the
// rest optional. A new mandatory field goes before edtVrTitul, and the count grows with it.
const QStringList AddressFields{QStringLiteral("edtVrPrijmeni"), QStringLiteral("edtVrJmeno"),
                                QStringLiteral("edtVrNazObce"),  QStringLiteral("edtVrPSC"),
                                QStringLiteral("edtVrTitul"),    QStringLiteral("edtVrUlice"),
                                QStringLiteral("edtVrCPop"),     QStringLiteral("edtVrCOrient")};
constexpr int MandatoryAddressFields = 4;
// Split by position like the address: the first two names are mandatory, the other three optional.
const QStringList AccountFields{QStringLiteral("edtVrCKomds"), QStringLiteral("edtKBank"),
                                QStringLiteral("edtVrNazBank"), QStringLiteral("edtVrPbu"),
                                QStringLiteral("edtVrSpSymb")};
constexpr int MandatoryAccountFields = 2;

// Requests are numbered from 0, as the controls are: "edtKcPrevedeni" and 0 give
// "edtKcPrevedeni_0".
QString Suffixed(const QString& name, int request)
{
    return name + u'_' + QString::number(request);
}

} // namespace

// Matches both the name and the class, so a control of another class counts as absent. Absence
// throws instead of returning null, which is why callers use the reference without a test and why
// a control renamed on the page must be renamed here too.
template <class T>
T& TBomesRules::Field(const QString& name) const
{
    T* field = FBox.findChild<T*>(name);
    if (!field)
        throw EPureError(PureFormat(QStringLiteral("The application's page has no item \"%s\" of its rule's class."),
                                    name));
    return *field;
}

bool TBomesRules::IsTicked(const QString& mark) const
{
    return Field<TBlankMark>(mark).Checked();
}

void TBomesRules::SetModes(const QStringList& names, TFillingMode mode, const QString& message)
{
    for (const QString& name : names)
        Field<TBlankCustomEdit>(name).SetFilling(mode, message);
}

// Compares only when both numbers are filled and valid, and equality passes: with 4000 of own
// funds, 4000 is accepted and 4001 gets a warning. The report is tied to the amount, not to the
// own funds.
void TBomesRules::CheckAgainstOwnFunds(TBlankReportList& reports, const QString& amount)
{
    auto& field = Field<TBlankNumberEdit>(amount);
    auto& ownFunds = Field<TBlankNumberEdit>(OwnFunds);
    if (field.IsFilledAndValid() && ownFunds.IsFilledAndValid() && field.GetAsExtended() > ownFunds.GetAsExtended())
        reports.AddWarningFmt(AboveOwnFunds, {field.FriendlyName()}, &field);
}

// Reports an amount without a choice, or a choice without an amount, on the section that holds the
// marks. An amount that is filled but invalid matches neither branch, so this check adds nothing
// for it.
void TBomesRules::CheckChoice(TBlankReportList& reports, const QString& amount, const QString& section, bool chosen,
                              const QString& missingChoice, const QString& choiceWithoutAmount)
{
    auto& field = Field<TBlankCustomEdit>(amount);
    auto& choice = Field<TBlankSection>(section);
    if (field.IsFilledAndValid() && !chosen)
        reports.AddWarningFmt(missingChoice, {field.FriendlyName()}, &choice);
    else if (field.IsEmpty() && chosen)
        reports.AddWarningFmt(choiceWithoutAmount, {field.FriendlyName()}, &choice);
}

// Sets the fields that belong to one mark. When amount and choice disagree they become optional,
// so the mismatch does not also demand or forbid each of them. Otherwise the mark decides between
// mandatory and empty.
void TBomesRules::ApplyChoiceModes(const QList<TBlankItem*>& fields, bool disagree, const QString& mark,
                                   const QString& mandatory, const QString& empty)
{
    auto& choice = Field<TBlankMark>(mark);
    for (TBlankItem* item : fields) {
        // The list may hold marks and other items that are not edits; they have no filling mode
        // and are passed over.
        auto* field = dynamic_cast<TBlankCustomEdit*>(item);
        if (!field)
            continue;
        if (disagree)
            field->SetFilling(TFillingMode::fmOptionally, QString());
        else if (choice.Checked())
            field->SetFilling(TFillingMode::fmMandatory, QString(mandatory).replace(QStringLiteral("&s"), choice.FriendlyName()));
        else
            field->SetFilling(TFillingMode::fmEmpty, QString(empty).replace(QStringLiteral("&s"), choice.FriendlyName()));
    }
}

void TBomesRules::CheckRefund(TBlankReportList& reports)
{
    const QString amount = QStringLiteral("edtKcVraceni");
    CheckAgainstOwnFunds(reports, amount);
    const bool toAddress = IsTicked(QStringLiteral("mrkVrZpusobA"));
    const bool toAccount = IsTicked(QStringLiteral("mrkVrZpusobU"));
    CheckChoice(reports, amount, QStringLiteral("secVrZpusob"), toAddress || toAccount,
                QStringLiteral("Pokud je vyplněna položka %s musí být zvolen způsob vrácení."),
                QStringLiteral("Způsob vrácení se označuje jen pokud je vyplněna položka %s."));
    // True when exactly one side is present. An amount of 500 with no method ticked disagrees, and
    // all thirteen address and account fields become optional. With neither side present they
    // agree, and both groups must stay empty.
    const bool disagree = Field<TBlankCustomEdit>(amount).IsFilled() != (toAddress || toAccount);
    if (disagree) {
        SetModes(AddressFields + AccountFields, TFillingMode::fmOptionally, QString());
        return;
    }
    if (toAddress) {
        SetModes(AddressFields.first(MandatoryAddressFields), TFillingMode::fmMandatory,
                 QStringLiteral("Pokud je zvoleno vrácení na adresu musí být položka %s vyplněna."));
        // Set explicitly, because a field keeps its mode and an earlier run may have left these as
        // fields that must be empty.
        SetModes(AddressFields.mid(MandatoryAddressFields), TFillingMode::fmOptionally, QString());
    } else {
        SetModes(AddressFields, TFillingMode::fmEmpty,
                 QStringLiteral("Položka %s se vyplňuje jen když je zvoleno vrácení na adresu."));
    }
    // Tested apart from the address, so each group follows its own mark and not the state of the
    // other.
    if (toAccount) {
        SetModes(AccountFields.first(MandatoryAccountFields), TFillingMode::fmMandatory,
                 QStringLiteral("Pokud je zvoleno vrácení na účet musí být položka %s vyplněna."));
        SetModes(AccountFields.mid(MandatoryAccountFields), TFillingMode::fmOptionally, QString());
    } else {
        SetModes(AccountFields, TFillingMode::fmEmpty,
                 QStringLiteral("Položka %s se vyplňuje jen když je zvoleno vrácení na účet."));
    }
}

// Takes request 0 to 2. The amount is capped and matched with its choice first, then the fields of
// each office follow that office's mark, and last comes the rule that depends on the period.
void TBomesRules::CheckRequest(TBlankReportList& reports, int request)
{
    const QString amount = Suffixed(QStringLiteral("edtKcPrevedeni"), request);
    const QString taxOffice = Suffixed(QStringLiteral("mrkTypSpravceF"), request);
    const QString customsOffice = Suffixed(QStringLiteral("mrkTypSpravceC"), request);
    CheckAgainstOwnFunds(reports, amount);
    const bool chosen = IsTicked(taxOffice) || IsTicked(customsOffice);
    CheckChoice(reports, amount, Suffixed(QStringLiteral("secTypSpravce"), request), chosen, MissingAdministrator,
                AdministratorWithoutAmount);
    const bool disagree = Field<TBlankCustomEdit>(amount).IsFilled() != chosen;
    const TBlankControlList& members = Field<TBlankSection>(Suffixed(QStringLiteral("secZadost"), request)).GetMembers();
    // Each office's fields are picked from the request's section by their group name, so a field
    // added to the page joins these rules by its group alone. Both groups are set on each run,
    // which makes the fields of an unticked office empty when amount and choice agree.
    for (const auto& [group, mark] : {std::pair{QStringLiteral("FinancniUrad"), taxOffice},
                                      std::pair{QStringLiteral("CelniUrad"), customsOffice}}) {
        QList<TBlankItem*> fields;
        for (TBlankItem* item : members.Items())
            if (const auto* grouped = dynamic_cast<const TBlankCustomEdit*>(item); grouped && grouped->GetGroup() == group)
                fields << item;
        ApplyChoiceModes(fields, disagree, mark, TransferMandatory, TransferEmpty);
    }
    // Periods without transfer types have the same-office rule in place of the type rule; the two
    // never run together.
    if (!FPeriod.TransferTypes) {
        CheckSameOffice(reports, request);
        return;
    }
    if (IsTicked(taxOffice))
        CheckTransferType(reports, Suffixed(QStringLiteral("cbxTypPrevedeni"), request),
                          Suffixed(QStringLiteral("cbxPrDanUfo"), request), false);
}

// Compares the keys of the two code lists, not the texts shown. The request's office must be
// filled and valid, so two empty combos do not count as the same office.
void TBomesRules::CheckSameOffice(TBlankReportList& reports, int request)
{
    auto& office = Field<TBlankDictionaryCombo>(Suffixed(QStringLiteral("cbxPrUfo"), request));
    if (office.IsFilledAndValid() && office.GetKey() == Field<TBlankDictionaryCombo>(QStringLiteral("cbxCUfoCil")).GetKey())
        reports.AddWarning(QStringLiteral("Částku nelze převádět na úhradu nedoplatku u stejného firnančního úřadu u "
                                          "kterého je subjekt registrován."),
                           &office);
}

// An empty or invalid year gives no value, and CheckTransferType then skips its rules instead of
// guessing the period.
std::optional<int> TBomesRules::Year() const
{
    auto& year = Field<TBlankNumberEdit>(QStringLiteral("edtBonusRok"));
    if (!year.IsFilledAndValid())
        return std::nullopt;
    return static_cast<int>(year.GetAsInteger());
}

// Applies the rules of the year to one pair of type and tax. Up to 2020 type "Z" limits the tax:
// key 71 passes for another taxpayer but gets a warning in the payer's own request. From 2021
// another taxpayer's type may only be "N", and the payer's own request takes no type.
void TBomesRules::CheckTransferType(TBlankReportList& reports, const QString& typeName, const QString& taxName,
                                    bool otherTaxpayer)
{
    const std::optional<int> year = Year();
    if (!year)
        return;
    auto& type = Field<TBlankDictionaryCombo>(typeName);
    auto& tax = Field<TBlankDictionaryCombo>(taxName);
    if (*year <= LastTypedYear) {
        QStringList allowed = AdvanceTaxes;
        if (otherTaxpayer)
            allowed << DependentActivityTax;
        if (type.IsFilledAndValid() && type.GetKey() == u"Z" && tax.IsFilledAndValid() && !allowed.contains(tax.GetKey()))
            reports.AddWarning(otherTaxpayer
                                   ? QStringLiteral("Při převodu na zálohu na daň může být vybrána pouze Daň silniční, "
                                                    "Daň z příjmu fyz. osob ze závislé čin. nebo Daň z příjmů (fyz. "
                                                    "nebo pr. osob) vybíraná srážkou dle zvl. sazby daně.")
                                   : QStringLiteral("Při převodu na zálohu na daň může být vybrána pouze Daň silniční "
                                                    "nebo Daň z příjmů (fyz. nebo pr. osob) vybíraná srážkou dle zvl. "
                                                    "sazby daně."),
                               &tax);
    } else if (otherTaxpayer) {
        if (type.IsFilledAndValid() && type.GetKey() != u"N")
            reports.AddWarning(QStringLiteral("Od roku 2021 a dále je možný typ použití pouze jako nedoplatek daně."),
                               &type);
    } else {
        // CheckRequest calls this after ApplyChoiceModes, so the mode set here stands even if that
        // call made the combo mandatory. Swapping the two calls could lose it.
        type.SetFilling(TFillingMode::fmEmpty,
                        QStringLiteral("Od roku 2021 a dále se již typ převedení nerozlišuje (kolonka musí být prázdná)."));
    }
}

// Works like CheckRequest for the single transfer to another taxpayer, whose controls carry no
// number. The name and the DIČ follow the amount, not the ticked office.
void TBomesRules::CheckOtherTaxpayer(TBlankReportList& reports)
{
    const QString amount = QStringLiteral("edtJKcPrevedeni");
    CheckAgainstOwnFunds(reports, amount);
    if (Field<TBlankCustomEdit>(amount).IsFilledAndValid())
        SetModes({QStringLiteral("edtJNazev"), QStringLiteral("edtJDic")}, TFillingMode::fmMandatory,
                 QStringLiteral("Pokud je vyplněna položka Převést částku musí být vyplněna také položka %s."));
    else
        SetModes({QStringLiteral("edtJNazev"), QStringLiteral("edtJDic")}, TFillingMode::fmEmpty,
                 QStringLiteral("Položka %s se vyplňuje jen když je vyplněna položka Převést částku."));
    const QString taxOffice = QStringLiteral("mrkJTypSpravceF");
    const QString customsOffice = QStringLiteral("mrkJTypSpravceC");
    const bool chosen = IsTicked(taxOffice) || IsTicked(customsOffice);
    CheckChoice(reports, amount, QStringLiteral("secJTypSpravce"), chosen, MissingAdministrator,
                AdministratorWithoutAmount);
    const bool disagree = Field<TBlankCustomEdit>(amount).IsFilled() != chosen;
    // The fields are named one by one here instead of being gathered by group, so a new field has
    // to be added to the list by hand.
    QList<TBlankItem*> taxOfficeFields{&Field<TBlankCustomEdit>(QStringLiteral("cbxJPrUfo")),
                                       &Field<TBlankCustomEdit>(QStringLiteral("cbxJPrDanUfo"))};
    // Asked for only in periods with transfer types, since Field throws when the page has no such
    // combo.
    if (FPeriod.TransferTypes)
        taxOfficeFields << &Field<TBlankCustomEdit>(QStringLiteral("cbxJTypPrevedeni"));
    ApplyChoiceModes(taxOfficeFields, disagree, taxOffice, TransferMandatory, TransferEmpty);
    ApplyChoiceModes({&Field<TBlankCustomEdit>(QStringLiteral("cbxJPrUcelur")),
                      &Field<TBlankCustomEdit>(QStringLiteral("cbxJPrDanCelur"))},
                     disagree, customsOffice, TransferMandatory, TransferEmpty);
    if (FPeriod.TransferTypes && IsTicked(taxOffice))
        CheckTransferType(reports, QStringLiteral("cbxJTypPrevedeni"), QStringLiteral("cbxJPrDanUfo"), true);
}

// The amount kept has no choice or dependent fields, so the ceiling is its only rule here;
// CheckAmounts adds it to the sum.
void TBomesRules::CheckKept(TBlankReportList& reports)
{
    CheckAgainstOwnFunds(reports, QStringLiteral("edtKcPonech"));
}

void TBomesRules::CheckPeriod(TBlankReportList& reports)
{
    auto& year = Field<TBlankNumberEdit>(QStringLiteral("edtBonusRok"));
    if (!year.IsFilledAndValid())
        return;
    const std::int64_t value = year.GetAsInteger();
    // Both limits are included, so a period of 2015 to 2015 accepts that year alone. The
    // comparison stays in 64 bits and does not cut a large number down to int.
    if (value < FPeriod.FirstYear || value > FPeriod.LastYear)
        reports.AddWarning(FPeriod.PeriodMessage, &year);
}

// Holds two separate rules. Advances are compared with the total first, so a missing amount of own
// funds ends only the second rule, the one on the sum.
void TBomesRules::CheckAmounts(TBlankReportList& reports)
{
    auto& total = Field<TBlankNumberEdit>(QStringLiteral("edtKcBonusCelk"));
    auto& advances = Field<TBlankNumberEdit>(QStringLiteral("edtKcZalohy"));
    if (total.IsFilledAndValid() && advances.IsFilledAndValid() && advances.GetAsExtended() > total.GetAsExtended())
        reports.AddWarningFmt(QStringLiteral("Částka v kolonce %s nemůže být větší než %s."),
                              {advances.FriendlyName(), total.FriendlyName()}, &advances);

    auto& ownFunds = Field<TBlankNumberEdit>(OwnFunds);
    if (!ownFunds.IsFilledAndValid())
        return;
    QStringList names;
    TDecimal sum;
    for (const QString& name : {QStringLiteral("edtKcVraceni"), Suffixed(QStringLiteral("edtKcPrevedeni"), 0),
                                Suffixed(QStringLiteral("edtKcPrevedeni"), 1), Suffixed(QStringLiteral("edtKcPrevedeni"), 2),
                                QStringLiteral("edtJKcPrevedeni"), QStringLiteral("edtKcPonech")}) {
        auto& amount = Field<TBlankNumberEdit>(name);
        if (amount.IsEmpty())
            continue;
        // One invalid amount would make the sum meaningless, so the rule is dropped; an empty
        // amount merely adds nothing.
        if (!amount.IsValid())
            return;
        names << amount.FriendlyName();
        sum += amount.GetAsExtended();
    }
    // A single amount is left to CheckAgainstOwnFunds, which avoids a second report of the same
    // excess. The sum catches what that check cannot: 3000 and 2500 each fit into 5000, but
    // together they make 5500. The message lists only the amounts that were filled.
    if (names.size() >= 2 && sum > ownFunds.GetAsExtended())
        reports.AddWarningFmt(QStringLiteral("Součet položek %s nemůže být vyšší než částka bonusu vyplacená z vlastních "
                                             "finančních prostředků (ř.3)."),
                              {names.join(QStringLiteral(" + "))}, &ownFunds);
}
