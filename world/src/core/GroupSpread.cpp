/*
 * Works out how far each rider must shift sideways from its own line so that riders close together
 * do not overlap, and how near each is to its neighbours. Each frame spreadRiders copies the
 * riders into plain members and eases them towards the offsets spread returns. Inside spread the
 * data runs from sorted order to close pairs, to a side for each pair, to offsets relaxed in
 * sweeps. The side table is the state spread carries between frames, so a pair holds its sides
 * until it drifts apart. Side counts and free slots must be read before constraints adds and drops
 * pairs.
 */
#include "core/GroupSpread.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <unordered_set>

#include "core/World.h"

namespace vw {
namespace {

// Both orders of two ids give one key, with the smaller id in the high half, where sideCounts
// looks for it.
uint64_t pairKey(uint32_t a, uint32_t b) {
    uint32_t lo = std::min(a, b), hi = std::max(a, b);
    return (uint64_t(lo) << 32) | hi;
}

// Rider a is behind b or level with it. The gap g is adjusted for the riders' scale, width is the
// full room the pair needs, required is that room eased in with nearness, and expected is how far
// the shared heading shifts b sideways from a.
struct ClosePair {
    size_t a, b;
    float g, required, width, expected;
};

// Asks that second ride at least required to the right of first, towards larger values, once
// expected is taken off. Share is the part of a shortfall first gives way; a pinned rider yields
// only if both are pinned.
struct Constraint {
    size_t first, second;
    float required, expected, share;
    bool firstPinned, secondPinned;
};

// 1. How many riders each rider has to its left and to its right, by the sides the table keeps.
std::unordered_map<uint32_t, std::pair<int, int>> sideCounts(const std::unordered_map<uint64_t, PairSide> &table) {
    std::unordered_map<uint32_t, std::pair<int, int>> counts; // riders to the left, to the right
    for (const auto &[k, side] : table) {
        uint32_t lo = uint32_t(k >> 32), hi = uint32_t(k);
        uint32_t left = side.lowLeft ? lo : hi, right = side.lowLeft ? hi : lo;
        counts[left].second += 1;
        counts[right].first += 1;
    }
    return counts;
}

// 2. The riders in order of their position along the route.
std::vector<size_t> byPosition(const std::vector<GroupMember> &M) {
    size_t n = M.size();
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    auto totalKey = [](float f) {
        int32_t b = std::bit_cast<int32_t>(f);
        // A negative float's bits grow with its magnitude, so flipping all but the sign puts -2
        // before -1. Comparing integers also gives NaN a fixed place, where comparing floats would
        // break the strict ordering the sort needs.
        return b < 0 ? (b ^ 0x7fffffff) : b;
    };
    std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) { return totalKey(M[x].position) < totalKey(M[y].position); });
    return order;
}

// 3. The pairs close enough to keep apart, with the room each needs; each rider's closeness to
// the nearest goes into `out`.
std::vector<ClosePair> closePairs(const std::vector<GroupMember> &M, const std::vector<size_t> &order, float lap, bool isLoop,
                                  std::vector<SpreadResult> &out) {
    size_t n = M.size();
    std::vector<ClosePair> pairs;
    for (size_t i = 0; i < n; ++i) {
        size_t A = order[i];
        for (size_t k = 1; k < n; ++k) {
            size_t j = i + k;
            float extra = 0;
            if (j >= n) {
                if (!isLoop) break;
                j -= n;
                // Past the end the search goes on from the start of the order, one lap further on.
                extra = lap * float((i + k) / n);
            }
            size_t B = order[j];
            float gap = M[B].position + extra - M[A].position;
            if (gap >= 20) break;
            float g = gap / 2 * std::max(M[A].scale + M[B].scale, 0.2f);
            // Full closeness up to g = 3.5, none from 5.5. It is recorded before the width test,
            // so riders can be a group without being pushed apart.
            float close = smoothstep01((g - 5.5f) * -0.5f);
            out[A].closeness = std::max(out[A].closeness, close);
            out[B].closeness = std::max(out[B].closeness, close);
            float dv = std::fabs(M[A].speed - M[B].speed);
            // The distance at which a pair starts to move aside grows with the speed difference:
            // 2.25 at none, 3.5 at 1, 12 at 10. It never falls below 2.25, so the divisor below,
            // 1.85 minus it, cannot reach zero.
            float threshold = std::min(2.5f * dv + 2.25f, std::max(1.2f * dv, 3.5f));
            float c = smoothstep01((g - threshold) / (1.85f - threshold));
            if (c <= 0) continue;
            // Passing a stopped rider at a speed difference over 3 takes 1.0; otherwise the room
            // is 0.6 up to g = 1 and falls to 0.44 by 1.75.
            float base = (dv > 3 && (M[A].stopped || M[B].stopped)) ? 1.0f : 0.6f - 0.16f * smoothstep01((g - 1) / 0.75f);
            float t = std::max(M[A].turning, M[B].turning);
            float width = (1 + 0.25f * t) * base;
            // Riders following one slanted heading differ sideways without being further apart;
            // this is that drift from a to b, fading out as turning nears 1.
            float expected = (1 - t) * g * std::tan(std::clamp((M[A].heading + M[B].heading) / 2, -0.5f, 0.5f));
            pairs.push_back({A, B, g, c * width, width, expected});
        }
    }
    return pairs;
}

