#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tarvik {

class Error;

// Where the training model writes its support log lines (area `app`). The model sits below the
// diagnostics layer, so the app installs a sink that forwards to the support log; without one the
// lines are dropped. Safe to call from any thread.
namespace TrainingLog {

using Sink = std::function<void(const std::string& text)>;

// Replaces the sink; an empty function drops lines again.
void setSink(Sink sink);
void note(const std::string& text);
// One line: the operation's short name, " failed: " and the error's description.
void noteFailure(std::string_view operation, const Error& error);

} // namespace TrainingLog
} // namespace tarvik
