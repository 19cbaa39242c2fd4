/*
 * Turns what is marked and filled on the 2020 page into fillings, section errors and warnings, all
 * appended to the rules object it is given. Nothing is read back from that object, but the order
 * matters because the last filling of a control wins, so broad fillings come first and stricter
 * ones follow. The marked benefits decide most of it: they settle the decision numbers and whether
 * the payment block is judged at all. Pension, child, transfer and unpaid-leave rules are shared
 * with the page of 2025.
 */
#include "kinds/social/nempri/NempriPageRules2020.h"

#include "foundation/text/PureFormat.h"

namespace {

const QString PaymentSection = QStringLiteral("secPlatebniSpojeni");

// One mark out of these six is enough to switch the payment rules on, though only NEM, OCR and DLO
// have a decision number of their own.
const char* const Benefits[] = {"mrkDruhDavkyNEM", "mrkDruhDavkyOCR", "mrkDruhDavkyPPM",
                                "mrkDruhDavkyVPM", "mrkDruhDavkyOPP", "mrkDruhDavkyDLO"};

const std::initializer_list<const char*> CzechAccount = {"edtPredcisli", "edtUcetCislo", "edtBankaKod",
                                                         "edtSpecSymbol"};
const std::initializer_list<const char*> Address = {"edtObec", "edtCisloPopis", "edtPSC", "edtUlice",
                                                    "edtCisloOrient"};
// cbxCiziBankaStat is left out because it becomes mandatory as soon as the foreign account is
// marked. Code that frees or empties the whole foreign block has to fill it separately.
const std::initializer_list<const char*> ForeignOptional = {
    "edtCiziIBAN",       "edtCiziUcetCislo",      "edtCiziUcetNazev",        "edtCiziBankaNazev",
    "cbxCiziBankaTypId", "edtCiziBankaKod",       "edtCiziBankaUlice",       "edtCiziBankaCisloPopis",
    "edtCiziBankaCisloOrient", "edtCiziBankaObec", "edtCiziBankaPSC"};

const TNempriFilling Optional{TFillingMode::fmOptionally, {}};
const TNempriFilling Mandatory{TFillingMode::fmMandatory, {}};

TNempriFilling MandatoryWith(const QString& missing)
{
    return {TFillingMode::fmMandatory, missing};
}

TNempriFilling EmptyWith(const QString& onlyFor)
{
    return {TFillingMode::fmEmpty, onlyFor};
}

// A decision number belongs to its benefit; abroad it may be missing.
void DecisionRule(const TNempriPageValues& values, const char* mark, const char* field, const QString& onlyFor,
                  const TNempriFilling& required, TNempriPageRules& rules)
{
    // The benefit's own mark is tested first, so mrkZahranicni never frees the number of an
    // unmarked benefit. With mrkDruhDavkyNEM and mrkZahranicni checked, edtCisloPotvrzeniNEM is
    // optional while the OCR and DLO numbers must stay empty.
    if (!values.IsChecked(mark))
        rules.Fill({field}, EmptyWith(onlyFor));
    else if (values.IsChecked("mrkZahranicni"))
        rules.Fill({field}, Optional);
    else
        rules.Fill({field}, required);
}

void PaymentFieldsFree(TNempriPageRules& rules)
{
    rules.EmptyErrors.append({PaymentSection, QString()});
    for (const auto& fields : {CzechAccount, Address, ForeignOptional})
        rules.Fill(fields, Optional);
    rules.Fill({"cbxCiziBankaStat"}, Optional);
}

void ForeignAccountRule(const TNempriPageValues& values, const TNempriStateName& stateName, TNempriPageRules& rules)
{
    // Without the mark all twelve foreign fields must be empty, and the return keeps the warnings
    // below from being raised for an account nobody asked for.
    if (!values.IsChecked("mrkVyplatitUcetCizina")) {
        const TNempriFilling empty = EmptyWith(
            QStringLiteral("Položka %s se vyplňuje jen pokud je označeno vyplácení mzdy na účet u banky v cizině."));
        rules.Fill(ForeignOptional, empty);
        rules.Fill({"cbxCiziBankaStat"}, empty);
        return;
    }
    rules.Fill({"cbxCiziBankaStat"}, Mandatory);
    // This is the base for the steps below: where they return early the bank fields stay optional,
    // and where they go on their later mandatory fillings replace it.
    rules.Fill(ForeignOptional, Optional);
    // ValidKeys has an entry only for a key the combo accepts, so a missing or invalid state
    // raises no warning here and stateName is only called with a valid key.
    const auto state = values.ValidKeys.constFind(QStringLiteral("cbxCiziBankaStat"));
    if (state != values.ValidKeys.cend() && *state == u"CZ")
        rules.Warnings.append({QStringLiteral("cbxCiziBankaStat"),
                               PureFormat(QStringLiteral("Pro zahraniční účet nemůže být vyplněn stát %s (%s)."),
                                          {stateName(*state), *state})});
    const bool iban = values.IsFilled("edtCiziIBAN");
    // The recipient's name alone is enough to pass here, unlike on the page of 2025. It then leads
    // on to the mandatory bank code below.
    if (!iban && !values.IsFilled("edtCiziUcetCislo") && !values.IsFilled("edtCiziUcetNazev")) {
        rules.Warnings.append({QStringLiteral("secCiziUcet"),
                               PureFormat(QStringLiteral("Musíte vyplnit alespoň jednu z položek %s, %s nebo %s."),
                                          {QStringLiteral("IBAN"), QStringLiteral("Číslo účtu"),
                                           QStringLiteral("Název účtu příjemce")})});
        return;
    }
    if (iban)
        return;
    // Replaces the optional filling set above. With edtCiziUcetCislo filled and no IBAN, the type
    // and code of the bank become mandatory while its street stays optional.
    rules.Fill({"cbxCiziBankaTypId", "edtCiziBankaKod"},
               MandatoryWith(QStringLiteral("Pokud není účet identifikován pomocí IBAN musí být vyplněna položka %s.")));
    const auto type = values.ValidKeys.constFind(QStringLiteral("cbxCiziBankaTypId"));
    // An unset or invalid type demands nothing more yet. A valid type other than BIC also makes
    // the bank's name, house number, town and postcode mandatory.
    if (type != values.ValidKeys.cend() && *type != u"BIC")
        rules.Fill({"edtCiziBankaNazev", "edtCiziBankaCisloPopis", "edtCiziBankaObec", "edtCiziBankaPSC"},
                   MandatoryWith(QStringLiteral(
                       "Pokud není banka identifikována pomocí SWIFT/BIC kódu musí být vyplněna položka %s.")));
}

} // namespace

