#pragma once

#include <QByteArray>
#include <QString>

// What the tax administration's published schema of a form (an XSD file the
// suite carries) finds wrong with a document; empty when it validates.
QString TaxSchemaComplaints(const char* schemaPath, const QByteArray& document);
