/*
 * Computes the line ridden through the route: a sideways offset for each route point and three
 * curvatures, which the lookups then read at any distance. Line::build measures the route's
 * curvature, has bounded find offsets that flatten the bends within the limits, refines them on
 * the displaced points and fades them out near turns. The curvatures come last because they are
 * taken from the finished offsets. Positive offsets lie to the rider's right and positive
 * curvature bends right. The lookups need the same route that the line was built from.
 */
#include "route/Line.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace vw::line {
namespace {

// The offset's limit to either side. Widening the float value means that a result clamped here
// turns back into exactly 2.7f.
constexpr double kBound = double(2.7f);
// The offset used wherever nothing else decides: near turns, on routes of fewer than 5 points and
// as the solver's start.
constexpr double kRest = double(1.3f);
// Weight of the pull towards kRest. It is tiny beside the curvature terms, but keeps the matrix
// positive definite where the rows leave an offset undetermined.
constexpr double kEpsilon = 9.740909103400246e-7; // (π/100)⁴

double smoothstep(double u) {
    u = std::clamp(u, 0.0, 1.0);
    return u * u * (3 - 2 * u);
}

// Index rule: wrapped on a loop, clamped on an open route.
size_t index(int64_t i, size_t n, bool loop) {
    // The remainder of a negative number is negative in C++, hence the second step: for n = 10, −1
    // gives −1, then 9. On an open route −1 gives 0.
    if (loop) return size_t(((i % int64_t(n)) + int64_t(n)) % int64_t(n));
    return size_t(std::clamp<int64_t>(i, 0, int64_t(n) - 1));
}

struct V2 {
    double x = 0, z = 0;
};

// Turn weight (0 within 16 m of a turn, 1 from 32 m) and the turn bump of point i.
std::pair<double, double> turnWeight(const route::Route &r, size_t i) {
    const float d = r.reduce(r.distances[i]);
    // The first listed turn within 32 m decides alone. At 24 m the weight is 0.5; the bump is
    // strongest at the turn itself, about −0.44, and ends some 4.28 m either side.
    for (float t : r.turns) {
        const double g = double(d) - double(t);
        if (std::fabs(g) < 32) {
            const double weight = smoothstep((std::fabs(g) - 16) * 0.0625);
            const double h = g * 0.5 / 4.2833385 + 0.5;
            const double bump = (h >= 0 && h < 1) ? h * (1 - h) * (-18.849556) / 10.69796 : 0;
            return {weight, bump};
        }
    }
    return {1, 0};
}

// The pentadiagonal band: diagonal, first and second off-diagonals.
struct Band {
    std::vector<double> d, e1, e2;
    explicit Band(size_t n) : d(n), e1(n), e2(n) {}
    // Row k of the symmetric matrix times x. Only the upper half is stored, so the entries left of
    // the diagonal are read from rows k − 1 and k − 2.
    double times(const std::vector<double> &x, size_t k) const {
        const size_t n = d.size();
        double s = d[k] * x[k];
        if (k + 1 < n) s += e1[k] * x[k + 1];
        if (k >= 1) s += e1[k - 1] * x[k - 1];
        if (k + 2 < n) s += e2[k] * x[k + 2];
        if (k >= 2) s += e2[k - 2] * x[k - 2];
        return s;
    }
};

// Solves (diag, e1, e2) x = rhs by LDLᵀ.
std::vector<double> solveBand(const std::vector<double> &diag, const std::vector<double> &e1,
                              const std::vector<double> &e2, const std::vector<double> &rhs) {
    // L has ones on its diagonal and a and b below it, and piv is D. No pivoting is done, so the
    // matrix must be positive definite; bounded ensures this with kEpsilon and its positive
    // barrier terms.
    const size_t n = diag.size();
    std::vector<double> piv(n), a(n), b(n), y(n), x(n);
    for (size_t k = 0; k < n; ++k) {
        double dk = diag[k];
        if (k >= 1) dk -= a[k - 1] * a[k - 1] * piv[k - 1];
        if (k >= 2) dk -= b[k - 2] * b[k - 2] * piv[k - 2];
        piv[k] = dk;
        double ak = k + 1 < n ? e1[k] : 0;
        if (k >= 1 && k + 1 < n) ak -= b[k - 1] * a[k - 1] * piv[k - 1];
        a[k] = ak / dk;
        b[k] = k + 2 < n ? e2[k] / dk : 0;
    }
    for (size_t k = 0; k < n; ++k) {
        double v = rhs[k];
        if (k >= 1) v -= a[k - 1] * y[k - 1];
        if (k >= 2) v -= b[k - 2] * y[k - 2];
        y[k] = v;
    }
    // Divides by D and substitutes back through Lᵀ in one sweep, from the end, since x[k] needs
    // x[k + 1] and x[k + 2].
    for (size_t k = n; k-- > 0;) {
        double v = y[k] / piv[k];
        if (k + 1 < n) v -= a[k] * x[k + 1];
        if (k + 2 < n) v -= b[k] * x[k + 2];
        x[k] = v;
    }
    return x;
}

} // namespace

