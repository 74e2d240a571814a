#include "signs/VillageSigns.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

#include "signs/GlyphFont.h"
#include "signs/SignPlate.h"

namespace vw::terrain::village_signs {
namespace {

using road_lines::Plan;

constexpr int kNoLabel = -1;
constexpr float kCell = 64;

struct Run {
    size_t first, last;
    int label;
};

int64_t cellKey(int64_t cx, int64_t cz) { return (cx << 32) ^ (cz & 0xffffffff); }
int64_t cellOf(float v) { return int64_t(std::floor(v / kCell)); }

bool contains(const scenery::Points &outline, Plan p) {
    bool inside = false;
    for (size_t i = 0, n = outline.size(); i < n; ++i) {
        const scenery::Point &a = outline[i], &b = outline[(i + 1) % n];
        if ((a[1] > p.z) != (b[1] > p.z) && p.x < a[0] + (p.z - a[1]) * (b[0] - a[0]) / (b[1] - a[1])) inside = !inside;
    }
    return inside;
}

std::vector<Run> runsOf(const std::vector<int> &labels, size_t first, size_t last) {
    std::vector<Run> runs;
    for (size_t j = first; j <= last; ++j) {
        if (runs.empty() || runs.back().label != labels[j]) runs.push_back({j, j, labels[j]});
        else runs.back().last = j;
    }
    return runs;
}

// Short runs take their neighbours' label, shortest first, until every run is 60 samples or
// longer or one run is left.
void smooth(std::vector<int> &labels) {
    if (labels.empty()) return;
    std::vector<Run> runs = runsOf(labels, 0, labels.size() - 1);
    auto span = [](const Run &r) { return r.last - r.first + 1; };
    while (runs.size() >= 2) {
        size_t pick = runs.size();
        for (size_t i = 0; i < runs.size(); ++i)
            if (span(runs[i]) < 60 && (pick == runs.size() || span(runs[i]) < span(runs[pick]))) pick = i;
        if (pick == runs.size()) break;
        int label;
        if (pick == 0) label = runs[1].label;
        else if (pick + 1 == runs.size()) label = runs[pick - 1].label;
        else if (runs[pick - 1].label == runs[pick + 1].label) label = runs[pick - 1].label;
        else label = span(runs[pick + 1]) > span(runs[pick - 1]) ? runs[pick + 1].label : runs[pick - 1].label;
        runs[pick].label = label;
        // Merge equal neighbours again.
        std::vector<Run> merged;
        for (const Run &r : runs) {
            if (!merged.empty() && merged.back().label == r.label) merged.back().last = r.last;
            else merged.push_back(r);
        }
        runs = std::move(merged);
    }
    for (const Run &r : runs)
        for (size_t j = r.first; j <= r.last; ++j) labels[j] = r.label;
}

struct Maker {
    const std::vector<std::string> &names;
    size_t start, n;
    std::vector<Post> &out;

    void make(size_t j, std::vector<std::pair<SignKind, int>> entries) const {
        std::vector<SignEntry> front, back;
        for (const auto &[kind, label] : entries)
            if (label != kNoLabel) front.push_back({kind, names[size_t(label)]});
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            const SignKind flipped = it->first == SignKind::placeName ? SignKind::endOfPlace : SignKind::placeName;
            if (it->second != kNoLabel) back.push_back({flipped, names[size_t(it->second)]});
        }
        std::stable_sort(back.begin(), back.end(), [](const SignEntry &a, const SignEntry &b) {
            return uint8_t(a.kind) < uint8_t(b.kind);
        });
        const float at = 2.0f * float((start + j) % n);
        if (!front.empty()) out.push_back({std::move(front), at, 1.0f});
        if (!back.empty()) out.push_back({std::move(back), at, -1.0f});
    }
};

} // namespace

