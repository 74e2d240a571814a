#pragma once

namespace tarvik {

// The state of the trainer link a service holds.
enum class TrainerConnection { disconnected, connecting, connected };

} // namespace tarvik
