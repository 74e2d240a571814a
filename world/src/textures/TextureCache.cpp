/*
 * Writes a mip chain as a file that can be checked on its own, reads it back, and makes the chain
 * anew when that fails. A file is a fixed head, a table of level sizes, the bytes of the levels
 * and a digest of all that precedes it. The key is both in the file's name and in its head, so a
 * file under another key's name is refused. Parsing bounds each number before using it and copies
 * texels only once the digest has matched. No state is kept between calls except the files
 * themselves.
 */
#include "textures/TextureCache.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "gpu/ByteCursor.h"

namespace vw::texcomp {
namespace {

constexpr uint32_t kMagic = 0x58545756; // "VWTX"
constexpr uint32_t kVersion = 1;
// The head is magic, version, key, codec, layer count and level count, at offsets 0, 4, 8, 40, 44
// and 48, 52 bytes in all. A table entry is width, height and a 64-bit byte count. Parsing uses
// these offsets as plain numbers, so a change of layout must be made there too.
constexpr size_t kHead = 4 + 4 + 32 + 4 + 4 + 4, kPerLevel = 16, kTrailer = 32;
constexpr uint32_t kMaxLevels = 32, kMaxSide = 16384;

// These names are hashed into the key, so changing one turns that codec's stored files into
// misses.
const char *codecName(Codec c) { return c == Codec::Bc ? "bc7" : c == Codec::Astc ? "astc4x4" : "rgba8"; }

using gpu::putBytes;
// Copies because the offset may not be aligned for T. There is no bounds check; the caller must
// have compared the length first.
template <class T> T get(std::span<const uint8_t> in, size_t at) {
    T v;
    std::memcpy(&v, in.data() + at, sizeof v);
    return v;
}

} // namespace

TextureCache::Key TextureCache::key(Codec codec, std::initializer_list<std::span<const uint8_t>> material) {
    // With the encoder version in the hashed text, a bump changes every key and so every file
    // name, and older files are no longer looked up.
    const std::string head = std::string("vw texture chain; ") + kEncoderVersion + "; " + codecName(codec);
    // Chained: the digest of the pieces, then of the head with it.
    const Key pieces = gpu::CacheFile::digest(material);
    return gpu::CacheFile::digest({gpu::bytesOf(head), std::span<const uint8_t>(pieces)});
}

std::filesystem::path TextureCache::fileOf(const Key &key) {
    return gpu::CacheFile::path("textures/" + gpu::CacheFile::hex(key) + ".vwt");
}

uint64_t TextureCache::levelBytes(Codec codec, uint32_t width, uint32_t height, uint32_t layers) {
    if (codec == Codec::Rgba) return uint64_t(width) * height * 4 * layers;
    // Sides round up to whole blocks of 16 bytes: 5 × 3 is 2 × 1 blocks, 32 bytes a layer, against
    // 60 as RGBA.
    return uint64_t((width + 3) / 4) * ((height + 3) / 4) * 16 * layers;
}

// Writes the levels as given without checking them; a chain whose sizes do not fit the codec is
// refused when it is parsed.
std::vector<uint8_t> TextureCache::serialise(const Key &key, Codec codec, uint32_t layers, const std::vector<Level> &levels) {
    uint64_t payload = 0;
    for (const auto &l : levels) payload += l.bytes.size();
    std::vector<uint8_t> out;
    out.reserve(kHead + kPerLevel * levels.size() + payload + kTrailer);
    putBytes(out, kMagic);
    putBytes(out, kVersion);
    out.insert(out.end(), key.begin(), key.end());
    putBytes(out, uint32_t(codec));
    putBytes(out, layers);
    putBytes(out, uint32_t(levels.size()));
    for (const auto &l : levels) {
        putBytes(out, l.width);
        putBytes(out, l.height);
        putBytes(out, uint64_t(l.bytes.size()));
    }
    for (const auto &l : levels) out.insert(out.end(), l.bytes.begin(), l.bytes.end());
    // Taken once everything else is in place and before the digest itself is appended, the same
    // span that parsing hashes.
    const auto sum = gpu::CacheFile::digest(out);
    out.insert(out.end(), sum.begin(), sum.end());
    return out;
}

std::optional<std::vector<Level>> TextureCache::parse(std::span<const uint8_t> file, const Key &key, Codec codec,
                                                      uint32_t layers) {
    // Has to come first, as the reads below reach up to offset 52.
    if (file.size() < kHead + kTrailer) return std::nullopt;
    if (get<uint32_t>(file, 0) != kMagic || get<uint32_t>(file, 4) != kVersion) return std::nullopt;
    if (std::memcmp(file.data() + 8, key.data(), key.size()) != 0) return std::nullopt;
    if (get<uint32_t>(file, 40) != uint32_t(codec) || get<uint32_t>(file, 44) != layers) return std::nullopt;
    const uint32_t count = get<uint32_t>(file, 48);
    // The count is limited before it sizes the vector, and the whole table must be present before
    // the loop reads it.
    if (count == 0 || count > kMaxLevels || file.size() < kHead + kPerLevel * count + kTrailer) return std::nullopt;
    std::vector<Level> levels(count);
    uint64_t payload = 0;
    for (uint32_t k = 0; k < count; ++k) {
        const size_t at = kHead + kPerLevel * k;
        Level &l = levels[k];
        l.width = get<uint32_t>(file, at);
        l.height = get<uint32_t>(file, at + 4);
        const uint64_t bytes = get<uint64_t>(file, at + 8);
        // The limit on the sides also keeps the byte counts and their sum within 64 bits.
        if (l.width == 0 || l.height == 0 || l.width > kMaxSide || l.height > kMaxSide) return std::nullopt;
        // Each level halves the one before, as the textures are made with them.
        if (k > 0 && (l.width != std::max(1u, levels[0].width >> k) || l.height != std::max(1u, levels[0].height >> k)))
            return std::nullopt;
        // The stored count must equal the computed one, which lets the copy loop below compute it
        // again instead of keeping it.
        if (bytes != levelBytes(codec, l.width, l.height, layers)) return std::nullopt;
        payload += bytes;
    }
    const size_t body = kHead + kPerLevel * count + payload;
    // An exact match, so both missing and surplus bytes fail, and the digest below stays within
    // the file.
    if (file.size() != body + kTrailer) return std::nullopt;
    const auto sum = gpu::CacheFile::digest(file.first(body));
    if (std::memcmp(sum.data(), file.data() + body, kTrailer) != 0) return std::nullopt;
    size_t at = kHead + kPerLevel * count;
    for (auto &l : levels) {
        const size_t n = size_t(levelBytes(codec, l.width, l.height, layers));
        l.bytes.assign(file.data() + at, file.data() + at + n);
        at += n;
    }
    return levels;
}

std::optional<std::vector<Level>> TextureCache::load(const Key &key, Codec codec, uint32_t layers) {
    auto file = gpu::CacheFile::read(fileOf(key));
    if (!file) return std::nullopt;
    return parse(*file, key, codec, layers);
}

void TextureCache::store(const Key &key, Codec codec, uint32_t layers, const std::vector<Level> &levels) {
    // A cache that cannot be written only costs the next start its work again.
    gpu::CacheFile::write(fileOf(key), serialise(key, codec, layers, levels));
}

std::vector<Level> TextureCache::chain(const Key &key, Codec codec, uint32_t layers,
                                       const std::function<std::vector<Level>()> &make, bool *hit) {
    if (auto cached = load(key, codec, layers)) {
        if (hit) *hit = true;
        return std::move(*cached);
    }
    if (hit) *hit = false;
    // If this throws, nothing is stored, and hit already says false.
    std::vector<Level> levels = make();
    store(key, codec, layers, levels);
    return levels;
}

} // namespace vw::texcomp
