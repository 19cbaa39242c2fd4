#pragma once

#include "filing/editor/attachments/TMfdsFileAttachmentController.h"
#include "formengine/TBlank.h"
#include "kinds/tax/common/TTaxHeaderRules.h"
#include "kinds/tax/dph/TDphComputation.h"

#include <memory>

class TDphDocument2025;
class TXmlDictionary;

// The VAT return of the kinds 2025, 2026 and 2026B on five paper pages: the
// taxpayer and the signing person (Page1), section C (Page2), the reasons for
// a supplementary return, the text attachment and the file attachments. The
// page adapts itself to the kind that opened it.
class TDphBlank2025 : public TBlank
{
    PURE_CLASS(TDphBlank2025, TBlank)
public:
    // Builds the page and gives its combos the tax dictionary.
    TDphBlank2025();
    ~TDphBlank2025() override;

    // The code lists of the seven combos; the tax dictionary by default.
    void SetDictionary(const TXmlDictionary& dictionary);
    // Nil while the page shows no VAT return.
    TDphDocument2025* GetDocument() const;
    // The form type chosen is "D" or "E".
    bool IsSupplementary() const;

protected:
    void AddHandlers(TBlankHandlers& handlers) override;

private:
    void Compute();
    void FormTypeCompute();
    void BeforeLoadData();
    void AfterLoadData();
    void AfterSaveData();
    void BeforeVerifyData(TBlankReportList& reports);
    void AfterVerifyData(TBlankReportList& reports);
    void DeleteGeneralAttachment();

    void CheckNoDataForPage2(TBlankReportList& reports);
    TBlankItem& Item(const QString& name) const;
    bool IsShown(const QString& page) const;

    std::unique_ptr<TTaxHeaderRules> FRules;
    std::unique_ptr<TDphComputation> FComputation;
    PureRef<TMfdsFileAttachmentController> FAttachments;
};
