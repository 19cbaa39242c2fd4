#include "kinds/social/nempri/NempriCareRules2025.h"

namespace {

const QString OnlyAtStart = QStringLiteral("Vyplňuje se jen při vzniku sociální události.");
const QString OnlyDuringOrEnd = QStringLiteral("Vyplňuje se jen při trvání nebo ukončení sociální události.");

TNempriFilling Mandatory()
{
    return {TFillingMode::fmMandatory, {}};
}

TNempriFilling Optional()
{
    return {TFillingMode::fmOptionally, {}};
}

TNempriFilling MustStayEmpty(const QString& text)
{
    return {TFillingMode::fmEmpty, text};
}

bool AnyChecked(const TNempriPageValues& values, const QStringList& marks)
{
    for (const QString& mark : marks)
        if (values.Checked.contains(mark))
            return true;
    return false;
}

QStringList Pair(const QString& name)
{
    return {QStringLiteral("mrk") + name + u'A', QStringLiteral("mrk") + name + u'N'};
}

} // namespace

void NempriSectionRule2025(const TNempriPageValues& values, const QString& section, const QStringList& marks,
                           bool condition, const QString& missing, const QString& extra, TNempriPageRules& rules)
{
    const bool marked = AnyChecked(values, marks);
    if (condition && !marked)
        rules.Warnings.append({section, missing});
    else if (!condition && marked)
        rules.Warnings.append({section, extra});
}

void NempriPairRule2025(const TNempriPageValues& values, const QString& name, bool condition, const QString& missing,
                        const QString& extra, TNempriPageRules& rules)
{
    NempriSectionRule2025(values, QStringLiteral("sec") + name, Pair(name), condition, missing, extra, rules);
}

