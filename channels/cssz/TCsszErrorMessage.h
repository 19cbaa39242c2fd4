#pragma once

#include "foundation/object/NullValues.h"

#include <QString>
#include <QStringList>
#include <vector>

// One message of the ČSSZ's answer, cleaned of its form prefix, its leading
// code and the field paths it names.
class TCsszErrorMessage
{
public:
    QString Text;
    // NullInteger: the message carries no code.
    int Code = NullInteger;
    // The field paths the message names, joined with ", ".
    QString FieldName;

    // The text HTML-escaped, each quoted part of two or more characters in a
    // span of messageClass, then the code and field in a span of detailsClass.
    QString ToHtml(const QString& messageClass, const QString& detailsClass) const;
};

using TCsszErrorMessageList = std::vector<TCsszErrorMessage>;

// The errors the answer lists for one form of a filing, by its "sqnr".
struct TCsszFormError
{
    QString SequenceNumber;
    TCsszErrorMessageList Messages;
};

using TCsszFormErrorList = std::vector<TCsszFormError>;

// A message text: the first of the prefixes it begins with (ignoring case)
// cut off, the digits at its start taken as the code, and
// every "(/path)" or "('/path')" group with the character after it moved
// into the field name.
TCsszErrorMessage ParseCsszErrorMessage(const QString& text, const QStringList& prefixes);
// A number, or NullInteger for any other text.
int CsszErrorNumber(const QString& text);
