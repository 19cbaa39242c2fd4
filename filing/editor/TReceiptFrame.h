#pragma once

#include "filing/document/TActivePage.h"
#include "filing/editor/TPageFrame.h"
#include "store/TPvsSubmission.h"

#include <functional>

// The filing window's receipt tab: the kind's receipt of the filing, written
// once when the tab is first shown.
class TReceiptFrame : public TPageFrame
{
    Q_OBJECT
public:
    explicit TReceiptFrame(QWidget* parent = nullptr);
    ~TReceiptFrame() override;

    void Attach(YPvsSubmission* submission);
    void Detach();
    void Load();

    TReceiptPage* Page() const { return FPage.get(); }

    // The receipt's link to the processing results.
    std::function<void(TReceiptFrame* sender)> OnShowOutcome;

private:
    std::unique_ptr<TReceiptPage> FPage;
};
