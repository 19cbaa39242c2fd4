#pragma once

#include "formengine/TBlank.h"

#include <memory>

class TBlankControlList;
class TBomesDocument2014;
class TBomesRules;
class TPayerHeaderRules;
class TXmlDictionary;

// The one page of the bonus application: "Strana 1" (the applicant, the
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
    // The controls of transfer request i (0 to 2): the members of its
    // section and of its section of the office type.
    TBlankControlList RequestControls(int request);

protected:
    void AddHandlers(TBlankHandlers& handlers) override;

private:
    void BlankBoxAfterLoadData();
    void BlankBoxAfterPlaceData(const TXmlNode& form);
    void BlankBoxAfterSaveData(const TXmlNode& form);
    void BlankBoxBeforeVerifyData(TBlankReportList& reports);
    void BlankBoxAfterVerifyData(TBlankReportList& reports);
    void ComputeKcBonusVl();
    bool AttachmentShown();

    std::unique_ptr<TPayerHeaderRules> FHeaderRules;
    std::unique_ptr<TBomesRules> FRules;
};
