#pragma once

namespace tarvik {

// The world cameras: the number is the world library's camera number. The stage keeps one and the
// display cycles them; the world view passes it on.
enum class VelmoraWorldCamera { chase = 0, side = 1, diorama = 2, overview = 3 };

} // namespace tarvik
