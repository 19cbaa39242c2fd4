/*
 * Holds the rules of the second page as separate functions, each reading one snapshot of the page
 * and appending to a shared rules object. A filling says whether a control is mandatory, optional
 * or to be left empty, and a lookup takes the last one, so a rule may set a general filling and
 * then tighten it. Apart from the remarks' length, the rules do not call each other, and the
 * caller picks which to run; the rules of 2020 use some of them too.
 */
#include "kinds/social/nempri/NempriPageRules2025.h"

#include "foundation/text/PureFormat.h"

namespace {

constexpr int RemarksMaxLength = 200;

TNempriFilling Mandatory(const QString& text = QString())
{
    return {TFillingMode::fmMandatory, text};
}

TNempriFilling Optional()
{
    return {TFillingMode::fmOptionally, {}};
}

TNempriFilling MustStayEmpty(const QString& text)
{
    return {TFillingMode::fmEmpty, text};
}

// A field that follows one mark: mandatory when it is checked, else empty.
void FollowMark(const TNempriPageValues& values, const char* mark, std::initializer_list<const char*> fields,
                const QString& emptyText, TNempriPageRules& rules)
{
    // There is no middle state: an unanswered question also demands empty fields, whereas the
    // pension rule leaves its field optional until one of its two marks is checked.
    rules.Fill(fields, values.IsChecked(mark) ? Mandatory() : MustStayEmpty(emptyText));
}

// The fields of one way of payment: as given when the way is marked, else
// empty when the rules apply, else optional.
void FollowWay(bool apply, bool marked, std::initializer_list<const char*> fields, const QString& emptyText,
               TNempriPageRules& rules)
{
    // When the rules apply and the way is marked, nothing is appended. The caller must then add
    // the fillings itself, or the fields keep whatever an earlier rule set.
    if (apply && !marked)
        rules.Fill(fields, MustStayEmpty(emptyText));
    else if (!apply)
        rules.Fill(fields, Optional());
}

} // namespace

void TNempriPageRules::Fill(std::initializer_list<const char*> controls, const TNempriFilling& filling)
{
    // Earlier entries are kept rather than overwritten, so the list may hold a control several
    // times.
    for (const char* control : controls)
        Fillings.append({QLatin1String(control), filling});
}

const TNempriFilling* TNempriPageRules::FillingOf(const QString& control) const
{
    // Searching from the end makes the latest entry win. If edtCiziBankaKod was set optional and
    // then mandatory, the mandatory filling is returned. The pointer leads into Fillings, so it
    // must not be kept across a later Fill.
    for (auto it = Fillings.crbegin(); it != Fillings.crend(); ++it)
        if (it->first == control)
            return &it->second;
    return nullptr;
}

void NempriPensionRule2025(const TNempriPageValues& values, TNempriPageRules& rules)
{
    // The "A" mark is tested first and wins if both are checked.
    if (values.IsChecked("mrkPobiraDuchodA"))
        rules.Fill({"cbxDruhDuchodu"}, Mandatory());
    else if (values.IsChecked("mrkPobiraDuchodN"))
        rules.Fill({"cbxDruhDuchodu"},
                   MustStayEmpty(QStringLiteral("Položka %s se vyplňuje pouze pokud zaměstnanec pobírá důchod.")));
    else
        rules.Fill({"cbxDruhDuchodu"}, Optional());
}

void NempriStudentRule2025(const TNempriPageValues& values, TNempriPageRules& rules)
{
    // Either answer counts as answered. The rule only warns and sets no filling, and it stays
    // silent while neither student mark is checked.
    const bool holidays = values.IsChecked("mrkSpadaDoPrazdninA") || values.IsChecked("mrkSpadaDoPrazdninN");
    const QString section = QStringLiteral("secSpadaDoPrazdnin");
    if (values.IsChecked("mrkJeStudentemA") && !holidays)
        rules.Warnings.append(
            {section, QStringLiteral("Musíte označit zda zaměstnání spadá výlučně do období školních prázdnin.")});
    else if (values.IsChecked("mrkJeStudentemN") && holidays)
        rules.Warnings.append({section, QStringLiteral("Označuje se jen pokud je zaměstnanec žákem (studentem).")});
}

