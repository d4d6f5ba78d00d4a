/* Preloaded into a test (LD_PRELOAD), it makes one file behave as on a
 * stalled network disk: every call that names a file whose last part is
 * $ZUMONAPPA_STALLED_NAME waits $ZUMONAPPA_STALL_MS milliseconds first, on
 * whichever thread makes it. Both are read at each call, so a test can start
 * and end the stall. In C: the C library's C++ declarations would clash. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

enum { kDefaultStallMs = 2000 };

static void stall_on(const char* path)
{
    const char* name = getenv("ZUMONAPPA_STALLED_NAME");
    if (path == NULL || name == NULL || *name == '\0')
        return;
    const char* slash = strrchr(path, '/');
    if (strcmp(slash ? slash + 1 : path, name) != 0)
        return;
    const char* milliseconds = getenv("ZUMONAPPA_STALL_MS");
    usleep((useconds_t)(milliseconds ? atoi(milliseconds) : kDefaultStallMs) * 1000);
}

/* The same wrapper for each call the C library and Qt name a file by. */
#define STALLED_CALL(name, parameters, arguments, path)               \
    int name parameters                                              \
    {                                                                \
        static int(*next) parameters;                                \
        if (next == NULL)                                            \
            next = (int(*) parameters)dlsym(RTLD_NEXT, #name);       \
        stall_on(path);                                              \
        return next arguments;                                       \
    }

STALLED_CALL(stat, (const char* p, struct stat* s), (p, s), p)
STALLED_CALL(stat64, (const char* p, struct stat64* s), (p, s), p)
STALLED_CALL(lstat, (const char* p, struct stat* s), (p, s), p)
STALLED_CALL(lstat64, (const char* p, struct stat64* s), (p, s), p)
STALLED_CALL(fstatat, (int d, const char* p, struct stat* s, int f), (d, p, s, f), p)
STALLED_CALL(fstatat64, (int d, const char* p, struct stat64* s, int f), (d, p, s, f), p)
STALLED_CALL(statx, (int d, const char* p, int f, unsigned m, struct statx* s), (d, p, f, m, s), p)
STALLED_CALL(access, (const char* p, int m), (p, m), p)
STALLED_CALL(faccessat, (int d, const char* p, int m, int f), (d, p, m, f), p)

static mode_t mode_of(int flags, va_list rest)
{
    return (flags & (O_CREAT | O_TMPFILE)) ? (mode_t)va_arg(rest, int) : 0;
}

#define STALLED_OPEN(name, parameters, arguments, path)               \
    int name parameters                                              \
    {                                                                \
        static int(*next) parameters;                                \
        if (next == NULL)                                            \
            next = (int(*) parameters)dlsym(RTLD_NEXT, #name);       \
        va_list rest;                                                \
        va_start(rest, flags);                                       \
        const mode_t mode = mode_of(flags, rest);                    \
        va_end(rest);                                                \
        stall_on(path);                                              \
        return next arguments;                                       \
    }

STALLED_OPEN(open, (const char* p, int flags, ...), (p, flags, mode), p)
STALLED_OPEN(open64, (const char* p, int flags, ...), (p, flags, mode), p)
STALLED_OPEN(openat, (int d, const char* p, int flags, ...), (d, p, flags, mode), p)
STALLED_OPEN(openat64, (int d, const char* p, int flags, ...), (d, p, flags, mode), p)
