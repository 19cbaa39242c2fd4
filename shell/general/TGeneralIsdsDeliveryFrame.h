#pragma once

#include "store/widgets/TMessageDocumentFrame.h"

#include <memory>

class QPrinter;
class TGeneralIsdsDeliveryPage;
class TGeneralIsdsSubmitter;
class TPerfectWebBrowser;
class TWebPageBrowser;

// The receipt's tab of a free-form filing: the delivery page in the browser,
// written again at every activation, and "Tisknout".
class TGeneralIsdsDeliveryFrame : public TMessageDocumentFrame
{
    Q_OBJECT
    PURE_CLASS(TGeneralIsdsDeliveryFrame, TMessageDocumentFrame)
public:
    TGeneralIsdsDeliveryFrame(PureRef<TGeneralIsdsSubmitter> submitter, QObject* owner);
    ~TGeneralIsdsDeliveryFrame() override;

    void Activate() override;
    bool ShowsTab(YMessageTab* tab) override;

    // The print dialog, then the page with its header and footer.
    void PrintPage();
    void PrintTo(QPrinter& printer);

    TPerfectWebBrowser* GetBrowser() const { return FBrowser; }
    TGeneralIsdsDeliveryPage* GetPage() const { return FPage.get(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    const PureRef<TGeneralIsdsSubmitter> FSubmitter;
    TPerfectWebBrowser* FBrowser;
    std::unique_ptr<TWebPageBrowser> FPageBrowser;
    std::unique_ptr<TGeneralIsdsDeliveryPage> FPage;
};
