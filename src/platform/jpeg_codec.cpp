#include "platform/jpeg_codec.h"

#include <climits>
#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>
#include <jerror.h>

#include "platform/error.h"

namespace orvane {
namespace {

// libjpeg reports fatal errors through error_exit, which must not return.
// Ours keeps the formatted message and jumps back to the setjmp of the
// current step. The steps (ReadHeader, Decompress) hold no C++ objects,
// so the jump skips no destructor.
struct ErrorManager {
    jpeg_error_mgr base{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
};

ErrorManager& ManagerOf(j_common_ptr info) {
    return *reinterpret_cast<ErrorManager*>(info->err);
}

[[noreturn]] void ExitWithMessage(j_common_ptr info) {
    ErrorManager& manager = ManagerOf(info);
    manager.base.format_message(info, manager.message);
    std::longjmp(manager.jump, 1);
}

// Level -1 is a warning about corrupt data. A file that ends early is only a
// warning to libjpeg, which fills the missing pixels with grey; we refuse it.
// Other warnings (stray bytes between markers and the like) are tolerated.
void EmitMessage(j_common_ptr info, int level) {
    if (level == -1 && info->err->msg_code == JWRN_JPEG_EOF) ExitWithMessage(info);
    if (level < 0) ++info->err->num_warnings;
}

void OutputNothing(j_common_ptr) {}

// A decompressor with our error manager, destroyed with its object.
class Decompressor {
public:
    Decompressor() {
        info_.err = jpeg_std_error(&errors_.base);
        errors_.base.error_exit = ExitWithMessage;
        errors_.base.emit_message = EmitMessage;
        errors_.base.output_message = OutputNothing;
    }
    ~Decompressor() { jpeg_destroy_decompress(&info_); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    jpeg_decompress_struct* Info() { return &info_; }
    std::jmp_buf& Jump() { return errors_.jump; }
    [[noreturn]] void Fail() const { throw Error(std::string("JPEG error: ") + errors_.message); }

private:
    ErrorManager errors_;
    // Zeroed so that destroying it is safe even if creating it failed early.
    jpeg_decompress_struct info_{};
};

// Where the decoded rows go: the bitmap's rows, `stride` bytes apart, each
// holding `width` pixels of `components` bytes.
struct RowTarget {
    uint8_t* firstRow;
    size_t stride;
    JDIMENSION width;
    JDIMENSION height;
    int components;
};

bool ReadHeader(Decompressor& decompressor, const uint8_t* data, unsigned long size) {
    jpeg_decompress_struct* info = decompressor.Info();
    if (setjmp(decompressor.Jump())) return false;
    jpeg_create_decompress(info);
    jpeg_mem_src(info, data, size);
    jpeg_read_header(info, TRUE);
    return true;
}

// Turns one row of CMYK samples into blue, green, red. Adobe's programs
// store CMYK inverted (255 = no ink) and mark their files with an Adobe
// marker; a plain CMYK file stores the ink itself (0 = no ink). With the
// inverted values C', M', Y', K' (plain values first turned into 255 - x):
//     R = C' x K' / 255,  G = M' x K' / 255,  B = Y' x K' / 255,
// each rounded to the nearest integer.
void CmykRowToBgr(const JSAMPLE* cmyk, uint8_t* bgr, JDIMENSION width, bool inverted) {
    const unsigned flip = inverted ? 0 : 255;
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        const unsigned k = cmyk[3] ^ flip;
        bgr[0] = uint8_t(((cmyk[2] ^ flip) * k + 127) / 255);
        bgr[1] = uint8_t(((cmyk[1] ^ flip) * k + 127) / 255);
        bgr[2] = uint8_t(((cmyk[0] ^ flip) * k + 127) / 255);
    }
}

void ReadCmykRows(jpeg_decompress_struct* info, RowTarget target) {
    // Freed by libjpeg with the image, also when an error jumps out.
    JSAMPARRAY buffer = info->mem->alloc_sarray(reinterpret_cast<j_common_ptr>(info), JPOOL_IMAGE,
                                                info->output_width * 4, 1);
    const bool inverted = info->saw_Adobe_marker;
    while (info->output_scanline < info->output_height) {
        uint8_t* row = target.firstRow + size_t(info->output_scanline) * target.stride;
        jpeg_read_scanlines(info, buffer, 1);
        CmykRowToBgr(buffer[0], row, info->output_width, inverted);
    }
}

void ReadRows(jpeg_decompress_struct* info, RowTarget target) {
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = target.firstRow + size_t(info->output_scanline) * target.stride;
        jpeg_read_scanlines(info, &row, 1);
    }
}

// Decodes into the rows of a bitmap already sized to the header's picture.
bool Decompress(Decompressor& decompressor, RowTarget target) {
    jpeg_decompress_struct* info = decompressor.Info();
    if (setjmp(decompressor.Jump())) return false;
    jpeg_start_decompress(info);
    // Full-size output always matches the header; checked all the same,
    // since a mismatch would write past the bitmap.
    const int components = info->out_color_space == JCS_CMYK ? 3 : info->output_components;
    if (info->output_width != target.width || info->output_height != target.height ||
        components != target.components)
        ERREXIT(info, JERR_NOTIMPL);
    if (info->out_color_space == JCS_CMYK)
        ReadCmykRows(info, target);
    else
        ReadRows(info, target);
    jpeg_finish_decompress(info);
    return true;
}

// What libjpeg is asked to give for the colour space stored in the file.
J_COLOR_SPACE OutputSpaceFor(J_COLOR_SPACE stored) {
    switch (stored) {
        case JCS_GRAYSCALE: return JCS_GRAYSCALE;
        case JCS_CMYK:
        case JCS_YCCK: return JCS_CMYK;
        default: return JCS_EXT_BGR;
    }
}

// libjpeg itself refuses sides over 65500 pixels, but a header of a few
// bytes can still declare 65500 x 65500: refuse what no bitmap may hold
// before anything is allocated for the picture.
void CheckSize(const jpeg_decompress_struct& info) {
    const uint64_t width = info.image_width;
    const uint64_t height = info.image_height;
    if (width == 0 || height == 0) throw Error("JPEG error: the picture has no pixels");
    if (width * height > kMaxBitmapPixels)
        throw Error("JPEG error: a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                    " pixels is too large");
}

std::vector<PaletteEntry> GreyPalette() {
    std::vector<PaletteEntry> palette(256);
    for (int i = 0; i < 256; ++i) palette[i] = {uint8_t(i), uint8_t(i), uint8_t(i), 0};
    return palette;
}

}  // namespace

Bitmap DecodeJpeg(std::span<const uint8_t> file) {
    if (file.size() > ULONG_MAX) throw Error("JPEG error: the file is too large");
    Decompressor decompressor;
    if (!ReadHeader(decompressor, file.data(), static_cast<unsigned long>(file.size()))) decompressor.Fail();

    jpeg_decompress_struct* info = decompressor.Info();
    CheckSize(*info);
    info->out_color_space = OutputSpaceFor(info->jpeg_color_space);

    const bool grey = info->out_color_space == JCS_GRAYSCALE;
    Bitmap bitmap(int(info->image_width), int(info->image_height), grey ? PixelFormat::Bits8 : PixelFormat::Bits24);
    if (grey) bitmap.SetPalette(GreyPalette());
    const RowTarget target{bitmap.Row(0), bitmap.Stride(), info->image_width, info->image_height, grey ? 1 : 3};
    if (!Decompress(decompressor, target)) decompressor.Fail();
    return bitmap;
}

}  // namespace orvane
