/*
 * Items take the columns of the submission header's own field list.
 */
#include "store/widgets/SubmissionItem.h"

#include "store/TSubmissionHeader.h"

QString TSubmissionItem::SubmissionFields()
{
    return TSubmissionHeader::GetFieldList();
}
