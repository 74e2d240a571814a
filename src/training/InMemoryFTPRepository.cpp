/*
 * Records an FTP by replacing the held history with an extended one; 20 and 700 W are still
 * accepted.
 */
#include "training/InMemoryFTPRepository.h"

#include "training/FTPRepositoryError.h"

namespace tarvik {

FTPHistory InMemoryFTPRepository::record(int watts, Date at)
{
    if (watts < 20 || watts > 700)
        throw FTPRepositoryError(FTPRepositoryError::Kind::invalidWatts);
    history = history.recording(watts, at);
    return history;
}

} // namespace tarvik
