#pragma once

#include "channels/cssz/TCsszReceiptPage.h"

// The receipt of a registration of employees: after the authority's mark,
// the identifiers assigned to each employee; on screen each is a link
// ("copyid:<identifier>") that puts it on the clipboard.
class TRegzecReceiptPage2026 : public TCsszReceiptPage
{
public:
    TRegzecReceiptPage2026() : TCsszReceiptPage(true) {}

protected:
    void WriteAuthoritySections() override;
    void HandleLink(QString& link, bool& handled) override;

private:
    void WriteIdentifiers();
    QString IdentifierCell(const QString& value) const;
};
