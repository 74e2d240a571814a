/*
 * Walks the lattice row by row, turning each cell with a plantable corner into a polygon and
 * collecting the lines that cut through it. A miter needs the neighbouring edge's normal, so the
 * joints are gathered only after the walk, keyed by the exact bits of the edge ends. This relies
 * on neighbouring cells computing a shared crossing identically.
 */
#include "fields/MaizeOutline.h"

#include <bit>
#include <cmath>
#include <limits>

namespace vw::terrain::maize {

uint64_t pointKey(Plan p) { return uint64_t(std::bit_cast<uint32_t>(p.x)) << 32 | std::bit_cast<uint32_t>(p.z); }

Plan Outline::miterAt(Plan p) const {
    const auto it = miters.find(pointKey(p));
    return it == miters.end() ? Plan {0, 0} : it->second;
}

Plan miterOf(Plan own, const Plan *other) {
    if (!other) return own;
    // Opposite normals sum to zero; the fallback then gives g = 1 and the edge keeps its own
    // normal.
    const Plan v = road_lines::unitOr(own + *other, own);
    const float g = road_lines::dot(own, v);
    // Normals 90° apart give g = 0.707 and a miter 1.414 long; the limit of 0.5 keeps the length
    // under 2.
    return g > 0.5f ? v * (1 / g) : own;
}

namespace {

// The crossing between a plantable end p and an unplantable end q, after six halvings.
Plan crossing(Plan p, Plan q, const Plantable &plantable) {
    // p stays plantable and q unplantable throughout. A 3 m side shrinks to 3/64, about 0.05 m,
    // and the middle of that is returned.
    for (int k = 0; k < 6; ++k) {
        const Plan mid = (p + q) * 0.5f;
        if (plantable(mid.x, mid.z)) p = mid;
        else q = mid;
    }
    return (p + q) * 0.5f;
}

// The outward normal of a boundary segment: away from its cell's centroid, then turned round when
// the plantable side lies the other way.
Plan outward(Plan a, Plan b, Plan centroid, const Plantable &plantable) {
    const Plan d = b - a;
    const float inv = 1 / road_lines::length(d);
    // Ends that coincide give an infinite inverse, which isn't normal; the fixed direction keeps
    // NaN out of the result.
    Plan n = std::isnormal(inv) && inv > 0 ? Plan {-d.z * inv, d.x * inv} : Plan {1, 0};
    const Plan mid = (a + b) * 0.5f;
    if (road_lines::dot(n, centroid - mid) > 0) n = -n;
    const Plan out = mid + n * 0.5f, in = mid - n * 0.5f;
    // Probes half a metre to each side and turns the normal only when both answers contradict it.
    if (plantable(out.x, out.z) && !plantable(in.x, in.z)) n = -n;
    return n;
}

} // namespace

Outline outline(const Lattice &L, const Plantable &plantable) {
    Outline o;
    if (L.i1 <= L.i0 || L.j1 <= L.j0) return o;
    const size_t width = size_t(L.i1 - L.i0) + 1;
    std::vector<uint8_t> low(width), high(width);
    auto row = [&](uint32_t j, std::vector<uint8_t> &mask) {
        for (uint32_t i = L.i0; i <= L.i1; ++i) {
            const Plan p = L.at(i, j);
            mask[i - L.i0] = plantable(p.x, p.z) ? 1 : 0;
        }
    };
    struct Pending {
        Plan a, b, centroid;
    };
    std::vector<Pending> pending;
    row(L.j0, low);
    for (uint32_t j = L.j0; j < L.j1; ++j) {
        row(j + 1, high);
        for (uint32_t i = L.i0; i < L.i1; ++i) {
            const size_t k = i - L.i0;
            const Plan corner[4] = {L.at(i, j), L.at(i + 1, j), L.at(i + 1, j + 1), L.at(i, j + 1)};
            const bool in[4] = {low[k] != 0, low[k + 1] != 0, high[k + 1] != 0, high[k] != 0};
            if (!in[0] && !in[1] && !in[2] && !in[3]) continue;
            OutlineCell cell;
            for (int c = 0; c < 4; ++c) {
                const int next = (c + 1) % 4;
                if (in[c]) cell.points.push_back({corner[c], false});
                // The plantable corner is passed first whichever way the walk runs, as crossing()
                // requires, and the cell across this side gets the same bits.
                if (in[c] != in[next])
                    cell.points.push_back({in[c] ? crossing(corner[c], corner[next], plantable)
                                                 : crossing(corner[next], corner[c], plantable),
                                           true});
            }
            Plan sum {0, 0};
            for (const OutlinePoint &p : cell.points) sum = sum + p.p;
            cell.centroid = sum * (1 / float(cell.points.size()));
            if (in[0] && in[1] && in[2] && in[3]) o.fullCells.push_back(corner[0]);
            const size_t n = cell.points.size();
            for (size_t p = 0; p < n; ++p) {
                const OutlinePoint &s = cell.points[p], &t = cell.points[(p + 1) % n];
                // Two crossings in a row have only unplantable corners between them, so the line
                // joining them is boundary. With corners 0 and 2 plantable there are six points
                // and two such pairs.
                if (s.crossing && t.crossing) pending.push_back({s.p, t.p, cell.centroid});
            }
            o.cells.push_back(std::move(cell));
        }
        // The upper row becomes the lower one of the next pass, so no sample is tested twice.
        std::swap(low, high);
    }

    // Outward normals, then the joints: which edges end at each point.
    o.edges.reserve(pending.size());
    for (const Pending &e : pending) o.edges.push_back({e.a, e.b, outward(e.a, e.b, e.centroid, plantable), {}, {}});
    pending = {};
    std::unordered_map<uint64_t, std::vector<uint32_t>> joints;
    for (uint32_t e = 0; e < o.edges.size(); ++e) {
        joints[pointKey(o.edges[e].a)].push_back(e);
        joints[pointKey(o.edges[e].b)].push_back(e);
    }
    auto miter = [&](uint32_t e, Plan p) {
        for (uint32_t f : joints[pointKey(p)])
            if (f != e) return miterOf(o.edges[e].n, &o.edges[f].n);
        return miterOf(o.edges[e].n, nullptr);
    };
    for (uint32_t e = 0; e < o.edges.size(); ++e) {
        Edge &edge = o.edges[e];
        edge.ma = miter(e, edge.a);
        // A later edge at the same joint overwrites this entry. Below 120° the two agree up to
        // rounding; from there on the map holds the later edge's own normal.
        o.miters[pointKey(edge.a)] = edge.ma;
        edge.mb = miter(e, edge.b);
        o.miters[pointKey(edge.b)] = edge.mb;
    }
    return o;
}

} // namespace vw::terrain::maize
