/*
 * Gives the kind its own answer and receipt page, a matched pair: the page casts the submission's
 * answer to the type CreateResponse makes here.
 */
#include "kinds/social/regzec/TRegzecKind2026.h"

#include "kinds/social/regzec/TRegzecReceiptPage2026.h"
#include "kinds/social/regzec/TRegzecResponse2026.h"

PureRef<YReceivedData> TRegzecKind2026::CreateResponse()
{
    const PureRef<TRegzecResponse2026> response = PureNew<TRegzecResponse2026>(Row().AnswerPrefixes);
    response->ReportsErrorCode = Row().AnswerReportsErrorCode;
    return response;
}

std::unique_ptr<TReceiptPage> TRegzecKind2026::CreateReceiptPage()
{
    return std::make_unique<TRegzecReceiptPage2026>();
}