namespace {

// 1. The route sampled every 2 m.
std::vector<Plan> samplesOf(const route::Route &route, size_t n) {
    std::vector<Plan> samples(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec3 p = route.sample(2.0f * float(i)).position;
        samples[i] = {p.x, p.z};
    }
    return samples;
}

// 2. The buildings on 64 m cells (not of kinds 2, 4 or 6); 3. those within 32 m of each sample.
std::vector<std::vector<uint32_t>> buildingsNear(const scenery::SceneryData &scenery, Plan offset,
                                                 const std::vector<Plan> &samples) {
    const size_t n = samples.size();
    std::unordered_map<int64_t, std::vector<uint32_t>> buildingCells;
    for (size_t b = 0; b < scenery.buildings.size(); ++b) {
        const scenery::Building &bd = scenery.buildings[b];
        if (bd.kind == 2 || bd.kind == 4 || bd.kind == 6) continue;
        buildingCells[cellKey(cellOf(bd.centre[0] + offset.x), cellOf(bd.centre[1] + offset.z))].push_back(uint32_t(b));
    }
    std::vector<std::vector<uint32_t>> near(n);
    for (size_t i = 0; i < n; ++i) {
        const int64_t cx = cellOf(samples[i].x), cz = cellOf(samples[i].z);
        for (int64_t dz = -1; dz <= 1; ++dz)
            for (int64_t dx = -1; dx <= 1; ++dx) {
                const auto it = buildingCells.find(cellKey(cx + dx, cz + dz));
                if (it == buildingCells.end()) continue;
                for (uint32_t b : it->second) {
                    const scenery::Building &bd = scenery.buildings[b];
                    const float r = std::hypot(bd.halfLength, bd.halfWidth);
                    const float d = std::hypot(bd.centre[0] + offset.x - samples[i].x, bd.centre[1] + offset.z - samples[i].z);
                    if (d - r < 32.0f) near[i].push_back(b);
                }
            }
    }
    return near;
}

// 4. The place label of each sample: an index into the distinct names (byte-equal names
// share one), numbered in file order, which go into `names`.
std::vector<int> routeLabels(const scenery::SceneryData &scenery, Plan offset, const std::vector<Plan> &samples,
                             std::vector<std::string> &names) {
    const size_t n = samples.size();
    std::vector<int> placeLabel(scenery.places.size(), kNoLabel);
    {
        std::unordered_map<std::string, int> index;
        for (size_t k = 0; k < scenery.places.size(); ++k) {
            const auto [it, added] = index.try_emplace(scenery.places[k].name, int(names.size()));
            if (added) names.push_back(scenery.places[k].name);
            placeLabel[k] = it->second;
        }
    }
    std::vector<int> routeLabel(n, kNoLabel);
    for (size_t i = 0; i < n; ++i) {
        const Plan p {samples[i].x - offset.x, samples[i].z - offset.z};
        for (size_t k = 0; k < scenery.places.size(); ++k) {
            const scenery::Place &place = scenery.places[k];
            const auto &bx = place.bounds;
            if (!(bx[0] <= p.x && p.x <= bx[2] && bx[1] <= p.z && p.z <= bx[3])) continue;
            if (place.outline.empty() || !contains(place.outline, p)) continue;
            routeLabel[i] = placeLabel[k];
            break;
        }
    }
    return routeLabel;
}

// 5. Where to start and how to read the route: a loop starts where 150 samples in a row have no
// building near and is read by its built-up clusters, else at a change of label and read by its
// changes of label all the way round; none where a loop has one label all round.
struct Reading {
    size_t start = 0;
    bool byCluster = true;
};

std::optional<Reading> readingOf(const route::Route &route, const std::vector<std::vector<uint32_t>> &near,
                                 const std::vector<int> &routeLabel) {
    const size_t n = near.size();
    size_t start = 0;
    bool byCluster = true;
    if (route.isLoop) {
        // The first sample that begins 150 samples in a row with no building near.
        bool found = false;
        size_t clear = 0;
        for (size_t k = 0; k < n + 149 && !found; ++k) {
            clear = near[k % n].empty() ? clear + 1 : 0;
            if (clear >= 150 && k + 1 >= 150) {
                start = k + 1 - 150;
                found = start < n;
            }
        }
        if (!found) {
            byCluster = false;
            size_t s = 0;
            while (s < n && routeLabel[s] == routeLabel[(s + n - 1) % n]) ++s;
            if (s == n) return std::nullopt;
            start = s;
        }
    }
    return Reading {start, byCluster};
}

// 7. Built-up clusters; 9. posts at each cluster's ends and at its changes of label.
void clusterPosts(const route::Route &route, const std::vector<int> &labels, const std::vector<bool> &built,
                  const std::vector<std::vector<uint32_t>> &near, size_t start, const Maker &maker) {
    const size_t n = labels.size();
    struct Cluster {
        size_t first, last;
        std::set<uint32_t> buildings;
    };
    std::vector<Cluster> clusters;
    for (size_t j = 0; j < n; ++j) {
        if (!built[j]) continue;
        bool join = false;
        if (!clusters.empty()) {
            const size_t last = clusters.back().last, gap = j - last;
            join = gap < 151 || (gap <= 350 && labels[j] != kNoLabel && labels[j] == labels[last]);
        }
        if (join) clusters.back().last = j;
        else clusters.push_back({j, j, {}});
        const std::vector<uint32_t> &b = near[(j + start) % n];
        clusters.back().buildings.insert(b.begin(), b.end());
    }
    // 9. Posts at each cluster's ends and at its changes of label.
    for (const Cluster &c : clusters) {
        if (c.buildings.size() < 3 || !(c.first < c.last)) continue;
        std::vector<Run> runs = runsOf(labels, c.first, c.last);
        while (runs.size() >= 2 && runs.front().last - runs.front().first < 75) {
            runs[1].first = runs.front().first;
            runs.erase(runs.begin());
        }
        while (runs.size() >= 2 && runs.back().last - runs.back().first < 75) {
            runs[runs.size() - 2].last = runs.back().last;
            runs.pop_back();
        }
        if (route.isLoop || (c.first != 0 && c.first + 1 < n)) maker.make(c.first, {{SignKind::placeName, runs.front().label}});
        for (size_t r = 1; r < runs.size(); ++r)
            maker.make(runs[r].first, {{SignKind::placeName, runs[r].label}, {SignKind::endOfPlace, runs[r - 1].label}});
        if (route.isLoop || c.last + 1 < n) maker.make(c.last, {{SignKind::endOfPlace, runs.back().label}});
    }
}

// 11. A back post where the route passes again close by (out and back) would face riders of
// the other pass: it goes.
std::vector<Post> withoutFacingBackPosts(const route::Route &route, const std::vector<Plan> &samples, std::vector<Post> posts) {
    const float L = route.length;
    const size_t n = samples.size();
    std::unordered_map<int64_t, std::vector<uint32_t>> sampleCells;
    for (size_t w = 0; w < n; ++w) sampleCells[cellKey(cellOf(samples[w].x), cellOf(samples[w].z))].push_back(uint32_t(w));
    std::vector<Post> kept;
    for (Post &p : posts) {
        bool drop = false;
        if (p.side <= 0) {
            const route::Sample s = route.sample(p.at);
            const Plan q {s.position.x + 6.0f * s.dz, s.position.z - 6.0f * s.dx};
            const int64_t cx = cellOf(q.x), cz = cellOf(q.z);
            for (int64_t dz = -1; dz <= 1 && !drop; ++dz)
                for (int64_t dx = -1; dx <= 1 && !drop; ++dx) {
                    const auto it = sampleCells.find(cellKey(cx + dx, cz + dz));
                    if (it == sampleCells.end()) continue;
                    for (uint32_t w : it->second) {
                        const float t = std::fabs(2.0f * float(w) - p.at);
                        if (std::hypot(samples[w].x - q.x, samples[w].z - q.z) < 22.0f && std::min(t, L - t) > 80.0f) {
                            drop = true;
                            break;
                        }
                    }
                }
        }
        if (!drop) kept.push_back(std::move(p));
    }
    return kept;
}

} // namespace

