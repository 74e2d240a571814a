/*
 * Checks an update archive before it is unpacked and the unpacked folder afterwards. entries()
 * finds the zip's end record, reads the central directory and compares each entry with its local
 * header, so that two readers of the archive cannot see different names or methods. preflight()
 * takes that list, requires a single app folder with names that cannot collide, and returns the
 * folder's name. validateExtracted() then walks what is on disk and follows its links. Nothing is
 * decompressed here, and the first broken rule ends the check by throwing Failure.
 */
#include "updates/install/UpdateArchiveCheck.h"

#include "foundation/EnumTable.h"
#include "foundation/Utf8.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>
#include <unicode/locid.h>

#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <unordered_set>

namespace tarvik::UpdateArchiveCheck {

namespace fs = std::filesystem;
using Kind = Failure::Kind;

namespace {

// Failure::description() takes its words from here, so a new Kind needs a row and a larger count.
constexpr EnumTable<Kind, 11> kindNames {{{
    {Kind::unsupported, "unsupported"},
    {Kind::badName, "badName"},
    {Kind::outsideBundle, "outsideBundle"},
    {Kind::duplicate, "duplicate"},
    {Kind::throughSymlink, "throughSymlink"},
    {Kind::badType, "badType"},
    {Kind::escapingLink, "escapingLink"},
    {Kind::ambiguousName, "ambiguousName"},
    {Kind::unreadable, "unreadable"},
    {Kind::notZip, "notZip"},
    {Kind::tooLarge, "tooLarge"},
}}};

// The end record has 22 fixed bytes and a comment of at most 65535, and 22 + 65535 = 65557, so a
// record at the end of the file lies within this tail.
constexpr std::uint64_t tailLimit = 65557;
// 64 MiB; it bounds the buffer that entries() allocates from a size the archive states about
// itself.
constexpr std::uint32_t directoryLimit = 67108864;

const std::set<std::uint16_t>& refusedExtraFields()
{
    // zip64 extended information and the Info-ZIP Unicode path: each can make a name or a size
    // read two ways.
    static const std::set<std::uint16_t> ids {0x0001, 0x7075};
    return ids;
}

using Bytes = std::vector<std::uint8_t>;

std::uint16_t u16(const Bytes& bytes, std::size_t at)
{
    // Zip numbers are little-endian: bytes 34 12 read as 0x1234. The index is not checked, so
    // callers must have made sure that at + 1 is inside the buffer.
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t u32(const Bytes& bytes, std::size_t at)
{
    // The upper half is widened to unsigned before the shift; as a promoted int, a value of 0x8000
    // or more would be shifted into the sign bit. Four bytes must be present.
    return static_cast<std::uint32_t>(u16(bytes, at)) | (static_cast<std::uint32_t>(u16(bytes, at + 2)) << 16);
}

Bytes read(std::FILE* handle, std::uint64_t at, std::size_t count)
{
    if (::fseeko(handle, static_cast<off_t>(at), SEEK_SET) != 0)
        throw Failure(Kind::unreadable);
    Bytes bytes(count);
    // A count of zero skips fread and gives an empty buffer, as happens for empty variable parts.
    const std::size_t got = count ? std::fread(bytes.data(), 1, count, handle) : 0;
    // A device error is told apart from a file that merely ends early: the first is unreadable,
    // the second is not a proper zip.
    if (std::ferror(handle))
        throw Failure(Kind::unreadable);
    if (got < count)
        throw Failure(Kind::notZip);
    return bytes;
}

void checkExtraFields(const Bytes& bytes, std::size_t start, std::size_t length, const std::string& name)
{
    std::size_t cursor = 0;
    while (cursor < length) {
        // A record is an id, a size and that many bytes. A field of 9 bytes holding a record of
        // size 5 ends exactly at 4 + 5; one to three bytes left over cannot form a header and are
        // refused. An empty field passes.
        if (length - cursor < 4)
            throw Failure(Kind::ambiguousName, name);
        const std::uint16_t id = u16(bytes, start + cursor);
        const std::uint16_t size = u16(bytes, start + cursor + 2);
        if (cursor + 4 + size > length)
            throw Failure(Kind::ambiguousName, name);
        if (refusedExtraFields().contains(id))
            throw Failure(Kind::ambiguousName, name);
        // Each step moves at least four bytes, so records of size zero cannot stall the loop.
        cursor += 4 + size;
    }
}

// Canonically decomposed, lower-cased and decomposed again, so names that differ only in case or
// normalisation meet.
std::string foldedKey(const std::string& name)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status))
        throw Failure(Kind::unreadable);
    icu::UnicodeString text = nfd->normalize(icu::UnicodeString::fromUTF8(name), status);
    // The root locale keeps the result the same for every user; under Turkish rules, for one, "I"
    // lowers to a dotless letter.
    text.toLower(icu::Locale::getRoot());
    text = nfd->normalize(text, status);
    // ICU calls do nothing once the status holds a failure, so one test covers both
    // normalisations.
    if (U_FAILURE(status))
        throw Failure(Kind::unreadable);
    std::string key;
    text.toUTF8String(key);
    return key;
}

