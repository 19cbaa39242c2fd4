#pragma once

#include "foundation/object/Exception.h"
#include "foundation/text/DateTime.h"

#include <QObject>
#include <QString>
#include <cstdint>

class TBlankCustomEdit;

struct TBasicValidationResult
{
    bool Valid = true;
    // Empty when valid; the field's friendly name is filled in.
    QString Message;
};

struct TCzechBirthNumberValidationResult
{
    bool Valid = true;
    QString Message;
    bool Female = false;
    TDateTime BirthDate = 0;
    // The day was written raised by 40 (allowed by option 2).
    bool DayPlus40 = false;
};

struct TEuroVatIdDetails
{
    QString CountryCode;
    QString Number;
    // The kind of a Czech DIČ (0 company id, 1 birth number, 2 to 4 the
    // special ranges); 0 for other countries.
    std::uint8_t Kind = 0;
};

struct TEuroVatIdValidationResult
{
    bool Valid = true;
    QString Message;
    TEuroVatIdDetails Details;
};

// A value a page asked details of does not pass its field's validator.
class EFieldValidityError : public Exception
{
public:
    EFieldValidityError(QString message, const TBlankCustomEdit* field);
    QString ClassName() const override { return QStringLiteral("EFieldValidityError"); }
    const TBlankCustomEdit* Field() const { return FField; }

private:
    const TBlankCustomEdit* FField;
};

// A check of one kind of identifier that a validated field hands its parse
// step (and for some its format step and key filter) to. Validators are owned
// by the page that creates them; fields only refer to them.
class TBlankEditValidator : public QObject
{
    Q_OBJECT
public:
    explicit TBlankEditValidator(QObject* owner = nullptr) : QObject(owner) {}

    // Whether the validator has what it needs (a country, a year).
    virtual bool IsApplicable(const TBlankCustomEdit& edit) const;
    // May change a typed character.
    virtual void FilterKey(const TBlankCustomEdit& edit, QChar& key) const;
    // Both texts enter as the data.
    virtual void DataToText(const TBlankCustomEdit& edit, const QString& data, QString& editText,
                            QString& displayText) const;
    // Runs only on non-empty data, which enters as the trimmed edit text.
    virtual void TextToData(const TBlankCustomEdit& edit, const QString& editText, QString& data,
                            QString& errorMessage) const;
};

// Whether the text holds a character other than "0" to "9"; found is the
// first such character.
bool FindNonDigit(const QString& text, QChar& found);