std::vector<Post> plan(const route::Route &route, const scenery::SceneryData &scenery, Plan offset) {
    std::vector<Post> posts;
    const float L = route.length;
    if (scenery.places.empty() || !(L >= 1.0f)) return posts;
    const size_t n = size_t(std::ceil(L * 0.5f));

    // 1. Samples every 2 m; 2. buildings on 64 m cells; 3. the buildings near each sample.
    const std::vector<Plan> samples = samplesOf(route, n);
    const std::vector<std::vector<uint32_t>> near = buildingsNear(scenery, offset, samples);

    // 4. The place label of each sample.
    std::vector<std::string> names;
    const std::vector<int> routeLabel = routeLabels(scenery, offset, samples, names);

    // 5. Where to start and how to read the route.
    const std::optional<Reading> reading = readingOf(route, near, routeLabel);
    if (!reading) return posts;
    const size_t start = reading->start;
    std::vector<int> labels(n);
    std::vector<bool> built(n);
    for (size_t j = 0; j < n; ++j) labels[j] = routeLabel[(j + start) % n], built[j] = !near[(j + start) % n].empty();

    // 6. Short runs of labels are smoothed away.
    smooth(labels);

    const Maker maker {names, start, n, posts};
    if (!reading->byCluster) {
        // 8. A post at every change of label, all the way round.
        const std::vector<Run> runs = runsOf(labels, 0, n - 1);
        if (runs.size() >= 2)
            for (size_t r = 0; r < runs.size(); ++r) {
                const Run &before = runs[(r + runs.size() - 1) % runs.size()];
                if (runs[r].label != before.label)
                    maker.make(runs[r].first, {{SignKind::placeName, runs[r].label}, {SignKind::endOfPlace, before.label}});
            }
    } else {
        clusterPosts(route, labels, built, near, start, maker);
    }

    // 11. Back posts facing the other pass of an out and back go.
    return withoutFacingBackPosts(route, samples, std::move(posts));
}

Placed place(const std::vector<Post> &posts, const SpotSearch &search) {
    Placed out;
    const glyphs::Font &font = glyphs::font();
    for (const Post &post : posts) {
        // 1. Only plates the font can letter.
        std::vector<SignEntry> entries;
        for (const SignEntry &e : post.signs)
            if (font.covers(e.text)) entries.push_back(e);
        if (entries.empty()) continue;
        // 2. The plates' size; 3. a free spot for the post.
        const float hw = 0.5f * sign_plate::size(entries).width;
        const std::optional<SignSpot> spot = search ? search(post.at, post.side, hw) : std::nullopt;
        if (!spot) continue;
        // 4. The plates face the riders they are meant for.
        const Plan facing = post.side > 0 ? -spot->direction : spot->direction;
        for (const SignEntry &e : entries)
            out.signs.push_back({e.text, spot->position, facing, post.at + spot->along, post.side, hw, e.kind});
        out.posts.push_back({{spot->position.x, spot->y, spot->position.z}, facing, std::move(entries), hw});
    }
    return out;
}

} // namespace vw::terrain::village_signs
