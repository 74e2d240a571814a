#pragma once
// The processors this process may run on: its affinity, which `taskset` or a container's CPU set
// narrows, rather than the machine's count that std::thread::hardware_concurrency() gives. Pools
// sized by the machine's count start more workers than there are cores to run them: more stacks
// and heap arenas, more build work in flight at once and its memory with it, for no speed.
namespace vw {

// At least 1; the machine's count when the affinity cannot be read. Read on every call: a thread
// that narrows its own affinity counts what it was left.
unsigned processors();

} // namespace vw
