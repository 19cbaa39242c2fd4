#pragma once

#include "foundation/numbers/TDecimal.h"

#include <QString>
#include <QStringView>

// How a calculated number explains itself: every operation expands a short
// template ("@1d @o @2d") with the values of its two operands into a readable
// Czech derivation such as "Řádek 1 (1 234,5) + Řádek 2 (100)".

// A description argument: "name|template", either part may be empty; a text
// without "|" is a name alone.
struct TBlankDescription
{
    QString Name;
    QString Template;

    static TBlankDescription Split(const QString& argument);
};

// The seven values a template may cite: operand 1, the operator, operand 2.
struct TBlankDerivationValues
{
    QString Name1;
    TDecimal Value1;
    QString Description1;
    QString OperatorText;
    QString Name2;
    TDecimal Value2;
    QString Description2;
};

// A placeholder starts at "@" and runs up to and including the first letter
// or the next "@": "@x" cites operand 1, "@1x" and "@2x" the operand named by
// the digit; "d" description, "n" name, "v" value, "o" the operator, "@@" one
// "@". Other placeholders give nothing; one still open at the end is dropped.
QString ExpandDerivation(QStringView pattern, const TBlankDerivationValues& values);

// The value as derivations write it: up to 15 significant digits, thousands
// grouped by a blank, a decimal comma ("1 234,5").
QString BlankNumberText(const TDecimal& value);
// "name (number text)", or the number text alone for an empty name.
QString LabelledValue(const QString& name, const TDecimal& value);
