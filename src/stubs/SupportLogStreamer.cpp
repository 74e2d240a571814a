/*
 * Provides one process-wide object, built on first use, whose two sources are replaced together by
 * follow.
 */
#include "stubs/SupportLogStreamer.h"

namespace tarvik {

SupportLogStreamer& SupportLogStreamer::shared()
{
    static SupportLogStreamer streamer;
    return streamer;
}

void SupportLogStreamer::follow(SessionSource sessionSource, OwnerSource ownerSource)
{
    session = std::move(sessionSource);
    owner = std::move(ownerSource);
}

} // namespace tarvik
