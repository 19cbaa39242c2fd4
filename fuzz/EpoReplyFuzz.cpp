// The reader of the EPO's answers: every input is kept as an XML answer or
// as a signed message that verified, or raises the EPO's error; what is kept
// loads again from storage with the same errors and receipt. A second pass
// reads the input as a stored receipt's time. The recapitulative statement's
// answer renames only the error texts that name the authority's page and row,
// keeping everything after their colon.

#include "channels/epo/EpoErrors.h"
#include "channels/epo/TMfdsResponse.h"
#include "kinds/tax/vies/TViesResponse.h"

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
    for (const QString& text : loaded->ErrorTexts()) {
        const QString renamed = RenameViesErrorText(text);
        if (renamed != text && (!renamed.startsWith(QStringLiteral("Řádky hlášení (strana ")) ||
                                !renamed.endsWith(text.mid(text.indexOf(u':') + 1))))
            std::abort();
        // Section B's rewrite names "Oddil", so section C's leaves it alone.
        const QString sectionB = RemapSectionBMessage(text);
        if (sectionB != text && (!sectionB.startsWith(QStringLiteral("Oddil B řádek ")) ||
                                 RemapSectionCMessage(sectionB) != sectionB))
            std::abort();
        const QString sectionC = RemapSectionCMessage(text);
        if (sectionC != text && !sectionC.startsWith(QStringLiteral("Oddil C řádek ")))
            std::abort();
    }
    return 0;
}
