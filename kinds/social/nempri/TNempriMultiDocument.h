#pragma once

#include "filing/cssz/TCsszMultiDocument.h"

// What every NEMPRI period's document shares: forms "datovaVeta" below the
// root "NEMPRI", captioned by the employee, and the filing's subject and
// office taken from the first form.
class TNempriMultiDocument : public TCsszMultiDocument
{
    PURE_CLASS(TNempriMultiDocument, TCsszMultiDocument)
public:
    static inline const QString FormElement = QStringLiteral("datovaVeta");

    explicit TNempriMultiDocument(TKindFactory* kind) : TCsszMultiDocument(kind) {}

    // TDocument
    QString GetOfficeName() override;
    QString GetSubjectName() override;
    QString GetSubjectId() override;
    void GetSubjectKey(QString& name, QString& value) override;

    // TCsszMultiDocument
    void CreateFormLocation(const TXmlNode& form, YLocation* location) override;

protected:
    // The page class of a form's location.
    virtual const TPureObjectClass* FormPageClass() const = 0;
    // The first form's text at the path below it; empty without forms.
    QString FirstFormValue(const QString& path) const;
    // A location of a whole form, as CreateFormLocation makes it.
    bool IsForm(YLocation* location);
};
