#pragma once

namespace tarvik {

// The keys the timeline hands to the editor session: the arrows, Escape, and Delete (also
// Forward Delete, DEL and backspace).
enum class DeskEditorKey { left, right, up, down, escape, delete_ };

} // namespace tarvik
