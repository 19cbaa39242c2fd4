/*
 * Decides from a snapshot of the page which fields must be filled, may be filled or must stay
 * empty. It touches no control; whatever no branch sets keeps the optional default.
 */
#include "kinds/social/vpdpp/VpdppRules2024.h"

TVpdppRules VpdppRules2024(const TVpdppState& state, const QString& prijemPoSkonceniA)
{
    TVpdppRules rules;
    const TVpdppAkce akce = state.Akce;
    const bool withIncome = akce == TVpdppAkce::VykazPrijmu || akce == TVpdppAkce::Oprava;
    const QString notForStorno = QStringLiteral("Položka %s nesmí být pro akci Storno vyplněna");

    // Nastup with a foreign, empty or invalid citizenship leaves the number optional.
    if (withIncome || akce == TVpdppAkce::Skonceni || akce == TVpdppAkce::Storno ||
        (akce == TVpdppAkce::Nastup && state.Citizenship == TVpdppCitizenship::Czech))
        rules.RodneCislo.Mode = TFillingMode::fmMandatory;

    // Stands in for a missing number: Nastup, no number and citizenship Other make the birth
    // details mandatory. Czech is left out because the number itself is then required.
    if (akce == TVpdppAkce::Nastup && state.RodneCisloEmpty &&
        (state.Citizenship == TVpdppCitizenship::Empty || state.Citizenship == TVpdppCitizenship::Other))
        rules.BirthDetails = {TFillingMode::fmMandatory,
                              QStringLiteral("Pokud není vyplněno Rodné číslo je položka %s povinná")};

    if (akce == TVpdppAkce::Skonceni)
        rules.ZamestnaniDo.Mode = TFillingMode::fmMandatory;
    else if (withIncome && state.PrijemPoSkonceniA)
        rules.ZamestnaniDo = {
            TFillingMode::fmMandatory,
            QStringLiteral("Pro akce Výkaz příjmů a Oprava musí být položka %s vyplněna pokud je zaškrtnuto ") +
                prijemPoSkonceniA};

    // With no action chosen the amount stays optional.
    if (akce == TVpdppAkce::Storno)
        rules.PrijmyZuctovane = {TFillingMode::fmEmpty, notForStorno};
    else if (akce != TVpdppAkce::None)
        rules.PrijmyZuctovane.Mode = TFillingMode::fmMandatory;

    if (akce == TVpdppAkce::Storno && state.PrijemPoSkonceniFilled)
        rules.PrijemPoSkonceniWarning = notForStorno;
    return rules;
}
