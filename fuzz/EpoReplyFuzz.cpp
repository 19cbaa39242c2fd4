// The reader of the EPO's answers: every input is kept as an XML answer or
// as a signed message that verified, or raises the EPO's error; what is kept
// loads again from storage with the same errors and receipt. A second pass
// reads the input as a stored receipt's time.

#include "channels/epo/EpoErrors.h"
#include "channels/epo/TMfdsResponse.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    (void)ReadReceiptDate(QString::fromUtf8(bytes));
    const PureRef<TMfdsResponse> response = PureNew<TMfdsResponse>();
    try {
        response->SetEpoReply(bytes);
    } catch (const EEpoCommunicationError& e) {
        if (e.FriendlyText().isEmpty() || e.Details().isEmpty())
            std::abort();
        return 0;
    }
    if (response->Kind() != TResponseKind::Epo)
        std::abort();
    const PureRef<TMfdsResponse> loaded = PureNew<TMfdsResponse>();
    loaded->LoadFromElement(response->GetDocument().DocumentElement());
    if (loaded->ErrorTexts() != response->ErrorTexts()
        || loaded->Receipt().IsAssigned() != response->Receipt().IsAssigned())
        std::abort();
    (void)loaded->Receipt().GetDate();
    // What the tax pages read of it.
    if (loaded->GetReceiptValues().has_value() != loaded->Receipt().IsAssigned()
        || loaded->GetFormErrorTexts() != loaded->ErrorTexts())
        std::abort();
    (void)loaded->GetDetailedErrors();
    (void)loaded->GetGeneralErrors();
    return 0;
}