// Minimises the sum of w · (a·x[j] + b·x[j+1] + c·x[j+2] + r)² plus the weak pull to kRest, with
// every x between −kBound and kBound. It is a primal-dual interior point method: x stays strictly
// inside the bounds, and zl and zu are the multipliers of the lower and upper one.
std::vector<double> bounded(const std::vector<Row> &rows, size_t n) {
    Band H(n);
    std::vector<double> g(n, double(1.3f) * kEpsilon);
    std::fill(H.d.begin(), H.d.end(), kEpsilon);
    for (size_t j = 0; j < rows.size(); ++j) {
        const Row &r = rows[j];
        // Row j touches x[j] to x[j + 2], so rows that would reach past the end are left out.
        if (j + 2 >= n) break;
        H.d[j] += r.w * r.a * r.a;
        H.d[j + 1] += r.w * r.b * r.b;
        H.d[j + 2] += r.w * r.c * r.c;
        H.e1[j] += r.w * r.a * r.b;
        H.e1[j + 1] += r.w * r.b * r.c;
        H.e2[j] += r.w * r.a * r.c;
        g[j] -= r.w * r.a * r.r;
        g[j + 1] -= r.w * r.b * r.r;
        g[j + 2] -= r.w * r.c * r.r;
    }
    std::vector<double> x(n, kRest), zl = H.d, zu = H.d, saved = x, hx(n), gamma(n), dx, dzl(n), dzu(n);
    std::vector<double> diag(n), rhs(n);
    for (int iteration = 0; iteration < 80; ++iteration) {
        double sumGamma = 0, maxGamma = 0, maxRho = 0;
        for (size_t k = 0; k < n; ++k) {
            const double d = H.d[k];
            hx[k] = H.times(x, k);
            gamma[k] = ((x[k] + kBound) * zl[k] + (kBound - x[k]) * zu[k]) / d;
            const double rho = std::fabs((hx[k] - g[k] - zl[k] + zu[k]) / d);
            sumGamma += gamma[k];
            maxGamma = std::max(maxGamma, gamma[k]);
            // std::max would drop a NaN given as its second argument; taken over explicitly, it
            // stays in maxRho and stops the loop below.
            maxRho = std::isnan(rho) ? rho : std::max(maxRho, rho);
        }
        // Returns the last iterate whose measures were finite, or the start at kRest if there was
        // none.
        if (!std::isfinite(sumGamma) || !std::isfinite(maxRho)) return saved;
        saved = x;
        if (maxRho < 1e-6 && maxGamma < 1e-8) return x;
        // Aims at a tenth of the mean product of slack and multiplier over the 2n bounds, so the
        // iterates approach the bounds gradually.
        const double mu = 0.1 * sumGamma / (2.0 * double(n));
        for (size_t k = 0; k < n; ++k) {
            const double d = H.d[k], lo = x[k] + kBound, hi = kBound - x[k];
            diag[k] = d + zl[k] / lo + zu[k] / hi;
            rhs[k] = g[k] - hx[k] + (1 / lo - 1 / hi) * mu * d;
        }
        dx = solveBand(diag, H.e1, H.e2, rhs);
        // One step length for x and both multipliers, at most 99.5 % of the way to the first limit
        // met. Slacks and multipliers thus stay positive, as the divisions by lo and hi require.
        double alpha = 1;
        for (size_t k = 0; k < n; ++k) {
            const double d = H.d[k], lo = x[k] + kBound, hi = kBound - x[k];
            dzl[k] = mu * d / lo - zl[k] - zl[k] / lo * dx[k];
            dzu[k] = mu * d / hi - zu[k] + zu[k] / hi * dx[k];
            if (dx[k] < 0) alpha = std::min(alpha, 0.995 * lo / -dx[k]);
            if (dx[k] > 0) alpha = std::min(alpha, 0.995 * hi / dx[k]);
            if (dzl[k] < 0) alpha = std::min(alpha, 0.995 * zl[k] / -dzl[k]);
            if (dzu[k] < 0) alpha = std::min(alpha, 0.995 * zu[k] / -dzu[k]);
        }
        for (size_t k = 0; k < n; ++k) {
            x[k] += alpha * dx[k];
            zl[k] += alpha * dzl[k];
            zu[k] += alpha * dzu[k];
        }
    }
    return x;
}

