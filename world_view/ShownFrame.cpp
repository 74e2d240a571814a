#include "ShownFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace tarvik {

void ShownFrame::asWritten(QImage& image)
{
    if (image.format() != QImage::Format_RGBA8888_Premultiplied)
        image.reinterpretAsFormat(QImage::Format_RGBA8888_Premultiplied);
}

// A GPU scene graph uploads the world's RGBA as it is and never asks for this.
void ShownFrame::toShown(QImage& written, bool opaque)
{
    written.convertTo(QImage::Format_ARGB32_Premultiplied);
    if (opaque)
        written.reinterpretAsFormat(QImage::Format_RGB32);
}

QImage::Format ShownFrame::shownFormat(bool opaque)
{
    return opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
}

void ShownFrame::copyInto(const QImage& written, int width, int height, bool opaque, QImage& into)
{
    if (into.format() != shownFormat(opaque))
        into.reinterpretAsFormat(shownFormat(opaque));
    width = std::min({width, written.width(), into.width()});
    height = std::min({height, written.height(), into.height()});
    // RGBA premultiplied to ARGB32 premultiplied is red and blue swapped in each pixel's word.
    for (int y = 0; y < height; ++y) {
        const auto* from = reinterpret_cast<const uint32_t*>(written.constScanLine(y));
        auto* to = reinterpret_cast<uint32_t*>(into.scanLine(y));
        for (int x = 0; x < width; ++x) {
            uint32_t p = 0;
            std::memcpy(&p, from + x, 4);
            const uint8_t* c = reinterpret_cast<const uint8_t*>(&p);
            to[x] = uint32_t(c[3]) << 24 | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
        }
    }
}

void ShownFrame::forgetRowsFrom(QImage& image, int row)
{
    if (image.isNull() || row < 0 || row >= image.height())
        return;
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    uchar* bits = image.bits();
    const uintptr_t from = (reinterpret_cast<uintptr_t>(bits) + size_t(row) * size_t(image.bytesPerLine()) + page - 1) / page * page;
    const uintptr_t to = (reinterpret_cast<uintptr_t>(bits) + size_t(image.sizeInBytes())) / page * page;
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

namespace {

// Where each target pixel's centre falls between two neighbouring source pixels: the first one
// and the second's weight out of 256 (at the last pixel, the one before it with all the weight on
// the second, so that the pair is always two pixels side by side).
struct Tap {
    int first = 0;
    uint32_t weight = 0;
};

std::vector<Tap> taps(int from, int into)
{
    std::vector<Tap> all(size_t(std::max(into, 0)));
    const double step = double(from) / into;
    for (int i = 0; i < into; ++i) {
        const double at = std::clamp((i + 0.5) * step - 0.5, 0.0, double(from - 1));
        Tap t;
        t.first = std::min(int(at), std::max(from - 2, 0));
        t.weight = from > 1 ? uint32_t(std::lround((at - t.first) * 256)) : 0;
        all[size_t(i)] = t;
    }
    return all;
}

// Each target column's two weights for the four channels of the pixel pair it reads.
std::vector<uint16_t> columnWeights(const std::vector<Tap>& columns)
{
    std::vector<uint16_t> all(columns.size() * 8);
    for (size_t i = 0; i < columns.size(); ++i)
        for (int c = 0; c < 4; ++c) {
            all[i * 8 + size_t(c)] = uint16_t(256 - columns[i].weight);
            all[i * 8 + 4 + size_t(c)] = uint16_t(columns[i].weight);
        }
    return all;
}

// One source row stretched across: each channel times 256, in 16 bits. A one-pixel row has no
// pair to read and gives its pixel everywhere.
void across(const uint8_t* row, int width, const std::vector<Tap>& columns, const std::vector<uint16_t>& weights,
            uint16_t* out)
{
    size_t i = 0;
    if (width < 2) {
        for (; i < columns.size(); ++i)
            for (int c = 0; c < 4; ++c)
                out[i * 4 + size_t(c)] = uint16_t(row[c] * 256);
        return;
    }
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Two target pixels at a time: each pair's eight bytes, times its weights, halves added.
    const auto weighted = [&](size_t at) {
        const __m128i pair = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + 4 * columns[at].first));
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights.data() + at * 8));
        return _mm_mullo_epi16(_mm_unpacklo_epi8(pair, zero), w);
    };
    for (; i + 2 <= columns.size(); i += 2) {
        const __m128i a = weighted(i), b = weighted(i + 1);
        const __m128i sum = _mm_add_epi16(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i * 4), sum);
    }
#endif
    for (; i < columns.size(); ++i) {
        const uint8_t* a = row + 4 * columns[i].first;
        const uint32_t wa = 256 - columns[i].weight, wb = columns[i].weight;
        for (int c = 0; c < 4; ++c)
            out[i * 4 + size_t(c)] = uint16_t(a[c] * wa + a[4 + c] * wb);
    }
}