void NempriOseRules2025(const TNempriPageValues& values, TNempriEventActions events, int careLines,
                        TNempriPageRules& rules)
{
    const bool start = (events & neaVznik) != 0;
    const bool later = (events & (neaTrvani | neaUkonceni)) != 0;

    // 1
    NempriPairRule2025(values, QStringLiteral("JeStudentem"), start,
                       QStringLiteral("Musíte označit zda je zaměstnanec studentem."), OnlyAtStart, rules);
    // 2
    const bool holidays = AnyChecked(values, Pair(QStringLiteral("SpadaDoPrazdnin")));
    const QString holidaysSection = QStringLiteral("secSpadaDoPrazdnin");
    if (start && values.IsChecked("mrkJeStudentemA") && !holidays)
        rules.Warnings.append({holidaysSection, QStringLiteral("Musíte označit zda zaměstnání spadá výlučně do období "
                                                              "školních prázdnin.")});
    else if (start && values.IsChecked("mrkJeStudentemN") && holidays)
        rules.Warnings.append(
            {holidaysSection, QStringLiteral("Vyplňuje se jen pokud je zaměstnanec žákem (studentem).")});
    else if (!start && holidays)
        rules.Warnings.append({holidaysSection, OnlyAtStart});
    // 3
    NempriPairRule2025(values, QStringLiteral("VolnoBezNahrady"), start,
                       QStringLiteral("Musíte označit zda zaměstnanec má pracovní volno bez náhrady příjmu."),
                       OnlyAtStart, rules);
    // 4
    if (!start)
        rules.Fill({"edtVolnoBezNahradyOd", "edtVolnoBezNahradyDo"}, MustStayEmpty(OnlyAtStart));
    else if (values.IsChecked("mrkVolnoBezNahradyA"))
        rules.Fill({"edtVolnoBezNahradyOd", "edtVolnoBezNahradyDo"}, Mandatory());
    else
        rules.Fill({"edtVolnoBezNahradyOd", "edtVolnoBezNahradyDo"},
                   MustStayEmpty(QStringLiteral("Položka %s se vyplňuje jen pokud má zaměstnanec v době vzniku "
                                                "potřeby péče volno bez náhrady příjmu.")));
    // 5
    NempriPairRule2025(
        values, QStringLiteral("PrevedenaNaJinouPraci"), start,
        QStringLiteral("Musíte označit zda byla pojištěnka převedena na jinou práci z důvodu těhotenství."),
        OnlyAtStart, rules);
    // 6
    if (!start)
        rules.Fill({"edtDatumNaJinouPraci"}, MustStayEmpty(OnlyAtStart));
    else if (values.IsChecked("mrkPrevedenaNaJinouPraciA"))
        rules.Fill({"edtDatumNaJinouPraci"}, Mandatory());
    else
        rules.Fill({"edtDatumNaJinouPraci"},
                   MustStayEmpty(QStringLiteral("Položka %s se vyplňuje jen když byla pojištěnka převedena ja jinou "
                                                "práci z důvodu těhotenství.")));
    // 7
    const bool paid = NempriPaymentMarked2025(values);
    if (start && !paid)
        rules.Warnings.append({QStringLiteral("secPlatebniSpojeni"),
                               QStringLiteral("Musí být označen způsob vyplácení mzdy, platu nebo odměny.")});
    else if (!start && paid)
        rules.Warnings.append({QStringLiteral("secPlatebniSpojeni"),
                               QStringLiteral("Způsob vyplácení mzdy, platu nebo odměny se vyplňuje jen při vzniku "
                                              "sociální události.")});
    NempriPaymentRules2025(values, start == paid, rules);
    // 8
    NempriSectionRule2025(values, QStringLiteral("secDuvodZadosti"),
                          {QStringLiteral("mrkOnemocnela"), QStringLiteral("mrkNarizenaKarantena"),
                           QStringLiteral("mrkUzavrenaSkola"), QStringLiteral("mrkNemuzePecovatODite")},
                          start, QStringLiteral("Musíte označit důvod ošetřování / péče"),
                          QStringLiteral("Důvod péče se označuje jen při vzniku sociální události."), rules);
    // 9
    if (values.IsChecked("mrkUzavrenaSkola")) {
        rules.Fill({"edtNazevZarizeniSkoly"}, Mandatory());
        rules.Fill({"edtICZarizeniSkoly"}, Optional());
    } else {
        rules.Fill({"edtNazevZarizeniSkoly", "edtICZarizeniSkoly"},
                   MustStayEmpty(QStringLiteral("Položka %s se vyplňuje jen pokud je důvodem péče uzavření zařízení "
                                                "(školy).")));
    }
    // 10
    const QString person = QStringLiteral("secOsetrovanaOsobaRodneNarozeni");
    if (start) {
        rules.Fill({"edtOsetrovanaOsobaPrijmeni", "edtOsetrovanaOsobaJmeno"}, Mandatory());
        rules.Fill({"edtOsetrovanaOsobaRodneCislo", "edtOsetrovanaOsobaDatumNarozeni"}, Optional());
        rules.EmptyErrors.append({person, QStringLiteral("Alespoň jedna z položek Rodné číslo nebo Datum narození "
                                                         "ošetřované osoby musí být vyplněna.")});
    } else {
        rules.Fill({"edtOsetrovanaOsobaPrijmeni", "edtOsetrovanaOsobaJmeno", "edtOsetrovanaOsobaRodneCislo",
                    "edtOsetrovanaOsobaDatumNarozeni"},
                   MustStayEmpty(QStringLiteral("Položka %s se označuje jen při vzniku sociální události.")));
        rules.EmptyErrors.append({person, QString()});
    }
    // 11
    rules.Fill({"cbxKodRodVztah"}, start ? Optional()
                                         : MustStayEmpty(QStringLiteral("Položka %s se vyplňuje jen při vzniku "
                                                                        "sociální události.")));
    // 12 to 14
    const std::pair<const char*, const char*> household[] = {
        {"SpolecnaDomacnost", "Musíte označit zda má zaměstnanec společnou domácnost s ošetřovanou osobou."},
        {"JeOsamely", "Musíte označit zda má zaměstnanec (ošetřující osoba) osamělý."},
        {"VPeciDiteDo16Let", "Musíte označit zda má zaměstnanec (ošetřující osoba) v péči dítě do 16 let."},
    };
    for (const auto& [name, missing] : household)
        NempriPairRule2025(values, QLatin1String(name), start, QString::fromUtf8(missing), OnlyAtStart, rules);
    // 15, 16
    rules.Fill({"edtOdeDne"}, start ? Mandatory()
                                    : MustStayEmpty(QStringLiteral("Položka %s se vyplňuje se jen při vzniku "
                                                                   "sociální události.")));
    rules.Fill({"edtDoDne"}, later ? Mandatory()
                                   : MustStayEmpty(QStringLiteral("Položka %s se vyplňuje se jen při trvání nebo "
                                                                  "ukončení sociální události.")));
    // 17
    NempriPairRule2025(values, QStringLiteral("PecovalOsobne"), later,
                       QStringLiteral("Musíte označit zda zaměstnanec osobně poskytoval péči po celou dobu."),
                       OnlyDuringOrEnd, rules);
    // 18
    const QString care = QStringLiteral("secPecovalVeDnech");
    if (later && careLines == 0)
        rules.Warnings.append({care, QStringLiteral("Tabulka Pečoval ve dnech musí být vyplněna.")});
    else if (!later && careLines > 0)
        rules.Warnings.append({care, QStringLiteral("Tabulka Pečoval ve dnech se vyplňuje jen při trvání nebo "
                                                    "ukončení sociální události.")});
}

