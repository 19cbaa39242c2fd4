#pragma once

#include "formengine/validators/TBlankEditValidator.h"

#include <functional>

// (validator, field, year, available): the page tells the year, when it knows one.
using TGetYearEvent = std::function<void(QObject*, const TBlankCustomEdit&, int&, bool&)>;

// A day and month ("24.12.") whose year the page knows from elsewhere. With
// the year the data is the full date; without it the data is the day and
// month alone.
class TPartialDateValidator : public TBlankEditValidator
{
    Q_OBJECT
public:
    explicit TPartialDateValidator(QObject* owner = nullptr) : TBlankEditValidator(owner) {}

    // The stored patterns; the first writes the data.
    QString DateFormats = QStringLiteral("yyyy-mm-dd|d.m.yyyy|ddmmyyyy");
    TGetYearEvent OnGetYear;

    // Day and month of "d.m" or "d.m."; raises EConvertError for any other text.
    static void ParseDayMonth(const QString& text, int& day, int& month);
    // The date of the field's text in the year the page gives; raises
    // EConvertError without a year or for an impossible date.
    TDateTime GetAsDate(const TBlankCustomEdit& edit) const;

    bool IsApplicable(const TBlankCustomEdit& edit) const override;
    void FilterKey(const TBlankCustomEdit& edit, QChar& key) const override;
    void DataToText(const TBlankCustomEdit& edit, const QString& data, QString& editText,
                    QString& displayText) const override;
    void TextToData(const TBlankCustomEdit& edit, const QString& editText, QString& data,
                    QString& errorMessage) const override;

private:
    bool GetYear(const TBlankCustomEdit& edit, int& year) const;
};
