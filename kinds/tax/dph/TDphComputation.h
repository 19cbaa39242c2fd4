#pragma once

#include "foundation/object/PureRef.h"

#include <QHash>
#include <QString>

class TBlankBox;
class TBlankNumberEdit;
class YBlankNumber;

// The result rows of section C on the fields of a built VAT return page:
// rows 46, 62, 52, 63 and 64 to 66, in this order, each step reading the
// fields as the earlier steps left them. An empty field counts as 0; a field
// that holds no number empties every result it enters. Only locked fields
// take their result: an unlocked one keeps what the user typed.
class TDphComputation
{
public:
    // Finds the fields once; the box keeps them while it lives. The rows
    // that are emptied or kept at least 0 (64 to 66) take an explicit 0, or,
    // when zeros are default, stay empty while nothing they follow is filled.
    TDphComputation(TBlankBox& box, bool zerosAreDefault);

    void Run(bool supplementary);
    // The readable derivation of the last result computed for a field
    // ("Součet ř.1 až ř.13 (1 000) - Vrácení daně ř.61 (100)"); empty before
    // the first run and for a field that is no result.
    QString Derivation(const QString& field) const { return FDerivations.value(field); }

private:
    TBlankNumberEdit& Field(const char* name) const;
    void Apply(TBlankNumberEdit& field, const PureRef<YBlankNumber>& number);

    bool FZerosAreDefault;
    QHash<QString, TBlankNumberEdit*> FFields;
    QHash<QString, QString> FDerivations;
};
