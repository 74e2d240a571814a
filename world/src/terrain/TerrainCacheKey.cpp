// The terrain cache's key: every input of the build, field by field, and the running code's
// identity.
#include "terrain/TerrainCache.h"

#include <cstring>
#include <elf.h>
#include <link.h>
#include <string>
#include <type_traits>

namespace vw::terrain {
namespace {

// A new field in any of these records must join the key below; the sizes catch one that did not.
static_assert(sizeof(scenery::SceneryData) == 408 && sizeof(scenery::Building) == 96 && sizeof(scenery::Wing) == 32 &&
                  sizeof(scenery::Tree) == 20 && sizeof(scenery::Street) == 32 && sizeof(scenery::Field) == 48 &&
                  sizeof(scenery::Enclosure) == 32 && sizeof(scenery::Place) == 72 &&
                  sizeof(scenery::SceneryData::GroundImage) == 48,
              "the scenery's records changed: feed every field to the terrain cache's key");
// These sizes count padding as well, so they only hold for the ABI the library is built for. A
// failure means the record must be compared with its feed function before the number here is
// changed.
static_assert(sizeof(farfield::FarFieldData) == 176 && sizeof(farfield::Block) == 32 && sizeof(farfield::FarRoad) == 32,
              "the far field's records changed: feed every field to the terrain cache's key");
static_assert(sizeof(route::Route) == 192 && sizeof(far::Grain) == 24 && sizeof(Params) == 456,
              "the route or the build's settings changed: feed every field to the terrain cache's key");

// The inputs as one run of bytes: values in a fixed width, every list led by its length, so that
// no two different inputs give the same run.
class Feed {
public:
    // Copies the value's own bytes, so the width comes from the argument's type; this is why sizes
    // are cast to uint64_t before they are fed. Floats go in by bit pattern, which makes 0.0 and
    // -0.0 different inputs.
    template <class T> void put(T v) {
        static_assert(std::is_arithmetic_v<T>);
        const size_t at = bytes.size();
        bytes.resize(at + sizeof v);
        std::memcpy(bytes.data() + at, &v, sizeof v);
    }
    // A plain overload wins over the template for a bool, so a flag is one byte of 0 or 1 whatever
    // the size of bool.
    void put(bool v) { put(uint8_t(v)); }
    // With the length in front, the pair "ab", "c" cannot give the same bytes as "a", "bc": the
    // first starts with a 2, the second with a 1.
    void put(const std::string &s) {
        put(uint64_t(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    // No length is fed, because N is part of the type and cannot differ between two inputs.
    template <class T, size_t N> void put(const std::array<T, N> &a) {
        for (const T &v : a) put(v);
    }
    // Goes component by component, so only the three values themselves reach the key.
    void put(Vec3 v) { put(v.x), put(v.y), put(v.z); }
    // A list of plain numbers in one go.
    template <class T> void numbers(const std::vector<T> &list) {
        // Keeps the block copy below to types without padding. Records go through each() instead,
        // since padding bytes or pointers in them would make equal inputs give different keys.
        static_assert(std::is_arithmetic_v<T>);
        put(uint64_t(list.size()));
        const auto *p = reinterpret_cast<const uint8_t *>(list.data());
        bytes.insert(bytes.end(), p, p + list.size() * sizeof(T));
    }
    // Feeds the count here and leaves the items to fn, which must put every field into this same
    // Feed. Lists inside an item bring their own counts, so calls can be nested.
    template <class T, class Fn> void each(const std::vector<T> &list, Fn fn) {
        put(uint64_t(list.size()));
        for (const T &v : list) fn(v);
    }
    void points(const scenery::Points &list) {
        each(list, [this](const scenery::Point &p) { put(p); });
    }

    // The order of the puts is part of the key: the same values fed in another order are another
    // key.
    std::vector<uint8_t> bytes;
};

void feedScenery(Feed &f, const scenery::SceneryData &d) {
    f.put(d.metadata);
    f.put(d.anchor[0]), f.put(d.anchor[1]);
    f.put(d.origin);
    f.put(d.cell), f.put(d.columns), f.put(d.rows), f.put(d.tile), f.put(d.base), f.put(d.step);
    f.numbers(d.heights);
    f.numbers(d.cover);
    // Entries are fed in the container's own iteration order, so equal tile sets must iterate
    // alike to get one key.
    f.put(uint64_t(d.tiles.size()));
    for (const auto &[at, first] : d.tiles) f.put(at.first), f.put(at.second), f.put(first);
    f.each(d.buildings, [&f](const scenery::Building &b) {
        f.put(b.style), f.put(b.kind), f.put(b.flag), f.put(b.variant), f.put(b.colour), f.put(b.centre);
        f.put(b.heading), f.put(b.halfLength), f.put(b.halfWidth), f.put(b.shape);
        f.points(b.footprint);
        f.each(b.wings, [&f](const scenery::Wing &w) { f.put(w.kind), f.put(w.flag), f.put(w.shape); });
        // An absent colour leaves just the 0 flag, and a present one a 1 followed by its value.
        // Without the flag, the bytes of the next building could stand where the colour would have
        // been.
        f.put(b.wallColour.has_value());
        if (b.wallColour) f.put(*b.wallColour);
    });
    f.each(d.trees, [&f](const scenery::Tree &t) { f.put(t.position), f.put(t.height), f.put(t.crownRadius), f.put(t.kind); });
    f.each(d.streets, [&f](const scenery::Street &s) { f.points(s.points), f.put(s.width), f.put(s.ring), f.put(s.kind); });
    f.each(d.lines, [&f](const scenery::Points &l) { f.points(l); });
    f.each(d.fields, [&f](const scenery::Field &p) {
        f.points(p.points), f.put(p.bounds), f.put(p.rowAngle), f.put(p.coverClass);
    });
    f.each(d.enclosures, [&f](const scenery::Enclosure &e) { f.points(e.points), f.put(e.height), f.put(e.kind); });
    f.each(d.places, [&f](const scenery::Place &p) { f.put(p.name), f.points(p.outline), f.put(p.bounds); });
    f.put(d.streetMode), f.put(d.shadows);
    f.put(d.groundImage.has_value());
    if (d.groundImage) {
        const auto &g = *d.groundImage;
        f.numbers(g.rgba);
        f.put(g.width), f.put(g.height), f.put(g.origin), f.put(g.texel);
    }
}

void feedFarField(Feed &f, const farfield::FarFieldData &d) {
    f.put(d.metadata);
    f.put(d.anchor[0]), f.put(d.anchor[1]);
    f.put(d.origin);
    f.put(d.cell), f.put(d.columns), f.put(d.rows);
    f.numbers(d.heights);
    f.put(d.coverSplit);
    f.numbers(d.cover);
    f.each(d.blocks, [&f](const farfield::Block &b) {
        f.put(b.centre), f.put(b.heading), f.put(b.halfLength), f.put(b.halfWidth), f.put(b.height), f.put(b.top), f.put(b.flag);
    });
    f.each(d.roads, [&f](const farfield::FarRoad &r) { f.points(r.points), f.put(r.width); });
}

// Feeds the lists that go with the points too, not the points alone, so two routes that differ in
// nothing but a climb get different keys.
void feedRoute(Feed &f, const route::Route &r) {
    f.each(r.points, [&f](const Vec3 &p) { f.put(p); });
    f.numbers(r.distances);
    f.numbers(r.grades);
    f.numbers(r.host);
    // The two lists stay apart through their counts: one ring and no climb gives 1, span, 0, while
    // the same span as a climb gives 0, 1, span.
    for (const auto *spans : {&r.rings, &r.climbs}) f.each(*spans, [&f](const route::Span &s) { f.put(s.start), f.put(s.end); });
    f.numbers(r.turns);
    f.put(r.hostLength), f.put(r.length), f.put(r.base), f.put(r.isLoop);
}

// The build identity (GNU build-id note) of the loaded object that holds this code: it changes
// with every change of the code, so terrain that other code built is never read. Empty when the
// object carries none.
struct Found {
    // Set by the caller before the walk; id is filled in by findIdentity() and stays empty when no
    // note is found.
    uintptr_t address = 0;
    std::string id;
};

// Callback for dl_iterate_phdr, called once per loaded object until it returns non-zero. It first
// tests whether the object holds found->address, and only then searches that object's notes.
int findIdentity(dl_phdr_info *info, size_t, void *data) {
    auto *found = static_cast<Found *>(data);
    bool holds = false;
    for (int i = 0; i < info->dlpi_phnum && !holds; ++i) {
        const auto &ph = info->dlpi_phdr[i];
        // A segment's address in memory is the object's load base plus p_vaddr. With base 0x7000,
        // p_vaddr 0x1000 and p_memsz 0x200, the segment holds 0x8000 up to but not including
        // 0x8200.
        const uintptr_t from = info->dlpi_addr + ph.p_vaddr;
        holds = ph.p_type == PT_LOAD && found->address >= from && found->address < from + ph.p_memsz;
    }
    // Zero lets the walk go on to the next object.
    if (!holds) return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const auto &ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_NOTE) continue;
        const auto *at = reinterpret_cast<const uint8_t *>(info->dlpi_addr + ph.p_vaddr);
        const uint8_t *end = at + ph.p_memsz;
        // Notes: name size, descriptor size, type, then the name and descriptor, each padded to 4.
        while (end - at >= 12) {
            uint32_t nameSize, descSize, type;
            // memcpy reads the three words without asking for any alignment of the note's address.
            std::memcpy(&nameSize, at, 4), std::memcpy(&descSize, at + 4, 4), std::memcpy(&type, at + 8, 4);
            // Rounded up in 64 bits: a size of 5 becomes 8 and 20 stays 20, whereas 0xFFFFFFFF
            // plus 3 would wrap to 2 in 32 bits and pass the length test below.
            const uint64_t name = (uint64_t(nameSize) + 3) / 4 * 4, desc = (uint64_t(descSize) + 3) / 4 * 4;
            // The loop condition guarantees 12 bytes, so the subtraction cannot go below zero. A
            // note that claims more than is left ends this segment, and the next PT_NOTE segment
            // is still tried.
            if (uint64_t(end - at) - 12 < name + desc) break;
            // Note types have meaning only under their owner's name, so both are compared. The
            // four bytes of "GNU" include its terminating zero.
            if (type == NT_GNU_BUILD_ID && nameSize == 4 && std::memcmp(at + 12, "GNU", 4) == 0 && descSize > 0) {
                found->id = gpu::CacheFile::hex({at + 12 + name, descSize});
                return 1;
            }
            // A note with a 4-byte name and a 20-byte descriptor moves on by 12 + 4 + 20 = 36
            // bytes.
            at += 12 + name + desc;
        }
    }
    // The right object was found but has no build-id, so looking at others would be pointless; the
    // empty id makes key() return none.
    return 1;
}

const std::string &codeIdentity() {
    // A function-local static: the objects are walked once, at the first call, and concurrent
    // first calls wait for that one result.
    static const std::string id = [] {
        Found found;
        // The address of a function in this file picks out the object this code was linked into,
        // be it a shared library or the program itself.
        found.address = reinterpret_cast<uintptr_t>(&findIdentity);
        dl_iterate_phdr(findIdentity, &found);
        return found.id;
    }();
    return id;
}

} // namespace

TerrainCache::Key TerrainCache::keyOf(std::span<const uint8_t> inputs, std::string_view code, uint32_t version) {
    // For version 2 this is "vw terrain; format 2; code ", so the digits of the version are closed
    // off before the code's identity follows.
    const std::string head = "vw terrain; format " + std::to_string(version) + "; code ";
    // The inputs are digested on their own first, so the code's identity, which may have any
    // length, is followed by a part of fixed size.
    const Key content = gpu::CacheFile::digest(inputs);
    return gpu::CacheFile::digest({gpu::bytesOf(head), gpu::bytesOf(code), std::span<const uint8_t>(content)});
}

std::optional<TerrainCache::Key> TerrainCache::key(const route::Route &route, const Params &params,
                                                   const farfield::FarField *farField) {
    // Builders of the caller's own make a terrain that no key can name.
    if (params.builders || params.extras) return std::nullopt;
    const std::string &code = codeIdentity();
    // Without an identity, terrain made by different code would share one key, so nothing is
    // cached at all.
    if (code.empty()) return std::nullopt;
    Feed f;
    feedRoute(f, route);
    // Takes every look value by its index, so a new look key joins the cache key without a change
    // here.
    for (size_t k = 0; k < look::kKeyCount; ++k) f.put(std::bit_cast<uint32_t>(params.look.num(look::Key(k))));
    f.put(params.scenery != nullptr);
    if (params.scenery) {
        feedScenery(f, params.scenery->data());
        // The offset is not part of data(), yet the same scenery placed elsewhere is a different
        // input.
        f.put(params.scenery->offset());
    }
    f.put(farField != nullptr);
    if (farField) {
        feedFarField(f, farField->data());
        f.put(farField->offset());
    }
    f.put(params.exaggeration), f.put(params.seed), f.put(params.vegetation), f.put(params.dark);
    f.put(params.farGroundStride);
    const far::Grain &g = params.farGrain;
    // chunk is widened to a fixed 64 bits, as the list lengths are.
    f.put(uint64_t(g.chunk)), f.put(g.reach), f.put(g.refine), f.put(g.roadPiece), f.put(g.roadChunk);
    return keyOf(f.bytes, code);
}

} // namespace vw::terrain
