// Fuzz target: a course's built terrain read back from the cache folder. The first byte chooses
// between a file of the fuzz input's own bytes (in memory, and through the folder as a start
// reads it when the byte asks) and a result made of the input's values, written and read back: a
// file that passes every check holds lists that fit one another, and a result that reads back
// writes the same file again.
#include "FuzzInput.h"
#include "ScratchFolder.h"
#include "SeedOut.h"
#include "terrain/TerrainCache.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using vw::terrain::Parts;
using vw::terrain::TerrainCache;

template<class T>
T value(tarvik::fuzz::FuzzInput& input)
{
    T v {};
    const auto part = input.take(sizeof v);
    std::memcpy(&v, part.data(), part.size());
    return v;
}

// A list of up to 7 records, byte for byte from the input.
template<class T>
void fill(std::vector<T>& list, tarvik::fuzz::FuzzInput& input)
{
    list.resize(input.byte() % 8);
    for (T& record : list)
        record = value<T>(input);
}

Parts partsOf(tarvik::fuzz::FuzzInput& input, std::size_t routePoints)
{
    Parts p;
    const std::uint8_t present = input.byte();
    fill(p.vertices, input);
    fill(p.chunks, input);
    fill(p.farVertices, input);
    fill(p.farChunks, input);
    auto& h = p.heightField;
    fill(h.tiles.tileIndex, input);
    h.tiles.width = input.byte(), h.tiles.height = input.byte(), h.tiles.tilesAcross = input.byte() % 4;
    h.tiles.storedVertices = std::uint64_t(input.byte() % 4) * 576;
    h.values.resize(std::size_t(input.byte() % 4) * 576);
    h.originX = value<float>(input), h.ceiling = value<float>(input), h.realGround = input.byte();
    h.vergeHeights.resize(routePoints);
    for (auto& [a, b] : h.vergeHeights)
        a = value<float>(input), b = value<float>(input);
    h.verges.resize(routePoints);
    for (auto& [a, b] : h.verges)
        a.heights[0] = value<float>(input), b.colour.x = value<float>(input);
    fill(p.glows, input);
    fill(p.farMesh.vertices, input);
    fill(p.farMesh.chunks, input);
    if (present & 1) {
        p.farMesh.lift.emplace();
        fill(*p.farMesh.lift, input);
        p.farMesh.liftCols = input.byte() % 4, p.farMesh.liftRows = input.byte() % 4;
    }
    p.sources.resize(input.byte() % 8);
    for (auto& source : p.sources)
        source.firstVertex = input.byte(), source.kind = input.byte();
    fill(p.trees, input);
    fill(p.grass, input);
    if (present & 2) {
        auto& m = p.coverMap.emplace();
        m.cellsAcross = input.byte() % 4, m.cellsDown = input.byte() % 4;
        fill(m.cells, input);
        m.pages.resize(std::size_t(input.byte() % 2) * 64 * 64);
        m.sparse = present & 4;
    }
    fill(p.shadowUprights, input);
    p.hairpinCount = input.byte();
    return p;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const tarvik::fuzz::ScratchFolder scratch("fuzz_world_terrain_cache");
    static const bool folder = ::setenv("XDG_CACHE_HOME", scratch.path().c_str(), 1) == 0;
    if (!folder)
        tarvik::fuzz::fail("no cache folder");
    static const TerrainCache::Key key = TerrainCache::keyOf({}, "fuzz");
    tarvik::fuzz::FuzzInput input(data, size);
    const std::uint8_t mode = input.byte();
    const std::size_t routePoints = input.byte() % 4;
    if (mode & 1) {
        const auto bytes = input.rest();
        const auto parsed = TerrainCache::parse(bytes, key, routePoints);
        // The folder's read costs a file's write first: asked for by the input.
        if (!(mode & 2))
            return 0;
        if (!vw::gpu::CacheFile::write(TerrainCache::fileOf(key), bytes))
            tarvik::fuzz::fail("no cache file could be written");
        const auto loaded = TerrainCache::load(key, routePoints);
        if (parsed.has_value() != loaded.has_value())
            tarvik::fuzz::fail("a file read from the folder read otherwise than from memory");
        if (parsed) {
            const auto again = TerrainCache::serialise(key, *parsed);
            if (again.size() != bytes.size())
                tarvik::fuzz::fail("a file that passed every check wrote back at another length");
            if (TerrainCache::serialise(key, *loaded) != again)
                tarvik::fuzz::fail("a file read from the folder read otherwise than from memory");
        }
        return 0;
    }
    const Parts parts = partsOf(input, routePoints);
    const std::vector<std::uint8_t> file = TerrainCache::serialise(key, parts);
    if (TerrainCache::parse(file, TerrainCache::keyOf({}, "other"), routePoints))
        tarvik::fuzz::fail("a file was read for another key");
    const auto back = TerrainCache::parse(file, key, routePoints);
    if (back && TerrainCache::serialise(key, *back) != file)
        tarvik::fuzz::fail("a result read back wrote another file");
    if (back) {
        const std::uint8_t lead[] = {3, std::uint8_t(routePoints)};
        tarvik::fuzz::writeSeed(lead, file);
        // The lists fit one another: every chunk's vertices lie in its list.
        for (const auto& chunk : back->chunks) {
            if (std::uint64_t(chunk.firstVertex) + chunk.vertexCount > back->vertices.size())
                tarvik::fuzz::fail("a chunk reaches past its vertices");
        }
        if (back->heightField.values.size() != back->heightField.tiles.storedVertices)
            tarvik::fuzz::fail("heights of another count than the stored tiles");
    }
    return 0;
}
