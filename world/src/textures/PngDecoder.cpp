/*
 * Decodes a PNG held in memory through libpng and returns either pixels or an error value. A
 * `Source` on the stack serves both callbacks: it tracks the read position and receives the error
 * text. Errors inside libpng, and those raised here with png_error, jump back to the setjmp in
 * `read`, which frees the libpng structures and returns the text. The header is read and checked
 * first; pixel memory is taken only once type and size are accepted.
 */
#include "textures/PngDecoder.h"

#include <csetjmp>
#include <cstring>
#include <png.h>

namespace vw::texcomp {

namespace {

// `at` is the next unread byte and never exceeds `size`; `message` stays empty until an error is
// reported.
struct Source {
    const uint8_t *data;
    size_t size, at;
    char message[128];
};

void readBytes(png_structp png, png_bytep out, png_size_t n) {
    auto *s = static_cast<Source *>(png_get_io_ptr(png));
    // Comparing with the bytes left, not adding n to `at`, avoids overflow. png_error does not
    // return, so the copy below is never reached with too few bytes.
    if (n > s->size - s->at) png_error(png, "truncated");
    std::memcpy(out, s->data + s->at, n);
    s->at += n;
}

void onError(png_structp png, png_const_charp message) {
    auto *s = static_cast<Source *>(png_get_error_ptr(png));
    std::strncpy(s->message, message ? message : "unknown", sizeof s->message - 1);
    // strncpy writes no terminator when the text fills the space, so the last byte is set by hand.
    s->message[sizeof s->message - 1] = 0;
    // libpng requires an error handler not to return to it.
    png_longjmp(png, 1);
}

// Warnings are swallowed so that a readable file still decodes; without a handler libpng would
// print them.
void onWarning(png_structp, png_const_charp) {}

} // namespace

std::variant<PngImage, PngError> PngDecoder::read(const uint8_t *data, size_t size, const PngLimits &limits) {
    // The length test has to come first, as the signature comparison reads 8 bytes.
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return PngError {PngError::Kind::NotPng, "not a png file"};
    // Everything with a destructor lives outside the region that libpng may leave by longjmp.
    Source source {data, size, 0, {}};
    PngImage image;
    std::vector<png_bytep> rows;
    PngError refusal {PngError::Kind::Damaged, ""};
    bool refused = false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, onError, onWarning);
    if (!png) return PngError {PngError::Kind::Damaged, "png reader could not start"};
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return PngError {PngError::Kind::Damaged, "png reader could not start"};
    }
    // Returns zero when set up and nonzero when an error jumps back. It must stand before the
    // reading calls, which may all end here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return PngError {PngError::Kind::Damaged, std::string("damaged png (") + source.message + ")"};
    }
    // The source starts at 0, so libpng reads the signature again itself and needs no word about
    // skipped bytes.
    png_set_read_fn(png, &source, readBytes);
    // libpng's own bound; the limits are checked below with a clearer text.
    png_set_user_limits(png, 1000000, 1000000);
    png_set_chunk_malloc_max(png, 8u << 20);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    const int type = png_get_color_type(png, info), depth = png_get_bit_depth(png, info);
    switch (type) {
    case PNG_COLOR_TYPE_GRAY: image.colour = PngColour::Grey; break;
    case PNG_COLOR_TYPE_GRAY_ALPHA: image.colour = PngColour::GreyAlpha; break;
    case PNG_COLOR_TYPE_RGB: image.colour = PngColour::Rgb; break;
    case PNG_COLOR_TYPE_RGB_ALPHA: image.colour = PngColour::Rgba; break;
    default:
        refused = true;
        refusal = {PngError::Kind::UnsupportedColour, "png colour type is not grey, grey with alpha, RGB or RGBA"};
    }
    // Counted for the 8-bit output, so a 16-bit file is charged one byte per channel. The sides
    // are at most 1000000 here, so the product fits 64 bits easily.
    const uint64_t bytes = uint64_t(w) * h * image.channels();
    if (!refused && (w == 0 || h == 0 || w > limits.maxSide || h > limits.maxSide || bytes > limits.maxBytes)) {
        refused = true;
        refusal = {PngError::Kind::TooLarge,
                   "png of " + std::to_string(w) + " x " + std::to_string(h) + " is larger than allowed"};
    }
    if (refused) {
        png_destroy_read_struct(&png, &info, nullptr);
        return refusal;
    }
    // The conversions must be requested before png_read_update_info, which works them into the row
    // size checked below.
    if (depth == 16) png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The row pointers assume exactly this size; longer rows would write past the buffer.
    if (png_get_rowbytes(png, info) != size_t(w) * image.channels()) png_error(png, "unexpected row size");
    image.width = w;
    image.height = h;
    image.pixels.resize(size_t(bytes));
    rows.resize(h);
    // The pointers go into one buffer, so it must have its final size before they are taken.
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = image.pixels.data() + size_t(y) * w * image.channels();
    png_read_image(png, rows.data());
    // Reads on to the closing chunk, so a file cut off after its pixels still counts as damaged.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
}

} // namespace vw::texcomp
