/*
 * Keeps the single social-security office in a function-local static, which C++ initialises once
 * even when threads race for the first call.
 */
#include "filing/TCsszOffice.h"

const PureRef<TCsszOffice>& TCsszOffice::Instance()
{
    static const PureRef<TCsszOffice> office = PureNew<TCsszOffice>();
    return office;
}
