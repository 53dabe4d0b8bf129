#include "platform/SafeWrite.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/FileDescriptor.h"
#include "platform/Services.h"

namespace eb {
namespace {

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

bool isPlainFile(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// Opens the temporary file beside `file`. A left-over "<file>.tmp" that is a folder, a link or a
// pipe is not touched, and a fresh name is taken instead, so it cannot block every later write.
int openTemporary(const std::filesystem::path& file, std::filesystem::path& temp) {
    temp = file;
    temp += ".tmp";
    // Non-blocking, so that a pipe in that name cannot hang the game.
    const int fd = ::open(temp.c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd >= 0 && isPlainFile(fd)) {
        ::fcntl(fd, F_SETFL, 0);
        return fd;
    }
    const int firstError = fd >= 0 ? EEXIST : errno;
    if (fd >= 0) ::close(fd);
    if (firstError == ENOENT) return -1;  // no folder: nothing else will work either
    std::string pattern = temp.string() + ".XXXXXX";
    const int fresh = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fresh < 0) {
        errno = firstError;
        return -1;
    }
    ::fchmod(fresh, 0644);
    temp = pattern;
    return fresh;
}

}  // namespace

bool writeFileSafely(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                     std::string& error) {
    std::filesystem::path temp;
    FileDescriptor out(openTemporary(file, temp));
    if (out.get() < 0) {
        error = describeFileError("cannot create the temporary file", temp, errno);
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
        error =
            describeFileError(step, std::string_view(step).ends_with("over") ? file : temp, err);
        return false;
    }
    // The new name must reach the disk too, or a crash could bring the old file back.
    FileDescriptor folder(::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0 && ::fsync(folder.get()) != 0 && errno != EINVAL) {
        error = describeFileError("saved, but cannot flush the folder of", file, errno);
        return false;
    }
    persistentDataChanged();
    return true;
}

}  // namespace eb
