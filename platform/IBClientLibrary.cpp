/*
 * Gives the process one access point to the Firebird client library and turns the engine's status
 * vectors into exceptions. The master interface leads to all others, and every way to it checks
 * first that the library has not been unloaded. TIBStatus owns one status object, which engine
 * calls fill and Check reads afterwards.
 */
#include "platform/IBClientLibrary.h"

#include "platform/IBError.h"
#include "platform/IBStatus.h"

#include <QByteArray>

TIBClientLibrary& TIBClientLibrary::Instance()
{
    static TIBClientLibrary library;
    return library;
}

QString TIBClientLibrary::LibraryName()
{
    return QStringLiteral("libfbclient.so.2");
}

QString TIBClientLibrary::InstalledFolder()
{
    return QStringLiteral(FIREBIRD_CLIENT_FOLDER "/");
}

TIBClientLibrary::~TIBClientLibrary()
{
    if (FDispatcher)
        FDispatcher->release();
}

void TIBClientLibrary::CheckLoaded() const
{
    if (FUnloaded)
        throw EIBClientError(QStringLiteral("The Firebird client library has been unloaded."));
}

Firebird::IMaster* TIBClientLibrary::Master()
{
    // Stands before the static, so the check is made at each call while the interface is fetched
    // once.
    CheckLoaded();
    static Firebird::IMaster* const master = Firebird::fb_get_master_interface();
    return master;
}

Firebird::IUtil* TIBClientLibrary::Util()
{
    return Master()->getUtilInterface();
}

Firebird::IProvider* TIBClientLibrary::Dispatcher()
{
    // After Unload the pointer is null again, so this goes through Master and raises the error.
    if (!FDispatcher)
        FDispatcher = Master()->getDispatcher();
    return FDispatcher;
}

void TIBClientLibrary::Unload()
{
    if (FUnloaded)
        return;
    // Released before the shutdown and set to null, so the destructor does not release it a second
    // time.
    if (FDispatcher) {
        FDispatcher->release();
        FDispatcher = nullptr;
    }
    fb_shutdown(0, fb_shutrsn_app_stopped);
    FUnloaded = true;
}

TIBStatus::TIBStatus()
    : FWrapper(TIBClientLibrary::Instance().Master()->getStatus())
{
}

TIBStatus::~TIBStatus()
{
    FWrapper.dispose();
}

bool TIBStatus::Failed()
{
    // Warnings alone do not count as a failure.
    return (FWrapper.getState() & Firebird::IStatus::STATE_ERRORS) != 0;
}

void TIBStatus::Check()
{
    if (Failed())
        Raise();
}

void TIBStatus::Raise()
{
    // The pointer leads into the status itself, so everything is read before clearException.
    const ISC_STATUS* errors = FWrapper.getErrors();
    char text[4096];
    const unsigned length = TIBClientLibrary::Instance().Util()->formatStatus(text, sizeof text, &FWrapper);
    const int sqlCode = static_cast<int>(isc_sqlcode(errors));
    const long ibErrorCode = errors[0] == isc_arg_gds ? static_cast<long>(errors[1]) : 0;
    QList<long> codes;
    // The vector is a run of typed items up to isc_arg_end. In isc_arg_gds, code, isc_arg_string,
    // address, isc_arg_end the loop takes two items and collects one code.
    for (const ISC_STATUS* item = errors; *item != isc_arg_end;) {
        const ISC_STATUS type = *item++;
        if (type == isc_arg_gds)
            codes << static_cast<long>(*item);
        // A counted string takes its length and its address.
        item += type == isc_arg_cstring ? 2 : 1;
    }
    // Leaves the status without the old error for its owner's next call.
    FWrapper.clearException();
    throw EIBError(sqlCode, ibErrorCode, QString::fromLocal8Bit(text, static_cast<qsizetype>(length)).trimmed(),
                   std::move(codes));
}