std::vector<std::string> split(std::string_view text)
{
    // Empty pieces are kept: "a//b" gives "a", "", "b", and "a/" gives "a", "". preflight() relies
    // on this to refuse doubled slashes. Even empty text gives one piece, so front() is valid on
    // the result.
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const auto slash = text.find('/', start);
        pieces.emplace_back(text.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos)
            return pieces;
        start = slash + 1;
    }
}

std::vector<std::string> nonEmptyPieces(const std::string& text)
{
    // For real paths on disk a doubled or final slash has no meaning, so "a//b/" becomes "a", "b".
    std::vector<std::string> pieces;
    for (auto& piece : split(text)) {
        if (!piece.empty())
            pieces.push_back(std::move(piece));
    }
    return pieces;
}

} // namespace

std::string Failure::description() const
{
    std::string text(kindNames.toString(failureKind));
    // These three kinds concern the whole archive and are thrown without a detail, so no empty
    // brackets are printed.
    if (failureKind != Kind::unreadable && failureKind != Kind::notZip && failureKind != Kind::tooLarge)
        text += "(\"" + detail + "\")";
    return text;
}

std::vector<Entry> entries(std::FILE* handle, std::uint64_t fileSize)
{
    // 22 bytes is the smallest possible end record, and the search start computed below would wrap
    // around on a shorter tail.
    if (fileSize < 22)
        throw Failure(Kind::notZip);
    const std::uint64_t tailLength = std::min(fileSize, tailLimit);
    const std::uint64_t tailStart = fileSize - tailLength;
    const Bytes tail = read(handle, tailStart, tailLength);
    if (tail.size() < 22)
        throw Failure(Kind::notZip);
    std::optional<std::size_t> found;
    // Searches backwards from the last place a whole record fits. With a 22-byte tail the counter
    // starts at 1 and is lowered before use, so position 0 is tested and the unsigned value is not
    // used after it wraps.
    for (std::size_t position = tail.size() - 22 + 1; position-- > 0;) {
        if (tail[position] == 0x50 && tail[position + 1] == 0x4B && tail[position + 2] == 0x05 && tail[position + 3] == 0x06) {
            found = position;
            break;
        }
    }
    if (!found)
        throw Failure(Kind::notZip);
    const std::size_t e = *found;
    const std::uint16_t thisDisk = u16(tail, e + 4);
    const std::uint16_t directoryDisk = u16(tail, e + 6);
    const std::uint16_t diskEntries = u16(tail, e + 8);
    const std::uint16_t totalEntries = u16(tail, e + 10);
    const std::uint32_t directorySize = u32(tail, e + 12);
    const std::uint32_t directoryOffset = u32(tail, e + 16);
    if (thisDisk != 0 || directoryDisk != 0 || diskEntries != totalEntries)
        throw Failure(Kind::unsupported, "multi-disk");
    // These all-ones values are how a zip says that the real number is in a zip64 record, which is
    // not read here.
    if (diskEntries == 0xFFFF || directorySize == 0xFFFFFFFF || directoryOffset == 0xFFFFFFFF)
        throw Failure(Kind::unsupported, "zip64");
    if (diskEntries == 0)
        throw Failure(Kind::unsupported, "entry count");
    // A directory entry has 46 fixed bytes, so three entries need at least 138. The test comes
    // before the directory is read, so a false count or size costs no allocation.
    if (directorySize > directoryLimit || directorySize < 46ULL * diskEntries)
        throw Failure(Kind::unsupported, "central directory size");
    // The directory must end at or before the end record. The sum is made in 64 bits, since two
    // 32-bit values could wrap.
    if (tailStart + e < static_cast<std::uint64_t>(directoryOffset) + directorySize)
        throw Failure(Kind::notZip);

    const Bytes directory = read(handle, directoryOffset, directorySize);
    std::vector<Entry> result;
    result.reserve(diskEntries);
    std::size_t p = 0;
    for (std::uint32_t index = 0; index < diskEntries; ++index) {
        // The subtraction cannot wrap: p grows only by lengths already found to fit in the
        // directory.
        if (directory.size() - p < 46 || u32(directory, p) != 0x02014B50)
            throw Failure(Kind::notZip);
        const std::uint16_t madeBy = u16(directory, p + 4);
        const std::uint16_t flags = u16(directory, p + 8);
        const std::uint16_t method = u16(directory, p + 10);
        const std::uint32_t uncompressed = u32(directory, p + 24);
        const std::uint16_t n = u16(directory, p + 28);
        const std::uint16_t m = u16(directory, p + 30);
        const std::uint16_t k = u16(directory, p + 32);
        const std::uint32_t external = u32(directory, p + 38);
        const std::uint32_t localOffset = u32(directory, p + 42);
        // The name, extra field and comment have lengths of their own. They must fit before the
        // name is viewed or the extra field is walked, as neither of those checks the bounds
        // again.
        if (p + 46 + n + m + k > directory.size())
            throw Failure(Kind::notZip);
        const std::string_view nameBytes(reinterpret_cast<const char*>(directory.data() + p + 46), n);
        if (!isValidUtf8(nameBytes))
            throw Failure(Kind::badName, "<non-UTF-8>");
        const std::string name(nameBytes);
        // Bit 11 declares the name to be UTF-8. Without it, bytes from 0x80 up depend on the code
        // page a reader picks, so such a name is refused; plain ASCII reads alike either way.
        const bool utf8Flag = flags & 0x0800;
        if (!utf8Flag) {
            for (const unsigned char byte : nameBytes) {
                if (byte >= 0x80)
                    throw Failure(Kind::ambiguousName, name);
            }
        }
        checkExtraFields(directory, p + 46 + n, m, name);
        if (flags & 0x0001)
            throw Failure(Kind::unsupported, "encrypted");
        // The mask ignores bit 3 alone, so exactly method 0 (stored) and method 8 (deflated) pass.
        if ((method & 0xFFF7) != 0)
            throw Failure(Kind::unsupported, "method " + std::to_string(method));
        if (uncompressed == 0xFFFFFFFF || localOffset == 0xFFFFFFFF)
            throw Failure(Kind::unsupported, "zip64");

        // The local header's 30 fixed bytes must end before the directory starts; its variable
        // part is tested again once its lengths are known.
        if (directoryOffset < static_cast<std::uint64_t>(localOffset) + 30)
            throw Failure(Kind::notZip);
        const Bytes local = read(handle, localOffset, 30);
        if (u32(local, 0) != 0x04034B50)
            throw Failure(Kind::notZip);
        const std::uint16_t localN = u16(local, 26);
        const std::uint16_t localM = u16(local, 28);
        if (directoryOffset < static_cast<std::uint64_t>(localOffset) + 30 + localN + localM)
            throw Failure(Kind::notZip);
        const Bytes localTail = read(handle, localOffset + 30, static_cast<std::size_t>(localN) + localM);
        // The lengths are compared first, so the byte comparison does not run past the shorter
        // name. An unpacker may go by either copy of the name, hence both must agree.
        const bool sameName = localN == n && std::equal(localTail.begin(), localTail.begin() + localN, nameBytes.begin(),
                                                        [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); });
        // The UTF-8 flag and method must match too, or the same bytes could be read in two ways.
        // The local extra field may differ from the central one and so gets its own check.
        if (!sameName || (u16(local, 6) & 0x0800) != (flags & 0x0800) || u16(local, 8) != method)
            throw Failure(Kind::ambiguousName, name);
        checkExtraFields(localTail, localN, localM, name);

        Entry entry {name, false, false, uncompressed};
        const bool trailingSlash = name.ends_with('/');
        // The upper byte of this field names the system that made the entry, and 3 is Unix. Just
        // then are the upper 16 bits of the external attributes read as a file mode.
        const bool unix = (madeBy >> 8) == 3;
        const std::uint32_t mode = external >> 16;
        const std::uint32_t type = mode & 0xF000;
        if (unix) {
            if (trailingSlash) {
                // A final slash already says folder, so a missing type or a regular-file type is
                // accepted as one. A link with a slash is marked as both, which lets preflight()
                // strip the slash and still treat it as a link.
                if (type == 0x0000 || type == 0x4000 || type == 0x8000)
                    entry.isDirectory = true;
                else if (type == 0xA000)
                    entry.isDirectory = entry.isSymlink = true;
                else
                    throw Failure(Kind::badType, name);
            } else {
                // Without the slash the mode has to state the type: 0x4000 is a folder, 0xA000 a
                // link and 0x8000 a regular file. A type of zero is refused here, unlike above.
                if (type == 0x4000)
                    entry.isDirectory = true;
                else if (type == 0xA000)
                    entry.isSymlink = true;
                else if (type != 0x8000)
                    throw Failure(Kind::badType, name);
            }
            // 0x0800 is set-user-ID and 0x0400 set-group-ID; an entry with either is refused.
            if ((mode & 0x0C00) != 0)
                throw Failure(Kind::badType, name);
        } else {
            // Entries from other systems carry no Unix mode, so the slash alone decides and none
            // is taken for a link.
            entry.isDirectory = trailingSlash;
        }
        result.push_back(std::move(entry));
        p += 46 + n + m + k;
    }
    return result;
}

