#pragma once

#include "foundation/text/DateTime.h"
#include "formengine/TBlankCustomEdit.h"

// A date field with its own patterns for display, for typing and for the
// stored data (letters d m y h n s z; see TextToDateTimeByFormats). A typed
// year is completed; a stored one is not.
class TBlankDateTimeEdit : public TBlankCustomEdit
{
    Q_OBJECT
public:
    static const QString DefaultDisplayFormat;
    static const QString DefaultEditFormats;
    static const QString DefaultDataFormats;

    explicit TBlankDateTimeEdit(QObject* parent = nullptr);

    QString DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const QString& value);
    // Separated by "|"; the first also writes the edit text.
    QString EditFormats() const { return FEditFormats; }
    void SetEditFormats(const QString& value);
    // Separated by "|"; the first writes the data.
    QString DataFormats() const { return FDataFormats; }
    void SetDataFormats(const QString& value);

    // The current text without blanks read by EditFormats; raises
    // EConvertError when no pattern reads it.
    TDateTime GetAsDateTime() const;

    bool FilterTypedChar(QChar& typed, Qt::KeyboardModifiers modifiers) override;

protected:
    void TextToData(const QString& editText, QString& data, QString& errorMessage) const override;
    void DataToText(const QString& data, QString& editText, QString& displayText) const override;

private:
    QString FDisplayFormat = DefaultDisplayFormat;
    QString FEditFormats = DefaultEditFormats;
    QString FDataFormats = DefaultDataFormats;
};
