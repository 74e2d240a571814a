#include "updates/install/MacInstallTransaction.h"

#include "updates/exchange/MacUpdateExchange.h"

#include <sys/file.h>
#include <unistd.h>

namespace tarvik {

MacInstallTransaction::~MacInstallTransaction()
{
    releaseInterlock();
    if (lockFD >= 0)
        ::close(lockFD);
}

void MacInstallTransaction::releaseInterlock()
{
    if (interlockFD < 0)
        return;
    ::flock(interlockFD, LOCK_UN);
    ::close(interlockFD);
    interlockFD = -1;
}

bool MacInstallTransaction::acquireInterlock(const MacUpdateExchange& exchange, double deadline)
{
    for (;;) {
        int fd = -1;
        try {
            fd = exchange.openLockFile();
        } catch (const std::exception&) {
            return false;
        }
        if (!env.isAppRunning(std::nullopt) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (exchange.isLockFile(fd) && !env.isAppRunning(std::nullopt)) {
                releaseInterlock();
                interlockFD = fd;
                return true;
            }
            ::flock(fd, LOCK_UN);
        }
        ::close(fd);
        if (env.uptime() >= deadline)
            return false;
        env.sleep(env.pollInterval);
    }
}

} // namespace tarvik
