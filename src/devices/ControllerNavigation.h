#pragma once

namespace tarvik {

// Menu navigation from a controller.
enum class ControllerNavigation { up, down, left, right, select, back };

} // namespace tarvik
