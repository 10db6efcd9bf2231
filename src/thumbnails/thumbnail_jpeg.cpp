#include "thumbnails/thumbnail_jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include "base/error.h"

namespace orvane {
namespace {

// Good enough that a thumbnail looks as made, a third the size of the
// best quality.
constexpr int kQuality = 85;

struct Encoder {
    jpeg_error_mgr errors{};
    std::jmp_buf jump{};
    jpeg_compress_struct info{};
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    bool created = false;

    ~Encoder() {
        if (created) jpeg_destroy_compress(&info);
        std::free(out);  // jpeg_mem_dest's buffer, allocated with malloc
    }
};

[[noreturn]] void JumpBack(j_common_ptr info) {
    std::longjmp(*reinterpret_cast<std::jmp_buf*>(info->client_data), 1);
}

// Holds no C++ object the jump would skip.
bool Compress(Encoder& encoder, const Bitmap& bitmap) {
    jpeg_compress_struct* info = &encoder.info;
    info->err = jpeg_std_error(&encoder.errors);
    encoder.errors.error_exit = JumpBack;
    info->client_data = &encoder.jump;
    if (setjmp(encoder.jump)) return false;
    jpeg_create_compress(info);
    encoder.created = true;
    jpeg_mem_dest(info, &encoder.out, &encoder.outSize);
    info->image_width = JDIMENSION(bitmap.Width());
    info->image_height = JDIMENSION(bitmap.Height());
    info->input_components = 3;
    info->in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(info);
    jpeg_set_quality(info, kQuality, TRUE);
    for (int c = 0; c < info->num_components; ++c) info->comp_info[c].h_samp_factor = info->comp_info[c].v_samp_factor = 1;
    info->optimize_coding = TRUE;
    jpeg_start_compress(info, TRUE);
    while (info->next_scanline < info->image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(bitmap.Row(int(info->next_scanline)));
        jpeg_write_scanlines(info, &row, 1);
    }
    jpeg_finish_compress(info);
    return true;
}

}  // namespace

std::vector<uint8_t> EncodeThumbnailJpeg(const Bitmap& bitmap) {
    if (bitmap.Format() != PixelFormat::Bits24 || bitmap.Empty()) throw Error("no thumbnail of this format");
    Encoder encoder;
    if (!Compress(encoder, bitmap)) throw Error("the thumbnail could not be compressed");
    return std::vector<uint8_t>(encoder.out, encoder.out + encoder.outSize);
}

}  // namespace orvane
