/*
 * Stores a built terrain result in one file named by its key and reads it back, so that build can
 * skip buildParts when a fitting file exists. The file is a fixed head, nineteen sections and a
 * closing seal. Writing turns a Parts into byte views in section order, and parseFrom fills lists
 * in that same order, checks the seal and only then decodes values. A list's fit with the others
 * is checked by consistent on both paths, before a store from build and after a parse. Work on
 * large data is split into blocks that are run on several threads.
 */
#include "terrain/TerrainCache.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <memory>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/mman.h>
#include <sys/stat.h>
#include <system_error>
#include <type_traits>
#include <unistd.h>

#include "gpu/ByteCursor.h"
#include "terrain/base/ParallelMap.h"

namespace vw::terrain {
namespace {

// The lists go to and from the file as raw memory, so the machine's byte order is the file's.
static_assert(std::endian::native == std::endian::little, "the terrain file is little-endian");

constexpr uint32_t kMagic = 0x52545756; // "VWTR"
// Digests go block by block, so that a large file is checked on the build workers.
constexpr uint64_t kBlockBytes = uint64_t(8) << 20;
// Both the key in the head and the seal at the end take this many bytes.
constexpr size_t kDigestBytes = 32;

// The sections of a file in order, with the bytes of one element each.
enum Section : size_t {
    // This order is the file's order. kElement, the array returned by sectionsOf and the `into`
    // array in parseFrom list the same sections by position, so a new section has to go to the
    // same place in each of them, or bytes land in the wrong list.
    kScalars,
    kVertices,
    kChunks,
    kFarVertices,
    kFarChunks,
    kTileIndex,
    kHeights,
    kVergeHeights,
    kVerges,
    kGlows,
    kFarMeshVertices,
    kFarMeshChunks,
    kLift,
    kSources,
    kTrees,
    kGrass,
    kCoverCells,
    kCoverPages,
    kUprights,
    kSectionCount
};
// A count in the head times this gives the section's bytes: 100 vertices take 5200. The scalars
// count single bytes, and the 88 of a verge entry are its two records of 44 bytes each.
constexpr uint64_t kElement[kSectionCount] = {1, 52, 40, 52, 40, 4, 4, 8, 88, 32, 52, 40, 4, 5, 36, 48, 4, 4, 28};
// The head comes to 200 bytes: 48 before the counts, then 19 counts of 8 bytes. With the seal, no
// valid file is shorter than 232.
constexpr size_t kHead = 4 + 4 + kDigestBytes + 4 + 4 + 8 * kSectionCount;

// Lists kept as their bytes: records without padding, whose every byte is a value.
static_assert(sizeof(mesh::Vertex) == 52 && sizeof(mesh::Chunk) == 40 && sizeof(mesh::Glow) == 32 &&
              sizeof(tree_asset::PlacedTree) == 36 && sizeof(grass::GrassClump) == 48 &&
              sizeof(ground_shadows::Upright) == 28);
// Reading writes file bytes straight over these records, which the language allows only for
// trivially copyable types.
static_assert(std::is_trivially_copyable_v<mesh::Vertex> && std::is_trivially_copyable_v<mesh::Chunk> &&
              std::is_trivially_copyable_v<mesh::Glow> && std::is_trivially_copyable_v<tree_asset::PlacedTree> &&
              std::is_trivially_copyable_v<grass::GrassClump> && std::is_trivially_copyable_v<ground_shadows::Upright>);

// Shared by the whole process and atomic, so that builds on different threads can count at once.
// The first two advance in build, the third in load.
std::atomic<uint64_t> builtCount {0}, loadedCount {0}, rejectedCount {0};

using gpu::ByteCursor;
using gpu::putBytes;

// The values that are no list, in a fixed order.
std::vector<uint8_t> scalarsOf(const Parts &p) {
    // parseFrom takes these values back one by one in the same order and with the same widths. A
    // value added, moved or retyped here needs the same change there.
    std::vector<uint8_t> s;
    putBytes(s, p.hairpinCount);
    for (float c : p.centre) putBytes(s, c);
    const heightfield::Heightfield &h = p.heightField;
    putBytes(s, h.tiles.width), putBytes(s, h.tiles.height), putBytes(s, h.tiles.tilesAcross), putBytes(s, h.tiles.storedVertices);
    putBytes(s, h.originX), putBytes(s, h.originZ), putBytes(s, h.defaultHeight), putBytes(s, h.ceiling);
    putBytes(s, h.sunDirection.x), putBytes(s, h.sunDirection.y), putBytes(s, h.sunDirection.z);
    putBytes(s, h.realGround);
    const far::Mesh &f = p.farMesh;
    putBytes(s, uint8_t(f.lift.has_value()));
    putBytes(s, f.liftOrigin[0]), putBytes(s, f.liftOrigin[1]), putBytes(s, uint64_t(f.liftCols)), putBytes(s, uint64_t(f.liftRows));
    putBytes(s, uint8_t(p.coverMap.has_value()));
    // An absent cover map is written as a default one, with the flag before it telling the two
    // apart. The section thus keeps one length whether or not there is a map.
    const cover::CoverMap none;
    const cover::CoverMap &m = p.coverMap ? *p.coverMap : none;
    putBytes(s, m.origin[0]), putBytes(s, m.origin[1]);
    putBytes(s, m.cellsAcross), putBytes(s, m.cellsDown), putBytes(s, m.texelsAcross), putBytes(s, m.texelsDown), putBytes(s, m.texelM);
    for (uint8_t b : m.fallback) putBytes(s, b);
    putBytes(s, uint8_t(m.sparse));
    return s;
}
// Measured from an empty result, which works because the length does not depend on the content.
// parseFrom refuses a file whose scalars have another length.
const size_t kScalarBytes = scalarsOf(Parts {}).size();

// Lists whose records hold padding or are pairs: their values one after another.
std::vector<uint8_t> vergeHeightsOf(const Parts &p) {
    std::vector<uint8_t> s;
    s.reserve(p.heightField.vergeHeights.size() * 8);
    for (const auto &[a, b] : p.heightField.vergeHeights) putBytes(s, a), putBytes(s, b);
    return s;
}
// The two records of a pair follow one another, first before second, each as its heights and then
// three colour values.
std::vector<uint8_t> vergesOf(const Parts &p) {
    std::vector<uint8_t> s;
    s.reserve(p.heightField.verges.size() * 88);
    for (const auto &pair : p.heightField.verges)
        for (const surface::VergeRecord *r : {&pair.first, &pair.second}) {
            for (float h : r->heights) putBytes(s, h);
            putBytes(s, r->colour.x), putBytes(s, r->colour.y), putBytes(s, r->colour.z);
        }
    return s;
}
// Five bytes each: four for the first vertex and one for the kind.
std::vector<uint8_t> sourcesOf(const Parts &p) {
    std::vector<uint8_t> s;
    s.reserve(p.sources.size() * 5);
    for (const clearance::Source &e : p.sources) putBytes(s, e.firstVertex), putBytes(s, e.kind);
    return s;
}

// A view into the list, not a copy: it holds only while the list lives and is not reallocated.
template <class T> std::span<const uint8_t> bytesOf(const std::vector<T> &list) {
    return {reinterpret_cast<const uint8_t *>(list.data()), list.size() * sizeof(T)};
}
// The writable form, for filling a list that already has its full length.
template <class T> std::span<uint8_t> bytesOf(std::vector<T> &list) {
    return {reinterpret_cast<uint8_t *>(list.data()), list.size() * sizeof(T)};
}

// The sections of a result, as bytes in file order; `staged` keeps the ones made for the file.
std::array<std::span<const uint8_t>, kSectionCount> sectionsOf(const Parts &p, std::array<std::vector<uint8_t>, 4> &staged) {
    // The returned spans for four sections point into `staged` and the others into `p`, so both
    // must stay alive and unchanged while the spans are in use.
    staged = {scalarsOf(p), vergeHeightsOf(p), vergesOf(p), sourcesOf(p)};
    // Static, so that a span of an absent part refers to something that outlives the call. Being
    // const lists of the same type as the real ones, they also keep the conditionals below from
    // making a temporary copy.
    static const std::vector<float> noLift;
    static const std::vector<uint32_t> none;
    return {staged[0], bytesOf(p.vertices), bytesOf(p.chunks), bytesOf(p.farVertices), bytesOf(p.farChunks),
            bytesOf(p.heightField.tiles.tileIndex), bytesOf(p.heightField.values), staged[1], staged[2],
            bytesOf(p.glows), bytesOf(p.farMesh.vertices), bytesOf(p.farMesh.chunks),
            bytesOf(p.farMesh.lift ? *p.farMesh.lift : noLift), staged[3], bytesOf(p.trees), bytesOf(p.grass),
            bytesOf(p.coverMap ? p.coverMap->cells : none), bytesOf(p.coverMap ? p.coverMap->pages : none),
            bytesOf(p.shadowUprights)};
}

// A section's blocks, each digested on its own so that a large file is checked on the workers.
struct Block {
    // The offset `at` counts from the start of the section, not of the file.
    size_t section;
    uint64_t at, bytes;
};
// Blocks come out by section and then by offset, and the seal depends on that order and on the
// block size. A section of 20 MiB gives blocks of 8, 8 and 4 MiB; an empty one gives none. Another
// block size would give files over one block long a different seal, so existing ones would be
// refused.
std::vector<Block> blocksOf(const std::array<uint64_t, kSectionCount> &sizes) {
    std::vector<Block> blocks;
    for (size_t s = 0; s < kSectionCount; ++s)
        for (uint64_t at = 0; at < sizes[s]; at += kBlockBytes) blocks.push_back({s, at, std::min(kBlockBytes, sizes[s] - at)});
    return blocks;
}

// The file's seal: the digest of its head and of every block's digest in file order.
gpu::CacheFile::Digest sealOf(std::span<const uint8_t> head, const std::vector<gpu::CacheFile::Digest> &blocks) {
    // With the head included, the seal also covers the key and the counts, not just the payload.
    std::vector<uint8_t> all(head.begin(), head.end());
    for (const auto &d : blocks) all.insert(all.end(), d.begin(), d.end());
    return gpu::CacheFile::digest(all);
}

// Used when writing: digests the sections where they lie, without joining them first. The result
// must equal what parseFrom computes from the blocks it reads, so both split through blocksOf.
gpu::CacheFile::Digest sealOf(std::span<const uint8_t> head, const std::array<std::span<const uint8_t>, kSectionCount> &sections,
                              unsigned processors) {
    std::array<uint64_t, kSectionCount> sizes {};
    for (size_t s = 0; s < kSectionCount; ++s) sizes[s] = sections[s].size();
    const std::vector<gpu::CacheFile::Digest> sums = parallel::map(
        blocksOf(sizes), [&](const Block &b) {
            return gpu::CacheFile::digest(sections[b.section].subspan(b.at, b.bytes));
        },
        processors);
    return sealOf(head, sums);
}

// Magic, version, key, section count, a zero word and the counts. The zero word brings the counts
// to offset 48, a multiple of 8.
std::vector<uint8_t> headOf(const TerrainCache::Key &key, const std::array<uint64_t, kSectionCount> &counts) {
    std::vector<uint8_t> head;
    head.reserve(kHead);
    putBytes(head, kMagic);
    putBytes(head, TerrainCache::kFormatVersion);
    head.insert(head.end(), key.begin(), key.end());
    putBytes(head, uint32_t(kSectionCount));
    putBytes(head, uint32_t(0));
    for (uint64_t c : counts) putBytes(head, c);
    return head;
}

// A list of n records, for a file's section to be read into. The pages of a large one are
// made on the workers first: one by one on first touch they would cost a large course's start
// more than its whole read.
template <class T> void sized(std::vector<T> &list, uint64_t n, unsigned processors) {
    // Reserved before the pages are made, so that the resize at the end stays in this same
    // allocation and finds them ready.
    list.reserve(size_t(n));
    const uint64_t bytes = n * sizeof(T);
    if (bytes >= kBlockBytes) {
        // The start is rounded up and the end down to whole pages, so the calls below stay inside
        // the allocation. The partial pages at either end are left to first touch. At 8 MiB or
        // more there is always a whole page between the two.
        const uintptr_t page = 4096, from = (reinterpret_cast<uintptr_t>(list.data()) + page - 1) / page * page;
        const uintptr_t to = (reinterpret_cast<uintptr_t>(list.data()) + bytes) / page * page;
        const uintptr_t runs = (to - from + kBlockBytes - 1) / kBlockBytes;
        parallelFor(size_t(runs), processors, [&](size_t k) {
            const uintptr_t a = from + k * kBlockBytes, b = std::min<uintptr_t>(to, a + kBlockBytes);
            // Without it (an older kernel) the pages come on first touch as usual.
            ::madvise(reinterpret_cast<void *>(a), b - a, MADV_POPULATE_WRITE);
        });
    }
    // This also zeroes the records, so a list has defined content before the file's bytes arrive.
    list.resize(size_t(n));
}

// A file's head and sections, with where each section lies; the seal goes on last.
struct Image {
    std::vector<uint8_t> bytes;
    // Offset from the start of the file and length in bytes, for each section.
    std::array<std::pair<uint64_t, uint64_t>, kSectionCount> at {};
    // Stays false when the result was too large, and `bytes` is then empty.
    bool whole = false;
};

// Lays out the whole file in memory except for its seal. The last 32 bytes stay zero until
// sealImage fills them, so the two calls belong together.
Image imageOf(const TerrainCache::Key &key, const Parts &parts, unsigned processors) {
    std::array<std::vector<uint8_t>, 4> staged;
    const auto sections = sectionsOf(parts, staged);
    std::array<uint64_t, kSectionCount> counts {}, sizes {};
    uint64_t total = kHead + kDigestBytes;
    for (size_t s = 0; s < kSectionCount; ++s) {
        sizes[s] = sections[s].size();
        counts[s] = sizes[s] / kElement[s];
        total += sizes[s];
    }
    Image image;
    // Too large a result is not kept.
    if (total > TerrainCache::kMaxFileBytes) return image;
    const std::vector<uint8_t> head = headOf(key, counts);
    // The copy is on the caller's path: its pages made and its blocks copied on the workers.
    sized(image.bytes, total, processors);
    // Exactly kHead bytes, which is why the first section starts at that offset.
    std::memcpy(image.bytes.data(), head.data(), head.size());
    uint64_t at = kHead;
    for (size_t s = 0; s < kSectionCount; ++s) {
        image.at[s] = {at, sizes[s]};
        at += sizes[s];
    }
    const std::vector<Block> blocks = blocksOf(sizes);
    // Blocks do not overlap, so the workers can copy into the one buffer without a lock.
    parallelFor(blocks.size(), processors, [&](size_t k) {
        const Block &b = blocks[k];
        std::memcpy(image.bytes.data() + image.at[b.section].first + b.at, sections[b.section].data() + b.at, b.bytes);
    });
    image.whole = true;
    return image;
}

// Digests the image's own bytes instead of the result's lists, so it needs nothing but the image.
void sealImage(Image &image, unsigned processors) {
    if (!image.whole) return;
    const std::span<uint8_t> all(image.bytes);
    std::array<std::span<const uint8_t>, kSectionCount> sections;
    for (size_t s = 0; s < kSectionCount; ++s) sections[s] = all.subspan(image.at[s].first, image.at[s].second);
    const auto seal = sealOf(all.first(kHead), sections, processors);
    std::memcpy(all.data() + all.size() - kDigestBytes, seal.data(), kDigestBytes);
}

// Where a file's bytes come from: a run in memory, or the file read part after part.
using ReadAt = std::function<bool(uint64_t offset, std::span<uint8_t> into)>;

// The sum is taken in 64 bits, so a first vertex near the 32-bit limit cannot wrap around to a
// small end and pass.
template <class T> bool within(const std::vector<mesh::Chunk> &chunks, const std::vector<T> &vertices) {
    return std::all_of(chunks.begin(), chunks.end(), [&](const mesh::Chunk &c) {
        return uint64_t(c.firstVertex) + c.vertexCount <= vertices.size();
    });
}

// Whether the lists fit one another as a build makes them, so that nothing the world reads
// through them lies outside them.
bool consistent(const Parts &p, size_t routePoints) {
    const heightfield::Heightfield &h = p.heightField;
    const heightfield::Tiles &t = h.tiles;
    if (!within(p.chunks, p.vertices) || !within(p.farChunks, p.farVertices) || !within(p.farMesh.chunks, p.farMesh.vertices))
        return false;
    // The index must be whole rows of tiles. With no tiles across it must be empty, and the next
    // check then allows only a width and height of zero.
    if (t.tilesAcross == 0 ? !t.tileIndex.empty() : t.tileIndex.size() % t.tilesAcross != 0) return false;
    const uint64_t tilesDown = t.tilesAcross ? t.tileIndex.size() / t.tilesAcross : 0;
    if (t.width > t.tilesAcross * heightfield::kTileSide || t.height > tilesDown * heightfield::kTileSide) return false;
    // Stored tiles are counted first, then every slot must lie below that count. An index of 0,
    // not stored, 1 has two stored tiles and passes; with a 2 in place of the 1 it fails. The
    // height values must then fill exactly that many tiles.
    uint64_t stored = 0;
    for (uint32_t slot : t.tileIndex)
        if (slot != heightfield::kNotStored) ++stored;
    for (uint32_t slot : t.tileIndex)
        if (slot != heightfield::kNotStored && slot >= stored) return false;
    if (t.storedVertices != stored * heightfield::kTileVertices || h.values.size() != t.storedVertices) return false;
    // One entry per route point, so a file made for another number of points is refused.
    if (h.vergeHeights.size() != routePoints || h.verges.size() != routePoints) return false;
    // Sources must be in order of first vertex; equal ones may follow each other.
    for (size_t k = 1; k < p.sources.size(); ++k)
        if (p.sources[k].firstVertex < p.sources[k - 1].firstVertex) return false;
    if (p.farMesh.lift && p.farMesh.lift->size() != uint64_t(p.farMesh.liftCols) * p.farMesh.liftRows) return false;
    if (p.coverMap) {
        const cover::CoverMap &m = *p.coverMap;
        // One cell for each place in the grid, and only whole pages. A painted cell holds a page
        // number, so it must lie below the number of pages.
        if (m.cells.size() != uint64_t(m.cellsAcross) * m.cellsDown || m.pages.size() % cover::kPageTexels != 0) return false;
        const uint64_t pages = m.pages.size() / cover::kPageTexels;
        for (uint32_t c : m.cells)
            if (c != cover::kUnpainted && c >= pages) return false;
    }
    return true;
}

// Reads and checks in stages: the head, the sizes, the sections with the seal, the scalars, and
// last how the lists fit together. A failure at any stage gives nullopt, and no partly filled
// result leaves the function. `read` is called from several threads at once, so it must allow
// that.
std::optional<Parts> parseFrom(uint64_t fileSize, const ReadAt &read, const TerrainCache::Key &key, size_t routePoints,
                               unsigned processors) {
    if (fileSize < kHead + kDigestBytes || fileSize > TerrainCache::kMaxFileBytes) return std::nullopt;
    std::vector<uint8_t> head(kHead);
    if (!read(0, head)) return std::nullopt;
    ByteCursor c {head};
    if (c.get<uint32_t>() != kMagic || c.get<uint32_t>() != TerrainCache::kFormatVersion) return std::nullopt;
    // The key starts at byte 8, behind the magic and the version. The cursor has not moved past it
    // yet, which the next line does.
    if (std::memcmp(head.data() + 8, key.data(), key.size()) != 0) return std::nullopt;
    c.at += key.size();
    if (c.get<uint32_t>() != kSectionCount) return std::nullopt;
    // The zero word is skipped without a look at its value; the seal still covers it.
    c.get<uint32_t>();
    // Every section's size from its count, none larger than the file: together they must be the
    // file's length exactly before anything is sized from them.
    std::array<uint64_t, kSectionCount> counts {}, sizes {};
    uint64_t payload = 0;
    for (size_t s = 0; s < kSectionCount; ++s) {
        counts[s] = c.get<uint64_t>();
        // Checked before the multiplication, so an absurd count is turned away instead of being
        // scaled up. The payload is checked after each addition for the same reason.
        if (counts[s] > fileSize) return std::nullopt;
        sizes[s] = counts[s] * kElement[s];
        payload += sizes[s];
        if (payload > fileSize) return std::nullopt;
    }
    if (!c.ok || sizes[kScalars] != kScalarBytes || kHead + payload + kDigestBytes != fileSize) return std::nullopt;

    Parts p;
    std::array<std::vector<uint8_t>, 4> staged;
    staged[0].resize(sizes[kScalars]);
    staged[1].resize(sizes[kVergeHeights]);
    staged[2].resize(sizes[kVerges]);
    staged[3].resize(sizes[kSources]);
    sized(p.vertices, counts[kVertices], processors);
    sized(p.chunks, counts[kChunks], processors);
    sized(p.farVertices, counts[kFarVertices], processors);
    sized(p.farChunks, counts[kFarChunks], processors);
    sized(p.heightField.tiles.tileIndex, counts[kTileIndex], processors);
    sized(p.heightField.values, counts[kHeights], processors);
    sized(p.glows, counts[kGlows], processors);
    sized(p.farMesh.vertices, counts[kFarMeshVertices], processors);
    sized(p.farMesh.chunks, counts[kFarMeshChunks], processors);
    // Held apart until the scalars tell whether the part exists at all; the same goes for the
    // cover map's cells and pages.
    std::vector<float> lift;
    sized(lift, counts[kLift], processors);
    sized(p.trees, counts[kTrees], processors);
    sized(p.grass, counts[kGrass], processors);
    std::vector<uint32_t> cells, pages;
    sized(cells, counts[kCoverCells], processors);
    sized(pages, counts[kCoverPages], processors);
    sized(p.shadowUprights, counts[kUprights], processors);
    // In Section order. These spans point into the lists, so none of the lists may change length
    // until the reads are done.
    const std::array<std::span<uint8_t>, kSectionCount> into = {
        staged[0], bytesOf(p.vertices), bytesOf(p.chunks), bytesOf(p.farVertices), bytesOf(p.farChunks),
        bytesOf(p.heightField.tiles.tileIndex), bytesOf(p.heightField.values), staged[1], staged[2], bytesOf(p.glows),
        bytesOf(p.farMesh.vertices), bytesOf(p.farMesh.chunks), bytesOf(lift), staged[3], bytesOf(p.trees),
        bytesOf(p.grass), bytesOf(cells), bytesOf(pages), bytesOf(p.shadowUprights)};
    // Each block read into its place and digested on the workers.
    std::array<uint64_t, kSectionCount> start {};
    // Offsets within the payload: a section starts where the one before it ends. kHead is added
    // when reading.
    for (size_t s = 1; s < kSectionCount; ++s) start[s] = start[s - 1] + sizes[s - 1];
    // Atomic because any worker may clear it. A failed read still returns a digest, which is then
    // of no use, as the flag alone refuses the file.
    std::atomic<bool> whole {true};
    const std::vector<gpu::CacheFile::Digest> sums = parallel::map(
        blocksOf(sizes), [&](const Block &b) {
            const std::span<uint8_t> run = into[b.section].subspan(b.at, b.bytes);
            if (!read(kHead + start[b.section] + b.at, run)) whole = false;
            return gpu::CacheFile::digest(run);
        },
        processors);
    gpu::CacheFile::Digest seal {};
    // The seal lies right behind the payload. Nothing from the sections is interpreted until it
    // matches.
    if (!whole || !read(kHead + payload, seal) || sealOf(head, sums) != seal) return std::nullopt;

    ByteCursor s {staged[0]};
    p.hairpinCount = s.get<uint64_t>();
    for (float &v : p.centre) v = s.get<float>();
    heightfield::Heightfield &h = p.heightField;
    h.tiles.width = s.get<uint64_t>(), h.tiles.height = s.get<uint64_t>();
    h.tiles.tilesAcross = s.get<uint64_t>(), h.tiles.storedVertices = s.get<uint64_t>();
    h.originX = s.get<float>(), h.originZ = s.get<float>(), h.defaultHeight = s.get<float>(), h.ceiling = s.get<float>();
    h.sunDirection.x = s.get<float>(), h.sunDirection.y = s.get<float>(), h.sunDirection.z = s.get<float>();
    h.realGround = s.get<uint8_t>();
    const bool hasLift = s.get<uint8_t>() != 0;
    p.farMesh.liftOrigin[0] = s.get<float>(), p.farMesh.liftOrigin[1] = s.get<float>();
    p.farMesh.liftCols = size_t(s.get<uint64_t>()), p.farMesh.liftRows = size_t(s.get<uint64_t>());
    const bool hasCover = s.get<uint8_t>() != 0;
    cover::CoverMap m;
    m.origin[0] = s.get<float>(), m.origin[1] = s.get<float>();
    m.cellsAcross = s.get<uint32_t>(), m.cellsDown = s.get<uint32_t>();
    m.texelsAcross = s.get<uint32_t>(), m.texelsDown = s.get<uint32_t>(), m.texelM = s.get<float>();
    for (uint8_t &b : m.fallback) b = s.get<uint8_t>();
    m.sparse = s.get<uint8_t>() != 0;
    // Every scalar byte must have been used, neither more nor fewer, which catches a reader that
    // no longer matches scalarsOf.
    if (!s.ok || s.at != staged[0].size()) return std::nullopt;
    // A list of a part that is absent must be empty.
    if (!hasLift && !lift.empty()) return std::nullopt;
    if (!hasCover && (!cells.empty() || !pages.empty())) return std::nullopt;
    if (hasLift) p.farMesh.lift = std::move(lift);
    if (hasCover) {
        m.cells = std::move(cells);
        m.pages = std::move(pages);
        p.coverMap = std::move(m);
    }
    ByteCursor v {staged[1]};
    // The staged bytes were sized from this same count at 8 bytes a pair, so the cursor ends just
    // as the list is full.
    h.vergeHeights.resize(counts[kVergeHeights]);
    for (auto &[a, b] : h.vergeHeights) a = v.get<float>(), b = v.get<float>();
    ByteCursor r {staged[2]};
    h.verges.resize(counts[kVerges]);
    for (auto &pair : h.verges)
        for (surface::VergeRecord *rec : {&pair.first, &pair.second}) {
            for (float &x : rec->heights) x = r.get<float>();
            rec->colour.x = r.get<float>(), rec->colour.y = r.get<float>(), rec->colour.z = r.get<float>();
        }
    ByteCursor e {staged[3]};
    p.sources.resize(counts[kSources]);
    for (clearance::Source &src : p.sources) src.firstVertex = e.get<uint32_t>(), src.kind = e.get<uint8_t>();
    if (!consistent(p, routePoints)) return std::nullopt;
    return p;
}

} // namespace

// Three separate loads, so the numbers may be from slightly different moments while builds are
// running.
TerrainCache::Counts TerrainCache::counts() { return {builtCount.load(), loadedCount.load(), rejectedCount.load()}; }

// The key is the file's name, so another key leads to another file. Callers here take an empty
// path to mean that there is no place for one.
std::filesystem::path TerrainCache::fileOf(const Key &key) {
    return gpu::CacheFile::path("terrain/" + gpu::CacheFile::hex(key) + ".vwtr");
}

// The whole file as one run of bytes, or an empty vector when it would pass kMaxFileBytes.
std::vector<uint8_t> TerrainCache::serialise(const Key &key, const Parts &parts) {
    Image image = imageOf(key, parts, parallel::availableProcessors());
    sealImage(image, parallel::availableProcessors());
    // The move is spelled out because a member of a local is not moved on return by itself;
    // without it the whole image would be copied.
    return std::move(image.bytes);
}

std::optional<Parts> TerrainCache::parse(std::span<const uint8_t> file, const Key &key, size_t routePoints) {
    const ReadAt read = [file](uint64_t offset, std::span<uint8_t> into) {
        // The offset is compared first, so the subtraction cannot wrap below zero.
        if (offset > file.size() || file.size() - offset < into.size()) return false;
        // An empty span may hold a null pointer, which memcpy does not accept even for zero bytes.
        if (!into.empty()) std::memcpy(into.data(), file.data() + offset, into.size());
        return true;
    };
    return parseFrom(file.size(), read, key, routePoints, parallel::availableProcessors());
}

// Gives nullopt for a missing file as well as for a refused one, but counts only the refused one.
// Loads that succeed are counted by build, not here.
std::optional<Parts> TerrainCache::load(const Key &key, size_t routePoints) {
    const auto file = fileOf(key);
    if (file.empty()) return std::nullopt;
    // Non-blocking: a pipe in a cache file's place is passed over below instead of waited on.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<Parts> parts;
    // Only a regular file has a size that can be relied on for the length checks in parseFrom.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // Straight into the result's lists: the file is never held twice.
        const ReadAt read = [fd](uint64_t offset, std::span<uint8_t> into) { return gpu::CacheFile::readAt(fd, offset, into); };
        parts = parseFrom(uint64_t(st.st_size), read, key, routePoints, buildThreads());
        if (!parts) ++rejectedCount;
    }
    ::close(fd);
    // Only a file that was accepted is touched.
    if (parts) gpu::CacheFile::touch(file);
    return parts;
}