std::string preflight(const std::vector<Entry>& entries)
{
    // With no entries the unsigned subtraction wraps to the largest value, so one test refuses
    // both an empty list and more than 200000 entries.
    if (entries.size() - 1 > 199999)
        throw Failure(Kind::unsupported, "entry count");
    std::string appName;
    std::unordered_set<std::string> seen;
    std::vector<std::string> seenInOrder;
    std::vector<std::string> links;
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        const std::string& stored = entry.name;
        std::string working = stored;
        // One final slash is removed, so "A.app/" and "A.app" give the same key. "A.app//" keeps a
        // slash and fails below on its empty piece.
        if (entry.isDirectory && working.ends_with('/'))
            working.pop_back();
        const auto components = split(working);
        if (working.empty() || working.front() == '/')
            throw Failure(Kind::badName, stored);
        // Some systems treat a backslash as a separator, which would split the name differently
        // than split() does.
        if (working.find('\\') != std::string::npos)
            throw Failure(Kind::badName, stored);
        for (const unsigned char byte : working) {
            if (byte < 0x20 || byte == 0x7F)
                throw Failure(Kind::badName, stored);
        }
        for (const auto& component : components) {
            if (component.empty() || component == "." || component == "..")
                throw Failure(Kind::badName, stored);
        }
        const std::string& first = components.front();
        // Five characters at least: a name before ".app". Characters, not bytes.
        std::size_t characters = 0;
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted. ".app" alone has
        // four characters and is refused; one accented letter before it makes six bytes but five
        // characters, which is enough.
        for (const unsigned char byte : first)
            characters += (byte & 0xC0) != 0x80;
        if (!first.ends_with(".app") || characters < 5)
            throw Failure(Kind::outsideBundle, stored);
        // The first entry fixes the app folder and the rest must lie in a folder spelled the same,
        // byte for byte; a difference in case alone is refused as outside.
        if (i == 0)
            appName = first;
        else if (first != appName)
            throw Failure(Kind::outsideBundle, stored);
        std::string key = foldedKey(working);
        // The folded key makes "A.app/Read" and "A.app/read" collide, which on a file system that
        // ignores case would be one file written twice.
        if (!seen.insert(key).second)
            throw Failure(Kind::duplicate, stored);
        seenInOrder.push_back(key);
        if (entry.isSymlink) {
            // A link of one piece would be the app folder itself.
            if (components.size() < 2)
                throw Failure(Kind::badType, stored);
            links.push_back(key);
        }
        // Tested after each addition, so a long list stops at the entry that passes the limit.
        // These are the sizes the archive states, not sizes measured while unpacking.
        total += entry.uncompressedSize;
        if (total > sizeLimit)
            throw Failure(Kind::tooLarge);
    }
    // Runs after the whole list is read, so a link is found whether it comes before or after the
    // entries beneath it. The slash test keeps "a.app/cur" from matching "a.app/current", while
    // "a.app/cur/x" is refused because unpacking it would write through the link.
    for (const auto& link : links) {
        for (const auto& key : seenInOrder) {
            if (key.size() > link.size() && key.starts_with(link) && key[link.size()] == '/')
                throw Failure(Kind::throughSymlink, key);
        }
    }
    return appName;
}

