// The employer report's readings of outside input: a file recognised and
// opened, the Data of a stored report, and the SpecificData text of its
// submission's header. Recognition never raises; a report it lets through
// opens, and its period, type and GUID read without an error; every form
// is found again by its own locator. Stored Data that does not parse gives
// an empty report whose getters raise only the report's own error. A header
// reads its type and state as a member or as the value past the members,
// and its period or the conversion and range errors.
//
// Input: the file; a line "----"; the stored Data; a line "----"; the
// SpecificData text.

#include "FuzzSupport.h"

#include "foundation/object/Exception.h"
#include "jmhz/JehlaDocument.h"
#include "jmhz/JehlaHeader.h"

namespace {

void CheckFile(const QByteArray& bytes)
{
    const QString fileName = WriteFuzzFile(QStringLiteral("report.xml"), bytes);
    PureRef<YJehlaOperationError> error;
    bool recognised = false;
    try {
        recognised = TJehlaDocument::Recognize(fileName, error);
    } catch (const std::exception& failure) {
        FuzzFailure("recognition never raises", ExceptionMessage(failure));
    }
    if (!recognised && error)
        FuzzFailure("a file that is no report has no error");
    if (!recognised || error)
        return;
    const PureRef<YJehlaDocument> document = TJehlaDocument::CreateFromFile(fileName);
    try {
        document->GetSeason();
        document->GetSubmissionType();
        if (document->GetSubmissionGuid() != document->GetSubmissionGuid().toUpper())
            FuzzFailure("an opened report's GUID is upper case");
    } catch (const EJehlaDocumentInvalid& failure) {
        FuzzFailure("a report that recognition let through reads its header", failure.Message());
    }
    const PureRef<YJehlaEmploymentList> employments = document->GetEmployments();
    if (employments->GetCount() != document->GetEmploymentCount() || employments->GetCount() > JehlaMaxForms)
        FuzzFailure("the forms are counted alike and within the channel's limit");
    for (int index = 0; index < employments->GetCount(); ++index)
        if (!document->HasComponent(employments->GetEmployment(index)->GetLocator().get()))
            FuzzFailure("every form is found by its own locator", employments->GetEmployment(index)->GetFormId());
}

void CheckStoredData(const QByteArray& bytes)
{
    TJehlaDbaseRow row;
    row.Id = 7;
    row.Category = JehlaDocumentCategory;
    row.Metadata = PureNew<TStringTreeNodeList>();
    row.Data = DataOfByteArray(bytes);
    const PureRef<YJehlaDocument> document =
        TJehlaDbaseStorable::CreateFromDbase(*PureClassOf<TJehlaDocument>(), row)->As<YJehlaDocument>();
    document->GetEmployments();
    document->GetEmployerName();
    try {
        document->GetTitle(QStringLiteral("řádné"));
        document->AsObject<TJehlaDocument>()->GetStorageKey();
    } catch (const EJehlaDocumentInvalid&) {
    }
}

void CheckHeader(const QString& specificData)
{
    const PureRef<YSubmissionHeader> general = PureNew<TSubmissionHeader>();
    general->GetSpecificData()->Parse(specificData);
    const PureRef<YJehlaHeader> header = PureNew<TJehlaHeader>(general);
    if (static_cast<int>(header->GetFormType()) > 4 || header->GetFormType() == TJehlaFormType::Null)
        FuzzFailure("a stored type is a member or the value past them", specificData);
    if (static_cast<int>(header->GetSubmissionState()) > 6)
        FuzzFailure("a stored state is a member or the value past them", specificData);
    try {
        header->GetSeason();
    } catch (const EConvertError&) {
    } catch (const EPureError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QList<QByteArray> parts = FuzzInputParts(FuzzInput(data, size));
    CheckFile(parts.value(0));
    CheckStoredData(parts.value(1));
    CheckHeader(QString::fromUtf8(parts.value(2)));
    return 0;
}
