#pragma once

#include "kinds/social/pvpoj/TPvpojDocument2025.h"

// The premium report of 2023 and 2024: the document of 2025 with one discount
// ("sleva") derived from the employee list, its locks named by the last step
// of the path, and a save that moves the derived elements into place instead
// of completing the whole report in the template's order.
class TPvpojDocument2023 : public TPvpojDocument2025
{
    PURE_CLASS(TPvpojDocument2023, TPvpojDocument2025)
public:
    static inline const QString EmployeesCaption = QStringLiteral("Údaje o zaměstnancích");

    explicit TPvpojDocument2023(TKindFactory* kind);

    // TDocument
    void PrepareForSave() override;
    void InitNew() override;

protected:
    const TPureObjectClass* PageClass() const override;
    const TPureObjectClass* EmployeePageClass() const override;
};
