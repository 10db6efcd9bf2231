#include "platform/codecs/jpeg_scanline_reader.h"

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>
#include <jerror.h>

#include "platform/codecs/exif_orientation.h"
#include "platform/error.h"
#include "platform/file_io.h"

namespace orvane {
namespace {

// libjpeg reports fatal errors through error_exit, which must not return.
// Ours keeps the formatted message and jumps back to the setjmp of the
// current step. The steps below hold no C++ objects, so the jump skips no
// destructor.
struct ErrorManager {
    jpeg_error_mgr base{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void ExitWithMessage(j_common_ptr info) {
    ErrorManager& manager = *reinterpret_cast<ErrorManager*>(info->err);
    manager.base.format_message(info, manager.message);
    std::longjmp(manager.jump, 1);
}

// Level -1 is a warning about corrupt data. A file that ends early, or scan
// data that stops at a marker before the last pixel, is only a warning to
// libjpeg, which fills the missing pixels with grey; we refuse both (and so a
// file of a few bytes declaring a huge picture fails at once rather than
// after decoding all of it). Other warnings (stray bytes between markers and
// the like) are tolerated.
void EmitMessage(j_common_ptr info, int level) {
    const int code = info->err->msg_code;
    if (level == -1 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) ExitWithMessage(info);
    if (level < 0) ++info->err->num_warnings;
}

void OutputNothing(j_common_ptr) {}

// What libjpeg is asked to give for the colour space stored in the file.
J_COLOR_SPACE OutputSpaceFor(J_COLOR_SPACE stored) {
    switch (stored) {
        case JCS_GRAYSCALE: return JCS_GRAYSCALE;
        case JCS_CMYK:
        case JCS_YCCK: return JCS_CMYK;
        default: return JCS_EXT_BGR;
    }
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

// Feeds libjpeg from a file in blocks. At the end of the file it does what
// libjpeg's own sources do: warn (which we turn into an error) and give a
// fake end-of-image marker.
struct FileSource {
    jpeg_source_mgr base{};
    std::ifstream stream;
    uint64_t remaining = 0;  // bytes the file held when it was opened, not yet read
    bool readFailed = false;
    std::vector<JOCTET> buffer = std::vector<JOCTET>(size_t(1) << 16);
};

FileSource& SourceOf(j_decompress_ptr info) { return *reinterpret_cast<FileSource*>(info->src); }

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

boolean FillInputBuffer(j_decompress_ptr info) {
    FileSource& source = SourceOf(info);
    const size_t wanted = size_t(std::min<uint64_t>(source.buffer.size(), source.remaining));
    size_t got = 0;
    if (wanted > 0) {
        source.stream.read(reinterpret_cast<char*>(source.buffer.data()), std::streamsize(wanted));
        got = size_t(source.stream.gcount());
        if (got < wanted) source.readFailed = true;
        source.remaining -= got;
    }
    if (got == 0) {
        WARNMS(info, JWRN_JPEG_EOF);
        source.buffer[0] = 0xFF;
        source.buffer[1] = JPEG_EOI;
        got = 2;
    }
    source.base.next_input_byte = source.buffer.data();
    source.base.bytes_in_buffer = got;
    return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count) {
    jpeg_source_mgr& base = *info->src;
    while (count > long(base.bytes_in_buffer)) {
        count -= long(base.bytes_in_buffer);
        FillInputBuffer(info);
    }
    if (count > 0) {
        base.next_input_byte += count;
        base.bytes_in_buffer -= size_t(count);
    }
}

}  // namespace

struct JpegReaderState {
    ErrorManager errors;
    // Zeroed so that destroying it is safe even if creating it failed early.
    jpeg_decompress_struct info{};
    bool created = false;
    JSAMPARRAY cmykRow = nullptr;  // freed by libjpeg with the image
    std::span<const uint8_t> memory;
    std::unique_ptr<FileSource> file;
    std::string path;

    JpegReaderState() {
        info.err = jpeg_std_error(&errors.base);
        errors.base.error_exit = ExitWithMessage;
        errors.base.emit_message = EmitMessage;
        errors.base.output_message = OutputNothing;
    }
    ~JpegReaderState() {
        if (created) jpeg_destroy_decompress(&info);
    }
    [[noreturn]] void Fail() const { throw Error(std::string("JPEG error: ") + errors.message); }
};

namespace {

bool ReadHeader(JpegReaderState& state) {
    jpeg_decompress_struct* info = &state.info;
    if (setjmp(state.errors.jump)) return false;
    jpeg_create_decompress(info);
    state.created = true;
    if (state.file) {
        jpeg_source_mgr& source = state.file->base;
        source.init_source = InitSource;
        source.fill_input_buffer = FillInputBuffer;
        source.skip_input_data = SkipInputData;
        source.resync_to_restart = jpeg_resync_to_restart;
        source.term_source = TermSource;
        info->src = &source;
    } else {
        jpeg_mem_src(info, state.memory.data(), static_cast<unsigned long>(state.memory.size()));
    }
    // Kept for the Exif orientation; a segment holds at most 65,533 bytes.
    jpeg_save_markers(info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(info, TRUE);
    return true;
}

bool StartDecompress(JpegReaderState& state) {
    jpeg_decompress_struct* info = &state.info;
    if (setjmp(state.errors.jump)) return false;
    jpeg_start_decompress(info);
    // Full-size output always matches the header; checked all the same,
    // since a mismatch would write past the caller's rows.
    const int components = info->out_color_space == JCS_CMYK ? 3 : info->output_components;
    const int expected = info->out_color_space == JCS_GRAYSCALE ? 1 : 3;
    if (info->output_width != info->image_width || info->output_height != info->image_height || components != expected)
        ERREXIT(info, JERR_NOTIMPL);
    if (info->out_color_space == JCS_CMYK)
        state.cmykRow = info->mem->alloc_sarray(reinterpret_cast<j_common_ptr>(info), JPOOL_IMAGE,
                                                info->output_width * 4, 1);
    return true;
}

bool ReadScanlines(JpegReaderState& state, uint8_t* const* rows, int count) {
    jpeg_decompress_struct* info = &state.info;
    if (setjmp(state.errors.jump)) return false;
    int done = 0;
    while (done < count) {
        if (state.cmykRow) {
            jpeg_read_scanlines(info, state.cmykRow, 1);
            CmykRowToBgr(state.cmykRow[0], rows[done], info->output_width, info->saw_Adobe_marker);
            ++done;
        } else {
            done += int(jpeg_read_scanlines(info, const_cast<JSAMPARRAY>(rows + done), JDIMENSION(count - done)));
        }
    }
    return true;
}

bool FinishDecompress(JpegReaderState& state) {
    if (setjmp(state.errors.jump)) return false;
    jpeg_finish_decompress(&state.info);
    return true;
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

// The first Exif segment's orientation.
Orientation OrientationOf(const jpeg_decompress_struct& info) {
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next) {
        if (marker->marker != JPEG_APP0 + 1) continue;
        const std::span<const uint8_t> segment(marker->data, marker->data_length);
        if (IsExifSegment(segment)) return ExifOrientation(segment);
    }
    return Orientation::AsStored;
}

std::vector<PaletteEntry> GreyPalette() {
    std::vector<PaletteEntry> palette(256);
    for (int i = 0; i < 256; ++i) palette[size_t(i)] = {uint8_t(i), uint8_t(i), uint8_t(i), 0};
    return palette;
}

}  // namespace

JpegScanlineReader::JpegScanlineReader(std::unique_ptr<JpegReaderState> state) : state_(std::move(state)) {}

JpegScanlineReader::JpegScanlineReader(std::span<const uint8_t> file)
    : JpegScanlineReader(std::make_unique<JpegReaderState>()) {
    if (file.size() > ULONG_MAX) throw Error("JPEG error: the file is too large");
    state_->memory = file;
}

JpegScanlineReader JpegScanlineReader::FromFile(const std::string& path) {
    namespace fs = std::filesystem;
    auto state = std::make_unique<JpegReaderState>();
    state->path = path;
    state->file = std::make_unique<FileSource>();
    const fs::path file(std::u8string(path.begin(), path.end()));
    std::error_code error;
    bool opened = fs::is_regular_file(file, error);
    if (opened) state->file->remaining = fs::file_size(file, error);
    opened = opened && !error && state->file->remaining <= kMaxReadFileBytes;
    if (opened) state->file->stream.open(file, std::ios::binary);
    if (!opened || !state->file->stream) {
        ReadWholeFile(path);  // raises the error that reading the whole file gives
        throw Error("Cannot open " + path);
    }
    return JpegScanlineReader(std::move(state));
}

JpegScanlineReader::JpegScanlineReader(JpegScanlineReader&&) noexcept = default;
JpegScanlineReader::~JpegScanlineReader() = default;

void JpegScanlineReader::Check(bool succeeded) const {
    if (state_->file && state_->file->readFailed) throw FileReadError("Cannot read " + state_->path);
    if (!succeeded) state_->Fail();
}

void JpegScanlineReader::ReadHeader() {
    Check(orvane::ReadHeader(*state_));
    jpeg_decompress_struct& info = state_->info;
    CheckSize(info);
    info.out_color_space = OutputSpaceFor(info.jpeg_color_space);
    width_ = int(info.image_width);
    height_ = int(info.image_height);
    format_ = info.out_color_space == JCS_GRAYSCALE ? PixelFormat::Bits8 : PixelFormat::Bits24;
    orientation_ = OrientationOf(info);
}

void JpegScanlineReader::Start() { Check(StartDecompress(*state_)); }

int JpegScanlineReader::NextRow() const { return int(state_->info.output_scanline); }

void JpegScanlineReader::ReadRows(uint8_t* const* rows, int count) {
    if (count < 0 || count > height_ - NextRow()) throw Error("JPEG error: reading past the last row");
    Check(ReadScanlines(*state_, rows, count));
}

void JpegScanlineReader::Finish() {
    Check(FinishDecompress(*state_));
}

std::vector<PaletteEntry> JpegScanlineReader::Palette() const {
    return format_ == PixelFormat::Bits8 ? GreyPalette() : std::vector<PaletteEntry>();
}

Bitmap JpegScanlineReader::MakeBitmap() const {
    Bitmap bitmap(width_, height_, format_);
    if (format_ == PixelFormat::Bits8) bitmap.SetPalette(Palette());
    return bitmap;
}

}  // namespace orvane
