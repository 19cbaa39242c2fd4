/*
 * Builds the return of 2015 to 2020 on the document of 2021: it takes that period, changes
 * version, code and pages, and passes the result to the protected constructor. Page size, captions
 * and record order stay those of 2021. The vehicles page is chosen from the kind when the vehicle
 * table is made.
 */
#include "kinds/tax/silda/TSildaDocument2015.h"

#include "filing/kinds/TKindFactory.h"
#include "kinds/tax/silda/SildaKinds.h"
#include "kinds/tax/silda/TSildaFileAttachmentsBlank2015.h"
#include "kinds/tax/silda/TSildaHeaderBlank2015.h"
#include "kinds/tax/silda/TSildaSummaryBlank2015.h"
#include "kinds/tax/silda/TSildaVozidlaBlank2021.h"

namespace {

TSildaPeriod Period2015()
{
    TSildaPeriod period = SildaPeriod2021();
    period.Form = QStringLiteral("Pisemnost/DSLDP1");
    period.DocumentCode = QStringLiteral("DP1");
    period.HeaderPage = PureClassOf<TSildaHeaderBlank2015>();
    period.VehiclesPage = PureClassOf<TSildaVozidlaBlank2016>();
    period.SummaryPage = PureClassOf<TSildaSummaryBlank2015>();
    period.FileAttachmentsPage = PureClassOf<TSildaFileAttachmentsBlank2015>();
    return period;
}

} // namespace

TSildaDocument2015::TSildaDocument2015(TKindFactory* kind) : TSildaDocument2021(kind, Period2015()) {}

const TPureObjectClass* TSildaDocument2015::VehiclesPageClass() const
{
    // The period already names the page of 2016, so just the kind Silda2015 has to be told apart
    // here.
    if (Kind()->Id() == Silda2015)
        return PureClassOf<TSildaVozidlaBlank2015>();
    return TSildaDocument2021::VehiclesPageClass();
}
