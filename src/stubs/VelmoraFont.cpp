#include "stubs/VelmoraFont.h"

namespace tarvik {

void VelmoraFont::registerOnce()
{
    // The design kit brings the faces; until then the platform's default face is used.
    static const bool registered = true;
    (void)registered;
}

} // namespace tarvik
