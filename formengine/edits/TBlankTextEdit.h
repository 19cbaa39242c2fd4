#pragma once

#include "formengine/edits/TBlankCustomCombo.h"
#include "formengine/edits/TBlankFlagSet.h"

#include <cstdint>

enum class TCaseSensitive : std::uint8_t { csNone, csUpper, csLower, csFirstUpper };
enum class TCharsGroup : std::uint8_t { cgAlpha, cgDiacritic, cgSpace, cgDigits, cgSeparators, cgCustom };

using TCharsGroups = TBlankFlagSet<TCharsGroup>;

// The ordinary text field of a form: the characters it allows by groups, a
// case rule, characters removed from the value, length limits and the
// conversion of typed characters. Characters are checked when the text is
// parsed, not while typing.
class TBlankTextEdit : public TBlankCustomCombo
{
    Q_OBJECT
public:
    // The 52 Czech and Slovak letters with diacritic marks, small and capital.
    static const QString DiacriticChars;
    static const QString SeparatorChars;

    explicit TBlankTextEdit(QObject* parent = nullptr);

    QString DeleteChars() const { return FDeleteChars; }
    void SetDeleteChars(const QString& value);
    TCaseSensitive CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(TCaseSensitive value);
    TCharsGroups EnabledCharsGroups() const { return FEnabledCharsGroups; }
    void SetEnabledCharsGroups(TCharsGroups value) { FEnabledCharsGroups = value; }
    QString CustomEnabledChars() const { return FCustomEnabledChars; }
    void SetCustomEnabledChars(const QString& value) { FCustomEnabledChars = value; }
    int MaxEnabledLength() const { return FMaxEnabledLength; }
    void SetMaxEnabledLength(int value) { FMaxEnabledLength = value; }
    int MinEnabledLength() const { return FMinEnabledLength; }
    void SetMinEnabledLength(int value) { FMinEnabledLength = value; }
    QString ConvertKeysFrom() const { return FConvertKeysFrom; }
    void SetConvertKeysFrom(const QString& value) { FConvertKeysFrom = value; }
    QString ConvertKeysTo() const { return FConvertKeysTo; }
    void SetConvertKeysTo(const QString& value) { FConvertKeysTo = value; }

    bool IsCharEnabled(QChar c) const;
    bool FilterTypedChar(QChar& typed, Qt::KeyboardModifiers modifiers) override;

protected:
    void TextToData(const QString& editText, QString& data, QString& errorMessage) const override;

private:
    QString LengthError(int length) const;

    QString FDeleteChars;
    TCaseSensitive FCaseSensitive = TCaseSensitive::csNone;
    TCharsGroups FEnabledCharsGroups;
    QString FCustomEnabledChars;
    int FMaxEnabledLength = 0;
    int FMinEnabledLength = 0;
    QString FConvertKeysFrom;
    QString FConvertKeysTo;
};
