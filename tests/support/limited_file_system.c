/* Preloaded into a test (LD_PRELOAD), it makes every file system behave as
 * one that cannot do everything, as vfat through FUSE or some network and
 * removable disks:
 *   ZUMONAPPA_MODE_REFUSAL=<errno number>  every fchmod fails with that error;
 *   ZUMONAPPA_NO_UNNAMED_FILES=1           an O_TMPFILE open fails with
 *                                          EOPNOTSUPP, as where unnamed files
 *                                          are not supported.
 * Both are read at each call, so a test can switch them on and off. Unset,
 * every call goes through unchanged. In C: the C library's C++ declarations
 * would clash. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdlib.h>
#include <sys/stat.h>

static int refused_mode_errno(void)
{
    const char* value = getenv("ZUMONAPPA_MODE_REFUSAL");
    return value ? atoi(value) : 0;
}

static int refuses_unnamed(int flags)
{
    const char* value = getenv("ZUMONAPPA_NO_UNNAMED_FILES");
    return (flags & O_TMPFILE) == O_TMPFILE && value != NULL && value[0] == '1';
}

int fchmod(int descriptor, mode_t mode)
{
    static int (*next)(int, mode_t);
    if (next == NULL)
        next = (int (*)(int, mode_t))dlsym(RTLD_NEXT, "fchmod");
    const int refusal = refused_mode_errno();
    if (refusal != 0) {
        errno = refusal;
        return -1;
    }
    return next(descriptor, mode);
}

#define LIMITED_OPENAT(name)                                                   \
    int name(int folder, const char* path, int flags, ...)                   \
    {                                                                          \
        static int (*next)(int, const char*, int, ...);                       \
        if (next == NULL)                                                      \
            next = (int (*)(int, const char*, int, ...))dlsym(RTLD_NEXT, #name); \
        va_list rest;                                                          \
        va_start(rest, flags);                                                 \
        const int created = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE;       \
        const mode_t mode = created ? (mode_t)va_arg(rest, int) : 0;           \
        va_end(rest);                                                          \
        if (refuses_unnamed(flags)) {                                          \
            errno = EOPNOTSUPP;                                                \
            return -1;                                                         \
        }                                                                      \
        return next(folder, path, flags, mode);                                \
    }

LIMITED_OPENAT(openat)
LIMITED_OPENAT(openat64)
