#pragma once

#include "kinds/tax/dph/TDphDocument.h"

// The VAT return of the kinds 2025, 2026 and 2026B, on TDphBlank2025 with a
// page of file attachments.
class TDphDocument2025 : public TDphDocument
{
    PURE_CLASS(TDphDocument2025, TDphDocument)
public:
    explicit TDphDocument2025(TKindFactory* kind);
};
