/*
 * Leaves the parse, format, key and validity rules of a field to a validator that is looked up
 * afresh on each use, so a handler can swap it without changing the stored pointer.
 */
#include "formengine/edits/TBlankValidatedEdit.h"

#include "formengine/BlankEvents.h"

void TBlankValidatedEdit::SetValidator(TBlankEditValidator* value)
{
    FValidator = value;
    RefreshText();
}

TBlankEditValidator* TBlankValidatedEdit::GetValidator() const
{
    // The handler edits this local copy by reference, so FValidator stays as attached.
    TBlankEditValidator* validator = FValidator;
    FireBlankEvent(const_cast<TBlankValidatedEdit*>(this), OnGetValidator, validator);
    return validator;
}

bool TBlankValidatedEdit::IsValid() const
{
    if (!TBlankCustomEdit::IsValid())
        return false;
    // An empty field passes without asking for a validator.
    if (IsEmpty())
        return true;
    const TBlankEditValidator* validator = GetValidator();
    return !validator || validator->IsApplicable(*this);
}

bool TBlankValidatedEdit::FilterTypedChar(QChar& typed, Qt::KeyboardModifiers modifiers)
{
    if (const TBlankEditValidator* validator = GetValidator())
        validator->FilterKey(*this, typed);
    return TBlankCustomEdit::FilterTypedChar(typed, modifiers);
}

void TBlankValidatedEdit::TextToData(const QString& editText, QString& data, QString& errorMessage) const
{
    // Empty data returns early, leaving data and errorMessage untouched.
    if (data.isEmpty())
        return;
    if (const TBlankEditValidator* validator = GetValidator())
        validator->TextToData(*this, editText, data, errorMessage);
}

void TBlankValidatedEdit::DataToText(const QString& data, QString& editText, QString& displayText) const
{
    if (const TBlankEditValidator* validator = GetValidator())
        validator->DataToText(*this, data, editText, displayText);
}
