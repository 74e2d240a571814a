#pragma once

#include "foundation/Data.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace tarvik {

// The build identity of a program: the GNU build-id note (NT_GNU_BUILD_ID) that the linker writes
// into every ELF program, read from the running image in memory and from a file on disk, so a
// process can tell that the program file it was started from has been replaced since.
namespace ElfBuildID {

// The build-id in a block of ELF notes (the content of one PT_NOTE segment); none when the block
// holds no GNU build-id note or a note runs past its end.
std::optional<Data> inNotes(std::span<const std::uint8_t> notes);

// The build-id of the running program, read from its loaded note segments in place.
std::optional<Data> ofRunningProgram();

// The build-id of a 64-bit little-endian ELF file of the running machine type. Only the ELF
// header, the program headers and the note segments are read (notes up to 1 MiB each); none when
// the file cannot be read, is not such a file, or has no build-id.
std::optional<Data> ofFile(const std::filesystem::path& file);

} // namespace ElfBuildID
} // namespace tarvik
