/*
 * Names the page class directly instead of taking it from the period row.
 */
#include "kinds/social/pvpoj/TPvpojDocument2015.h"

#include "kinds/social/pvpoj/TPvpojBlank2015.h"

const TPureObjectClass* TPvpojDocument2015::PageClass() const
{
    return PureClassOf<TPvpojBlank2015>();
}
