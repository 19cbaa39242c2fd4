#include "filing/FilingFramework.h"

#include "filing/TCsszOffice.h"
#include "filing/TKindList.h"
#include "filing/TMfdsOffice.h"

void RegisterFilingFramework()
{
    FilingServices.Set({MasterKindList(), TMfdsOffice::Instance(), TCsszOffice::Instance()});
}
