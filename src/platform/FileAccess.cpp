/*
 * Reads whole files into memory under a size limit, and renames damaged ones out of the way.
 * Reading opens the path once and does every check on that descriptor, so the file checked is the
 * file read. Moving aside tries one name after another and relies on errno from the rename helper
 * to tell a taken name from a real failure.
 */
#include "platform/FileAccess.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/FileDescriptor.h"

namespace eb {
namespace {

// The highest number tried as a suffix, which keeps moveAside's search finite.
constexpr int kMaxBadCopies = 1000;

// Renames without ever replacing an existing `to`.
int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE
    // The kernel checks and renames in one step, so no file can appear at `to` in between.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // These two codes can mean the flag is not supported, so the slower way below is tried. Other
    // errors, EEXIST among them, go to the caller with errno intact.
    if (errno != EINVAL && errno != ENOSYS) return -1;
#endif
    // A file system without RENAME_NOREPLACE: check first (the game is the only writer).
    struct stat st {};
    // lstat does not follow links, so even a dangling link counts as a taken name; rename would
    // replace it.
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from.c_str(), to.c_str());
}

}  // namespace

std::optional<std::vector<std::uint8_t>> readRegularFile(const std::filesystem::path& file,
                                                         std::size_t maxBytes,
                                                         std::string_view kind, std::string& error,
                                                         ReadFailure* why) {
    auto failed = [&](ReadFailure failure, std::string what) {
        error = std::move(what);
        if (why != nullptr) *why = failure;
        return std::nullopt;
    };
    // O_NONBLOCK is what keeps the open of a pipe without a writer from waiting.
    FileDescriptor in(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (in.get() < 0) {
        // Saved at once, because later library calls may change errno.
        const int err = errno;
        return failed(err == ENOENT ? ReadFailure::Missing : ReadFailure::Unusable,
                      describeFileError("cannot open", file, err));
    }
    struct stat st {};
    if (::fstat(in.get(), &st) != 0)
        return failed(ReadFailure::Unusable, describeFileError("cannot inspect", file, errno));
    // A folder can be opened read-only, so it is turned away here.
    if (!S_ISREG(st.st_mode))
        return failed(ReadFailure::Unusable, "'" + file.string() + "' is not a regular file");
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes)
        return failed(ReadFailure::TooLarge, "'" + file.string() + "' is " +
                                                 std::to_string(st.st_size) + " bytes, more than " +
                                                 std::string(kind) + " can be");
    // One byte more than the size, so a file that grew meanwhile is noticed.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t done = 0;
    // With 10 bytes and a limit of 15 the buffer starts at 11: one read gives 10, the next gives 0
    // and ends the loop. If the file grows and fills all 11, the buffer becomes 16, and filling
    // that means too large.
    for (;;) {
        const ssize_t n = ::read(in.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failed(ReadFailure::Unusable, describeFileError("cannot read", file, errno));
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
        // A full buffer must grow before the next read, since reading into no space returns 0 and
        // would pass for the end of the file.
        if (done == bytes.size()) {
            if (bytes.size() > maxBytes)
                return failed(ReadFailure::TooLarge, "'" + file.string() + "' grew past the size " +
                                                         std::string(kind) + " can be");
            bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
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
        // Only a taken name is worth another try; other failures end the search.
        if (errno != EEXIST) {
            error = describeFileError("cannot move aside", file, errno);
            return std::nullopt;
        }
    }
    error = "cannot move aside '" + file.string() + "': " + std::to_string(kMaxBadCopies) +
            " damaged copies are already there";
    return std::nullopt;
}

}  // namespace eb