std::string preflight(const fs::path& zipAt)
{
    std::FILE* handle = std::fopen(zipAt.c_str(), "rbe");
    if (!handle)
        throw Failure(Kind::unreadable);
    // Closes the handle on the way out, including when entries() or preflight() throws.
    struct Closer {
        std::FILE* handle;
        ~Closer() { std::fclose(handle); }
    } closer {handle};
    // If the end cannot be found the size stays zero, and entries() then refuses the file as no
    // zip.
    std::uint64_t size = 0;
    if (::fseeko(handle, 0, SEEK_END) == 0) {
        const off_t end = ::ftello(handle);
        size = end > 0 ? static_cast<std::uint64_t>(end) : 0;
    }
    return preflight(entries(handle, size));
}

void validateExtracted(const fs::path& bundle)
{
    const fs::path root = bundle.lexically_normal();
    const auto rootComponents = nonEmptyPieces(root.string());
    std::error_code error;
    // By default the iterator does not enter linked folders, so the walk stays inside the bundle
    // and a link back to a parent cannot make it loop.
    fs::recursive_directory_iterator it(root, fs::directory_options::none, error);
    if (error)
        throw Failure(Kind::unreadable);
    std::error_code realError;
    const fs::path realBundle = fs::canonical(root, realError);
    for (fs::recursive_directory_iterator end; it != end; it.increment(error)) {
        if (error)
            throw Failure(Kind::unreadable);
        const fs::path item = it->path();
        const std::string relative = item.lexically_relative(root).string();
        struct stat info {};
        // lstat is needed to see links as links; stat would report what they point to and the
        // checks below would be skipped.
        if (::lstat(item.c_str(), &info) != 0)
            throw Failure(Kind::unreadable);
        if (S_ISDIR(info.st_mode) || S_ISREG(info.st_mode))
            continue;
        if (!S_ISLNK(info.st_mode))
            throw Failure(Kind::badType, relative);
        const std::string target = fs::read_symlink(item).string();
        if (target.empty() || target.front() == '/')
            throw Failure(Kind::escapingLink, relative);
        // Follows the target by its text alone. The stack starts as the root's pieces plus the
        // folders that hold the link, and may not become shorter than the root. For
        // Contents/current, the target "../x" stays inside, while "../../x" fails at the second
        // "..", even if it would come back in later.
        std::vector<std::string> stack = rootComponents;
        auto parents = nonEmptyPieces(relative);
        parents.pop_back();
        stack.insert(stack.end(), parents.begin(), parents.end());
        for (const auto& piece : nonEmptyPieces(target)) {
            if (piece == ".")
                continue;
            if (piece == "..") {
                if (stack.size() <= rootComponents.size())
                    throw Failure(Kind::escapingLink, relative);
                stack.pop_back();
            } else {
                stack.push_back(piece);
            }
        }
        std::error_code itemError;
        // The text alone cannot tell where a path leads through other links, so the real location
        // is compared too. canonical() needs the target to exist, so a dangling link is refused as
        // well.
        const fs::path realItem = fs::canonical(item, itemError);
        if (realError || itemError)
            throw Failure(Kind::escapingLink, relative);
        const std::string realText = realItem.string();
        const std::string bundleText = realBundle.string();
        // The added slash keeps a neighbour such as "/t/A.app2" from passing as part of
        // "/t/A.app".
        if (realText != bundleText && !realText.starts_with(bundleText + "/"))
            throw Failure(Kind::escapingLink, relative);
    }
}

} // namespace tarvik::UpdateArchiveCheck