void TerrainCache::store(const Key &key, const Parts &parts, unsigned processors) {
    const auto file = fileOf(key);
    if (file.empty()) return;
    // Written here, straight from the result's own lists: the caller goes on to take the result
    // apart, and a copy to write later would stand beside it (a large course's 200 MB) through the
    // start's busiest moment. The digests are the workers'.
    std::array<std::vector<uint8_t>, 4> staged;
    // The spans refer to `parts` and `staged`, so neither may change until the write below is
    // done.
    const auto sections = sectionsOf(parts, staged);
    std::array<uint64_t, kSectionCount> counts {};
    uint64_t total = kHead + kDigestBytes;
    for (size_t s = 0; s < kSectionCount; ++s) {
        counts[s] = sections[s].size() / kElement[s];
        total += sections[s].size();
    }
    if (total > kMaxFileBytes) return;
    const std::vector<uint8_t> head = headOf(key, counts);
    const auto seal = sealOf(head, sections, processors);
    // The same order as in an image: head, sections, seal. The pieces are handed over as views, so
    // the file is not put together in memory first.
    std::vector<std::span<const uint8_t>> pieces {head};
    pieces.insert(pieces.end(), sections.begin(), sections.end());
    pieces.emplace_back(seal.data(), seal.size());
    // Room is made before writing by lowering the budget by the new file's size: with 1000 allowed
    // and a file of 300, the others get 700. The comparison keeps the unsigned difference from
    // wrapping when the file alone exceeds the folder's limit.
    trim(kFolderBytes > total ? kFolderBytes - total : 0);
    gpu::CacheFile::write(file, pieces);
}

void TerrainCache::trim(uint64_t budget) { gpu::CacheFile::trim("terrain", ".vwtr", budget); }

// Without a key the result is built afresh and not stored.
Parts TerrainCache::build(const route::Route &route, const Params &params, const farfield::FarField *farField,
                          unsigned processors, std::optional<Key> *usedKey) {
    const std::optional<Key> key = TerrainCache::key(route, params, farField);
    // Set before the load, so the caller learns the key whether the result was read or built.
    if (usedKey) *usedKey = key;
    if (key)
        if (auto parts = load(*key, route.points.size())) {
            ++loadedCount;
            return std::move(*parts);
        }
    Parts parts = buildParts(route, params, farField, processors);
    ++builtCount;
    // A result that parseFrom would refuse is not written, since it would be rejected at every
    // later start. The caller still receives it.
    if (key && consistent(parts, route.points.size())) store(*key, parts, processors);
    return parts;
}

} // namespace vw::terrain