// 4-5. The riders in a pair the table does not know yet, and for each a free slot near its line.
std::vector<std::optional<float>> newSlots(const std::vector<GroupMember> &M, const std::vector<ClosePair> &pairs,
                                           const std::unordered_map<uint64_t, PairSide> &table) {
    size_t n = M.size();
    std::vector<std::optional<float>> slot(n);
    std::vector<bool> isNew(n, false);
    for (const auto &p : pairs)
        if (!table.count(pairKey(M[p.a].id, M[p.b].id))) isNew[p.a] = isNew[p.b] = true;
    for (size_t m = 0; m < n; ++m) {
        if (!isNew[m]) continue;
        float W = std::max(std::fabs(M[m].line), 3.3f) + 0.001f;
        float current = M[m].line + M[m].offset;
        struct Nb {
            float p, w;
            int kind;
        }; // 0 free, 1 m rides right, 2 m rides left
        std::vector<Nb> nbs;
        for (const auto &pr : pairs) {
            if (pr.a != m && pr.b != m) continue;
            size_t o = pr.a == m ? pr.b : pr.a;
            // The other rider is carried along the heading to m's own position on the route;
            // expected runs from a to b, hence the sign.
            float p = M[o].line + M[o].offset + (pr.a == m ? -pr.expected : pr.expected);
            int kind = 0;
            auto it = table.find(pairKey(M[m].id, M[o].id));
            if (it != table.end()) {
                bool mLow = M[m].id < M[o].id;
                bool mLeft = mLow == it->second.lowLeft;
                kind = mLeft ? 2 : 1;
            }
            nbs.push_back({p, pr.width, kind});
        }
        // The hundredth of slack keeps rounding from refusing a place exactly one width from a
        // neighbour. A known side also blocks everything beyond that neighbour.
        auto fits = [&](float x) {
            for (const auto &nb : nbs) {
                if (nb.kind == 0 && std::fabs(x - nb.p) < nb.w - 0.01f) return false;
                if (nb.kind == 1 && x < nb.p + nb.w - 0.01f) return false;
                if (nb.kind == 2 && x > nb.p - nb.w + 0.01f) return false;
            }
            return true;
        };
        if (std::fabs(current) <= W && fits(current)) {
            slot[m] = current;
            continue;
        }
        // Candidates are the edges of the neighbours' widths, and the nearest that clears them all
        // wins: from 1.3, with one new neighbour at 1.5 and width 0.6, that is 0.9 rather than
        // 2.1. If none fits, the slot stays empty.
        for (const auto &nb : nbs)
            for (float cand : {nb.p - nb.w, nb.p + nb.w})
                if (std::fabs(cand) <= W && fits(cand) && (!slot[m] || std::fabs(cand - current) < std::fabs(*slot[m] - current)))
                    slot[m] = cand;
    }
    return slot;
}

