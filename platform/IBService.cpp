/*
 * Runs a backup or restore in the engine's service manager. Attach turns the parameters into a
 * parameter block and opens the connection; a start method then builds the action's block and
 * passes it to Start, which returns once the engine has accepted it, while the work goes on there.
 * The outcome arrives through IsRunning, so a caller who stops polling early may miss a failure.
 * The engine calls report into one FStatus, which is examined after each call, before the next one
 * overwrites it.
 */
#include "platform/IBService.h"

#include "foundation/object/Pure.h"
#include "platform/IBClientLibrary.h"
#include "platform/IBError.h"
#include "platform/IBStatus.h"
#include "platform/IBXpbBuilder.h"

#include <algorithm>
#include <exception>

namespace {

constexpr int ResponseBufferSize = 1024;

struct TSpbItem
{
    const char* Name;
    unsigned char Tag;
};

// The parameter names Attach accepts, compared without regard to letter case; one not listed here
// raises before the attachment is tried.
constexpr TSpbItem AttachItems[] = {
    {"user_name", isc_spb_user_name},
    {"password", isc_spb_password},
    {"config", isc_spb_config},
};

} // namespace

TIBService::TIBService(const QString& server)
    : FStatus(std::make_unique<TIBStatus>())
    , FServer(server)
{
}

TIBService::~TIBService()
{
    try {
        Detach();
    } catch (...) {
        // A destructor must not let an exception out, so an error of Detach ends here.
        HandleException(QStringLiteral("TIBService"), std::current_exception());
    }
    if (FService)
        FService->release();
}

void TIBService::CheckAttached() const
{
    if (!Attached())
        throw EIBClientError(QStringLiteral("The service manager is not attached."));
}

void TIBService::Attach()
{
    if (Attached())
        throw EIBClientError(QStringLiteral("The service manager is already attached."));
    TIBXpbBuilder spb(*FStatus, Firebird::IXpbBuilder::SPB_ATTACH);
    for (const auto& [name, value] : FParams.Items()) {
        const auto item =
            std::find_if(std::begin(AttachItems), std::end(AttachItems), [&key = name](const TSpbItem& candidate) {
                return key.compare(QLatin1StringView(candidate.Name), Qt::CaseInsensitive) == 0;
            });
        if (item == std::end(AttachItems))
            throw EIBClientError(PureFormat(QStringLiteral("Unknown service parameter \"%s\"."), name));
        // An empty password is no password: the embedded engine asks for none.
        if (!value.isEmpty())
            spb.InsertString(item->Tag, value);
    }
    const QByteArray parameters = spb.Bytes();
    // An empty server gives "service_mgr", the engine of this machine; "host/3050" gives
    // "host/3050:service_mgr".
    const QByteArray name =
        (FServer.isEmpty() ? QStringLiteral("service_mgr") : FServer + QStringLiteral(":service_mgr")).toUtf8();
    // TIBStatus overloads operator&, so &*FStatus is the engine's status wrapper and not a pointer
    // to TIBStatus.
    FService = TIBClientLibrary::Instance().Dispatcher()->attachServiceManager(
        &*FStatus, name.constData(), static_cast<unsigned>(parameters.size()),
        reinterpret_cast<const unsigned char*>(parameters.constData()));
    FStatus->Check();
}

void TIBService::Detach()
{
    if (!Attached())
        return;
    FService->detach(&*FStatus);
    if (FStatus->Failed()) {
        // The handle is dropped even so: a second detach would fail the same way.
        FService->release();
        FService = nullptr;
        FStatus->Raise();
    }
    // A successful detach has released the interface itself; another release here would be one too
    // many.
    FService = nullptr;
}

void TIBService::StartBackup(const QString& databaseName, const QString& backupFile)
{
    TIBXpbBuilder spb(*FStatus, Firebird::IXpbBuilder::SPB_START);
    // The action's tag has to open the block, its arguments follow. The engine opens both paths,
    // so with a remote server they name files on that machine.
    spb.InsertTag(isc_action_svc_backup);
    spb.InsertString(isc_spb_dbname, databaseName);
    spb.InsertString(isc_spb_bkp_file, backupFile);
    Start(spb.Bytes());
}

void TIBService::StartRestore(const QString& backupFile, const QString& databaseName)
{
    TIBXpbBuilder spb(*FStatus, Firebird::IXpbBuilder::SPB_START);
    spb.InsertTag(isc_action_svc_restore);
    spb.InsertString(isc_spb_bkp_file, backupFile);
    spb.InsertString(isc_spb_dbname, databaseName);
    // Never over an existing file: the caller restores beside the live one.
    spb.InsertInt(isc_spb_options, isc_spb_res_create);
    Start(spb.Bytes());
}

void TIBService::Start(const QByteArray& spb)
{
    CheckAttached();
    FService->start(&*FStatus, static_cast<unsigned>(spb.size()),
                    reinterpret_cast<const unsigned char*>(spb.constData()));
    FStatus->Check();
}

QByteArray TIBService::Query(unsigned char item)
{
    CheckAttached();
    // The engine fills only the front of the buffer and the zeros behind it are returned too, so a
    // reader goes by the item tags, not by the size.
    QByteArray buffer(ResponseBufferSize, '\0');
    FService->query(&*FStatus, 0, nullptr, 1, &item, static_cast<unsigned>(buffer.size()),
                    reinterpret_cast<unsigned char*>(buffer.data()));
    FStatus->Check();
    return buffer;
}

bool TIBService::IsRunning()
{
    const QByteArray response = Query(isc_info_svc_running);
    const auto* bytes = reinterpret_cast<const ISC_SCHAR*>(response.constData());
    if (static_cast<unsigned char>(bytes[0]) != isc_info_svc_running)
        throw EIBClientError(QStringLiteral("The service manager did not say whether the service runs."));
    // The answer is the item's tag and a four-byte number, lowest byte first: 1 0 0 0 after the
    // tag reads as 1, still running; 0 0 0 0 as ended.
    if (isc_portable_integer(reinterpret_cast<const ISC_UCHAR*>(bytes + 1), 4) != 0)
        return true;
    // The engine hands a failed service's error to the next query after it
    // ended.
    Query(isc_info_svc_line);
    return false;
}
