#pragma once

#include "filing/document/TActivePage.h"

class TGeneralIsdsSubmitter;

// "Doručenka": the filing's sending and the data-box message with its state,
// written afresh as "Main.html" into a new folder at every showing. Every
// text from the filing or from the data-box service is written escaped.
class TGeneralIsdsDeliveryPage : public TActivePage
{
public:
    explicit TGeneralIsdsDeliveryPage(TGeneralIsdsSubmitter* submitter) : FSubmitter(submitter) {}

    void WriteContent();

private:
    void WriteSectionStart(const QString& title);
    void WriteRow(const QString& caption, const QString& value);
    void WriteBoxRow(const QString& caption, const QString& name, const QString& boxId);
    void WriteSectionEnd();

    TGeneralIsdsSubmitter* const FSubmitter;
};