// 6-7. Each pair's sides, kept or chosen anew, as a constraint on the two offsets; the table
// forgets the pairs no longer close.
std::vector<Constraint> constraints(const std::vector<GroupMember> &M, const std::vector<ClosePair> &pairs,
                                    const std::unordered_map<uint32_t, std::pair<int, int>> &counts,
                                    const std::vector<std::optional<float>> &slot, std::unordered_map<uint64_t, PairSide> &table) {
    std::unordered_set<uint64_t> seen;
    std::vector<Constraint> cons;
    for (const auto &pr : pairs) {
        const GroupMember &A = M[pr.a], &B = M[pr.b];
        uint64_t key = pairKey(A.id, B.id);
        seen.insert(key);
        bool aLow = A.id < B.id;
        PairSide side;
        auto it = table.find(key);
        if (it != table.end()) {
            side = it->second;
        } else {
            bool aMoves;
            // A stopped rider does not make way for a moving one. Between two moving riders the
            // one further off its line moves, with a bias of up to 0.1 towards a.
            if (A.stopped) aMoves = false;
            else if (B.stopped) aMoves = true;
            else aMoves = std::fabs(A.offset) + 0.1f * smoothstep01(pr.g) >= std::fabs(B.offset);
            float a = A.line + A.offset, b = B.line + B.offset - pr.expected;
            size_t mover = aMoves ? pr.a : pr.b;
            const GroupMember &stayer = aMoves ? B : A;
            bool aLeft;
            // Beside a stopped rider the free slot decides, since it was checked against the
            // mover's other neighbours too. Slots are measured at the mover's position, so when b
            // moves, a is carried forward by expected before comparing.
            if (slot[mover] && stayer.stopped) {
                aLeft = aMoves ? *slot[mover] < b : *slot[mover] > a + pr.expected;
            } else if (std::fabs(a - b) > 0.3f) {
                aLeft = a < b;
            } else {
                // Nearly level sideways, the mover takes the stayer's roomier side, each rider
                // known to be there costing 0.6. With the stayer at 1.3 and no others, the left
                // has 4.6 and the right 2.0, so it goes left; a tie sends it right.
                float s = aMoves ? b : a;
                auto cit = counts.find(stayer.id);
                int left = cit == counts.end() ? 0 : cit->second.first, right = cit == counts.end() ? 0 : cit->second.second;
                float roomLeft = s + 3.3f - 0.6f * float(left), roomRight = 3.3f - s - 0.6f * float(right);
                aLeft = aMoves != (roomLeft <= roomRight);
            }
            // Stored by id rather than by a and b, which swap when one rider overtakes the other
            // while the sides must hold.
            side.lowLeft = aLeft == aLow;
            side.lowMoves = aMoves == aLow;
            table[key] = side;
        }
        bool aLeft = side.lowLeft == aLow;
        bool aMoves = side.lowMoves == aLow;
        size_t first = aLeft ? pr.a : pr.b, second = aLeft ? pr.b : pr.a;
        bool firstMoves = (first == pr.a) == aMoves;
        auto pinned = [&](size_t who, bool whoMoves) {
            const GroupMember &x = M[who];
            return x.stopped || (x.local && !whoMoves);
        };
        // The mover takes nine tenths of a shortfall. Expected changes sign when b is the left
        // one, as it was measured from a to b.
        cons.push_back({first, second, pr.required, aLeft ? pr.expected : -pr.expected, firstMoves ? 0.9f : 0.1f,
                        pinned(first, firstMoves), pinned(second, !firstMoves)});
    }
    // 7. Forget pairs not seen.
    for (auto it = table.begin(); it != table.end();) it = seen.count(it->first) ? std::next(it) : table.erase(it);
    return cons;
}

// 8. The offsets that meet the constraints within each rider's room, in sweeps; relaxed ones
// where the plain sweeps do not settle.
std::vector<float> solve(const std::vector<GroupMember> &M, const std::vector<Constraint> &cons) {
    size_t n = M.size();
    // Starting from zero, not from the current offsets, keeps shifts from building up frame after
    // frame.
    std::vector<float> x(n, 0);
    // Corrections apply at once, so later constraints in a sweep see the moved riders. It settles
    // when no shortfall met in a sweep reaches 0.005.
    auto sweeps = [&](bool relaxed) {
        for (int s = 0; s < 60; ++s) {
            float worst = 0;
            for (const auto &c : cons) {
                float v = c.required - ((M[c.second].line + x[c.second]) - c.expected - (M[c.first].line + x[c.first]));
                if (v <= 0) continue;
                worst = std::max(worst, v);
                float wf, ws;
                if (!c.firstPinned && !c.secondPinned) {
                    if (relaxed) {
                        // Each rider moves by 0.15 * v / required whatever the share: 0.3 short of
                        // a required 0.6 moves both by 0.075. Dividing by v cancels the
                        // multiplication further down.
                        float step = 0.15f * v / std::max(c.required, 1e-6f);
                        wf = ws = step / std::max(v, 1e-6f);
                    } else {
                        wf = c.share;
                        ws = 1 - c.share;
                    }
                } else if (c.firstPinned && !c.secondPinned) {
                    wf = 0;
                    ws = 1;
                } else if (!c.firstPinned) {
                    wf = 1;
                    ws = 0;
                } else if (M[c.first].local) {
                    // Both are pinned, so one has to give: the local rider holds and the other
                    // makes all the room.
                    wf = 0;
                    ws = 1;
                } else if (M[c.second].local) {
                    wf = 1;
                    ws = 0;
                } else {
                    wf = ws = 0.5f;
                }
                x[c.first] -= v * wf;
                x[c.second] += v * ws;
            }
            for (size_t i = 0; i < n; ++i) {
                float W = std::max(std::fabs(M[i].line), 3.3f);
                // The room narrows with turning: for W = 3.3 it is -3.3 to 3.3 at 0, -2.0 to 2.55
                // at 0.5 and -0.7 to 1.8 at 1. Widening it to include the rider's line keeps lo at
                // or below hi, as clamp requires, and leaves an offset of 0 allowed.
                float lo = M[i].turning * (W - 0.7f) - W, hi = W + M[i].turning * (1.8f - W);
                lo = std::min(lo, M[i].line);
                hi = std::max(hi, M[i].line);
                x[i] = std::clamp(M[i].line + x[i], lo, hi) - M[i].line;
            }
            if (worst < 0.005f) return true;
        }
        return false;
    };
    // The relaxed sweeps go on from where the plain ones stopped; if they do not settle either,
    // the last offsets stand.
    if (!cons.empty() && !sweeps(false)) sweeps(true);
    return x;
}

} // namespace

