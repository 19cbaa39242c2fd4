/*
 * Keeps the single tax office in a function-local static, which C++ initialises once even when
 * threads race for the first call.
 */
#include "filing/TMfdsOffice.h"

const PureRef<TMfdsOffice>& TMfdsOffice::Instance()
{
    static const PureRef<TMfdsOffice> office = PureNew<TMfdsOffice>();
    return office;
}