// Two stretched rows blended down into a target row: (upper × (256 - weight) + lower × weight) /
// 65536, rounded, as each product's high half ((channel × 256) × (weight × 256) / 65536), which
// needs both weights below 256; a target row on a source row (weight 0) takes that row as it is.
#if defined(__x86_64__)
__attribute__((target("avx2"))) inline __m256i blendWide(const uint16_t* upper, const uint16_t* lower, uint32_t weight,
                                                         __m256i wu, __m256i wl)
{
    const __m256i round = _mm256_set1_epi16(128);
    const __m256i u = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(upper));
    if (weight == 0)
        return _mm256_srli_epi16(_mm256_adds_epu16(u, round), 8);
    const __m256i l = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lower));
    const __m256i sum = _mm256_add_epi16(_mm256_mulhi_epu16(u, wu), _mm256_mulhi_epu16(l, wl));
    return _mm256_srli_epi16(_mm256_adds_epu16(sum, round), 8);
}

__attribute__((target("avx2"))) size_t downWide(const uint16_t* upper, const uint16_t* lower, uint32_t weight,
                                                size_t count, uint8_t* out)
{
    size_t i = 0;
    const __m256i wu = _mm256_set1_epi16(short(uint16_t((256 - weight) << 8)));
    const __m256i wl = _mm256_set1_epi16(short(uint16_t(weight << 8)));
    for (; i + 32 <= count; i += 32) {
        const __m256i a = blendWide(upper + i, lower + i, weight, wu, wl);
        const __m256i b = blendWide(upper + i + 16, lower + i + 16, weight, wu, wl);
        // packus packs within each 128-bit lane: the permute puts the halves back in order.
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(a, b), 0xd8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), packed);
    }
    return i;
}
#endif

void down(const uint16_t* upper, const uint16_t* lower, uint32_t weight, size_t count, uint8_t* out)
{
    size_t i = 0;
#if defined(__x86_64__)
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide)
        i = downWide(upper, lower, weight, count, out);
#endif
#if defined(__SSE2__)
    const __m128i round = _mm_set1_epi16(128);
    const __m128i wu = _mm_set1_epi16(short(uint16_t((256 - weight) << 8)));
    const __m128i wl = _mm_set1_epi16(short(uint16_t(weight << 8)));
    const auto blend = [&](size_t at) {
        const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + at));
        if (weight == 0)
            return _mm_srli_epi16(_mm_adds_epu16(u, round), 8);
        const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + at));
        const __m128i sum = _mm_add_epi16(_mm_mulhi_epu16(u, wu), _mm_mulhi_epu16(l, wl));
        return _mm_srli_epi16(_mm_adds_epu16(sum, round), 8);
    };
    for (; i + 16 <= count; i += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(blend(i), blend(i + 8)));
#endif
    const uint32_t wu16 = 256 - weight, wl16 = weight;
    for (; i < count; ++i)
        out[i] = uint8_t((upper[i] * wu16 + lower[i] * wl16 + 32768) >> 16);
}

} // namespace

void ShownFrame::stretch(const QImage& from, QImage& into)
{
    if (into.format() != from.format())
        into.reinterpretAsFormat(from.format());
    stretchPart(from, into, into.rect(), into.rect());
}

void ShownFrame::stretchPart(const QImage& from, QImage& into, const QRect& whole, const QRect& part)
{
    const int fw = from.width(), fh = from.height();
    const QRect written = part & whole & into.rect();
    if (fw <= 0 || fh <= 0 || whole.isEmpty() || written.isEmpty() || from.depth() != 32 || into.depth() != 32)
        return;
    // The taps of the whole stretch, of which the part's columns and rows read theirs: a pixel
    // comes out the same whichever part it is drawn in.
    const std::vector<Tap> allColumns = taps(fw, whole.width());
    const std::vector<Tap> columns(allColumns.begin() + (written.left() - whole.left()),
                                   allColumns.begin() + (written.right() + 1 - whole.left()));
    const std::vector<uint16_t> weights = columnWeights(columns);
    const std::vector<Tap> rows = taps(fh, whole.height());
    const size_t count = size_t(written.width()) * 4;
    // The two source rows the target row lies between, stretched across once for all the target
    // rows between them.
    std::vector<uint16_t> upper(count), lower(count);
    int upperRow = -1, lowerRow = -1;
    const auto stretchedRow = [&](int row, std::vector<uint16_t>& into) {
        across(from.constScanLine(row), fw, columns, weights, into.data());
    };
    for (int y = written.top(); y <= written.bottom(); ++y) {
        const Tap& t = rows[size_t(y - whole.top())];
        const int second = std::min(t.first + 1, fh - 1);
        if (upperRow != t.first) {
            if (lowerRow == t.first) {
                std::swap(upper, lower);
                std::swap(upperRow, lowerRow);
            } else {
                stretchedRow(t.first, upper);
                upperRow = t.first;
            }
        }
        if (lowerRow != second) {
            if (second == upperRow)
                lower = upper;
            else
                stretchedRow(second, lower);
            lowerRow = second;
        }
        uint8_t* out = into.scanLine(y) + size_t(written.left()) * 4;
        // The last rows lie wholly on the lower one.
        if (t.weight == 256)
            down(lower.data(), lower.data(), 0, count, out);
        else
            down(upper.data(), lower.data(), t.weight, count, out);
    }
}

} // namespace tarvik
