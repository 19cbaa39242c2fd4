#pragma once

#include "filing/document/TActivePage.h"

struct TMfdsHandOver;
struct TMfdsReceiptValues;

// The receipt of a tax filing, with the copy of the tax administration's
// signed confirmation when the answer holds one, or the hand-over of a
// filing the EPO took to process later.
class TMfdsReceiptPage : public TReceiptPage
{
protected:
    void WriteSections() override;
    void HandleLink(QString& link, bool& handled) override;

private:
    void WriteConfirmationSection(const TMfdsReceiptValues& receipt);
    void WriteHandOverSection(const TMfdsHandOver& handOver);
};
