#pragma once

#include "formengine/TBlank.h"

#include <memory>

class TBlankReportList;
class TOnzFormTables;

// One employee's registration from 2026 ("employee") on three pages and the
// attachments page of one box: the action, the employee, the addresses and
// the employer on the first; the employment, pension, insurers, health and
// work permit on the second; the unemployment data and the periods of
// pension insurance on the third; the attached files on the fourth. The
// periods, the attachments and the form's shaping after the template are the
// employment notice's (TOnzFormTables). Which fields must be filled follows
// from the action and the kind of employment (RegzecPageRules).
class TRegzecBlank2026 : public TBlank
{
    PURE_CLASS(TRegzecBlank2026, TBlank)
public:
    TRegzecBlank2026();
    ~TRegzecBlank2026() override;

    TOnzFormTables& Tables() { return *FTables; }

    // TBlank
    // The items that add and remove attachments follow the mode.
    void SetEditMode(bool editMode) override;

protected:
    void AddHandlers(TBlankHandlers& handlers) override;

private:
    void AfterVerifyData(TBlankReportList& reports);

    std::unique_ptr<TOnzFormTables> FTables;
};
