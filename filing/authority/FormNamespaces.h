#pragma once

#include <QString>

// The XML namespaces of the authorities' forms and envelopes, looked up in
// the carried namespace table by its name column ("PVPOJ 2025", "JMHZ
// submission", "cssz.envelope.1_2"). Every form namespace a kind needs is
// taken from here, never written into the kind.

// Empty for a namespace that public facts do not give.
QString FormNamespace(const QString& name);
// For a caller that cannot do without the namespace (recognising or writing
// a form's file): a displayable error naming the entry when the table holds
// none, so that a real file is never silently left unrecognised.
QString RequiredFormNamespace(const QString& name);
