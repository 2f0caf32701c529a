#include "service/platform.h"

#ifndef Q_OS_WIN

#include <limits>
#include <sys/resource.h>
#include <unistd.h>

namespace {

int asLimit(rlim_t value)
{
    if (value == RLIM_INFINITY || value > rlim_t(std::numeric_limits<int>::max()))
        return -1;
    return int(value);
}

}  // namespace

int raiseOpenFileLimit()
{
    struct rlimit limit;
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return -1;
    if (limit.rlim_cur != limit.rlim_max) {
        struct rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    return asLimit(limit.rlim_cur);
}

int openFileLimit()
{
    struct rlimit limit;
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return -1;
    return asLimit(limit.rlim_cur);
}

void closeSocketDescriptor(qintptr descriptor)
{
    ::close(int(descriptor));
}

#endif
