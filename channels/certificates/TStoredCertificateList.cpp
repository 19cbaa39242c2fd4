/*
 * Fills a list from one certificate store, orders it for display and looks entries up.
 * LoadFromStore wraps each certificate it finds in an item of its own, and Sort rearranges those
 * items with CompareStoredCertificates. An index is a position in the current order, so one
 * obtained before a load or a sort may afterwards mean another certificate.
 */
#include "channels/certificates/TStoredCertificateList.h"

#include "channels/certificates/TCertificateFolderStore.h"
#include "foundation/object/Pure.h"

#include <algorithm>

int CompareStoredCertificates(TStoredCertificate* a, TStoredCertificate* b)
{
    const TDateTime now = Now();
    const bool aValid = a->IsValidAt(now);
    const bool bValid = b->IsValidAt(now);
    // Validity outranks the name: an expired "Alfa" against a valid "Beta" gives 1 here, before
    // the names are compared.
    if (aValid != bValid)
        return aValid ? -1 : 1;
    const int byName = CompareLocaleStrings(a->GetSubjectDisplayName(), b->GetSubjectDisplayName(), true);
    if (byName != 0)
        return byName;
    const TDateTime aValidTo = a->GetValidTo();
    const TDateTime bValidTo = b->GetValidTo();
    return aValidTo < bValidTo ? -1 : (aValidTo > bValidTo ? 1 : 0);
}

void TStoredCertificateList::LoadFromStore(const QString& storeName, TCertificatePurpose purpose)
{
    FItems.clear();
    for (const PureRef<TCertificate>& certificate : TCertificateFolderStore(storeName).Certificates()) {
        PureRef<TStoredCertificate> item = PureNew<TStoredCertificate>(purpose);
        item->AssignFromStore(storeName, certificate);
        FItems.push_back(std::move(item));
    }
}

void TStoredCertificateList::Sort()
{
    // Stable, so items that compare equal keep the order they had.
    std::stable_sort(FItems.begin(), FItems.end(),
                     [](const auto& a, const auto& b) { return CompareStoredCertificates(a.get(), b.get()) < 0; });
}

const PureRef<TStoredCertificate>& TStoredCertificateList::GetItem(int index) const
{
    // Checked before the cast, which would turn -1, the "none" of IndexOf, into a huge position.
    if (index < 0 || index >= GetCount())
        throw EPureError(PureFormat(QStringLiteral("List index out of bounds (%d)."), index));
    return FItems[static_cast<std::size_t>(index)];
}

int TStoredCertificateList::IndexOf(TEnvelopedCertificate* certificate) const
{
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i]->IsSameCertificate(certificate))
            return static_cast<int>(i);
    return -1;
}
