/*
 * Keeps packed surface parts and horizons in a file named by a digest of what they are made from,
 * and reads them back section by section. store writes a head of sizes and digests, the head's own
 * digest, then the bytes of the horizons and parts. Reader::open checks the head and works out
 * from the sizes where each section lies; horizon and part later read and check one section each.
 * Writer and reader share blocksOf and sealOf, so both cut and digest the bytes alike. The order
 * of fields in store, open and part has to change together, along with kFormatVersion.
 */
#include "render/PartsCache.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>

#include "gpu/Buffer.h"
#include "gpu/ByteCursor.h"
#include "gpu/Device.h"
#include "terrain/base/ParallelMap.h"

namespace vw::renderer {
namespace {

static_assert(std::endian::native == std::endian::little, "the parts file is little-endian");
// Records kept as their bytes: without padding, every byte a value.
static_assert(sizeof(PartChunk) == 64 && std::is_trivially_copyable_v<PartChunk>);
// Chunks and vertices go into the key as raw bytes, where a padding byte could give equal inputs
// different keys.
static_assert(sizeof(mesh::Chunk) == 40 && std::is_trivially_copyable_v<mesh::Chunk>);
static_assert(sizeof(mesh::Vertex) == 52 && std::is_trivially_copyable_v<mesh::Vertex>);

constexpr uint32_t kMagic = 0x4b505756; // "VWPK"
constexpr size_t kDigestBytes = 32;
// Digests go block by block, so that a large part is read and checked on the build workers.
constexpr uint64_t kBlockBytes = uint64_t(8) << 20;
// A part's record takes 56 bytes (three sizes and a digest), a horizon's 40. open sizes the head
// from these, so they must match what store puts there.
constexpr uint64_t kPartHead = 8 * 3 + kDigestBytes, kHorizonHead = 8 + kDigestBytes;
// The most parts a file may name: far more than any course's surface makes.
constexpr uint64_t kMaxParts = 4096;

std::atomic<uint64_t> readCount {0}, rejectedCount {0}, writtenCount {0};

using Digest = gpu::CacheFile::Digest;

// The span borrows the list's memory and is good only until the list is resized or destroyed.
template <class T> std::span<const uint8_t> bytesOf(const std::vector<T> &list) {
    return {reinterpret_cast<const uint8_t *>(list.data()), list.size() * sizeof(T)};
}

// A run of bytes in blocks: where each lies in its piece.
struct Block {
    // `at` counts from the start of the piece, not of the file.
    size_t piece;
    uint64_t at, bytes;
};
// No block spans two pieces, and an empty piece gives none. Sizes of 20 MiB, 0 and 3 MiB give
// blocks of 8, 8 and 4 MiB from piece 0 and one of 3 MiB from piece 2.
std::vector<Block> blocksOf(std::span<const uint64_t> sizes) {
    std::vector<Block> blocks;
    for (size_t p = 0; p < sizes.size(); ++p)
        for (uint64_t at = 0; at < sizes[p]; at += kBlockBytes) blocks.push_back({p, at, std::min(kBlockBytes, sizes[p] - at)});
    return blocks;
}
// A section's digest: that of its blocks' digests in order (and of its pieces' sizes).
Digest sealOf(std::span<const uint64_t> sizes, const std::vector<Digest> &blocks) {
    // With the sizes in front, the same bytes divided differently between the pieces give another
    // digest. The cut into blocks shapes the result too, so a new kBlockBytes changes the digest
    // of long runs.
    std::vector<uint8_t> all;
    for (uint64_t s : sizes) gpu::putBytes(all, s);
    for (const Digest &d : blocks) all.insert(all.end(), d.begin(), d.end());
    return gpu::CacheFile::digest(all);
}
Digest sectionDigest(std::span<const std::span<const uint8_t>> pieces, unsigned threads) {
    std::vector<uint64_t> sizes;
    for (const auto &p : pieces) sizes.push_back(p.size());
    const std::vector<Digest> sums = terrain::parallel::map(
        blocksOf(sizes), [&](const Block &b) {
            return gpu::CacheFile::digest(pieces[b.piece].subspan(b.at, b.bytes));
        },
        threads);
    return sealOf(sizes, sums);
}

} // namespace

// The three counters are loaded one after another, so a call made while workers read or store may
// mix moments.
PartsCache::Counts PartsCache::counts() { return {readCount.load(), rejectedCount.load(), writtenCount.load()}; }

PartsCache::Key PartsCache::key(std::span<const uint8_t> terrainKey, const PageVector<mesh::Vertex> &vertices,
                                const std::vector<mesh::Chunk> &chunks, size_t roadFirstVertex, bool dark, uint64_t maxBufferSize,
                                bool horizons) {
    // The format version is part of the key as well as of the head, so a bump also changes the
    // file's name.
    const std::string head = "vw parts; format " + std::to_string(kFormatVersion);
    const std::span<const uint8_t> list(reinterpret_cast<const uint8_t *>(vertices.data()), vertices.size() * sizeof(mesh::Vertex));
    const std::span<const uint8_t> pieces[] = {list};
    const Digest listDigest = sectionDigest(pieces, terrain::buildThreads());
    std::vector<uint8_t> settings;
    gpu::putBytes(settings, uint64_t(roadFirstVertex)), gpu::putBytes(settings, uint8_t(dark)), gpu::putBytes(settings, maxBufferSize), gpu::putBytes(settings, uint8_t(horizons));
    // The plain ground is faceted, as in every store before.
    gpu::putBytes(settings, uint8_t(1)), gpu::putBytes(settings, kSurfacePartBytes);
    // The packing's size constants are in the key, so changing one leads to another file instead
    // of parts cut by the old limits.
    gpu::putBytes(settings, kPieceTriangles), gpu::putBytes(settings, kFarLandPieceTriangles);
    return gpu::CacheFile::digest({gpu::bytesOf(head), terrainKey, std::span<const uint8_t>(listDigest), bytesOf(chunks),
                                   std::span<const uint8_t>(settings)});
}

std::filesystem::path PartsCache::fileOf(const Key &key) {
    return gpu::CacheFile::path("parts/" + gpu::CacheFile::hex(key) + ".vwpk");
}

// A missing file, or something that isn't a regular file, gives null without being counted; a
// regular file that fails a check also raises rejectedCount.
std::unique_ptr<PartsCache::Reader> PartsCache::Reader::open(const Key &key) {
    const auto file = fileOf(key);
    if (file.empty()) return nullptr;
    // Non-blocking: a pipe in a cache file's place is passed over below instead of waited on.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    // The reader owns the descriptor from here on, so every early return below closes it through
    // the destructor. The constructor is private, which rules out make_unique.
    std::unique_ptr<Reader> r(new Reader());
    r->fd_ = fd;
    r->file_ = file;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    const uint64_t fileSize = uint64_t(st.st_size);
    auto rejected = [] {
        ++rejectedCount;
        return nullptr;
    };
    // The fixed head, then the part count's records, then the head's own digest.
    constexpr uint64_t fixed = 4 + 4 + kDigestBytes + 8;
    std::vector<uint8_t> head(fixed);
    if (fileSize < fixed || !gpu::CacheFile::readAt(fd, 0, head)) return rejected();
    uint32_t magic = 0, version = 0;
    uint64_t partCount = 0;
    std::memcpy(&magic, head.data(), 4);
    std::memcpy(&version, head.data() + 4, 4);
    std::memcpy(&partCount, head.data() + 8 + kDigestBytes, 8);
    // The key is compared although it also names the file, so a file copied under another key's
    // name is turned down. The limit on partCount comes before it is multiplied and used to size
    // the head.
    if (magic != kMagic || version != kFormatVersion || std::memcmp(head.data() + 8, key.data(), key.size()) != 0 ||
        partCount > kMaxParts)
        return rejected();
    // With two parts this is 48 + 2 * 56 + 3 * 40 = 280 bytes; the head's digest follows, and the
    // first section starts at byte 312.
    const uint64_t headBytes = fixed + partCount * kPartHead + kHorizons * kHorizonHead;
    if (fileSize < headBytes + kDigestBytes) return rejected();
    head.resize(headBytes + kDigestBytes);
    if (!gpu::CacheFile::readAt(fd, fixed, std::span(head).subspan(fixed))) return rejected();
    const Digest sealed = gpu::CacheFile::digest(std::span<const uint8_t>(head).first(headBytes));
    if (std::memcmp(sealed.data(), head.data() + headBytes, kDigestBytes) != 0) return rejected();
    // Every size, none larger than the file: together they must be its length exactly.
    uint64_t at = headBytes + kDigestBytes, cursor = fixed;
    auto get = [&] {
        uint64_t v = 0;
        std::memcpy(&v, head.data() + cursor, 8);
        cursor += 8;
        return v;
    };
    // Takes the digest at the cursor, so the record's sizes must have been read by get first. `at`
    // never passes fileSize, so the subtraction can't wrap, whereas at + bytes might.
    auto place = [&](Section &s, uint64_t bytes) {
        if (bytes > fileSize || fileSize - at < bytes) return false;
        std::memcpy(s.digest.data(), head.data() + cursor, kDigestBytes);
        cursor += kDigestBytes;
        s.at = at, s.bytes = bytes;
        at += bytes;
        return true;
    };
    for (Section &h : r->horizons_)
        if (!place(h, get())) return rejected();
    r->parts_.resize(size_t(partCount));
    for (Section &p : r->parts_) {
        // The comma operator runs these left to right, which is the order store writes them in.
        p.vertexBytes = get(), p.indexCount = get(), p.chunkCount = get();
        // Bounding each count by the file's size first keeps the products and the sum below from
        // overflowing.
        if (p.vertexBytes % sizeof(PackedVertex) != 0 || p.vertexBytes > fileSize || p.indexCount > fileSize / 4 ||
            p.chunkCount > fileSize / sizeof(PartChunk))
            return rejected();
        if (!place(p, p.chunkCount * sizeof(PartChunk) + p.vertexBytes + p.indexCount * 4)) return rejected();
    }
    // Bytes left over at the end are refused as well as missing ones.
    if (at != fileSize) return rejected();
    // Marks the file as recently used for trim, and only once its head has passed.
    gpu::CacheFile::touch(file);
    return r;
}

PartsCache::Reader::~Reader() {
    if (fd_ >= 0) ::close(fd_);
}

// `into` must be exactly the section's length, since its size goes into the seal. A block that
// can't be read contributes a blank digest, so the seal comes out different and the section is
// refused.
bool PartsCache::Reader::readChecked(const Section &s, std::span<uint8_t> into) const {
    const std::vector<Digest> sums = terrain::parallel::map(
        blocksOf(std::array<uint64_t, 1> {into.size()}), [&](const Block &b) {
            const std::span<uint8_t> run = into.subspan(b.at, b.bytes);
            return gpu::CacheFile::readAt(fd_, s.at + b.at, run) ? gpu::CacheFile::digest(run) : Digest {};
        },
        terrain::buildThreads());
    return sealOf(std::array<uint64_t, 1> {into.size()}, sums) == s.digest;
}

std::optional<Horizon> PartsCache::Reader::horizon(size_t slot, bool *kept) {
    if (kept) *kept = false;
    if (slot >= kHorizons) return std::nullopt;
    const Section &s = horizons_[slot];
    // A slot stored without a horizon has zero bytes. That is no failure, so whole_ stays as it
    // is.
    if (s.bytes == 0) return std::nullopt;
    // Set before the check, so a damaged horizon gives no value with `kept` true, and an absent
    // one gives no value with `kept` false.
    if (kept) *kept = true;
    std::vector<uint8_t> bytes(size_t(s.bytes));
    std::optional<Horizon> h;
    if (readChecked(s, bytes)) h = Horizon::fromBytes(bytes);
    if (!h) {
        whole_ = false;
        ++rejectedCount;
    }
    return h;
}

std::optional<Part> PartsCache::Reader::part(gpu::Device &device, const std::string &label, size_t index, size_t count) {
    if (count != parts_.size()) {
        // Another packing than the file's: none of its parts fit.
        if (whole_ && index + 1 == count) ++rejectedCount;
        whole_ = false;
        return std::nullopt;
    }
    if (index >= parts_.size()) return std::nullopt;
    const Section &s = parts_[index];
    Part part;
    part.chunks.resize(size_t(s.chunkCount));
    const uint64_t ib = s.indexCount * 4, vertexCount = s.vertexBytes / sizeof(PackedVertex);
    part.mesh.vertices = std::make_unique<gpu::Buffer>(device, (label + " vertices").c_str(), s.vertexBytes, gpu::BufferVertex, true);
    part.mesh.indices = std::make_unique<gpu::Buffer>(device, (label + " indices").c_str(), ib, gpu::BufferIndex, true);
    auto *vertexInto = static_cast<uint8_t *>(part.mesh.vertices->mapped());
    auto *indexInto = static_cast<uint8_t *>(part.mesh.indices->mapped());
    // This return leaves whole_ and the counts alone, as the file itself has failed no check.
    if ((s.vertexBytes && !vertexInto) || (ib && !indexInto)) return std::nullopt;
    // The file's bytes land directly in the chunk list and the mapped buffers, in the order store
    // lays them down: chunks, vertices, indices.
    const std::span<uint8_t> pieces[] = {{reinterpret_cast<uint8_t *>(part.chunks.data()), part.chunks.size() * sizeof(PartChunk)},
                                         {vertexInto, size_t(s.vertexBytes)},
                                         {indexInto, size_t(ib)}};
    const uint64_t sizes[] = {pieces[0].size(), pieces[1].size(), pieces[2].size()};
    // Offsets in the file: a section at 312 with pieces of 128, 800 and 240 bytes has them at 312,
    // 440 and 1240.
    const uint64_t start[] = {s.at, s.at + sizes[0], s.at + sizes[0] + sizes[1]};
    // Each block read into its place and digested on the workers; the indices must name the
    // part's own vertices.
    std::atomic<bool> fits {true};
    const std::vector<Digest> sums = terrain::parallel::map(
        blocksOf(sizes), [&](const Block &b) {
            const std::span<uint8_t> run = pieces[b.piece].subspan(b.at, b.bytes);
            if (!gpu::CacheFile::readAt(fd_, start[b.piece] + b.at, run)) return Digest {};
            // Piece 2 is the indices. Blocks start at multiples of 8 MiB, so no four-byte index is
            // split between two workers.
            if (b.piece == 2)
                for (size_t k = 0; k + 4 <= run.size(); k += 4) {
                    uint32_t v;
                    std::memcpy(&v, run.data() + k, 4);
                    if (v >= vertexCount) fits = false;
                }
            return gpu::CacheFile::digest(run);
        },
        terrain::buildThreads());
    bool good = fits && sealOf(sizes, sums) == s.digest;
    // Added in 64 bits: a firstIndex of 4294967295 with a count of 2 would wrap to 1 in 32 bits
    // and pass.
    for (const PartChunk &c : part.chunks)
        if (uint64_t(c.firstIndex) + c.indexCount > s.indexCount) good = false;
    // Only this part is lost: its buffers go with the return, and the others can still be taken.
    if (!good) {
        whole_ = false;
        ++rejectedCount;
        return std::nullopt;
    }
    // byteSize covers both buffers; store relies on that to work out the vertex bytes.
    part.mesh.byteSize = s.vertexBytes + ib;
    part.mesh.indexCount = uint32_t(s.indexCount);
    ++readCount;
    return part;
}

bool PartsCache::store(const Key &key, const std::vector<Part> &parts, const std::array<const Horizon *, kHorizons> &horizons) {
    const auto file = fileOf(key);
    if (file.empty() || parts.size() > kMaxParts) return false;
    const unsigned threads = terrain::buildThreads();
    // Declared outside the loop because payload holds spans into these bytes until the file is
    // written.
    std::array<std::vector<uint8_t>, kHorizons> horizonBytes;
    std::vector<uint8_t> head;
    gpu::putBytes(head, kMagic);
    gpu::putBytes(head, kFormatVersion);
    head.insert(head.end(), key.begin(), key.end());
    gpu::putBytes(head, uint64_t(parts.size()));
    std::vector<std::span<const uint8_t>> payload;
    uint64_t total = 0;
    for (size_t k = 0; k < kHorizons; ++k) {
        // A null horizon leaves its bytes empty but still gets a record, as open expects all
        // kHorizons of them.
        if (horizons[k]) horizonBytes[k] = horizons[k]->bytes();
        const std::span<const uint8_t> piece[] = {horizonBytes[k]};
        gpu::putBytes(head, uint64_t(horizonBytes[k].size()));
        const Digest d = sectionDigest(piece, threads);
        head.insert(head.end(), d.begin(), d.end());
        payload.push_back(horizonBytes[k]);
        total += horizonBytes[k].size();
    }
    for (const Part &p : parts) {
        const uint64_t ib = uint64_t(p.mesh.indexCount) * 4, vb = p.mesh.byteSize - ib;
        // Any return from this loop comes before trim and write, so a part that can't be stored
        // leaves the folder untouched.
        if (p.mesh.byteSize < ib || !p.mesh.vertices || !p.mesh.indices) return false;
        const void *v = p.mesh.vertices->mapped(), *i = p.mesh.indices->mapped();
        if ((vb && !v) || (ib && !i)) return false;
        const std::span<const uint8_t> pieces[] = {bytesOf(p.chunks), {static_cast<const uint8_t *>(v), size_t(vb)}, {static_cast<const uint8_t *>(i), size_t(ib)}};
        // The record's order (vertex bytes, index count, chunk count) differs from the payload's,
        // which starts with the chunks.
        gpu::putBytes(head, vb), gpu::putBytes(head, uint64_t(p.mesh.indexCount)), gpu::putBytes(head, uint64_t(p.chunks.size()));
        const Digest d = sectionDigest(pieces, threads);
        head.insert(head.end(), d.begin(), d.end());
        for (const auto &piece : pieces) {
            // Only the span is kept, so the parts' chunks and mapped buffers must stay unchanged
            // until the write is done.
            payload.push_back(piece);
            total += piece.size();
        }
    }
    const Digest sealed = gpu::CacheFile::digest(std::span<const uint8_t>(head));
    // The digest has to be appended before `all` takes its span of head, as growing the vector may
    // move its bytes.
    head.insert(head.end(), sealed.begin(), sealed.end());
    std::vector<std::span<const uint8_t>> all {head};
    all.insert(all.end(), payload.begin(), payload.end());
    // Makes room before writing: a payload of 300 MiB trims the folder to 724 MiB, and one of 1
    // GiB or more trims it to a budget of 0.
    trim(kFolderBytes > total ? kFolderBytes - total : 0);
    const bool written = gpu::CacheFile::write(file, all);
    if (written) ++writtenCount;
    return written;
}

void PartsCache::trim(uint64_t budget) { gpu::CacheFile::trim("parts", ".vwpk", budget); }

} // namespace vw::renderer
