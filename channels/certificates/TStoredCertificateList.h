#pragma once

#include "channels/certificates/TStoredCertificate.h"

#include <vector>

// The order of the certificate pickers: certificates valid now first, then
// by the subject's display name in Czech order ignoring case, then the one
// expiring earlier first. Negative when a comes first.
int CompareStoredCertificates(TStoredCertificate* a, TStoredCertificate* b);

// The certificates of one of the user's stores.
class TStoredCertificateList
{
public:
    // Every certificate of the store as a certificate of the purpose, in the
    // store's order.
    void LoadFromStore(const QString& storeName, TCertificatePurpose purpose);
    void Sort();

    int GetCount() const { return static_cast<int>(FItems.size()); }
    // EPureError for an index outside the list.
    const PureRef<TStoredCertificate>& GetItem(int index) const;
    // The first item that is the same certificate (issuer and serial number); -1 when none.
    int IndexOf(TEnvelopedCertificate* certificate) const;

private:
    std::vector<PureRef<TStoredCertificate>> FItems;
};