Line Line::build(const route::Route &r) {
    Line l;
    const size_t n = r.points.size();
    if (n == 0) return l;
    const bool loop = r.isLoop;
    std::vector<double> weight(n), bump(n), kw(n);
    std::vector<V2> p(n), nrm(n);
    l.kr.resize(n);
    for (size_t i = 0; i < n; ++i) {
        // The change of heading between 6 m before and 6 m after the point, over those 12 m, is
        // the route's curvature there.
        const auto a = r.sample(r.distances[i] - 6), b = r.sample(r.distances[i] + 6);
        const float cross = a.dx * b.dz - a.dz * b.dx, dot = a.dx * b.dx + a.dz * b.dz;
        const double kappa = std::atan2(cross, dot) / 12.0f;
        std::tie(weight[i], bump[i]) = turnWeight(r, i);
        kw[i] = kappa * weight[i];
        const auto t = r.sample(r.distances[i]);
        p[i] = {r.points[i].x, r.points[i].z};
        nrm[i] = {-t.dz, t.dx};
    }
    std::vector<double> off(n, kRest);
    if (n >= 5) {
        const size_t segments = std::max<size_t>(loop ? n : n - 1, 1);
        const double O = double(r.length) / double(segments);
        // A loop is solved with up to 600 m of itself repeated at both ends, so that its seam sees
        // the bends on either side. At 10 m spacing that is 60 points each; m leads from a padded
        // index back to the route point.
        const size_t P = loop && O > 0 ? size_t(std::floor(600 / O)) : 0;
        const size_t N = n + 2 * P;
        auto m = [&](size_t j) { return index(int64_t(j) - int64_t(P), n, loop); };
        std::vector<Row> rows(N - 2);
        const double o2 = 1 / (O * O);
        // First approximation: the line's curvature is the route's plus the second difference of
        // the offset, all rows weighing the same.
        for (size_t j = 0; j + 2 < N; ++j) rows[j] = {o2, -2 * o2, o2, kw[m(j + 1)], 1};
        std::vector<double> x = bounded(rows, N);
        auto point = [&](size_t k, double delta) {
            const V2 &b = p[m(k)], &q = nrm[m(k)];
            return V2 {b.x + q.x * (x[k] + delta), b.z + q.z * (x[k] + delta)};
        };
        // Signed curvature of the circle through three neighbouring displaced points; 0 where
        // points coincide. The deltas shift single offsets for the numeric derivatives below.
        auto curvature = [&](size_t k, double d0, double d1, double d2) {
            const V2 A = point(k, d0), B = point(k + 1, d1), C = point(k + 2, d2);
            const V2 u {B.x - A.x, B.z - A.z}, v {C.x - B.x, C.z - B.z};
            const double D = std::hypot(u.x, u.z) * std::hypot(v.x, v.z) * std::hypot(C.x - A.x, C.z - A.z);
            return D < 1e-12 ? 0.0 : 2 * (u.x * v.z - u.z * v.x) / D;
        };
        for (int t = 1; t <= 6; ++t) {
            const double q = t / 3.0;
            for (size_t k = 0; k + 2 < N; ++k) {
                const double c0 = curvature(k, 0, 0, 0);
                const double a = (curvature(k, 1e-4, 0, 0) - c0) / 1e-4;
                const double b = (curvature(k, 0, 1e-4, 0) - c0) / 1e-4;
                const double c = (curvature(k, 0, 0, 1e-4) - c0) / 1e-4;
                // Sharp places weigh more from round to round as q grows from 1/3 to 2. A
                // curvature of 0.004 weighs 2^q, so 4 in the last round; one of 0.04 would reach
                // 101² = 10201 and is capped at 10000.
                const double w = std::min(std::pow((c0 * c0 + 1.6e-5) / 1.6e-5, q), 1e4);
                // Linearised around the present x, with the constant term chosen so that bounded
                // returns new offsets and not changes to them.
                rows[k] = {a, b, c, c0 - (a * x[k] + b * x[k + 1] + c * x[k + 2]), w};
            }
            const std::vector<double> y = bounded(rows, N);
            if (!std::all_of(y.begin(), y.end(), [](double v) { return std::isfinite(v); })) break;
            // Goes only 70 % of the way, because the linearisation holds near x alone. Between two
            // points inside the bounds the result is inside them too.
            for (size_t k = 0; k < N; ++k) x[k] += 0.7 * (y[k] - x[k]);
        }
        for (size_t i = 0; i < n; ++i) off[i] = double(float(std::clamp(x[P + i], -kBound, kBound)));
    }
    l.off.resize(n);
    // Near a turn the offset returns to kRest: with weight 0.5, 2.7 becomes 1.3 + 1.4 · 0.5 = 2.0.
    for (size_t i = 0; i < n; ++i) l.off[i] = float(kRest + (off[i] - kRest) * weight[i]);
    // The racing line's own curvature over the points it passes.
    std::vector<V2> q(n);
    for (size_t i = 0; i < n; ++i) q[i] = {p[i].x + nrm[i].x * l.off[i], p[i].z + nrm[i].z * l.off[i]};
    auto direction = [&](int64_t a) {
        // Without this clamp, a = −3 on an open route would take point 0 as both neighbours and
        // get the fallback direction; clamped, it gets the direction from point 0 to point 1.
        if (!loop) a = std::clamp<int64_t>(a, 0, int64_t(n) - 1);
        const V2 &f = q[index(a + 1, n, loop)], &b = q[index(a - 1, n, loop)];
        const double dx = f.x - b.x, dz = f.z - b.z, inv = 1 / std::hypot(dx, dz);
        if (!(inv > 0) || !std::isfinite(inv)) return V2 {0, 1};
        return V2 {dx * inv, dz * inv};
    };
    l.kn.resize(n);
    for (size_t i = 0; i < n; ++i) {
        double lambda = 0;
        // The length of the six pieces from three points before to three after, over which the
        // change of direction is spread. Pieces beyond an open end have length 0.
        for (int64_t j = int64_t(i) - 3; j <= int64_t(i) + 2; ++j) {
            const V2 &a = q[index(j, n, loop)], &b = q[index(j + 1, n, loop)];
            lambda += std::hypot(b.x - a.x, b.z - a.z);
        }
        double rho = 0;
        if (lambda >= 0.001) {
            const V2 a = direction(int64_t(i) - 3), b = direction(int64_t(i) + 3);
            rho = std::atan2(a.x * b.z - a.z * b.x, a.x * b.x + a.z * b.z) / lambda;
        }
        l.kn[i] = float(rho * weight[i] + bump[i]);
        l.kr[i] = float(kw[i] + bump[i]);
    }
    // Held curvature: the smaller of the largest same-signed curvature within 14 m behind and ahead.
    l.kc.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const float c = l.kn[i];
        // A NaN must stay a NaN in kc; copysign would turn it into a plain sign and the
        // neighbours' values would hide it.
        const float sigma = std::isnan(c) ? std::numeric_limits<float>::quiet_NaN() : std::copysign(1.0f, c);
        auto walk = [&](int step) {
            float best = 0;
            int64_t j = int64_t(i);
            for (size_t steps = 0; steps < n; ++steps, j += step) {
                if (!loop && (j < 0 || j >= int64_t(n))) break;
                const size_t k = index(j, n, loop);
                // Unrolls the loop's distances: j = −1 is the last point one length earlier, so it
                // lies just behind the start.
                const double wraps = std::floor(double(j) / double(n));
                const double at = double(r.distances[k]) + wraps * double(r.length);
                if (std::fabs(at - double(r.distances[i])) > 14) break;
                best = std::max(best, sigma * l.kn[k]);
            }
            return best;
        };
        // Both walks include the point itself, so the value is never weaker than kn. A dip between
        // peaks of 0.03 and 0.05 within reach is held at 0.03, while a bend's outer flank is not
        // raised.
        l.kc[i] = sigma * std::min(walk(-1), walk(1));
    }
    return l;
}

