// The stored form of the employer-report exchanges, as the Metadata column
// of a shipment or query holds it: any text restores a gateway exchange and
// a data-box exchange or raises only the conversion error of a time that is
// no time; what is restored is stored again as text that restores to the
// same exchange, and a box name never grows past its limit.
//
// Input: the stored text.

#include "FuzzSupport.h"

#include "foundation/object/Exception.h"
#include "jmhz/JehlaApep.h"
#include "jmhz/JehlaIsds.h"

namespace {

template <class Handling>
void CheckRoundTrip(const QString& text)
{
    PureRef<YJehlaHandling> handling;
    try {
        handling = Handling::Restore(JehlaShipmentExchange, PureNew<TStringTreeNodeList>(text).get());
    } catch (const EConvertError&) {
        return;
    }
    const QString stored = handling->GetStoredState()->ToText(true);
    const PureRef<YJehlaHandling> again =
        Handling::Restore(JehlaShipmentExchange, PureNew<TStringTreeNodeList>(stored).get());
    if (again->ToString() != handling->ToString() || again->GetReport()->ToString() != handling->GetReport()->ToString())
        FuzzFailure("a restored exchange restores to itself from its stored text", text);
}

void CheckBoxNames(const QString& text)
{
    const PureRef<YStringTreeNodeList> list = PureNew<TStringTreeNodeList>(text);
    if (const PureRef<YJehlaIsdsDataBox> box = TJehlaIsdsDataBox::Restore(list.get()))
        if (box->GetName().size() > TJehlaIsdsDataBox::NameMaxLength)
            FuzzFailure("a box name keeps to its limit", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(FuzzInput(data, size));
    CheckRoundTrip<TJehlaApepHandling>(text);
    CheckRoundTrip<TJehlaIsdsHandling>(text);
    CheckBoxNames(text);
    return 0;
}
