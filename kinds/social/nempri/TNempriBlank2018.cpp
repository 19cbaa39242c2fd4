/*
 * Extends the base's sickness and care decisions with a third, which a save looks at last; the
 * list is built once, on the first call.
 */
#include "kinds/social/nempri/TNempriBlank2018.h"

const QList<TNempriDecision>& TNempriBlank2018::Decisions() const
{
    static const QList<TNempriDecision> decisions = [] {
        QList<TNempriDecision> list = SicknessAndCare();
        list.append({QStringLiteral("DLO"), QStringLiteral("mrkDruhDavkyDLO"), QStringLiteral("edtCisloPotvrzeniDLO"),
                     QStringLiteral("meta_DLO"), QStringLiteral("Položka %s se vyplňuje pouze pro dlouhodobé ošetřovné."),
                     true});
        return list;
    }();
    return decisions;
}
