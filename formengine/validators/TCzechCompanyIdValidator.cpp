/*
 * Checks the form first and the modulo 11 check digit last, so the arithmetic only ever sees eight
 * digits. TextToData checks the data, not the edit text, and hands on just the message.
 */
#include "formengine/validators/TCzechCompanyIdValidator.h"

#include "foundation/text/PureFormat.h"
#include "formengine/TBlankCustomEdit.h"

TBasicValidationResult TCzechCompanyIdValidator::ValidateCompanyId(const QString& text, const QString& friendlyName)
{
    QChar wrong;
    if (FindNonDigit(text, wrong))
        return {false, PureFormat(QStringLiteral("Položka %s obsahuje nepřípustný znak \"%s\"."), {friendlyName, wrong})};
    if (text.size() != 8)
        return {false, PureFormat(QStringLiteral("Položka %s nemá správnou délku (IČ musí mít 8 číslic)."),
                                  {friendlyName})};
    int sum = 0;
    for (int i = 0; i < 7; ++i)
        sum += (8 - i) * text[i].digitValue();
    // Weights run from 8 down to 2. For 12345679 the sum is 112, 112 % 11 is 2 and 11 - 2 gives 9,
    // the last digit. The outer % 10 turns 10 into 0 and 11 into 1.
    const int check = (11 - sum % 11) % 10;
    if (text[7].digitValue() != check)
        return {false, PureFormat(QStringLiteral("Položka %s je vyplněna chybně (neodpovídá kontrolní součet)."),
                                  {friendlyName})};
    return {};
}

void TCzechCompanyIdValidator::TextToData(const TBlankCustomEdit& edit, const QString&, QString& data,
                                          QString& errorMessage) const
{
    errorMessage = ValidateCompanyId(data, edit.FriendlyName()).Message;
}
