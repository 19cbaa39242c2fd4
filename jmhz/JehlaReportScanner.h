#pragma once

#include "jmhz/JehlaReportValues.h"

#include <QString>

// Reads a file once from start to end without building a tree and collects
// what recognition checks: the header's values, the number of forms and the
// first form whose identifier breaks its check. Answers false when the file
// is no well-formed XML, has a document type declaration or its root is no
// report; then facts say nothing.
bool ScanJehlaReport(const QString& fileName, TJehlaReportFacts& facts);
