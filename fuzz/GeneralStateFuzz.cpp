// The free-form filing's data-box state as its SpecificData column holds it:
// any text reads without raising (a state or time that does not read is none),
// and what the submitter then writes reads back as the same state and writes
// the same text again.
//
// Input: the column's text in UTF-8.

#include "FuzzSupport.h"

#include "shell/general/TGeneralSubmission.h"

namespace {

// The submitter's state read from a column text, written back as text.
QString Reread(const QString& column)
{
    const PureRef<TGeneralSubmission> filing = PureNew<TGeneralSubmission>();
    const PureRef<TStringTreeNodeList> tree = PureNew<TStringTreeNodeList>(column);
    const PureRef<YGeneralIsdsSubmitter> submitter = filing->GetSubmitter();
    submitter->LoadState(tree->GetNode(0).get());
    TSubmissionStatus status;
    submitter->GetStatus(status);
    TSubmissionContact contact;
    submitter->GetContact(contact);
    (void)submitter->GetStatusText();
    const PureRef<TStringTreeNodeList> written = PureNew<TStringTreeNodeList>();
    submitter->SaveState(written->GetNode(0).get());
    return written->ToText(true);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QString first;
    try {
        first = Reread(QString::fromUtf8(FuzzInput(data, size)));
    } catch (const std::exception& e) {
        FuzzFailure("a stored state reads without raising", QString::fromUtf8(e.what()));
    }
    const QString second = Reread(first);
    if (second != first)
        FuzzFailure("the written state reads back the same", first + QStringLiteral(" -> ") + second);
    return 0;
}
