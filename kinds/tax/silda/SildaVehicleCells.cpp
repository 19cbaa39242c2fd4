/*
 * Describes the cells of a vehicle line for each period of the road-tax return: control name, kind
 * of cell, path in the document, readable name, limits and format. Small helpers fill one
 * description each, and a builder per period puts them in order. The 2022 list stands alone, while
 * 2016 starts from a fresh 2021 list and 2015 from a fresh 2016 one. A change to the 2021 builder
 * therefore reaches the two older periods too, unless they override it. The accessors build each
 * list once and hand out a reference.
 */
#include "kinds/tax/silda/SildaVehicleCells.h"

#include <algorithm>

namespace {

// Indexed by column less one, so it needs an entry for each of the five columns AddMonths makes.
const QString MonthsNumbers[] = {QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III"), QStringLiteral("IV"),
                                 QStringLiteral("V")};

// The base of the other helpers. Members it does not set keep the defaults of TSildaVehicleCell,
// and callers change them afterwards.
TSildaVehicleCell Cell(const QString& field, TSildaCell kind, const QString& path, const QString& friendlyName,
                       bool mandatory = false, bool centred = false)
{
    TSildaVehicleCell cell;
    cell.Field = field;
    cell.Kind = kind;
    cell.Path = path;
    cell.FriendlyName = friendlyName;
    cell.Mandatory = mandatory;
    cell.Centred = centred;
    return cell;
}

// Combos start centred and not mandatory; a builder that needs it otherwise changes the returned
// cell.
TSildaVehicleCell Combo(const QString& field, const QString& path, const QString& friendlyName, const QString& group,
                        const QString& textFormats, int dropWidth, TDropColumnsOrder columns, int dropLeft)
{
    TSildaVehicleCell cell = Cell(field, TSildaCell::Combo, path, friendlyName);
    cell.Centred = true;
    cell.Group = group;
    cell.TextFormats = textFormats;
    cell.DropWidth = dropWidth;
    cell.Columns = columns;
    cell.DropLeft = dropLeft;
    return cell;
}

// Both limits are required here, unlike in the other helpers. The cell is not mandatory until the
// caller marks it.
TSildaVehicleCell Integer(const QString& field, const QString& path, const QString& friendlyName, int min, int max,
                          bool centred)
{
    TSildaVehicleCell cell = Cell(field, TSildaCell::Integer, path, friendlyName);
    cell.Min = min;
    cell.Max = max;
    cell.Centred = centred;
    return cell;
}

// Without a displayFormat the cell gets an empty one, as the amounts of 2021 and earlier do; those
// of 2022 pass a format.
TSildaVehicleCell Amount(const QString& field, const QString& path, const QString& friendlyName,
                         const QString& displayFormat = QString())
{
    TSildaVehicleCell cell = Cell(field, TSildaCell::Amount, path, friendlyName);
    cell.DisplayFormat = displayFormat;
    return cell;
}

// Appends five cells at the current end of the list, so the place of the call decides where the
// columns stand.
void AddMonths(std::vector<TSildaVehicleCell>& cells, const QString& field, const QString& path,
               const QString& friendlyName)
{
    for (int column = 1; column <= 5; ++column) {
        // The field name gets the column as a digit and the readable name gets it as a Roman
        // numeral. For column 2, edtMdDpovin becomes edtMdDpovin2, @md_dpovin%1 becomes
        // @md_dpovin2, and the name ends in II.
        TSildaVehicleCell cell = Cell(QStringLiteral("%1%2").arg(field).arg(column), TSildaCell::Months,
                               path.arg(column), friendlyName.arg(MonthsNumbers[column - 1]));
        cell.Centred = true;
        cell.Max = 4;
        cells.push_back(cell);
    }
}

// The field must be in the list, as the found element is used directly. The reference holds only
// until the vector grows, so it is for immediate changes.
TSildaVehicleCell& CellOf(std::vector<TSildaVehicleCell>& cells, const QString& field)
{
    return *std::find_if(cells.begin(), cells.end(), [&](const TSildaVehicleCell& cell) { return cell.Field == field; });
}

// Thirteen cells, with a single column of months for the tax and one for the exemption, where the
// older lists have five of each.
std::vector<TSildaVehicleCell> Make2022()
{
    TSildaVehicleCell plate = Cell(QStringLiteral("edtSpz"), TSildaCell::Plate, QStringLiteral("@spz"),
                            QStringLiteral("Registrační značka vozidla"), true);
    plate.Max = 8;
    TSildaVehicleCell kind = Combo(QStringLiteral("cbxKDrvoz"), QStringLiteral("@k_drvoz"), QStringLiteral("Kód vozidla"),
                                   QStringLiteral("KodVozidla2022"), QStringLiteral("$k|$k"), 670,
                                   TDropColumnsOrder::coKeyValue, -85);
    // Set afterwards because Combo has no parameter for it; the same goes for the rate and the
    // months below.
    kind.Mandatory = true;
    // Weight is mandatory here, whereas the 2021 list leaves it optional and marks it as a tax
    // base.
    TSildaVehicleCell weight = Cell(QStringLiteral("edtHmotnost"), TSildaCell::Weight, QStringLiteral("@hmotnost"),
                             QStringLiteral("Největší povolená hmotnost v tunách"), true, true);
    weight.DisplayFormat = QStringLiteral("0.00");
    TSildaVehicleCell rate = Integer(QStringLiteral("edtVyseDanVozidlo"), QStringLiteral("@vyse_dan_vozidlo"),
                                     QStringLiteral("Výše daně za zdanitelné vozidlo v Kč"), 0, 99999, false);
    rate.Mandatory = true;
    TSildaVehicleCell months = Integer(QStringLiteral("edtMdDpovin"), QStringLiteral("@md_dpovin"),
                                       QStringLiteral("Počet kalendářních měsíců, kdy je vozidlo předmětem daně"), 0,
                                       12, true);
    months.Mandatory = true;
    // Shared by the five amount cells below, so that they show alike.
    const QString amount = QStringLiteral(",0.00");
    return {
        plate,
        kind,
        Integer(QStringLiteral("edtPNaprav"), QStringLiteral("@p_naprav"), QStringLiteral("Počet náprav"), 0, 9, true),
        weight,
        rate,
        months,
        Amount(QStringLiteral("edtKcDanbos"), QStringLiteral("@kc_danbos"),
               QStringLiteral("Daň silniční v Kč bez uplatnění osvobození a slevy"), amount),
        Combo(QStringLiteral("cbxKOsvoboz"), QStringLiteral("@k_osvoboz"), QStringLiteral("Osvobození dle § 3 písm"),
              QStringLiteral("OsvobozeniSilda2022"), QStringLiteral("$k|$k"), 44, TDropColumnsOrder::coKey, -5),
        Integer(QStringLiteral("edtMdOsvob"), QStringLiteral("@md_osvob"), QStringLiteral("Počet měsíců"), 0, 12, true),
        Amount(QStringLiteral("edtKcOsvob"), QStringLiteral("@kc_osvob"), QStringLiteral("Osvobození v Kč"), amount),
        Amount(QStringLiteral("edtKcSleva"), QStringLiteral("@kc_sleva"), QStringLiteral("Sleva na dani dle § 12 v Kč"),
               amount),
        Amount(QStringLiteral("edtKcDpovin"), QStringLiteral("@kc_dpovin"), QStringLiteral("Dílčí daň za vozidlo v Kč"),
               amount),
        Combo(QStringLiteral("cbxTypRdapdsl2"), QStringLiteral("@typ_rdapdsl2"), QStringLiteral("Typ řádku"),
              QStringLiteral("TypRadkuSilda"), QStringLiteral("$k|$k"), 100, TDropColumnsOrder::coValueKey, 0),
    };
}

// The fullest of the builders: 25 cells, on which the lists of 2016 and 2015 rest. Its field names
// are looked up by Make2016, so a renamed field has to be renamed there too.
std::vector<TSildaVehicleCell> Make2021()
{
    TSildaVehicleCell plate = Cell(QStringLiteral("edtSpz"), TSildaCell::Plate, QStringLiteral("@spz"),
                            QStringLiteral("Registrační značka vozidla"), true);
    plate.Max = 8;
    // Brackets are accepted in the plate in this list and in those derived from it, but not in the
    // 2022 one.
    plate.CustomChars = QStringLiteral("()");
    TSildaVehicleCell year = Integer(QStringLiteral("edtDRegrok"), QStringLiteral("@d_regrok"),
                                     QStringLiteral("První registrace vozidla - rok"), 1900, 2055, true);
    year.DisplayFormat = QStringLiteral("0");
    TSildaVehicleCell kind = Combo(QStringLiteral("cbxKDrvoz"), QStringLiteral("@k_drvoz"),
                                   QStringLiteral("Kód druhu vozidla"), QStringLiteral("KodDruhuVozidla"),
                                   QStringLiteral("$k - $v|$k - ???"), 130, TDropColumnsOrder::coKeyValue, -5);
    kind.Mandatory = true;
    // Undoes the centring that Combo sets.
    kind.Centred = false;
    TSildaVehicleCell volume = Integer(QStringLiteral("edtObjemMot"), QStringLiteral("@objemmot"),
                                       QStringLiteral("Základ daně - objem motoru"), 0, 9999, false);
    // Volume, axles and weight carry this mark and none of them is mandatory by itself.
    volume.TaxBase = true;
    TSildaVehicleCell axles = Integer(QStringLiteral("edtPNaprav"), QStringLiteral("@p_naprav"),
                                      QStringLiteral("Základ daně - počet náprav"), 0, 9, true);
    axles.TaxBase = true;
    TSildaVehicleCell weight = Cell(QStringLiteral("edtHmotnost"), TSildaCell::Weight, QStringLiteral("@hmotnost"),
                             QStringLiteral("Základ daně - hmotnost"), false, true);
    weight.TaxBase = true;
    TSildaVehicleCell rate = Integer(QStringLiteral("edtSazbadsl"), QStringLiteral("@sazbadsl"),
                                     QStringLiteral("Roční (denní) sazba"), 0, 99999, false);
    rate.Mandatory = true;
    // The plate has to stay first: Make2015 changes the front cell and inserts its supplement
    // right behind it.
    std::vector<TSildaVehicleCell> cells{
        plate,
        Integer(QStringLiteral("edtDRegmes"), QStringLiteral("@d_regmes"), QStringLiteral("První registrace vozidla - měsíc"),
                1, 12, true),
        year,
        kind,
        volume,
        axles,
        weight,
        rate,
        Combo(QStringLiteral("cbxSniz"), QStringLiteral("@sniz"),
              QStringLiteral("Číslo odstavce snížení/zvýšení roční sazby daně"),
              QStringLiteral("OdstavecSnizeniZvyseniRocniSazbySilda"), QStringLiteral("$v|$k - ???"), 59,
              TDropColumnsOrder::coValue, -5),
    };
    // Called between the initial list and the amounts, so the five columns of taxed months come
    // before the tax they belong to. The second call follows the exemption code in the same way.
    AddMonths(cells, QStringLiteral("edtMdDpovin"), QStringLiteral("@md_dpovin%1"),
              QStringLiteral("Počet měsíců (dní) podléhajících u vozidla dani silniční %1"));
    cells.push_back(Amount(QStringLiteral("edtKcDanbos"), QStringLiteral("@kc_danbos"),
                           QStringLiteral("Daň silniční bez uplatnění osvobození a slevy")));
    cells.push_back(Combo(QStringLiteral("cbxKOsvoboz"), QStringLiteral("@k_osvoboz"),
                          QStringLiteral("Osvobození dle § 3/1 písmen"), QStringLiteral("OsvobozeniSilda"),
                          QStringLiteral("$v|$k - ???"), 44, TDropColumnsOrder::coValue, -5));
    AddMonths(cells, QStringLiteral("edtMdOsvob"), QStringLiteral("@md_osvob%1"),
              QStringLiteral("Počet měsíců (dní) osvobození %1"));
    cells.push_back(Amount(QStringLiteral("edtKcOsvob"), QStringLiteral("@kc_osvob"), QStringLiteral("Osvobození dle §3")));
    cells.push_back(Amount(QStringLiteral("edtKcSleva"), QStringLiteral("@kc_sleva"), QStringLiteral("Sleva na dani")));
    cells.push_back(Amount(QStringLiteral("edtKcDpovin"), QStringLiteral("@kc_dpovin"), QStringLiteral("Daň v Kč")));
    cells.push_back(Combo(QStringLiteral("cbxTypRdapdsl2"), QStringLiteral("@typ_rdapdsl2"), QStringLiteral("Typ řádku"),
                          QStringLiteral("TypRadkuSilda"), QStringLiteral("$k|$k"), 100, TDropColumnsOrder::coValueKey,
                          0));
    return cells;
}

// Works on a list of its own, so the changes below do not touch what SildaVehicleCells2021
// returns.
std::vector<TSildaVehicleCell> Make2016()
{
    std::vector<TSildaVehicleCell> cells = Make2021();
    // Lowers the upper limit of the registration year from 2055 to 2030; the lower limit of 1900
    // stays.
    CellOf(cells, QStringLiteral("edtDRegrok")).Max = 2030;
    // Vehicle kind and rate become optional, which leaves the plate as the only mandatory cell of
    // this list and of the 2015 one.
    CellOf(cells, QStringLiteral("cbxKDrvoz")).Mandatory = false;
    CellOf(cells, QStringLiteral("edtSazbadsl")).Mandatory = false;
    return cells;
}

std::vector<TSildaVehicleCell> Make2015()
{
    std::vector<TSildaVehicleCell> cells = Make2016();
    // The front cell is the plate, cut from 8 to 7 characters; the rest of the plate data goes
    // into the supplement. This has to relate to the first cell, whatever is inserted later.
    cells.front().Max = 7;
    TSildaVehicleCell supplement = Cell(QStringLiteral("edtDoplnspz"), TSildaCell::Text, QStringLiteral("@doplnspz"),
                                 QStringLiteral("Registrační značka vozidla - dodatečné údaje"), false, true);
    supplement.Max = 7;
    // Goes in as the second cell, moves the others one place on and makes 26 in all.
    cells.insert(cells.begin() + 1, supplement);
    return cells;
}

} // namespace

// The list is built on the first call and never changed afterwards, so the reference stays valid
// until the program ends.
const std::vector<TSildaVehicleCell>& SildaVehicleCells2022()
{
    static const std::vector<TSildaVehicleCell> cells = Make2022();
    return cells;
}

const std::vector<TSildaVehicleCell>& SildaVehicleCells2021()
{
    static const std::vector<TSildaVehicleCell> cells = Make2021();
    return cells;
}

const std::vector<TSildaVehicleCell>& SildaVehicleCells2016()
{
    static const std::vector<TSildaVehicleCell> cells = Make2016();
    return cells;
}

// Building this list runs the 2021 and 2016 builders again instead of reading the stored lists, so
// the accessors may be called in any order.
const std::vector<TSildaVehicleCell>& SildaVehicleCells2015()
{
    static const std::vector<TSildaVehicleCell> cells = Make2015();
    return cells;
}
