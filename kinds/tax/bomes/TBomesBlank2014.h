#pragma once

#include "formengine/TBlank.h"

#include "filing/editor/attachments/TMfdsFileAttachmentController.h"
#include "kinds/tax/bomes/TBomesRules.h"
#include "kinds/tax/common/TPayerHeaderRules.h"

#include <memory>

class TBlankControlList;
class TBomesDocument2014;
class TXmlDictionary;

// What a period's page sets up differently over the same field names.
struct TBomesPageSetup
{
    const TTaxHeaderTable& Header;
    const TPayerSignerTexts& Signer;
    TBomesPeriodRules Period;
    // The options of the payer's post code (the refund's has none).
    std::uint8_t PostCodeOptions = 0;
    // The DIČ fields are checked as Czech VAT ids, and after the check the
    // DIČ against the payer's type and the workplace against cancellation.
    bool VatIds = false;
    bool FileAttachments = false;
};

// The one page of the bonus application of 2012 to 2014, and the base of the
// later periods' pages: "Strana 1" (the applicant, the
// bonuses paid and the refund), the text attachment, shown only while the
// application has one, and "Strana 2" (the transfers, the amount kept and the
// representative). The three transfer requests are loaded and saved by the
// page itself: only the filled ones are saved, and they come back from the
// first request on.
class TBomesBlank2014 : public TBlank
{
    PURE_CLASS(TBomesBlank2014, TBlank)
public:
    static constexpr int Requests = 3;

    TBomesBlank2014();
    ~TBomesBlank2014() override;

    // The code lists of every combo; the tax dictionary by default.
    void SetDictionary(const TXmlDictionary& dictionary);
    // Nil while the page shows no application.
    TBomesDocument2014* GetDocument() const;
    // The controls of transfer block i (0 to 2): the members of its
    // section and of its section of the office type.
    TBlankControlList GetTransferBlock(int request);
    // Transfers of the application beyond the three blocks, kept as they
    // were after the blocks' records.
    int ExtraTransfers() const { return FExtraTransfers; }

protected:
    struct TSetupLater
    {
    };
    // A later period's page: its constructor calls Setup, once the page's
    // class (and so its layout) is its own.
    explicit TBomesBlank2014(TSetupLater) {}
    void Setup(const TBomesPageSetup& setup);
    void AddHandlers(TBlankHandlers& handlers) override;

private:
    void BlankBoxAfterLoadData();
    void BlankBoxAfterPlaceData(const TXmlNode& form);
    void BlankBoxAfterSaveData(const TXmlNode& form);
    void BlankBoxBeforeVerifyData(TBlankReportList& reports);
    void BlankBoxAfterVerifyData(TBlankReportList& reports);
    void ComputeKcBonusVl();
    bool AttachmentShown();

    std::unique_ptr<TBomesPageSetup> FSetup;
    std::unique_ptr<TPayerHeaderRules> FHeaderRules;
    std::unique_ptr<TBomesRules> FRules;
    PureRef<TMfdsFileAttachmentController> FAttachments;
    int FExtraTransfers = 0;
};
