#pragma once

#include "formengine/TBlankCustomEdit.h"
#include "formengine/validators/TBlankEditValidator.h"

// (field, validator): lets the page choose or withhold the validator at each use.
using TGetValidatorEvent = std::function<void(QObject*, TBlankEditValidator*&)>;

// A field whose parse and format steps and key filter belong to a validator
// the page attaches (post code, company id, birth number, VAT id ...).
class TBlankValidatedEdit : public TBlankCustomEdit
{
    Q_OBJECT
public:
    explicit TBlankValidatedEdit(QObject* parent = nullptr) : TBlankCustomEdit(parent) {}

    TBlankEditValidator* Validator() const { return FValidator; }
    // The field refers to the validator; it forgets it when it is destroyed.
    void SetValidator(TBlankEditValidator* value);
    TGetValidatorEvent OnGetValidator;
    // The validator that applies now, nil for none.
    TBlankEditValidator* GetValidator() const;

    // A filled field also needs a validator that has what it needs.
    bool IsValid() const override;
    bool FilterTypedChar(QChar& typed, Qt::KeyboardModifiers modifiers) override;

protected:
    void TextToData(const QString& editText, QString& data, QString& errorMessage) const override;
    void DataToText(const QString& data, QString& editText, QString& displayText) const override;

private:
    QPointer<TBlankEditValidator> FValidator;
};
