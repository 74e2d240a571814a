/*
 * Encodes raw pixels into a PNG held in a byte vector, and edits the width and height fields of
 * such a file in place. A file from the first function can go to the second, which leaves the
 * pixel data alone, so the header and the data then disagree.
 */
#pragma once
// Test support: PNG bytes written in memory through libpng, and an IHDR rewritten to claim
// another size (its CRC mended), for the PNG and foliage tests and the fuzz corpus.
#include <cstdint>
#include <png.h>
#include <vector>
#include <zlib.h>

namespace vw::texcomp::pngtest {

inline std::vector<uint8_t> write(uint32_t w, uint32_t h, int colourType, int bitDepth, const std::vector<uint8_t> &pixels) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, so a failed write gives an empty vector and
    // not a partial file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto *v = static_cast<std::vector<uint8_t> *>(png_get_io_ptr(p));
            v->insert(v->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, w, h, bitDepth, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color palette[2] = {{10, 20, 30}, {40, 50, 60}};
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette, 2);
    png_write_info(png, info);
    // Taken from libpng because depths under 8 pack several pixels into a byte: 10 pixels of 1 bit
    // take 2 bytes, 64 pixels of 8-bit RGBA take 256. The caller's pixels must hold h such rows.
    const size_t row = png_get_rowbytes(png, info);
    for (uint32_t y = 0; y < h; ++y) png_write_row(png, pixels.data() + y * row);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

inline void claimSize(std::vector<uint8_t> &file, uint32_t w, uint32_t h) {
    for (int i = 0; i < 4; ++i) {
        // PNG numbers are big-endian. The 8 signature bytes, the chunk length and the chunk type
        // come first, which puts the width at 16 and the height at 20.
        file[16 + i] = uint8_t(w >> (24 - 8 * i));
        file[20 + i] = uint8_t(h >> (24 - 8 * i));
    }
    // The CRC covers the 4 type bytes and the 13 data bytes from offset 12, so it is taken after
    // the new size is in place and stored right behind them, at 12 + 17 = 29.
    uint32_t crc = uint32_t(crc32(0, file.data() + 12, 17));
    for (int i = 0; i < 4; ++i) file[29 + i] = uint8_t(crc >> (24 - 8 * i));
}

} // namespace vw::texcomp::pngtest
