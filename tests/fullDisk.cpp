// A full disk for tests, without a small file system of its own: while the
// environment variable FUSORA_TEST_FULL_DISK names a folder, calls on files
// in that folder fail as on a full disk (ENOSPC). FUSORA_TEST_FULL_DISK_CALLS
// names which, separated by commas: "write" (the default: every write to a
// file there), "create" (making a file there, a temporary one included) and
// "rename" (putting a file in place there by rename or link). With
// FUSORA_TEST_FULL_DISK_LOCKS set, lock files ("….lock") are spared: a disk
// with room for a small file only. The free-space query is left alone: it
// may answer for another file system (in a container, a chroot, on a network
// share), so the program must tell a full disk by the failing call's error.
// FUSORA_TEST_UNREADABLE names a file that cannot be opened for reading
// (EACCES), as with no permission, also for root.
// Linked into a test program it stands in for the C library's functions
// there; built as a module it is preloaded into another program (LD_PRELOAD).

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

const char *fullFolder()
{
    const char *folder = getenv("FUSORA_TEST_FULL_DISK");
    return folder && *folder ? folder : nullptr;
}

// Whether calls of this kind fail.
bool fails(const char *call)
{
    if (!fullFolder())
        return false;
    const char *calls = getenv("FUSORA_TEST_FULL_DISK_CALLS");
    if (!calls || !*calls)
        return strcmp(call, "write") == 0;
    const size_t size = strlen(call);
    for (const char *at = strstr(calls, call); at; at = strstr(at + 1, call)) {
        if ((at == calls || at[-1] == ',') && (at[size] == '\0' || at[size] == ','))
            return true;
    }
    return false;
}

// Whether a path is the full folder itself or a file inside it (a lock
// file counts only without FUSORA_TEST_FULL_DISK_LOCKS).
bool isInFullFolder(const char *path, bool folderItself = false)
{
    const char *folder = fullFolder();
    if (!folder || !path)
        return false;
    const size_t size = strlen(folder);
    if (strncmp(path, folder, size) != 0)
        return false;
    if (path[size] == '\0')
        return folderItself;
    if (path[size] != '/')
        return false;
    const size_t pathSize = strlen(path);
    const bool isLock = pathSize > 5 && strcmp(path + pathSize - 5, ".lock") == 0;
    return !(isLock && getenv("FUSORA_TEST_FULL_DISK_LOCKS"));
}

bool isInFullFolder(int fd)
{
    if (!fullFolder() || fd <= 2)
        return false;
    char link[64];
    char path[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length <= 0)
        return false;
    path[length] = '\0';
    return isInFullFolder(path);
}

template <typename Function>
Function next(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Whether an open with these flags makes a file in the full folder (an
// unnamed temporary file names the folder itself).
bool createsThere(const char *path, int flags)
{
#ifdef O_TMPFILE
    if ((flags & O_TMPFILE) == O_TMPFILE)
        return fails("create") && isInFullFolder(path, true);
#endif
    return (flags & O_CREAT) && fails("create") && isInFullFolder(path) && access(path, F_OK) != 0;
}

mode_t modeOf(int flags, va_list arguments)
{
#ifdef O_TMPFILE
    if ((flags & O_TMPFILE) == O_TMPFILE)
        return mode_t(va_arg(arguments, int));
#endif
    return (flags & O_CREAT) ? mode_t(va_arg(arguments, int)) : 0;
}

int noSpace()
{
    errno = ENOSPC;
    return -1;
}

// Whether opening this path for reading is refused.
bool isUnreadable(const char *path, int flags)
{
    const char *unreadable = getenv("FUSORA_TEST_UNREADABLE");
    return unreadable && *unreadable && path && strcmp(path, unreadable) == 0 && (flags & O_ACCMODE) != O_WRONLY;
}

int refuse(const char *path, int flags)
{
    if (isUnreadable(path, flags)) {
        errno = EACCES;
        return -1;
    }
    if (createsThere(path, flags))
        return noSpace();
    return 0;
}

} // namespace

extern "C" ssize_t write(int fd, const void *data, size_t size)
{
    static const auto real = next<ssize_t (*)(int, const void *, size_t)>("write");
    if (size > 0 && fails("write") && isInFullFolder(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return real(fd, data, size);
}

#define FUSORA_FULL_DISK_OPEN(name)                                                                   \
    extern "C" int name(const char *path, int flags, ...)                                             \
    {                                                                                                 \
        static const auto real = next<int (*)(const char *, int, ...)>(#name);                        \
        va_list arguments;                                                                            \
        va_start(arguments, flags);                                                                   \
        const mode_t mode = modeOf(flags, arguments);                                                 \
        va_end(arguments);                                                                            \
        return refuse(path, flags) < 0 ? -1 : real(path, flags, mode);                                \
    }
FUSORA_FULL_DISK_OPEN(open)
FUSORA_FULL_DISK_OPEN(open64)

#define FUSORA_FULL_DISK_OPENAT(name)                                                                 \
    extern "C" int name(int folder, const char *path, int flags, ...)                                 \
    {                                                                                                 \
        static const auto real = next<int (*)(int, const char *, int, ...)>(#name);                   \
        va_list arguments;                                                                            \
        va_start(arguments, flags);                                                                   \
        const mode_t mode = modeOf(flags, arguments);                                                 \
        va_end(arguments);                                                                            \
        return folder == AT_FDCWD && refuse(path, flags) < 0 ? -1 : real(folder, path, flags, mode);  \
    }
FUSORA_FULL_DISK_OPENAT(openat)
FUSORA_FULL_DISK_OPENAT(openat64)

extern "C" int rename(const char *from, const char *to)
{
    static const auto real = next<int (*)(const char *, const char *)>("rename");
    return fails("rename") && isInFullFolder(to) ? noSpace() : real(from, to);
}

extern "C" int renameat(int fromFolder, const char *from, int toFolder, const char *to)
{
    static const auto real = next<int (*)(int, const char *, int, const char *)>("renameat");
    return toFolder == AT_FDCWD && fails("rename") && isInFullFolder(to) ? noSpace()
                                                                        : real(fromFolder, from, toFolder, to);
}

extern "C" int linkat(int fromFolder, const char *from, int toFolder, const char *to, int flags)
{
    static const auto real = next<int (*)(int, const char *, int, const char *, int)>("linkat");
    return toFolder == AT_FDCWD && fails("rename") && isInFullFolder(to)
                   ? noSpace()
                   : real(fromFolder, from, toFolder, to, flags);
}