float Line::at(const std::vector<float> &values, const route::Route &r, float d) {
    const size_t n = values.size();
    if (n == 0) return 0;
    const float x = r.reduce(d);
    auto it = std::upper_bound(r.distances.begin(), r.distances.end(), x);
    // The last point at or before x. This relies on ascending distances.
    size_t i = it == r.distances.begin() ? 0 : std::min(size_t(it - r.distances.begin()) - 1, n - 1);
    size_t next = i + 1;
    float sNext;
    if (next < n) {
        sNext = r.distances[next];
    } else if (r.isLoop) {
        next = 0;
        sNext = r.length;
    } else {
        next = i;
        sNext = r.distances[i];
    }
    const float t = std::clamp((x - r.distances[i]) / std::max(sNext - r.distances[i], 1e-4f), 0.0f, 1.0f);
    return values[i] + t * (values[next] - values[i]);
}

Curvatures Line::at(const route::Route &r, float d) const { return {at(kr, r, d), at(kn, r, d), at(kc, r, d)}; }

// A uniform cubic B-spline over four neighbouring offsets. It smooths and does not pass through
// them: 1.3, 2.5, 1.3 gives (1.3 + 4 · 2.5 + 1.3) / 6 = 2.1 at the middle point. The weights are
// not negative and sum to 1, so the result keeps within the stored offsets' range.
float Line::offset(const route::Route &r, float d) const {
    const size_t n = off.size();
    if (n == 0) return float(kRest);
    const float x = r.reduce(d);
    auto it = std::upper_bound(r.distances.begin(), r.distances.end(), x);
    const size_t i = it == r.distances.begin() ? 0 : std::min(size_t(it - r.distances.begin()) - 1, n - 1);
    float t;
    if (i + 1 < n) {
        t = std::clamp((x - r.distances[i]) / std::max(r.distances[i + 1] - r.distances[i], 1e-4f), 0.0f, 1.0f);
    } else if (r.isLoop) {
        t = std::clamp((x - r.distances[i]) / std::max(r.length - r.distances[i], 1e-4f), 0.0f, 1.0f);
    } else {
        // Past an open route's end v1, v2 and v3 are all the last offset, so t = 1 returns exactly
        // that.
        t = x > r.distances[i] ? 1.0f : 0.0f;
    }
    const bool loop = r.isLoop;
    const float v0 = off[index(int64_t(i) - 1, n, loop)], v1 = off[i], v2 = off[index(int64_t(i) + 1, n, loop)],
                v3 = off[index(int64_t(i) + 2, n, loop)];
    const float u = 1 - t;
    return v0 * u * u * u / 6 + v1 * (3 * t * t * t - 6 * t * t + 4) / 6 + v2 * (3 * t * t - 3 * t * t * t + 3 * t + 1) / 6 +
           v3 * t * t * t / 6;
}

} // namespace vw::line
