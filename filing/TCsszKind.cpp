/*
 * Gives each social-security kind the shared office in the base constructor, so a derived
 * constructor's body already finds it set.
 */
#include "filing/TCsszKind.h"

#include "filing/TCsszOffice.h"

TCsszKind::TCsszKind()
{
    FOffice = TCsszOffice::Instance();
}
