#pragma once

#include <sys/resource.h>

#include <csignal>

// While one lives, every file this process writes stops growing past `bytes` bytes, as on a
// disk that is full: the write that would pass the limit fails (EFBIG) and a write of a larger
// file fails halfway. It uses the process's file size limit, with the signal that the limit
// raises ignored; the limit and the signal's handler come back when it ends.
namespace eb::test {

class FailingDisk {
public:
    explicit FailingDisk(rlim_t bytes = 64) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FailingDisk() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

}  // namespace eb::test
