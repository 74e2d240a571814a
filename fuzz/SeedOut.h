#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <span>

namespace tarvik::fuzz {

// Writes a seed for the corpus when TARVIK_FUZZ_SEED_OUT names a file: a target whose good inputs
// carry digests or tags it makes itself writes one from the first run that made them (the input
// itself, before the corpus runner's changes to it).
//   TARVIK_FUZZ_SEED_OUT=testdata/fuzz/<corpus>/<name> build/dev/fuzz/<target> <input>
inline void writeSeed(std::span<const std::uint8_t> lead, std::span<const std::uint8_t> bytes)
{
    static bool written = false;
    const char* path = std::getenv("TARVIK_FUZZ_SEED_OUT");
    if (!path || !*path || written)
        return;
    written = true;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(lead.data()), static_cast<std::streamsize>(lead.size()));
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace tarvik::fuzz
