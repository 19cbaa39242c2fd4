#pragma once

#include "formengine/TBlank.h"
#include "kinds/tax/common/TTaxHeaderRules.h"
#include "kinds/tax/dph/TDphComputation.h"

#include <QStringList>
#include <memory>

class TDphDocument;
class TXmlDictionary;

// Whether a version's page computes section C and how its results stand
// while nothing they follow is filled (TDphComputation).
enum class TDphComputing : std::uint8_t { None, ZerosWritten, ZerosAreDefault };

// What the VAT return's pages of every form version share: the taxpayer and
// the signing person (Page1), section C (Page2) and its computation, the
// office coupling, the reasons for a supplementary return and the general
// text attachment on pages of their own. A form version adds its checks;
// what its layout lacks (a combo, the text pages, the computation) it does
// without.
class TDphBlank : public TBlank
{
    PURE_CLASS(TDphBlank, TBlank)
public:
    ~TDphBlank() override;

    // The code lists of the combos; the tax dictionary by default.
    void SetDictionary(const TXmlDictionary& dictionary);
    // Nil while the page shows no VAT return of form version 17 or later.
    TDphDocument* GetDocument() const;
    // The identifier of the shown return's kind; empty while none shows.
    QString KindId() const;
    // The form type chosen is "D" or "E" (before 2011: "D" is marked).
    bool IsSupplementary() const;
    // How the last computation came to a computed field's value.
    QString ComputedDerivation(const QString& field) const
    {
        return FComputation ? FComputation->Derivation(field) : QString();
    }

protected:
    // Builds the page from the layout of the page class (the constructor
    // cannot ask the class it is building) and gives its combos the tax
    // dictionary, the post code and the signing company's number their
    // validators. The computation's zeros: TDphComputation.
    TDphBlank(const TPureObjectClass* pageClass, const TTaxHeaderTable& header, TDphComputing computing);

    QString LayoutName() const override { return FLayoutName; }
    void AddHandlers(TBlankHandlers& handlers) override;

    virtual void BeforeLoadData() {}
    // Before the box places its data on the form element.
    virtual void BeforePlaceData(const TXmlNode& form) { (void)form; }
    virtual void AfterLoadData();
    virtual void AfterSaveData();
    // The date of discovery, the header's filling modes and the general
    // attachment; the period's year.
    virtual void BeforeVerifyData(TBlankReportList& reports);
    virtual void AfterVerifyData(TBlankReportList& reports) = 0;
    virtual void OfficeDataChange();
    virtual void OfficeCompute();

    // Every number of section C that is filled and not 0, while the return
    // says it has no data for page 2 ("%s": the field's friendly name). A
    // locked computed row is the page's own and is skipped.
    void CheckNoDataForPage2(TBlankReportList& reports, const QString& message);
    // The same over the sections named, the fields named excepted; with
    // firstOnly only the first such field is reported.
    void CheckNoData(TBlankReportList& reports, const QStringList& sections, const QString& message,
                     const QStringList& except = {}, bool firstOnly = false);
    TTaxHeaderRules& Rules() const { return *FRules; }
    TBlankItem& Item(const QString& name) const;
    bool IsShown(const QString& page) const;
    // Nil when the layout has no item of the name and class.
    template <class T>
    T* FindItem(const QString& name) const
    {
        return const_cast<TDphBlank*>(this)->Box().findChild<T*>(name);
    }

private:
    void Compute();
    void FormTypeCompute();
    void DeleteGeneralAttachment();

    QString FLayoutName;
    std::unique_ptr<TTaxHeaderRules> FRules;
    std::unique_ptr<TDphComputation> FComputation;
};
