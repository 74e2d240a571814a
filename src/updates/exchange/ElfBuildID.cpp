/*
 * Finds the GNU build-id by walking ELF notes, with one parser for two sources. ofRunningProgram()
 * gives inNotes() the note segments where the loader mapped them, while ofFile() checks the
 * headers first and copies each note segment from disk. Input that is unreadable, of another kind
 * or without an id gives an empty optional, with no reason attached.
 */
#include "updates/exchange/ElfBuildID.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace tarvik::ElfBuildID {

namespace {

// Both limits bound what the sizes stated in a file can make ofFile() allocate: 4096 program
// headers of 56 bytes come to 224 KiB.
constexpr std::size_t noteLimit = 1024 * 1024;
constexpr std::size_t programHeaderLimit = 4096;

// Rounds up to a multiple of four, as note names and contents are padded: 4 stays 4, 5 becomes 8.
std::size_t aligned4(std::size_t n)
{
    return (n + 3) & ~std::size_t(3);
}

// Exactly `count` bytes at `offset`, or false.
bool readAt(int fd, std::uint64_t offset, void* into, std::size_t count)
{
    auto* out = static_cast<std::uint8_t*>(into);
    std::size_t done = 0;
    while (done < count) {
        // pread may deliver fewer bytes than asked, so the loop goes on from `done`; 0 means end
        // of file, which makes a truncated file fail.
        const ssize_t n = ::pread(fd, out + done, count - done, static_cast<off_t>(offset + done));
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

struct NoteSearch {
    std::optional<Data> found;
};

int visitMainProgram(struct dl_phdr_info* info, std::size_t, void* data)
{
    auto* search = static_cast<NoteSearch*>(data);
    // The first object the loader lists is the program itself.
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        const auto& header = info->dlpi_phdr[i];
        if (header.p_type != PT_NOTE)
            continue;
        // p_vaddr is relative to the load address, which is not zero for a position-independent
        // program.
        const auto* start = reinterpret_cast<const std::uint8_t*>(info->dlpi_addr + header.p_vaddr);
        if (auto id = inNotes({start, static_cast<std::size_t>(header.p_memsz)})) {
            search->found = std::move(id);
            break;
        }
    }
    // A non-zero answer ends dl_iterate_phdr, so the notes of shared libraries are not searched.
    return 1;
}

} // namespace

std::optional<Data> inNotes(std::span<const std::uint8_t> notes)
{
    std::size_t offset = 0;
    // A note starts with three 4-byte words: name size, content size and type. Fewer than 12 bytes
    // left cannot hold another.
    while (offset + 12 <= notes.size()) {
        std::uint32_t nameSize = 0;
        std::uint32_t descSize = 0;
        std::uint32_t type = 0;
        std::memcpy(&nameSize, notes.data() + offset, 4);
        std::memcpy(&descSize, notes.data() + offset + 4, 4);
        std::memcpy(&type, notes.data() + offset + 8, 4);
        const std::size_t nameStart = offset + 12;
        const std::size_t descStart = nameStart + aligned4(nameSize);
        const std::size_t end = descStart + aligned4(descSize);
        // With a 4-byte name and 20 bytes of content at offset 0, the content starts at 16 and
        // ends at 36. The content is tested without its padding, so the last note may lack it;
        // `offset` is capped for that case.
        if (descStart > notes.size() || descStart + descSize > notes.size() || end < descStart)
            return std::nullopt;
        // The name size counts the terminating null, so "GNU" takes 4 bytes and the comparison
        // covers the null too.
        if (type == NT_GNU_BUILD_ID && nameSize == 4 && std::memcmp(notes.data() + nameStart, "GNU", 4) == 0 && descSize > 0)
            return Data(notes.begin() + static_cast<std::ptrdiff_t>(descStart),
                        notes.begin() + static_cast<std::ptrdiff_t>(descStart + descSize));
        offset = std::min(end, notes.size());
        if (end >= notes.size())
            break;
    }
    return std::nullopt;
}

std::optional<Data> ofRunningProgram()
{
    NoteSearch search;
    dl_iterate_phdr(visitMainProgram, &search);
    return search.found;
}

std::optional<Data> ofFile(const std::filesystem::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    // Closes the descriptor on each of the returns below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer {fd};

    Elf64_Ehdr header {};
    if (!readAt(fd, 0, &header, sizeof header))
        return std::nullopt;
    // The entry size must equal the struct's, because the table is read straight into an array of
    // Elf64_Phdr.
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB || header.e_phentsize != sizeof(Elf64_Phdr))
        return std::nullopt;
#if defined(__x86_64__)
    if (header.e_machine != EM_X86_64)
        return std::nullopt;
#elif defined(__aarch64__)
    if (header.e_machine != EM_AARCH64)
        return std::nullopt;
#endif
    if (header.e_phnum == 0 || header.e_phnum > programHeaderLimit)
        return std::nullopt;
    std::vector<Elf64_Phdr> programHeaders(header.e_phnum);
    if (!readAt(fd, header.e_phoff, programHeaders.data(), programHeaders.size() * sizeof(Elf64_Phdr)))
        return std::nullopt;
    for (const auto& segment : programHeaders) {
        if (segment.p_type != PT_NOTE || segment.p_filesz == 0 || segment.p_filesz > noteLimit)
            continue;
        std::vector<std::uint8_t> notes(segment.p_filesz);
        // A note segment that cannot be read ends the search, whereas an empty or oversized one is
        // just skipped.
        if (!readAt(fd, segment.p_offset, notes.data(), notes.size()))
            return std::nullopt;
        if (auto id = inNotes(notes))
            return id;
    }
    return std::nullopt;
}

} // namespace tarvik::ElfBuildID
