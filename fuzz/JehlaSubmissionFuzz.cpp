// The stored form of an employer-report submission, as the Metadata column
// of its row holds it: any text reads as a state, a channel and a check time,
// or raises only the error of a channel that no name gives or of a time that
// is no time; what is read is written again as text that reads the same.
//
// Input: the stored text.

#include "FuzzSupport.h"

#include "database/Dbase.h"
#include "foundation/object/Exception.h"
#include "jmhz/JehlaSubmission.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(FuzzInput(data, size));
    TJehlaSubmissionMetadata metadata;
    try {
        metadata = ReadJehlaSubmissionMetadata(PureNew<TStringTreeNodeList>(text).get(), 1);
    } catch (const EConvertError&) {
        return 0;
    } catch (const EDbaseError&) {
        return 0;
    }
    const QString stored = WriteJehlaSubmissionMetadata(metadata)->ToText(true);
    const TJehlaSubmissionMetadata again = ReadJehlaSubmissionMetadata(PureNew<TStringTreeNodeList>(stored).get(), 1);
    if (again.State != metadata.State || again.Channel != metadata.Channel
        || WriteJehlaSubmissionMetadata(again)->ToText(true) != stored)
        FuzzFailure("a read submission row reads the same from its stored text", text);
    return 0;
}
