#pragma once

#include "formengine/numbers/TBlankNumber.h"
#include "formengine/tables/TTableManager.h"
#include "kinds/social/pvpoj/TPvpojDocument2016.h"

class TXmlTemplate;

// Where a premium report with an employee list keeps what the document
// derives from the list, below "prehled", and how the list's pages are named.
struct TPvpojListPaths
{
    QString Count;
    QString Bases;
    QString Discount;
    // Empty: the period has no discounts of the employees themselves.
    QString EmployeesDiscount;
    QString Total;
    QString ToPay;
    // The lock of a derived element is "meta_locked_" and the path's last step
    // only; otherwise the whole path with "_" for "/".
    bool LockByLastStep = false;
    QString EmployeesCaption;
};

// The premium report from January 2025: the main page and the list of the
// employees for whom the employer claims the premium discount, 45 to a page.
// The document derives section C (rows 10 to 12) from the list and row 16
// from the stored rows after every page store and every line command; it
// saves its elements in the template's order and without the empty ones.
class TPvpojDocument2025 : public TPvpojDocument2016
{
    PURE_CLASS(TPvpojDocument2025, TPvpojDocument2016)
public:
    static constexpr int LinesPerPage = 45;
    static inline const QString EmployeesCaption = QStringLiteral("Sleva zaměstnavatele - zaměstnanci");

    explicit TPvpojDocument2025(TKindFactory* kind);

    const TPvpojListPaths& ListPaths() const { return FPaths; }
    // The period's template, read once.
    TXmlTemplate& ReportTemplate() const;

    // Made on first request and kept while the root element stays the same:
    // a new DOM (loading, a new report) makes a new one.
    YTableManager& GetTableManager();
    // The whole form, shown expanded in the contents.
    PureRef<TLocation> CreateFormLocation();
    // The main page.
    PureRef<TLocation> CreateMainPageLocation();
    // The carried template of 2025; raises when it is missing or broken.
    static PureRef<TXmlTemplate> GetTemplate();
    // Writes the number to the element at the path below "prehled" unless the
    // user unlocked it: its integer part in plain digits, or empty text for a
    // null number or one made only from empty values.
    void SetComputedValue(const QString& path, const PureRef<YBlankNumber>& number);
    // Whether the computed field at the path below "prehled" follows its
    // computation: unless its lock attribute on "prehled" reads "no".
    bool IsLocked(const QString& path) const;
    // The employer's discount from the employee list, then the premium due.
    void Recompute();

    // TDocument
    void CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list) override;
    void VerifyDocument(YLocation* location, TFormPageList& pages, TDocumentReportList& reports) override;
    void Changed(std::uint8_t flags) override;
    void ValidateLocation(YLocation* location) override;
    void PageDataSaved(YLocation* location) override;
    void PrepareForSave() override;
    void InitNew() override;
    void LoadXml(const TXmlDocument& document) override;

protected:
    TPvpojDocument2025(TKindFactory* kind, const TPvpojListPaths& paths);

    const TPureObjectClass* PageClass() const override;
    virtual const TPureObjectClass* EmployeePageClass() const;

private:
    void DropStaleTable();
    void Recomputed(YPureObject*) { Recompute(); }

    const TPvpojListPaths FPaths;
    PureRef<TTableManager> FTable;
    TXmlNode FTableRoot;
};