void NempriPageRules2020(const TNempriPageValues& values, const TNempriStateName& stateName, TNempriPageRules& rules)
{
    bool benefit = false;
    for (const char* mark : Benefits)
        benefit = benefit || values.IsChecked(mark);

    // 1. Decision numbers.
    if (benefit) {
        DecisionRule(values, "mrkDruhDavkyNEM", "edtCisloPotvrzeniNEM",
                     QStringLiteral("Položka %s se vyplňuje pouze pro nemocenské."), Mandatory, rules);
        // A checked OCR mark passes a text without a %s placeholder, so it reads the same whatever
        // field name is put in.
        DecisionRule(values, "mrkDruhDavkyOCR", "edtCisloPotvrzeniOCR",
                     QStringLiteral("Položka %s se vyplňuje pouze pro ošetřovné."),
                     MandatoryWith(QStringLiteral("Položka Číslo rozhodnutí musí být vyplněna pokud nejde o uzavření "
                                              "zařízení z důvodu nařízení vlády (v tom případě zaškrtněte kolonku "
                                              "Zahraniční mimo Slovenska / Ošetřovné při uzavření zařízení)")),
                     rules);
        DecisionRule(values, "mrkDruhDavkyDLO", "edtCisloPotvrzeniDLO",
                     QStringLiteral("Položka %s se vyplňuje pouze pro dlouhodobé ošetřovné."), Mandatory, rules);
    } else {
        // With no benefit chosen it is not known which number applies, so a number already typed
        // in is tolerated rather than reported.
        rules.Fill({"edtCisloPotvrzeniNEM", "edtCisloPotvrzeniOCR", "edtCisloPotvrzeniDLO"}, Optional);
    }

    // 2. The hours of the day of the event.
    if (values.IsChecked("mrkPracovalA"))
        rules.Fill({"edtPocetOdpracovanychHodin", "edtPracovniDoba"}, Mandatory);
    else if (values.IsChecked("mrkPracovalN"))
        rules.Fill({"edtPocetOdpracovanychHodin", "edtPracovniDoba"},
                   EmptyWith(QStringLiteral(
                       "Položka %s se vyplňuje jen pokud zaměstnanec pracoval v den vzniku sociální události.")));
    else
        rules.Fill({"edtPocetOdpracovanychHodin", "edtPracovniDoba"}, Optional);

    // 3. C1, C4, C5 and C3.
    NempriPensionRule2025(values, rules);
    // These rules touch fields no other step here fills, so their place affects only the order of
    // the lists, not which filling wins.
    NempriPpmChildRule2025(values, rules);
    NempriTransferRule2025(values, rules);
    NempriUnpaidLeaveRule2025(values, rules);

    // 4.
    if (!benefit) {
        PaymentFieldsFree(rules);
        // The return is needed: the steps below would append "must stay empty" fillings for
        // unmarked ways, and those would replace the optional ones just set.
        return;
    }

    // 5. The way of payment.
    if (values.IsChecked("mrkDruhDavkyNEM")) {
        // The text is set even when a way is already marked; this function does not test that
        // here.
        rules.EmptyErrors.append(
            {PaymentSection, QStringLiteral("Pro nemocenské musí být označen způsob vyplácení mzdy, platu nebo odměny.")});
    } else {
        rules.EmptyErrors.append({PaymentSection, QString()});
        // A marked way only earns a warning, and the steps below still apply to it. With only OCR
        // and mrkVyplatitUcetCR marked, the warning appears and edtUcetCislo and edtBankaKod are
        // mandatory as well.
        if (NempriPaymentMarked2025(values))
            rules.Warnings.append(
                {PaymentSection, QStringLiteral("Způsob vyplácení mzdy, platu nebo odměny se vyplňuje jen pro nemocenské.")});
    }

    // 6. The Czech account.
    if (values.IsChecked("mrkVyplatitUcetCR")) {
        rules.Fill({"edtUcetCislo", "edtBankaKod"}, Mandatory);
        rules.Fill({"edtPredcisli", "edtSpecSymbol"}, Optional);
    } else {
        rules.Fill(CzechAccount,
                   EmptyWith(QStringLiteral("Položka %s se vyplňuje jen pokud je označeno vyplácení mzdy na účet.")));
    }

    // 7. The address.
    if (values.IsChecked("mrkVyplatitAdresa")) {
        rules.Fill({"edtObec", "edtCisloPopis", "edtPSC"}, Mandatory);
        rules.Fill({"edtUlice", "edtCisloOrient"}, Optional);
    } else {
        rules.Fill(Address, EmptyWith(QStringLiteral("Položka %s se vyplňuje jen pokud je označeno vyplácení "
                                                         "mzdy poštovní poukázkou na adresu v ČR.")));
    }

    // 8. The foreign account.
    ForeignAccountRule(values, stateName, rules);
}
