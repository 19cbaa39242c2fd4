#pragma once

#include <QByteArray>
#include <curl/curl.h>

#include <exception>
#include <memory>
#include <utility>

// What the channels' two libcurl clients share about one easy handle.

// Frees libcurl's handles and header lists in unique_ptr.
struct TCurlFree
{
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// A new easy handle, or none when libcurl cannot make one; libcurl is started
// first when no handle was made before.
std::unique_ptr<CURL, TCurlFree> NewCurlEasy();

// An exception must not cross libcurl's C frames: a callback's step runs
// guarded, the first exception is kept (later steps are skipped, and the
// callback tells libcurl to stop) and raised again once libcurl returned.
class TCurlPending
{
public:
    template <class F>
    void Guarded(F&& step)
    {
        if (FPending)
            return;
        try {
            std::forward<F>(step)();
        } catch (...) {
            FPending = std::current_exception();
        }
    }
    explicit operator bool() const { return static_cast<bool>(FPending); }
    void Rethrow() const
    {
        if (FPending)
            std::rethrow_exception(FPending);
    }

private:
    std::exception_ptr FPending;
};

// libcurl's header, body and progress callbacks of a transfer T that keeps
// its TCurlPending in FPending and takes a header line (TakeHeader), a piece
// of the body (TakeBody) and the transfer's counts (Progress). Each step runs
// guarded; once one raised, the callbacks tell libcurl to stop.
template <class T>
class TCurlTransferCallbacks
{
public:
    // The three callbacks with the transfer as their data, set through the
    // transfer's checked curl_easy_setopt.
    template <class Set>
    static void Install(T* transfer, Set&& set)
    {
        set(CURLOPT_HEADERFUNCTION, &OnHeader);
        set(CURLOPT_HEADERDATA, static_cast<void*>(transfer));
        set(CURLOPT_WRITEFUNCTION, &OnWrite);
        set(CURLOPT_WRITEDATA, static_cast<void*>(transfer));
        set(CURLOPT_NOPROGRESS, 0L);
        set(CURLOPT_XFERINFOFUNCTION, &OnTransferInfo);
        set(CURLOPT_XFERINFODATA, static_cast<void*>(transfer));
    }

private:
    static size_t OnHeader(char* data, size_t size, size_t count, void* self)
    {
        auto* transfer = static_cast<T*>(self);
        const size_t length = size * count;
        transfer->FPending.Guarded([&] { transfer->TakeHeader(QByteArray(data, static_cast<qsizetype>(length))); });
        return transfer->FPending ? 0 : length;
    }

    static size_t OnWrite(char* data, size_t size, size_t count, void* self)
    {
        auto* transfer = static_cast<T*>(self);
        const size_t length = size * count;
        transfer->FPending.Guarded([&] { transfer->TakeBody(data, static_cast<qsizetype>(length)); });
        return transfer->FPending ? 0 : length;
    }

    static int OnTransferInfo(void* self, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t uploadTotal,
                              curl_off_t uploaded)
    {
        auto* transfer = static_cast<T*>(self);
        transfer->FPending.Guarded([&] { transfer->Progress(downloadTotal, downloaded, uploadTotal, uploaded); });
        return transfer->FPending ? 1 : 0;
    }
};
