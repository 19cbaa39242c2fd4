/*
 * Lists every kind identifier with the family it belongs to and hands the list out read-only. The
 * data is a compile-time constant, so nothing is built at start and nothing can alter it while the
 * program runs. Several rows may share a family, and the family need not follow from the
 * identifier: CSSZ_PRIHL belongs to Onz. A new row needs both a deliberate position and a higher
 * array size. With too small a size the table does not compile, but with too large a size it does,
 * and ends in rows with no identifier.
 */
#include "filing/TKindList.h"

#include <array>

namespace {

// The social-security kinds first, then the tax kinds. The order is the
// program's own and never changes: the first kind that recognises a document
// takes it, so a kind never wins over an earlier one whose test accepts the
// same document.
constexpr std::array<TKindTableRow, 75> Table{{
    {"CSSZ_VPDPP_2024", TKindFamily::Vpdpp},
    {"CSSZ_OZUSPOJ_2023", TKindFamily::Ozuspoj},
    {"CSSZ_HZUPN_2021", TKindFamily::Hzupn},
    {"CSSZ_HZUPN_2020", TKindFamily::Hzupn},
    {"CSSZ_NEMPRI_2010", TKindFamily::Nempri},
    {"CSSZ_NEMPRI_2015", TKindFamily::Nempri},
    {"CSSZ_NEMPRI_2016", TKindFamily::Nempri},
    {"CSSZ_NEMPRI_2017", TKindFamily::Nempri},
    {"CSSZ_NEMPRI_2018", TKindFamily::Nempri},
    {"CSSZ_NEMPRI_2020", TKindFamily::Nempri},
    {"CSSZ_NEMPRI_2025", TKindFamily::Nempri},
    {"CSSZ_PVPOJ_2025", TKindFamily::Pvpoj},
    {"CSSZ_PVPOJ_2023", TKindFamily::Pvpoj},
    {"CSSZ_PVPOJ_2021", TKindFamily::Pvpoj},
    {"CSSZ_PVPOJ_2019B", TKindFamily::Pvpoj},
    {"CSSZ_PVPOJ_2020", TKindFamily::Pvpoj},
    {"CSSZ_PVPOJ_2019", TKindFamily::Pvpoj},
    {"CSSZ_PVPOJ_2016", TKindFamily::Pvpoj},
    {"CSSZ_PVPOJ_2015", TKindFamily::Pvpoj},
    {"CSSZ_PVPOJ_2013", TKindFamily::Pvpoj},
    {"CSSZ_PVPOJ_2012L", TKindFamily::Pvpoj},
    {"CSSZ_PVPOJ_2012", TKindFamily::Pvpoj},
    {"CSSZ_PVPOJ_2011", TKindFamily::Pvpoj},
    {"CSSZ_PVPOJ_2010", TKindFamily::Pvpoj},
    {"CSSZ_PVPOJ_2009", TKindFamily::Pvpoj},
    {"CSSZ_RELDP_2009", TKindFamily::Reldp},
    {"CSSZ_RELDP", TKindFamily::Reldp},
    {"CSSZ_POS_2009", TKindFamily::Pos},
    {"CSSZ_PREZEC_2026", TKindFamily::Prezec},
    {"CSSZ_REGZEC_2026", TKindFamily::Regzec},
    {"CSSZ_ONZ_2024", TKindFamily::Onz},
    {"CSSZ_ONZ_2022", TKindFamily::Onz},
    {"CSSZ_ONZ_2009", TKindFamily::Onz},
    {"CSSZ_PRIHL", TKindFamily::Onz},
    {"CSSZ_USRCERT_2020", TKindFamily::UsrCert},
    {"CSSZ_USRCERT_2009", TKindFamily::UsrCert},
    {"CSSZ_OSVC_2007", TKindFamily::Osvc},
    {"CSSZ_OSVC_2006", TKindFamily::Osvc},
    {"CSSZ_OSVC", TKindFamily::Osvc},
    {"MFDS_DPH_2026B", TKindFamily::Dph},
    {"MFDS_DPH_2026", TKindFamily::Dph},
    {"MFDS_DPH_2025", TKindFamily::Dph},
    {"MFDS_DPH_2024", TKindFamily::Dph},
    {"MFDS_DPH_2022", TKindFamily::Dph},
    {"MFDS_DPH_2021", TKindFamily::Dph},
    {"MFDS_DPH_2019", TKindFamily::Dph},
    {"MFDS_DPH_2016", TKindFamily::Dph},
    {"MFDS_DPH_2015", TKindFamily::Dph},
    {"MFDS_DPH_2013", TKindFamily::Dph},
    {"MFDS_DPH_2011B", TKindFamily::Dph},
    {"MFDS_DPH_2011", TKindFamily::Dph},
    {"MFDS_DPH_2010", TKindFamily::Dph},
    {"MFDS_DPH_2009", TKindFamily::Dph},
    {"MFDS_DPH", TKindFamily::Dph},
    {"MFDS_VIES_2020", TKindFamily::Vies},
    {"MFDS_VIES_2015", TKindFamily::Vies},
    {"MFDS_VIES_2010B", TKindFamily::Vies},
    {"MFDS_VIES_2010", TKindFamily::Vies},
    {"MFDS_VIES", TKindFamily::Vies},
    {"MFDS_EVD_2015", TKindFamily::Evd},
    {"MFDS_EVD_2012B", TKindFamily::Evd},
    {"MFDS_EVD_2012", TKindFamily::Evd},
    {"MFDS_EVD_2011", TKindFamily::Evd},
    {"MFDS_DUHLA_2015", TKindFamily::Duhla},
    {"MFDS_DUHLA_2014", TKindFamily::Duhla},
    {"MFDS_DUHLA_2013", TKindFamily::Duhla},
    {"MFDS_BOMES_2016", TKindFamily::Bomes},
    {"MFDS_BOMES_2015", TKindFamily::Bomes},
    {"MFDS_BOMES_2014", TKindFamily::Bomes},
    {"MFDS_SILDA_2016", TKindFamily::Silda},
    {"MFDS_SILDA_2015", TKindFamily::Silda},
    {"MFDS_SILDA_2021", TKindFamily::Silda},
    {"MFDS_SILDA_2022", TKindFamily::Silda},
    {"MFDS_KOHLA_2024", TKindFamily::Kohla},
    {"MFDS_KOHLA_2016", TKindFamily::Kohla},
}};

} // namespace

// The rows are not sorted by year, so do not tidy them: the Nempri rows run from old to new, the
// Dph rows from new to old, and CSSZ_PVPOJ_2019B stands before CSSZ_PVPOJ_2020. A caller must walk
// the span from its front to keep the precedence the order gives.
std::span<const TKindTableRow> KindTable()
{
    // The span only points into the array and copies no row. It stays valid for the whole run
    // because the array has static storage, and it carries the length, 75, with it. The array is
    // constant-initialised, so the call also works while other files' static objects are still
    // being constructed.
    return Table;
}
