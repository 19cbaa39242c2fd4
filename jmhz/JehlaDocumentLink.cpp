/*
 * Hands out a submission's report, reading it from the database when first asked unless one is
 * already held.
 */
#include "jmhz/JehlaDocumentLink.h"

#include "database/TDbase.h"

PureRef<YJehlaDocument> TJehlaDocumentLink::GetDocument(YDbaseTransaction* transaction)
{
    if (FDocument || FSubmissionId == NullInteger)
        return FDocument;
    PureRef<YDbaseTransactionControl> own;
    if (!transaction) {
        own = Dbase()->GetConnection()->NewTransaction();
        transaction = own.get();
    }
    const PureRef<YPureObject> stored = JehlaStorer()->LoadFirst(FSubmissionId, JehlaDocumentCategory, transaction);
    if (own)
        own->Commit();
    FDocument = stored ? stored->As<YJehlaDocument>() : nullptr;
    // Clearing the id marks the read as done, even when no row was found, so a nil result is not
    // looked up again.
    FSubmissionId = NullInteger;
    return FDocument;
}

void TJehlaDocumentLink::Store(int submissionId, YDbaseTransaction* transaction)
{
    if (FDocument)
        FDocument->Store(submissionId, JehlaDocumentCategory, 0, transaction);
}