void NempriOse2Rules2025(const TNempriPageValues& values, TNempriEventActions events, int workedLines,
                         TNempriPageRules& rules)
{
    const bool start = (events & neaVznik) != 0;
    const bool later = (events & (neaTrvani | neaUkonceni)) != 0;
    const bool end = (events & neaUkonceni) != 0;
    const QString onlyOtherEntitled =
        QStringLiteral("Vyplňuje se jen pokud ma jiná osoba nárok na rodičovský přízpěvek.");
    const bool otherEntitled = values.IsChecked("mrkNarokNaPpmJinouOsobouA");

    // 1 to 4
    NempriPairRule2025(values, QStringLiteral("NarokNaPpmJinouOsobou"), start,
                       QStringLiteral("Musíte označit zda má jiná osoba nárok na rodičovský přízpěvek."), OnlyAtStart,
                       rules);
    NempriPairRule2025(values, QStringLiteral("NarokNaRPJinaOsobaNecerpaVolnoNeboOSVC"), otherEntitled,
                       QStringLiteral("Musíte označit zda jiná osoba s nárokem na příspěvek je zaměstnancem a "
                                      "nečerpá volno nebo je OSVČ."),
                       onlyOtherEntitled, rules);
    NempriPairRule2025(values, QStringLiteral("JinaFOParagraf57"), otherEntitled,
                       QStringLiteral("Musíte označit zda jiná osoba s nárokem na příspěvek onemocněla (nebo u ni "
                                      "nastala situace dle §57)."),
                       onlyOtherEntitled, rules);
    NempriPairRule2025(values, QStringLiteral("PlanovaneSmeny"), later,
                       QStringLiteral("Musíte označit zda zaměstnanec měl v průběhu doby poskytování péče vykonávat "
                                      "zaměstnání."),
                       OnlyDuringOrEnd, rules);
    // 5
    const bool worked = AnyChecked(values, Pair(QStringLiteral("PlanovaneSmenyOdpracoval")));
    if (later && values.IsChecked("mrkPlanovaneSmenyA") && !worked)
        rules.Warnings.append({QStringLiteral("secPlanovaneSmenyOdpracoval"),
                               QStringLiteral("Pokud je označeno že zaměstnanec měl vykonávat zaměstnání musíte také "
                                              "označit zda odpracoval všechny naplánované směny.")});
    else if (!later && worked)
        rules.Warnings.append({QStringLiteral("secPlanovaneSmenyOdpracoval"), OnlyDuringOrEnd});
    // 6
    if (!later && workedLines > 0)
        rules.Warnings.append({QStringLiteral("secPraceVeDnech"),
                               QStringLiteral("Tabulka může být vyplněna jen při trvání nebo ukončení sociální "
                                              "události.")});
    // 7, 8
    NempriPairRule2025(values, QStringLiteral("PracovalPoslDenPD"), end,
                       QStringLiteral("Musíte označit zda zaměstnanec poslední den péče pracoval."),
                       QStringLiteral("Vyplňuje se jen při ukončení sociální události."), rules);
    rules.Fill({"edtPocetOdpracHodinPoslDenPD", "edtPracovniDobaPoslDenPD"},
               values.IsChecked("mrkPracovalPoslDenPDA")
                   ? Mandatory()
                   : MustStayEmpty(QStringLiteral("Položka %s se vyplňuje jen pokud je označeno že zaměstnanec "
                                                  "pracoval poslední den péče.")));
    // 9
    NempriRemarksRule2025(values, rules);
}
