/*
 * Holds the fixed table of kinds and hands it out read-only. The master kind list keeps one getter
 * slot per row and adds the kinds in row order, so a row's place here decides which kind is asked
 * first about a document. The identifier and family of a row are checked against the kind that its
 * getter returns, and the third column against whether that kind is offered. Recognition order and
 * dialog order are independent: CSSZ_NEMPRI_2018 precedes CSSZ_NEMPRI_2025 here, but their dialog
 * positions are 41 and 39.
 */
#include "filing/kinds/TKindList.h"

#include <array>

namespace {

// The social-security kinds first, then the tax kinds. The order is the
// program's own and never changes: the first kind that recognises a document
// takes it, so a kind never wins over an earlier one whose test accepts the
// same document. The third column is the kind's place in the new-form
// dialog, whose first entry is the free-form filing: 0 for a kind that is only
// opened, never started anew.
constexpr std::array<TKindTableRow, 75> Table{{
    {"CSSZ_VPDPP_2024", TKindFamily::Vpdpp, 42},
    {"CSSZ_OZUSPOJ_2023", TKindFamily::Ozuspoj, 43},
    {"CSSZ_HZUPN_2021", TKindFamily::Hzupn, 44},
    {"CSSZ_HZUPN_2020", TKindFamily::Hzupn, 45},
    {"CSSZ_NEMPRI_2010", TKindFamily::Nempri, 0},
    {"CSSZ_NEMPRI_2015", TKindFamily::Nempri, 0},
    {"CSSZ_NEMPRI_2016", TKindFamily::Nempri, 0},
    {"CSSZ_NEMPRI_2017", TKindFamily::Nempri, 0},
    {"CSSZ_NEMPRI_2018", TKindFamily::Nempri, 41},
    {"CSSZ_NEMPRI_2020", TKindFamily::Nempri, 40},
    {"CSSZ_NEMPRI_2025", TKindFamily::Nempri, 39},
    {"CSSZ_PVPOJ_2025", TKindFamily::Pvpoj, 46},
    {"CSSZ_PVPOJ_2023", TKindFamily::Pvpoj, 47},
    {"CSSZ_PVPOJ_2021", TKindFamily::Pvpoj, 48},
    {"CSSZ_PVPOJ_2019B", TKindFamily::Pvpoj, 49},
    {"CSSZ_PVPOJ_2020", TKindFamily::Pvpoj, 50},
    {"CSSZ_PVPOJ_2019", TKindFamily::Pvpoj, 51},
    {"CSSZ_PVPOJ_2016", TKindFamily::Pvpoj, 52},
    {"CSSZ_PVPOJ_2015", TKindFamily::Pvpoj, 53},
    {"CSSZ_PVPOJ_2013", TKindFamily::Pvpoj, 54},
    {"CSSZ_PVPOJ_2012L", TKindFamily::Pvpoj, 0},
    {"CSSZ_PVPOJ_2012", TKindFamily::Pvpoj, 55},
    {"CSSZ_PVPOJ_2011", TKindFamily::Pvpoj, 56},
    {"CSSZ_PVPOJ_2010", TKindFamily::Pvpoj, 57},
    {"CSSZ_PVPOJ_2009", TKindFamily::Pvpoj, 58},
    {"CSSZ_RELDP_2009", TKindFamily::Reldp, 59},
    {"CSSZ_RELDP", TKindFamily::Reldp, 60},
    {"CSSZ_POS_2009", TKindFamily::Pos, 62},
    {"CSSZ_PREZEC_2026", TKindFamily::Prezec, 34},
    {"CSSZ_REGZEC_2026", TKindFamily::Regzec, 35},
    {"CSSZ_ONZ_2024", TKindFamily::Onz, 36},
    {"CSSZ_ONZ_2022", TKindFamily::Onz, 37},
    {"CSSZ_ONZ_2009", TKindFamily::Onz, 38},
    {"CSSZ_PRIHL", TKindFamily::Onz, 61},
    {"CSSZ_USRCERT_2020", TKindFamily::UsrCert, 63},
    {"CSSZ_USRCERT_2009", TKindFamily::UsrCert, 0},
    {"CSSZ_OSVC_2007", TKindFamily::Osvc, 0},
    {"CSSZ_OSVC_2006", TKindFamily::Osvc, 0},
    {"CSSZ_OSVC", TKindFamily::Osvc, 0},
    {"MFDS_DPH_2026B", TKindFamily::Dph, 4},
    {"MFDS_DPH_2026", TKindFamily::Dph, 5},
    {"MFDS_DPH_2025", TKindFamily::Dph, 0},
    {"MFDS_DPH_2024", TKindFamily::Dph, 6},
    {"MFDS_DPH_2022", TKindFamily::Dph, 7},
    {"MFDS_DPH_2021", TKindFamily::Dph, 8},
    {"MFDS_DPH_2019", TKindFamily::Dph, 9},
    {"MFDS_DPH_2016", TKindFamily::Dph, 10},
    {"MFDS_DPH_2015", TKindFamily::Dph, 11},
    {"MFDS_DPH_2013", TKindFamily::Dph, 12},
    {"MFDS_DPH_2011B", TKindFamily::Dph, 13},
    {"MFDS_DPH_2011", TKindFamily::Dph, 0},
    {"MFDS_DPH_2010", TKindFamily::Dph, 14},
    {"MFDS_DPH_2009", TKindFamily::Dph, 15},
    {"MFDS_DPH", TKindFamily::Dph, 16},
    {"MFDS_VIES_2020", TKindFamily::Vies, 17},
    {"MFDS_VIES_2015", TKindFamily::Vies, 18},
    {"MFDS_VIES_2010B", TKindFamily::Vies, 19},
    {"MFDS_VIES_2010", TKindFamily::Vies, 0},
    {"MFDS_VIES", TKindFamily::Vies, 20},
    {"MFDS_EVD_2015", TKindFamily::Evd, 28},
    {"MFDS_EVD_2012B", TKindFamily::Evd, 29},
    {"MFDS_EVD_2012", TKindFamily::Evd, 0},
    {"MFDS_EVD_2011", TKindFamily::Evd, 30},
    {"MFDS_DUHLA_2015", TKindFamily::Duhla, 31},
    {"MFDS_DUHLA_2014", TKindFamily::Duhla, 32},
    {"MFDS_DUHLA_2013", TKindFamily::Duhla, 33},
    {"MFDS_BOMES_2016", TKindFamily::Bomes, 21},
    {"MFDS_BOMES_2015", TKindFamily::Bomes, 22},
    {"MFDS_BOMES_2014", TKindFamily::Bomes, 23},
    {"MFDS_SILDA_2016", TKindFamily::Silda, 26},
    {"MFDS_SILDA_2015", TKindFamily::Silda, 27},
    {"MFDS_SILDA_2021", TKindFamily::Silda, 25},
    {"MFDS_SILDA_2022", TKindFamily::Silda, 24},
    {"MFDS_KOHLA_2024", TKindFamily::Kohla, 2},
    {"MFDS_KOHLA_2016", TKindFamily::Kohla, 3},
}};

} // namespace

// A new row needs the array size raised with it and an identifier equal to the Id of its kind, or
// registration or the first reading of the list raises. Its dialog position must be unique among
// the nonzero ones, since the kinds are sorted by it and equal positions would come out in no
// defined order. The numbers are only compared with each other, so a gap does no harm. A row whose
// kind is not registered is passed over.
std::span<const TKindTableRow> KindTable()
{
    // The span refers to a constant array with static storage, so it stays valid for the whole run
    // and can be read even while other static objects are being initialised.
    return Table;
}
