#pragma once

#include "formengine/numbers/TBlankNumber.h"
#include "formengine/tables/TTableManager.h"
#include "kinds/social/pvpoj/TPvpojDocument2016.h"

class TXmlTemplate;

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

    // Made on first request and kept while the root element stays the same:
    // a new DOM (loading, a new report) makes a new one.
    YTableManager& GetTableManager();
    // The whole form, shown expanded in the contents.
    PureRef<TLocation> CreateFormLocation();
    // The main page.
    PureRef<TLocation> CreateMainPageLocation();
    // The carried template; raises when it is missing or broken.
    static PureRef<TXmlTemplate> GetTemplate();
    // Writes the number to the element at the path below "prehled" unless the
    // user unlocked it: its integer part in plain digits, or empty text for a
    // null number or one made only from empty values.
    void SetComputedValue(const QString& path, const PureRef<YBlankNumber>& number);
    // Whether the computed field at the path below "prehled" follows its
    // computation: unless "meta_locked_<path with _>" reads "no".
    bool IsLocked(const QString& path) const;
    // Section C from the employee list, then row 16.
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
    const TPureObjectClass* PageClass() const override;

private:
    void DropStaleTable();
    void Recomputed(YPureObject*) { Recompute(); }

    PureRef<TTableManager> FTable;
    TXmlNode FTableRoot;
};
