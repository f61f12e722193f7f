// A full disk for tests, without a small file system of its own: while the
// environment variable FUSORA_TEST_FULL_DISK names a folder, every write to
// a file in that folder fails as on a full disk (ENOSPC), and the file
// systems report no free room. With FUSORA_TEST_FULL_DISK_LOCKS set, lock
// files ("….lock") are still written: a disk with room for a small file
// only. Linked into a test program it stands in for
// the C library's functions there; built as a module it is preloaded into
// another program (LD_PRELOAD).

#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

const char *fullFolder()
{
    const char *folder = getenv("FUSORA_TEST_FULL_DISK");
    return folder && *folder ? folder : nullptr;
}

// Whether a file descriptor is a file inside the full folder.
bool isInFullFolder(int fd)
{
    const char *folder = fullFolder();
    if (!folder || fd <= 2)
        return false;
    char link[64];
    char path[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length <= 0)
        return false;
    path[length] = '\0';
    const size_t size = strlen(folder);
    if (strncmp(path, folder, size) != 0 || path[size] != '/')
        return false;
    const size_t pathSize = size_t(length);
    const bool isLock = pathSize > 5 && strcmp(path + pathSize - 5, ".lock") == 0;
    return !(isLock && getenv("FUSORA_TEST_FULL_DISK_LOCKS"));
}

template <typename Function>
Function next(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" ssize_t write(int fd, const void *data, size_t size)
{
    static const auto real = next<ssize_t (*)(int, const void *, size_t)>("write");
    if (size > 0 && isInFullFolder(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return real(fd, data, size);
}

extern "C" int statvfs64(const char *path, struct statvfs64 *status)
{
    static const auto real = next<int (*)(const char *, struct statvfs64 *)>("statvfs64");
    const int result = real(path, status);
    if (result == 0 && fullFolder()) {
        status->f_bavail = 0;
        status->f_bfree = 0;
    }
    return result;
}
