#include "render/GroundResidence.h"

#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <linux/magic.h>
#include <sys/mman.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "core/base/Fault.h"
#include "gpu/Buffer.h"
#include "gpu/CacheFile.h"
#include "render/Indexed.h"

namespace vw::renderer {
namespace {

// A chunk's vertices as the indices name them, and its indices.
struct Piece {
    uint64_t firstVertex, endVertex, firstIndex, endIndex;
    bool near;
    Vec3 min, max;
};

// The pages wholly within [from, to): a neighbour's bytes on a shared page stay.
std::pair<uint8_t *, uint64_t> pagesWithin(uint8_t *from, uint8_t *to, uint64_t page) {
    const auto lo = (reinterpret_cast<uintptr_t>(from) + page - 1) / page * page;
    const auto hi = reinterpret_cast<uintptr_t>(to) / page * page;
    if (hi <= lo) return {nullptr, 0};
    return {reinterpret_cast<uint8_t *>(lo), hi - lo};
}

// Whether a near piece's range meets another piece's of the other levels.
template <class Begin, class End> bool nearMeetsRest(std::vector<Piece> pieces, Begin begin, End end) {
    std::sort(pieces.begin(), pieces.end(), [&](const Piece &a, const Piece &b) { return begin(a) < begin(b); });
    uint64_t nearEnd = 0, restEnd = 0; // the furthest each kind reaches so far
    for (const Piece &p : pieces) {
        if (begin(p) < (p.near ? restEnd : nearEnd)) return true;
        (p.near ? nearEnd : restEnd) = std::max(p.near ? nearEnd : restEnd, end(p));
    }
    return false;
}

// The near level of one part in blocks: its pieces whose vertices overlap go together (the pieces
// of one mesh chunk share its vertices), each with the pages of its vertices and its indices.
struct PartBlock {
    Vec3 min, max;
    uint64_t firstVertex, endVertex;
    std::vector<std::pair<uint64_t, uint64_t>> indexRanges;
};
std::vector<PartBlock> nearBlocks(const Part &part, GroundResidence::Kept kept) {
    const auto *indices = static_cast<const uint32_t *>(part.mesh.indices ? part.mesh.indices->mapped() : nullptr);
    if (!indices || !part.mesh.vertices || !part.mesh.vertices->mapped()) return {};
    std::vector<Piece> pieces;
    for (const PartChunk &c : part.chunks) {
        if (c.indexCount == 0) continue;
        const auto [lo, hi] = std::minmax_element(indices + c.firstIndex, indices + c.firstIndex + c.indexCount);
        const bool piece = c.switchMin.x <= c.switchMax.x;
        pieces.push_back({*lo, uint64_t(*hi) + 1, c.firstIndex, uint64_t(c.firstIndex) + c.indexCount, kept == GroundResidence::Kept::Whole || c.detail == mesh::kNearDetail,
                          piece ? c.switchMin : c.min, piece ? c.switchMax : c.max});
    }
    // Only where the near level's vertices and indices are its own.
    if (nearMeetsRest(
            pieces, [](const Piece &p) { return p.firstVertex; }, [](const Piece &p) { return p.endVertex; }) ||
        nearMeetsRest(
            pieces, [](const Piece &p) { return p.firstIndex; }, [](const Piece &p) { return p.endIndex; }))
        return {};
    std::erase_if(pieces, [](const Piece &p) { return !p.near; });
    std::sort(pieces.begin(), pieces.end(), [](const Piece &a, const Piece &b) { return a.firstVertex < b.firstVertex; });
    std::vector<PartBlock> blocks;
    auto sameBox = [](const PartBlock &b, const Piece &p) {
        return b.min.x == p.min.x && b.min.y == p.min.y && b.min.z == p.min.z && b.max.x == p.max.x && b.max.y == p.max.y &&
               b.max.z == p.max.z;
    };
    for (const Piece &p : pieces) {
        // A piece of the same mesh chunk right after the last joins it too: the fewer blocks, the
        // fewer pages that a block shares with its neighbours and keeps.
        const bool joins = !blocks.empty() && (p.firstVertex < blocks.back().endVertex ||
                                               (p.firstVertex == blocks.back().endVertex && sameBox(blocks.back(), p)));
        if (!joins) {
            blocks.push_back({p.min, p.max, p.firstVertex, p.endVertex, {}});
        } else {
            PartBlock &b = blocks.back();
            b.endVertex = std::max(b.endVertex, p.endVertex);
            b.min = {std::min(b.min.x, p.min.x), std::min(b.min.y, p.min.y), std::min(b.min.z, p.min.z)};
            b.max = {std::max(b.max.x, p.max.x), std::max(b.max.y, p.max.y), std::max(b.max.z, p.max.z)};
        }
        blocks.back().indexRanges.emplace_back(p.firstIndex, p.endIndex);
    }
    // A block's pieces whose indices follow one another make one run of pages.
    for (PartBlock &b : blocks) {
        auto &r = b.indexRanges;
        std::sort(r.begin(), r.end());
        size_t kept = 0;
        for (size_t i = 1; i < r.size(); ++i)
            if (r[i].first == r[kept].second) r[kept].second = r[i].second;
            else r[++kept] = r[i];
        r.resize(kept + 1);
    }
    return blocks;
}

// An unnamed file beside the caches, on a disk: one in memory would only move the pages.
int scratchFile() {
    const std::filesystem::path folder = gpu::CacheFile::root();
    if (folder.empty()) return -1;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0 || fs.f_type == TMPFS_MAGIC || fs.f_type == RAMFS_MAGIC) {
        ::close(fd);
        return -1;
    }
    return fd;
}

float distanceTo(Vec3 e, Vec3 lo, Vec3 hi) {
    const float dx = std::max({lo.x - e.x, 0.0f, e.x - hi.x});
    const float dy = std::max({lo.y - e.y, 0.0f, e.y - hi.y});
    const float dz = std::max({lo.z - e.z, 0.0f, e.z - hi.z});
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// What one frame writes to the scratch file at most: the first frames far from most of the course
// would otherwise write all of it at once.
constexpr uint64_t kSavedAFrame = uint64_t(8) << 20;

} // namespace

std::unique_ptr<GroundResidence> GroundResidence::make(const std::vector<Part> &parts, float keepWithin, Kept kept) {
    if (!std::isfinite(keepWithin) || keepWithin <= 0) return nullptr;
    const uint64_t page = uint64_t(::sysconf(_SC_PAGESIZE));
    std::vector<Block> blocks;
    for (const Part &part : parts)
        for (const PartBlock &pb : nearBlocks(part, kept)) {
            Block b {pb.min, pb.max, {}};
            auto *vertices = static_cast<uint8_t *>(part.mesh.vertices->mapped());
            auto *indices = static_cast<uint8_t *>(part.mesh.indices->mapped());
            const auto add = [&](uint8_t *from, uint8_t *to) {
                if (const auto [at, bytes] = pagesWithin(from, to, page); bytes > 0) b.spans.push_back({at, bytes});
            };
            add(vertices + pb.firstVertex * sizeof(PackedVertex), vertices + pb.endVertex * sizeof(PackedVertex));
            for (const auto &[first, end] : pb.indexRanges) add(indices + first * 4, indices + end * 4);
            if (!b.spans.empty()) blocks.push_back(std::move(b));
        }
    if (blocks.empty()) return nullptr;
    const int fd = scratchFile();
    if (fd < 0) return nullptr;
    return std::unique_ptr<GroundResidence>(new GroundResidence(std::move(blocks), keepWithin, fd));
}

GroundResidence::GroundResidence(std::vector<Block> blocks, float keepWithin, int fd)
    : blocks_(std::move(blocks)), keepWithin_(keepWithin), fd_(fd) {}

GroundResidence::~GroundResidence() { ::close(fd_); }

bool GroundResidence::save(Block &b) {
    for (Span &s : b.spans) {
        s.fileAt = fileEnd_;
        for (uint64_t done = 0; done < s.bytes;) {
            const ssize_t n = ::pwrite(fd_, s.at + done, s.bytes - done, off_t(s.fileAt + done));
            if (n <= 0) {
                // A full disk: this block stays resident for good.
                b.spans.clear();
                return false;
            }
            done += uint64_t(n);
        }
        fileEnd_ += s.bytes;
    }
    b.saved = true;
    return true;
}

void GroundResidence::follow(Vec3 eye) {
    uint64_t savedNow = 0;
    for (Block &b : blocks_) {
        const float d = distanceTo(eye, b.min, b.max);
        if (b.released) {
            if (d < keepWithin_) readBack(b);
            continue;
        }
        if (d <= keepWithin_ + kSlack) {
            b.framesAway = 0;
            continue;
        }
        if (++b.framesAway < kFramesAway || b.spans.empty()) continue;
        if (!b.saved) {
            if (savedNow >= kSavedAFrame) continue;
            for (const Span &s : b.spans) savedNow += s.bytes;
            if (!save(b)) continue;
        }
        for (const Span &s : b.spans) {
            ::madvise(s.at, s.bytes, MADV_DONTNEED);
            released_ += s.bytes;
        }
        b.released = true;
    }
}

void GroundResidence::readBack(Block &b) {
    for (const Span &s : b.spans)
        if (!gpu::CacheFile::readAt(fd_, s.fileAt, {s.at, size_t(s.bytes)})) VW_FAULT("the ground's scratch file could not be read back");
    b.released = false;
    for (const Span &s : b.spans) released_ -= s.bytes;
    b.framesAway = 0;
}

void GroundResidence::readBackAll() {
    for (Block &b : blocks_)
        if (b.released) readBack(b);
}

} // namespace vw::renderer
