#pragma once

// The scans libjpeg, the decoder behind Qt's JPEG reader, reads of a file, driven as Qt drives it
// (the same markers kept, the input read to its end): the image targets hold the loaders' count of
// a JPEG's scans to what the decoder goes on to read after the count let the file through.

#include "FuzzInput.h"
#include "foundation/JpegScans.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string_view>

#include <jpeglib.h>

namespace tarvik::fuzz {

namespace jpegscans {

struct Stop {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] inline void stop(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<Stop*>(info->err)->jump, 1);
}

inline void quiet(j_common_ptr) {}

} // namespace jpegscans

// The scans the decoder reads of `bytes`, counted no further than `enough`; none when its header
// declares more than `pixels` (the loaders refuse such a file before decoding it).
inline std::size_t jpegDecoderScans(std::string_view bytes, std::size_t enough, long long pixels)
{
    jpeg_decompress_struct info {};
    jpegscans::Stop stop {};
    info.err = jpeg_std_error(&stop.manager);
    stop.manager.error_exit = jpegscans::stop;
    stop.manager.output_message = jpegscans::quiet;
    volatile std::size_t scans = 0;
    jpeg_create_decompress(&info);
    // Nothing with a destructor lives between here and the decoder's long jump back.
    if (setjmp(stop.jump) == 0) {
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
        jpeg_save_markers(&info, JPEG_COM, 0xFFFF);
        jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
        jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
        if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK &&
            static_cast<long long>(info.image_width) * info.image_height <= pixels) {
            // The header stopped at the first scan; each later one is reached as the input is taken.
            scans = 1;
            info.buffered_image = TRUE;
            jpeg_start_decompress(&info);
            while (scans < enough) {
                const int reached = jpeg_consume_input(&info);
                if (reached == JPEG_REACHED_SOS)
                    scans = scans + 1;
                else if (reached == JPEG_REACHED_EOI || reached == JPEG_SUSPENDED)
                    break;
            }
        }
    }
    jpeg_destroy_decompress(&info);
    return scans;
}

// A JPEG the loaders' count lets through (at most `JpegScans::most` scans) is decoded with no
// more scans than were counted.
inline void checkJpegScans(std::string_view bytes, long long maxBytes, long long pixels)
{
    if (bytes.size() < 3 || bytes.substr(0, 3) != std::string_view("\xFF\xD8\xFF", 3) || static_cast<long long>(bytes.size()) > maxBytes)
        return;
    const std::optional<std::size_t> counted = JpegScans::count(bytes);
    if (!counted || *counted > JpegScans::most)
        return;
    const std::size_t read = jpegDecoderScans(bytes, *counted + 1, pixels);
    if (read > *counted) {
        std::fprintf(stderr, "%zu scans counted, the decoder read %zu or more\n", *counted, read);
        fail("the decoder read more scans of a JPEG than its count let through");
    }
}

} // namespace tarvik::fuzz