void NempriUnpaidLeaveRule2025(const TNempriPageValues& values, TNempriPageRules& rules)
{
    FollowMark(values, "mrkVolnoBezNahradyA", {"edtVolnoBezNahradyOd", "edtVolnoBezNahradyDo"},
               QStringLiteral("Položka %s se vyplňuje jen pokud má zaměstnanec v době vzniku pracovní neschopnosti "
                              "(péče) volno bez náhrady příjmu."),
               rules);
}

void NempriPpmChildRule2025(const TNempriPageValues& values, TNempriPageRules& rules)
{
    FollowMark(values, "mrkNastupujePPMA", {"edtNarozeniDitete"},
               QStringLiteral("Položka %s se vyplňuje jen když pojištěnka nastupuje na peněžitou pomoc v mateřství."),
               rules);
}

void NempriTransferRule2025(const TNempriPageValues& values, TNempriPageRules& rules)
{
    FollowMark(values, "mrkPrevedenaNaJinouPraciA", {"edtDatumNaJinouPraci"},
               QStringLiteral("Položka %s se vyplňuje jen když byla pojištěnka převedena ja jinou práci z důvodu "
                              "těhotenství."),
               rules);
}

bool NempriPaymentMarked2025(const TNempriPageValues& values)
{
    // mrkVyplatitHotovost counts as a way of payment although the payment rules tie no fields to
    // it.
    return values.IsChecked("mrkVyplatitUcetCR") || values.IsChecked("mrkVyplatitUcetCizina") ||
           values.IsChecked("mrkVyplatitAdresa") || values.IsChecked("mrkVyplatitHotovost");
}

// Each block works in two steps: FollowWay covers the cases where the rules do not apply or the
// way is unmarked, and the "if" after it covers the marked way. Exactly one of them fills the
// block, so each of its fields gets a filling in every case. The blocks are judged separately, so
// two marked ways each demand their own fields.
void NempriPaymentRules2025(const TNempriPageValues& values, bool apply, TNempriPageRules& rules)
{
    // P1
    const bool czech = values.IsChecked("mrkVyplatitUcetCR");
    FollowWay(apply, czech, {"edtPredcisli", "edtUcetCislo", "edtBankaKod", "edtSpecSymbol"},
              QStringLiteral("Položka %s se vyplňuje jen pokud je označeno vyplácení mzdy na účet v ČR."), rules);
    if (apply && czech) {
        rules.Fill({"edtUcetCislo", "edtBankaKod"}, Mandatory());
        rules.Fill({"edtPredcisli", "edtSpecSymbol"}, Optional());
    }

    // P2
    const bool foreign = values.IsChecked("mrkVyplatitUcetCizina");
    FollowWay(apply, foreign,
              {"edtCiziIBAN", "edtCiziUcetCislo", "edtCiziUcetNazev", "cbxCiziBankaStat", "edtCiziBankaNazev",
               "cbxCiziBankaTypId", "edtCiziBankaKod", "edtCiziBankaUlice", "edtCiziBankaCisloPopis",
               "edtCiziBankaCisloOrient", "edtCiziBankaObec", "edtCiziBankaPSC"},
              QStringLiteral("Položka %s se vyplňuje jen pokud je označeno vyplácení mzdy na účet u banky v cizině."),
              rules);
    if (apply && foreign) {
        rules.Fill({"cbxCiziBankaStat"}, Mandatory());
        // Must come before the bank rules below, whose mandatory fillings replace some of these.
        rules.Fill({"edtCiziIBAN", "edtCiziUcetCislo", "edtCiziUcetNazev", "edtCiziBankaNazev", "cbxCiziBankaTypId",
                    "edtCiziBankaKod", "edtCiziBankaUlice", "edtCiziBankaCisloPopis", "edtCiziBankaCisloOrient",
                    "edtCiziBankaObec", "edtCiziBankaPSC"},
                   Optional());
        const bool iban = values.IsFilled("edtCiziIBAN");
        // The recipient's name does not identify the account here: with only edtCiziUcetNazev
        // filled the warning is still raised, and the bank fields stay optional.
        if (!iban && !values.IsFilled("edtCiziUcetCislo")) {
            rules.Warnings.append({QStringLiteral("secCiziUcet"),
                                   PureFormat(QStringLiteral("Musíte vyplnit alespoň jednu z položek %s nebo %s"),
                                              {QStringLiteral("IBAN"), QStringLiteral("Číslo účtu")})});
        } else if (!iban) {
            // Reached only with an account number and no IBAN. If the type is then a valid key
            // other than BIC, the bank's name, house number, town and postcode become mandatory
            // too, and only edtCiziBankaUlice and edtCiziBankaCisloOrient remain optional among
            // the bank's fields.
            rules.Fill({"cbxCiziBankaTypId", "edtCiziBankaKod"},
                       Mandatory(QStringLiteral("Pokud není účet identifikován pomocí IBAN musí být vyplněna položka %s.")));
            const auto type = values.ValidKeys.constFind(QStringLiteral("cbxCiziBankaTypId"));
            // A type that is unset or not accepted has no entry in ValidKeys, so the address of
            // the bank is not demanded until a valid type is chosen.
            if (type != values.ValidKeys.cend() && *type != u"BIC")
                rules.Fill({"edtCiziBankaNazev", "edtCiziBankaCisloPopis", "edtCiziBankaObec", "edtCiziBankaPSC"},
                           Mandatory(QStringLiteral(
                               "Pokud není banka identifikována pomocí SWIFT/BIC kódu musí být vyplněna položka %s.")));
        }
    }

    // P3
    const bool address = values.IsChecked("mrkVyplatitAdresa");
    FollowWay(apply, address, {"edtObec", "edtCisloPopis", "edtPSC", "edtUlice", "edtCisloOrient"},
              QStringLiteral("Položka %s se vyplňuje jen pokud je označeno vyplácení mzdy poštovní poukázkou na "
                             "adresu v ČR."),
              rules);
    if (apply && address) {
        rules.Fill({"edtObec", "edtCisloPopis", "edtPSC"}, Mandatory());
        rules.Fill({"edtUlice", "edtCisloOrient"}, Optional());
    }
}

