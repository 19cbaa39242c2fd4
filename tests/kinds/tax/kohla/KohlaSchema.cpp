/*
 * Validates a control statement's XML against the dphkh1_epo2.xsd kept in the source tree.
 */
#include "tests/kinds/tax/kohla/KohlaSchema.h"

#include "tests/kinds/tax/common/TaxSchema.h"

QString KohlaSchemaComplaints(const QByteArray& document)
{
    return TaxSchemaComplaints(DOKALIS_SOURCE_ROOT "/tests/kinds/tax/kohla/schema/dphkh1_epo2.xsd", document);
}
