#pragma once

#include "formengine/TBlank.h"
#include "kinds/tax/common/TTaxHeaderRules.h"
#include "kinds/tax/dph/TDphComputation.h"

#include <memory>

class TDphDocument;
class TXmlDictionary;

// What the VAT return's pages of every form version share: the taxpayer and
// the signing person (Page1), section C (Page2) and its computation, the
// office coupling, the reasons for a supplementary return and the general
// text attachment on pages of their own. A form version adds its checks.
class TDphBlank : public TBlank
{
    PURE_CLASS(TDphBlank, TBlank)
public:
    ~TDphBlank() override;

    // The code lists of the seven combos; the tax dictionary by default.
    void SetDictionary(const TXmlDictionary& dictionary);
    // Nil while the page shows no VAT return.
    TDphDocument* GetDocument() const;
    // The form type chosen is "D" or "E".
    bool IsSupplementary() const;
    // How the last computation came to a computed field's value.
    QString ComputedDerivation(const QString& field) const { return FComputation->Derivation(field); }

protected:
    // Builds the page from the layout of the page class (the constructor
    // cannot ask the class it is building) and gives its combos the tax
    // dictionary, the post code and the signing company's number their
    // validators. The computation's zeros: TDphComputation.
    TDphBlank(const TPureObjectClass* pageClass, const TTaxHeaderTable& header, bool zerosAreDefault);

    QString LayoutName() const override { return FLayoutName; }
    void AddHandlers(TBlankHandlers& handlers) override;

    virtual void BeforeLoadData() {}
    virtual void AfterLoadData();
    virtual void AfterSaveData();
    // The date of discovery, the header's filling modes and the general
    // attachment; the period's year.
    virtual void BeforeVerifyData(TBlankReportList& reports);
    virtual void AfterVerifyData(TBlankReportList& reports) = 0;

    // Every number of section C that is filled and not 0, while the return
    // says it has no data for page 2 ("%s": the field's friendly name). A
    // locked computed row is the page's own and is skipped.
    void CheckNoDataForPage2(TBlankReportList& reports, const QString& message);
    TTaxHeaderRules& Rules() const { return *FRules; }
    TBlankItem& Item(const QString& name) const;
    bool IsShown(const QString& page) const;

private:
    void Compute();
    void FormTypeCompute();
    void DeleteGeneralAttachment();

    QString FLayoutName;
    std::unique_ptr<TTaxHeaderRules> FRules;
    std::unique_ptr<TDphComputation> FComputation;
};
