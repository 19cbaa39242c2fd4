#pragma once

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

// A disk that is full after limit bytes of every file, for this process and
// the children it starts while the limit holds: a write past the limit fails
// with EFBIG as a write on a full disk fails with ENOSPC, and no root is
// needed. The signal the kernel sends with it is ignored, as the program
// would only ever see the failed write.
class TFileSizeLimit
{
public:
    explicit TFileSizeLimit(rlim_t limit)
    {
        EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &FSaved), 0);
        FSavedHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit lowered{limit, FSaved.rlim_max};
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &lowered), 0);
    }
    ~TFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &FSaved);
        std::signal(SIGXFSZ, FSavedHandler);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    rlimit FSaved{};
    void (*FSavedHandler)(int) = nullptr;
};
