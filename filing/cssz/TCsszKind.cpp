/*
 * Gives social-security kinds their shared office and chooses the answer reader: the base class's
 * without answer prefixes, otherwise the registered one.
 */
#include "filing/cssz/TCsszKind.h"

#include "filing/cssz/TCsszOffice.h"
#include "filing/kinds/TKindRow.h"

TCsszKind::TCsszKind(const TKindRow& row) : TKindFactory(row)
{
    FOffice = TCsszOffice::Instance();
}

PureRef<YReceivedData> TCsszKind::CreateResponse()
{
    if (Row().AnswerPrefixes.isEmpty())
        return TKindFactory::CreateResponse();
    return CsszResponseService.Get()(Row().AnswerPrefixes, Row().AnswerReportsErrorCode);
}
