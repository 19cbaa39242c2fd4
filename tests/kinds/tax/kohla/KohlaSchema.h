#pragma once

#include <QByteArray>
#include <QString>

// The authority's published schema of the control statement (schema/), the
// complaints about a document one a line; empty when it is valid.
QString KohlaSchemaComplaints(const QByteArray& document);
