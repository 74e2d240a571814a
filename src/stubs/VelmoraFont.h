#pragma once

namespace tarvik {

// The app's font faces. Registering happens once per process, before any scene is built.
class VelmoraFont {
public:
    static void registerOnce();
};

} // namespace tarvik