int NempriRemarksLength2025(const QString& remarks)
{
    // Each "\n" is counted once in size() and once more by count(): "ab\ncd" gives 5 + 1 = 6. This
    // relies on the remarks holding bare "\n" breaks.
    return static_cast<int>(remarks.size() + remarks.count(u'\n'));
}

void NempriRemarksRule2025(const TNempriPageValues& values, TNempriPageRules& rules)
{
    const int length = NempriRemarksLength2025(values.Remarks);
    // Exactly 200 still passes. A text of 199 characters with two breaks among them counts as 201
    // and is reported with that number.
    if (length > RemarksMaxLength)
        rules.Warnings.append(
            {QStringLiteral("mmDalsiSdeleni"),
             PureFormat(QStringLiteral("Položka %s je delší (má %d znaků) než je maximální povolená délka %d znaků."),
                        {QStringLiteral("Další sdělení"), length, RemarksMaxLength})});
}

void NempriPlannedShiftsRule2025(const TNempriPageValues& values, TNempriPageRules& rules)
{
    // An entry is appended in both cases; its text is empty when no planned shifts are marked.
    rules.EmptyErrors.append(
        {QStringLiteral("secPlanovaneSmenyOdpracoval"),
         values.IsChecked("mrkPlanovaneSmenyA")
             ? QStringLiteral("Pokud je označeno že Zaměstnanec měl naplánované směny musíte také označit zda "
                              "odpracoval všechny naplánované směny.")
             : QString()});
}

void NempriChildrenRule2025(const TNempriPageValues& values, const QList<bool>& identifiedLines,
                            TNempriPageRules& rules)
{
    // Only an accepted reason counts, and only a list without lines is reported here. A list with
    // unidentified lines is left to the loop below.
    if (values.ValidKeys.contains(QStringLiteral("cbxDuvodPece")) && identifiedLines.isEmpty())
        rules.Warnings.append({QStringLiteral("secDeti"),
                               PureFormat(QStringLiteral("Pokud je uveden %s musí být vyplněn seznam dětí"),
                                          {QStringLiteral("Důvod převzetí dítěte do péče")})});
    // The index in the target starts at 0, so an unidentified second child is reported on
    // "tblDeti:1".
    for (qsizetype line = 0; line < identifiedLines.size(); ++line)
        if (!identifiedLines.at(line))
            rules.Warnings.append(
                {QStringLiteral("tblDeti:%1").arg(line),
                 PureFormat(QStringLiteral("Alespoň jedna z položek %s nebo %s musí být vyplněna."),
                            {QStringLiteral("Rodné číslo dítěte"), QStringLiteral("Datum narození dítěte")})});
}