std::vector<SpreadResult> spread(const std::vector<GroupMember> &M, std::unordered_map<uint64_t, PairSide> &table,
                                 float lap, bool isLoop) {
    size_t n = M.size();
    std::vector<SpreadResult> out(n);
    if (n == 0) {
        // Nobody rides: no pair interacts, so none keeps its sides for riders who come back later.
        table.clear();
        return out;
    }
    const auto counts = sideCounts(table);
    const std::vector<size_t> order = byPosition(M);
    const std::vector<ClosePair> pairs = closePairs(M, order, lap, isLoop, out);
    const std::vector<std::optional<float>> slot = newSlots(M, pairs, table);
    const std::vector<Constraint> cons = constraints(M, pairs, counts, slot, table);
    const std::vector<float> x = solve(M, cons);
    for (size_t i = 0; i < n; ++i) out[i].offset = x[i];
    return out;
}

void World::spreadRiders(float dt) {
    std::vector<GroupMember> members;
    std::vector<Spread *> spreads;
    std::vector<Cornering *> motions;
    if (!spectator) {
        GroupMember g;
        g.position = routeDistance;
        g.speed = progressValid ? shownSpeed : 0.0f;
        g.scale = motion.scale;
        g.line = motion.lateral;
        g.heading = motion.heading;
        g.offset = spread.offset;
        g.id = 0xFFFFFFFFu;
        g.turning = cornering::path::turning(route, routeDistance);
        g.stopped = !progressValid || shownSpeed < 0.5f;
        g.local = true;
        members.push_back(g);
        spreads.push_back(&spread);
        motions.push_back(&motion);
    }
    for (const auto &rr : remoteRiders) {
        auto it = remotes.find(rr.id);
        if (it == remotes.end()) continue;
        Remote &rm = it->second;
        GroupMember g;
        g.position = rm.routePosition;
        g.speed = rm.valid ? rm.speed : 0.0f;
        g.scale = rm.motion.scale;
        g.line = rm.motion.lateral;
        g.heading = rm.motion.heading;
        g.offset = rm.spread.offset;
        g.id = rr.id;
        g.turning = cornering::path::turning(route, rm.routePosition);
        // A remote rider not yet placed does not count as stopped, so it is not pinned to its line
        // and can be set down beside someone standing there.
        g.stopped = rm.spread.placed && (rr.paused || !rm.valid || rm.speed < 0.5f);
        members.push_back(g);
        spreads.push_back(&rm.spread);
        motions.push_back(&rm.motion);
    }
    // The namespace is needed because the member named spread hides the function here. With no
    // members the call still runs and empties pairSides.
    auto result = vw::spread(members, pairSides, route.length, route.isLoop);
    for (size_t i = 0; i < members.size(); ++i) {
        motions[i]->closeness = result[i].closeness;
        Spread &s = *spreads[i];
        float x = result[i].offset;
        if (!members[i].local && !s.placed) {
            s = {x, 0, 0, true};
            continue;
        }
        cornering::path::Motion m {s.offset, s.rate, s.accel};
        // The third argument grows with the distance left, down to a floor of 0.4: a move of 0.6
        // gives about 0.70, one of 0.3 gives 0.4. Rate and acceleration are kept so the next frame
        // continues the same motion.
        cornering::path::toward(m, x, std::max(std::fabs(x - s.offset) * 1.875f / 1.6f, 0.4f), dt);
        s.offset = m.value;
        s.rate = m.rate;
        s.accel = m.accel;
    }
}

} // namespace vw
