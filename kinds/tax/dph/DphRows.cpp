/*
 * Two constant name lists, each built on its first call and then handed out by reference to the
 * same object.
 */
#include "kinds/tax/dph/DphRows.h"

const QStringList& DphOutputTaxAttributes()
{
    // Thirteen names for rows 1 to 13: six pairs that differ in 23 and 5, and dan_pdop_nrg alone
    // in ninth place.
    static const QStringList attributes{
        QStringLiteral("dan23"),       QStringLiteral("dan5"),       QStringLiteral("dan_pzb23"),
        QStringLiteral("dan_pzb5"),    QStringLiteral("dan_psl23_e"), QStringLiteral("dan_psl5_e"),
        QStringLiteral("dan_dzb23"),   QStringLiteral("dan_dzb5"),   QStringLiteral("dan_pdop_nrg"),
        QStringLiteral("dan_rpren23"), QStringLiteral("dan_rpren5"), QStringLiteral("dan_psl23_z"),
        QStringLiteral("dan_psl5_z")};
    return attributes;
}

const QStringList& DphRecordOrder()
{
    static const QStringList records{
        QStringLiteral("VetaD"), QStringLiteral("VetaP"), QStringLiteral("Veta1"), QStringLiteral("Veta2"),
        QStringLiteral("Veta3"), QStringLiteral("Veta4"), QStringLiteral("Veta5"), QStringLiteral("Veta6"),
        QStringLiteral("VetaR"), QStringLiteral("Prilohy")};
    return records;
}
