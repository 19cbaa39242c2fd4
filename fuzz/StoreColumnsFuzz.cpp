// The text columns of the stored model that are read by rules of their own:
// a subject's data-box login (scrambled, Base64) and its send channels, a
// filing's general state and an older filing's positional items. Any text
// reads without raising, or only with the conversion error of a name that
// is none; what reads is written and reads back the same.
//
// Input: the column's text in UTF-8. A login is read both as the text stands
// and as the scrambled form of the text, so that the login's own tree is
// reached.

#include "FuzzSupport.h"

#include "foundation/collections/TPureStringList.h"
#include "foundation/data/TPureData.h"
#include "foundation/object/Exception.h"
#include "store/TOldSubmissionHeader.h"
#include "store/TSubject.h"
#include "store/TSubmissionHeader.h"

#include <exception>

namespace {

QStringList Strings(YPureImmutableStringList* list)
{
    QStringList strings;
    for (int i = 0; i < list->GetCount(); ++i)
        strings << list->GetString(i);
    return strings;
}

void CheckLogin(const QString& column)
{
    PureRef<YIsdsLogin> login;
    try {
        login = DecodeIsdsLogin(column);
    } catch (const std::exception& e) {
        FuzzFailure("a stored login reads without raising", QString::fromUtf8(e.what()));
    }
    const PureRef<YIsdsLogin> again = DecodeIsdsLogin(EncodeIsdsLogin(login.get()));
    if (again->GetUserName() != login->GetUserName() || again->GetPassword() != login->GetPassword())
        FuzzFailure("a login read is written and reads back the same", column);
}

QString Scrambled(const QString& plain)
{
    const PureRef<YPureData> data = TPureData::FromString(Utf8Encoding(), pmNone, plain);
    return data->Encrypt(IsdsLoginKey().get())->EncodeToBase64(NullInteger, QString());
}

template <typename Value>
void CheckName(const QString& column, Value (*read)(const QString&), QString (*name)(Value))
{
    Value value;
    try {
        value = read(column);
    } catch (const EConvertError&) {
        return;
    }
    if (read(name(value)) != value)
        FuzzFailure("a name read is written and reads back the same", column);
}

void CheckBaseData(const QString& column)
{
    const PureRef<YPureStringList> items = TOldSubmissionHeader::SplitBaseData(column);
    const QStringList read = Strings(items.get());
    const PureRef<YPureStringList> again =
        TOldSubmissionHeader::SplitBaseData(TOldSubmissionHeader::JoinBaseData(items.get()));
    if (Strings(again.get()) != read)
        FuzzFailure("the items read are written and read back the same", column);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString column = QString::fromUtf8(FuzzInput(data, size));
    CheckLogin(column);
    CheckLogin(Scrambled(column));
    CheckName(column, StrToSendChannel, SendChannelName);
    CheckName(column, StrToGeneralState, GeneralStateName);
    CheckBaseData(column);
    return 0;
}
