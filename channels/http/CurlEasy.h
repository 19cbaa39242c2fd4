#pragma once

#include <curl/curl.h>

#include <exception>
#include <utility>

// What the channels' two libcurl clients share about one easy handle.

// Frees libcurl's handles and header lists in unique_ptr.
struct TCurlFree
{
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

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
