/*
 * Turns packed little-endian tree records into Model meshes and gives the rest of the program one
 * shared model list and an order for placed trees. loadModels fetches bytes from a directory or
 * from the built-in records and passes them to read, which drops the refusal text of decode, where
 * the parsing happens. models runs that chain once per process and hands out the same list from
 * then on. The list of placed trees is separate state, one per thread, that callers fill, sort and
 * empty themselves.
 */
#include "trees/TreeAsset.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "core/base/Env.h"
#include "course/Utf8.h"
#include "trees/BuiltinTreeRecords.h"
#include "trees/Xorshift.h"

namespace vw::tree_asset {
namespace {

constexpr std::string_view kNames[10] = {"linden", "oak", "ash", "fruit", "birch", "poplar", "bush", "spruce", "fir", "pine"};
// 48 bytes of fixed fields plus 7 masses of 7 floats: 48 + 7 · 7 · 4 = 244. Vertices of 22 bytes
// follow, then the 16-bit indices.
constexpr size_t kHeader = 244;
// A model file larger than this is not a tree model; it is skipped unread.
constexpr uint64_t kMaxFile = 64ull << 20;

uint32_t u32(const uint8_t *p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t u16(const uint8_t *p) { return uint16_t(p[0] | p[1] << 8); }
float f32(const uint8_t *p) {
    const uint32_t u = u32(p);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

float half(uint16_t h) {
    const uint32_t sign = uint32_t(h & 0x8000u) << 16;
    const uint32_t exp = (h >> 10) & 0x1F, mant = h & 0x3FFu;
    uint32_t bits;
    if (exp == 0) {
        if (mant == 0) {
            bits = sign;
        } else {
            // Subnormal: value = mant · 2^-24, exact in single precision.
            const float v = float(mant) * 5.9604644775390625e-8f;
            std::memcpy(&bits, &v, 4);
            bits |= sign;
        }
    } else if (exp == 31) {
        // A zero mantissa gives infinity; any other stays a NaN because its bits are carried over.
        bits = sign | 0x7F800000u | (mant << 13);
    } else {
        // Moves the exponent bias from 15 to 127: 0xC000 has exponent 16, which becomes 128, and
        // with its sign bit gives -2.
        bits = sign | ((exp + 112) << 23) | (mant << 13);
    }
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

std::optional<std::vector<uint8_t>> readFile(const std::string &path) {
    // Opening at the end makes tellg the file size, so the limit applies before the buffer is
    // allocated. The seek back to the start is then needed before reading.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0 || uint64_t(size) > kMaxFile) return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (size > 0 && !in.read(reinterpret_cast<char *>(bytes.data()), size)) return std::nullopt;
    return bytes;
}

} // namespace

std::optional<Model> read(std::span<const uint8_t> b, std::string_view species) {
    auto r = decode(b, species);
    if (auto *m = std::get_if<Model>(&r)) return std::move(*m);
    return std::nullopt;
}

std::variant<Model, std::string> decode(std::span<const uint8_t> b, std::string_view species) {
    if (b.size() < 4 || std::memcmp(b.data(), "VWT1", 4) != 0) return std::string("not a tree model record");
    if (b.size() < 48) return "tree model record is truncated: " + std::to_string(b.size()) + " bytes, its header needs 48";
    if (const uint32_t masses = u32(b.data() + 36); masses != 7)
        return "tree model record has " + std::to_string(masses) + " crown masses, not 7";
    // Held in 64 bits because 22 · v can pass 2^32; a wrapped sum would let an overclaiming record
    // through the size test.
    const uint64_t v = u32(b.data() + 40), count = u32(b.data() + 44);
    // Nothing is sized from the counts before they are known to fit in the bytes present.
    if (const uint64_t need = kHeader + 22 * v + 2 * count; uint64_t(b.size()) < need)
        return "tree model record is truncated: " + std::to_string(v) + " vertices and " + std::to_string(count) +
               " indices need " + std::to_string(need) + " bytes, it holds " + std::to_string(b.size());
    const uint8_t *p = b.data();
    Model m;
    m.name = std::string(species);
    m.height = f32(p + 4);
    const float barkCode = f32(p + 8);
    const float origin[3] = {f32(p + 12), f32(p + 16), f32(p + 20)};
    const float extent[3] = {f32(p + 24), f32(p + 28), f32(p + 32)};
    for (size_t i = 0; i < 7; ++i)
        for (size_t k = 0; k < 7; ++k) m.masses[i][k] = f32(p + 48 + 28 * i + 4 * k);
    m.vertices.reserve(size_t(v));
    std::vector<float> leafReach;
    for (uint64_t i = 0; i < v; ++i) {
        const uint8_t *q = p + kHeader + 22 * i;
        mesh::Vertex out;
        out.position = {origin[0] + float(u16(q)) / 65535.0f * extent[0], origin[1] + float(u16(q + 2)) / 65535.0f * extent[1],
                        origin[2] + float(u16(q + 4)) / 65535.0f * extent[2]};
        const Vec3 n {float(int8_t(q[6])) / 127.0f, float(int8_t(q[7])) / 127.0f, float(int8_t(q[8])) / 127.0f};
        out.normal = normalizeOr(n, {0, 1, 0});
        out.color = {half(u16(q + 10)), half(u16(q + 12)), half(u16(q + 14))};
        const uint8_t cls = q[16];
        const float u = half(u16(q + 18)), vv = half(u16(q + 20));
        // Byte 17 adds at most 0.4, so floor(extra.x) still yields the class: class 15 with 255
        // becomes 15.4. The record's bark code is added for class 14 alone.
        out.extra = {float(cls) + 0.4f * float(q[17]) / 255.0f, 0, u + (cls == 14 ? barkCode : 0.0f), vv};
        if (std::floor(out.extra.x) == 15) leafReach.push_back(std::hypot(out.position.x, out.position.z));
        m.vertices.push_back(out);
    }
    m.indices.resize(size_t(count));
    for (uint64_t i = 0; i < count; ++i) m.indices[size_t(i)] = u16(p + kHeader + 22 * v + 2 * i);
    if (leafReach.empty()) {
        m.crownRadius = 1.0f;
    } else {
        std::sort(leafReach.begin(), leafReach.end());
        // The integer index 9n/10 stays below n: 10 leaves pick index 9, the farthest, and 20 pick
        // index 18.
        m.crownRadius = std::max(leafReach[9 * leafReach.size() / 10], 0.5f);
    }
    return m;
}

std::vector<Model> loadModels(const std::optional<std::string> &directory) {
    std::vector<Model> out;
    for (size_t k = 0; k < kBuiltinRecords; ++k) {
        // Three variants per name, so step 4 is oak_1. A failed step leaves no gap, so a model's
        // place in the result can differ from k, and a missing file is not replaced by its
        // built-in record.
        const std::string_view name = kNames[k / 3];
        std::optional<Model> model;
        if (directory) {
            const auto bytes = readFile(*directory + "/" + std::string(name) + "_" + std::to_string(k % 3) + ".vwt");
            if (bytes) model = read(*bytes, name);
        } else {
            const auto bytes = builtinRecord(k);
            model = read(bytes, name);
        }
        if (model) out.push_back(std::move(*model));
    }
    return out;
}

const std::vector<Model> &models() {
    static const std::vector<Model> list = [] {
        std::optional<std::string> dir = env::text("VW_TREE_ASSET");
        // A path that is not valid UTF-8 counts as unset, so the built-in records load. A valid
        // path without usable files gives an empty list instead.
        if (dir && !course::validUtf8(reinterpret_cast<const uint8_t *>(dir->data()), dir->size())) dir.reset();
        return loadModels(dir);
    }();
    return list;
}

bool byModel(const PlacedTree &a, const PlacedTree &b) {
    return terrain::totalOrderKey(modelKey(a)) < terrain::totalOrderKey(modelKey(b));
}

void sortByModel(std::vector<PlacedTree> &trees) { std::stable_sort(trees.begin(), trees.end(), byModel); }

std::vector<PlacedTree> &placed() {
    // Lives as long as the thread, so entries stay until a caller clears them.
    thread_local std::vector<PlacedTree> list;
    return list;
}

} // namespace vw::tree_asset
