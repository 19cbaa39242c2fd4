#pragma once

#include "foundation/numbers/TDecimal.h"
#include "formengine/DecimalRounding.h"
#include "formengine/TBlankCustomEdit.h"
#include "formengine/numbers/TBlankNumber.h"

#include <cstdint>

// The numeric field of the paper forms: Czech input (decimal comma, blanks
// between thousands) checked by the field's rules with fixed messages, rounded
// by its rounding rule, stored in its data pattern with "." (the first of
// DataDecimalSeparators) and shown in its display pattern. Values are exact
// decimals throughout; only GetAsFloat hands out a double.
class TBlankNumberEdit : public TBlankCustomEdit
{
    Q_OBJECT
public:
    explicit TBlankNumberEdit(QObject* parent = nullptr);

    // Number patterns (FloatToText): "," the general text with grouping.
    QString DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const QString& value);
    QString EditFormat() const { return FEditFormat; }
    void SetEditFormat(const QString& value);
    QString DataFormat() const { return FDataFormat; }
    void SetDataFormat(const QString& value) { FDataFormat = value.trimmed(); }
    // Read as decimal separators in the data; the first is the one written.
    QString DataDecimalSeparators() const { return FDataDecimalSeparators; }
    void SetDataDecimalSeparators(const QString& value);
    bool RealEnabled() const { return FRealEnabled; }
    void SetRealEnabled(bool value) { FRealEnabled = value; }
    TDecimalRoundingCtrl RoundMethod() const { return FRoundMethod; }
    void SetRoundMethod(TDecimalRoundingCtrl value);
    int RoundDigit() const { return FRoundDigit; }
    void SetRoundDigit(int value);
    bool MinChecked() const { return FMinChecked; }
    void SetMinChecked(bool value) { FMinChecked = value; }
    TDecimal MinValue() const { return FMinValue; }
    void SetMinValue(const TDecimal& value) { FMinValue = value; }
    bool MaxChecked() const { return FMaxChecked; }
    void SetMaxChecked(bool value) { FMaxChecked = value; }
    TDecimal MaxValue() const { return FMaxValue; }
    void SetMaxValue(const TDecimal& value) { FMaxValue = value; }
    bool IntegerRangeChecked() const { return FIntegerRangeChecked; }
    void SetIntegerRangeChecked(bool value) { FIntegerRangeChecked = value; }

    // The text without blanks read with a decimal comma, then rounded by the
    // field's rule. Raises EConvertError for a text that does not read and
    // EInvalidOp for a rounding out of range: test IsFilledAndValid first.
    TDecimal GetAsExtended() const;
    double GetAsFloat() const;
    // Truncated toward zero.
    std::int64_t GetAsInteger() const;
    // In ten-thousandths, rounded half to even.
    std::int64_t GetAsCurrency() const;
    // The value when the field is filled, else the default.
    TDecimal GetAsExtendedDef(const TDecimal& defaultValue) const;
    double GetAsFloatDef(double defaultValue) const;
    std::int64_t GetAsIntegerDef(std::int64_t defaultValue) const;
    // Sets the text to the value written with EditFormat.
    void SetAsExtended(const TDecimal& value);
    void SetAsFloat(double value);
    void SetAsInteger(std::int64_t value);
    // amount in ten-thousandths.
    void SetAsCurrency(std::int64_t amount);

    // A computed number reaches only a field under automatic computation
    // (Locking and Locked); elsewhere the user's value stays.
    void SetComputed(const PureRef<YBlankNumber>& number);
    // Shows the number, or clears the field when it is null or made only
    // from defaults.
    void SetNumber(const PureRef<YBlankNumber>& number);

    // "," and "." type a decimal comma when decimals are allowed; otherwise
    // they are refused with a beep.
    bool FilterTypedChar(QChar& typed, Qt::KeyboardModifiers modifiers) override;

protected:
    void TextToData(const QString& editText, QString& data, QString& errorMessage) const override;
    void DataToText(const QString& data, QString& editText, QString& displayText) const override;

private:
    // The edit text without blanks, read and rounded; none when it does not
    // read or the rounding fails.
    std::optional<TDecimal> ReadText(const QString& text) const;
    TDecimal Rounded(const TDecimal& value) const;
    QString CheckValue(const TDecimal& value) const;
    QString WithPattern(const QString& pattern, const TDecimal& value) const;

    QString FDisplayFormat = QStringLiteral(",");
    QString FEditFormat;
    QString FDataFormat;
    QString FDataDecimalSeparators = QStringLiteral(".,");
    bool FRealEnabled = false;
    TDecimalRoundingCtrl FRoundMethod = drNone;
    int FRoundDigit = 0;
    bool FMinChecked = false;
    TDecimal FMinValue;
    bool FMaxChecked = false;
    TDecimal FMaxValue;
    bool FIntegerRangeChecked = false;
};
