#include "state/SaveFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eb {
namespace {

constexpr int kMaxBadCopies = 1000;

std::string describe(const char* what, const std::filesystem::path& p, int err) {
    return std::string(what) + " '" + p.string() + "': " + std::strerror(err);
}

// Closes a descriptor when it goes out of scope, unless released.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now and reports close's own failure (a late write error on some file systems).
    int close() {
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
    const auto parent = file.parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
}

// Renames without ever replacing an existing `to`.
int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // A file system without RENAME_NOREPLACE: check first (the game is the only writer).
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from.c_str(), to.c_str());
}

}  // namespace

bool writeFileSafely(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                     std::string& error) {
    std::filesystem::path temp = file;
    temp += ".tmp";
    Descriptor out(
        ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (out.get() < 0) {
        error = describe("cannot create the temporary file", temp, errno);
        return false;
    }
    const char* step = nullptr;
    if (!writeAll(out.get(), bytes))
        step = "cannot write the temporary file";
    else if (::fsync(out.get()) != 0)
        step = "cannot flush the temporary file";
    else if (out.close() != 0)
        step = "cannot close the temporary file";
    else if (::rename(temp.c_str(), file.c_str()) != 0)
        step = "cannot rename the temporary file over";
    if (step != nullptr) {
        const int err = errno;
        ::unlink(temp.c_str());
        error = describe(step, std::string_view(step).ends_with("over") ? file : temp, err);
        return false;
    }
    // The new name must reach the disk too, or a crash could bring the old file back.
    Descriptor folder(::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0 && ::fsync(folder.get()) != 0 && errno != EINVAL) {
        error = describe("saved, but cannot flush the folder of", file, errno);
        return false;
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& file,
                                                       std::string& error) {
    Descriptor in(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) {
        error = describe("cannot open", file, errno);
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(in.get(), &st) != 0) {
        error = describe("cannot inspect", file, errno);
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "'" + file.string() + "' is not a regular file";
        return std::nullopt;
    }
    if (static_cast<std::uint64_t>(st.st_size) > kMaxSaveFileBytes) {
        error = "'" + file.string() + "' is " + std::to_string(st.st_size) +
                " bytes, more than a save file can be";
        return std::nullopt;
    }
    // One byte more than the size, so a file that grew meanwhile is noticed.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t done = 0;
    for (;;) {
        const ssize_t n = ::read(in.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = describe("cannot read", file, errno);
            return std::nullopt;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
        if (done == bytes.size()) {
            if (bytes.size() > kMaxSaveFileBytes) {
                error = "'" + file.string() + "' grew past the size a save file can be";
                return std::nullopt;
            }
            bytes.resize(std::min(bytes.size() * 2, kMaxSaveFileBytes + 1));
        }
    }
    bytes.resize(done);
    return bytes;
}

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                               std::string& error) {
    for (int n = 0; n <= kMaxBadCopies; ++n) {
        std::filesystem::path target = file;
        target += n == 0 ? std::string(".bad") : ".bad." + std::to_string(n);
        if (renameNoReplace(file, target) == 0) return target;
        if (errno != EEXIST) {
            error = describe("cannot move aside", file, errno);
            return std::nullopt;
        }
    }
    error = "cannot move aside '" + file.string() + "': " + std::to_string(kMaxBadCopies) +
            " damaged copies are already there";
    return std::nullopt;
}

}  // namespace eb
