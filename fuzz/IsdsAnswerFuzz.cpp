// The data-box client's reading of the service's answers: the first byte
// picks one of the operations, the rest is the answer's bytes as the
// transport got them. Every input ends with the operation's result or
// raises only the transport's parse error or the integer and boolean
// conversion errors; whatever was read prints for the log. A second pass
// matches the input as a received message's annotation.

#include "channels/isds/IsdsErrors.h"
#include "channels/isds/TIsdsCommunicator.h"
#include "channels/isds/TSnIsdsClient.h"
#include "foundation/object/Exception.h"
#include "foundation/system/MachineSettings.h"
#include "fuzz/FuzzSupport.h"

#include <QSettings>

namespace {

// Runs the client's own request building and answer reading without a network: the overridden post
// hands back the fuzzed bytes in place of the service's reply. The entry point prepares the
// settings, stores the answer in a fresh client, then lets the first byte pick the operation,
// whose status and results are printed.
class TFuzzIsdsClient : public TIsdsClient
{
    PURE_CLASS(TFuzzIsdsClient, TIsdsClient)
public:
    // Set before an operation runs; it is parsed anew at each post, so both calls of case 7 read
    // the same bytes.
    QByteArray Answer;

protected:
    TXmlDocument PostDocument(const TXmlDocument& request, const QString&) override
    {
        // Checked before the answer is parsed, so a request without a root element is reported
        // whatever the input holds.
        if (!request.DocumentElement())
            FuzzFailure("a request has its envelope");
        return ParseIsdsAnswer(Answer);
    }
};

void UseSettings()
{
    // A static's initializer runs once per process, so later inputs skip writing the file.
    static const bool done = [] {
        const QString fileName = WriteFuzzFile(QStringLiteral("machine.ini"), QByteArray());
        {
            // The inner block ends the life of this object, and its destructor writes the pending
            // values out, before the file is handed over below.
            QSettings settings(fileName, QSettings::IniFormat);
            // The top-level domain .invalid is reserved and never resolves, so this address can
            // reach no real service.
            settings.setValue(QStringLiteral("Software/Orbo/Dokalis/Isds/ProductionUrl"), QStringLiteral("https://isds.invalid"));
            settings.setValue(QStringLiteral("Software/Orbo/Dokalis/Isds/Namespace"), QStringLiteral("urn:dokalis-test:isds:v20"));
        }
        SetMachineSettingsFile(fileName);
        return true;
    }();
    (void)done;
}

QString Printed(YPureObject* object)
{
    // A null object prints as an empty string, since an answer may leave the result unset.
    return object ? object->ToString() : QString();
}

void RunOperation(TFuzzIsdsClient& client, int operation, PureRef<YIsdsOperationStatus>& status)
{
    const QString id = QStringLiteral("4711");
    // The remainder maps every byte to a case: 13 gives 4, the message download, and 17 gives 8,
    // the default.
    switch (operation % 9) {
    case 0: {
        PureRef<YIsdsOwnerInfo> owner;
        client.GetOwnerInfoFromLogin(status, owner);
        (void)Printed(owner.get());
        break;
    }
    case 1: {
        PureRef<YIsdsUserInfo> user;
        client.GetUserInfoFromLogin(status, user);
        (void)Printed(user.get());
        break;
    }
    case 2: {
        PureRef<YIsdsOwnerInfoList> results;
        client.FindDataBox(TIsdsOwnerInfo::Create().get(), status, results);
        // The list is used without a null check: an operation that returns must have set it, if
        // only to an empty one.
        for (int i = 0; i < results->GetCount(); ++i)
            (void)Printed(results->GetItem(i).get());
        break;
    }
    case 3: {
        PureRef<YIsdsMessageDescriptorList> list;
        client.GetListOfReceivedMessages(TIsdsMessagesFilter::Create().get(), status, list);
        for (int i = 0; i < list->GetCount(); ++i)
            (void)Printed(list->GetItem(i).get());
        break;
    }
    case 4: {
        PureRef<YIsdsMessage> message;
        client.MessageDownload(id, status, message);
        if (message)
            (void)message->GetFiles()->Filter(QStringLiteral("*.xml"))->GetCount();
        (void)Printed(message.get());
        break;
    }
    case 5: {
        PureRef<YIsdsDelivery> delivery;
        client.GetDeliveryInfo(id, status, delivery);
        (void)Printed(delivery.get());
        break;
    }
    case 6: {
        QString created;
        client.CreateMessage(TIsdsMessage::Create().get(), status, created);
        break;
    }
    case 7: {
        PureRef<YPureData> data;
        client.SignedMessageDownload(id, status, data);
        (void)client.GetPasswordInfo(status);
        break;
    }
    default:
        (void)client.AuthenticateMessage(DataOfByteArray("x").get(), status);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    UseSettings();
    const QByteArray input = FuzzInput(data, size);
    if (input.isEmpty())
        return 0;
    const PureRef<TFuzzIsdsClient> client = PureNew<TFuzzIsdsClient>();
    // A single input byte leaves an empty answer, which is still run.
    client->Answer = input.mid(1);
    PureRef<YIsdsOperationStatus> status;
    try {
        // Where char is signed, byte 255 would be -1 and fall to the default case; as unsigned it
        // gives 255 % 9 = 3.
        RunOperation(*client, static_cast<unsigned char>(input.at(0)), status);
        if (!status)
            FuzzFailure("an operation that returns has its status");
        (void)Printed(status.get());
    } catch (const EIsdsError& e) {
        if (!e.FriendlyText().startsWith(QStringLiteral("Parsing response XML error: ")))
            FuzzFailure("the transport raises only its parse error here", e.FriendlyText());
    } catch (const EConvertError&) {
    } catch (const EPureConversionError&) {
        // Attachments' Base64 that does not decode: the channel shows the error.
    }
    (void)IsCsszAnswerAnnotation(QString::fromUtf8(input), QStringLiteral("4711"));
    return 0;
}
