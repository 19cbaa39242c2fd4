/*
 * Ties the kind to the shared tax-office singleton at construction and makes a new page object on
 * each request, while the answer reader comes from a maker held in a service slot.
 */
#include "filing/mfds/TMfdsKind.h"

#include "filing/mfds/TMfdsOffice.h"
#include "filing/pages/TMfdsOutcomePage.h"
#include "filing/pages/TMfdsReceiptPage.h"

TMfdsKind::TMfdsKind(const TKindRow& row) : TKindFactory(row)
{
    FOffice = TMfdsOffice::Instance();
}

PureRef<YReceivedData> TMfdsKind::CreateResponse()
{
    return MfdsResponseService.Get()();
}

std::unique_ptr<TOutcomePage> TMfdsKind::CreateOutcomePage()
{
    return std::make_unique<TMfdsOutcomePage>();
}

std::unique_ptr<TReceiptPage> TMfdsKind::CreateReceiptPage()
{
    return std::make_unique<TMfdsReceiptPage>();
}
