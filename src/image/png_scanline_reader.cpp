#include "image/png_scanline_reader.h"

#include "image/alpha_over_black.h"
#include "image/png_read_steps.h"
#include "base/error.h"

namespace orvane {

PngScanlineReader::PngScanlineReader(std::span<const uint8_t> file) : reader_(std::make_unique<PngReader>(file)) {}

// The vector's bytes stay where they are when it moves, with the reader.
PngScanlineReader::PngScanlineReader(std::vector<uint8_t> file)
    : ownFile_(std::move(file)), reader_(std::make_unique<PngReader>(std::span<const uint8_t>(ownFile_))) {}

PngScanlineReader::PngScanlineReader(PngScanlineReader&&) noexcept = default;
PngScanlineReader::~PngScanlineReader() = default;

void PngScanlineReader::ReadHeader() {
    if (!ReadPngInfo(*reader_)) reader_->Fail();
    CheckPngSize(*reader_);
    width_ = int(png_get_image_width(reader_->png, reader_->info));
    height_ = int(png_get_image_height(reader_->png, reader_->info));
}

bool PngScanlineReader::Interlaced() const {
    return png_get_interlace_type(reader_->png, reader_->info) != PNG_INTERLACE_NONE;
}

void PngScanlineReader::Start() {
    if (Interlaced()) throw Error("PNG error: an interlaced picture is not read row by row");
    int passes = 1;
    if (!SetUpPngTransforms(*reader_, &passes)) reader_->Fail();
    channels_ = DecodedPngChannels(*reader_);
    if (channels_ == 4) alphaRow_.resize(size_t(width_) * 4);
}

void PngScanlineReader::ReadRows(uint8_t* const* rows, int count) {
    if (count < 0 || count > height_ - nextRow_) throw Error("PNG error: reading past the last row");
    for (int i = 0; i < count; ++i) {
        png_bytep target = channels_ == 4 ? alphaRow_.data() : rows[i];
        if (!ReadPngRow(*reader_, target)) reader_->Fail();
        if (channels_ == 4) BgraRowOverBlack(alphaRow_.data(), rows[i], size_t(width_));
        ++nextRow_;
    }
}

void PngScanlineReader::Finish() {
    if (!ReadPngEnd(*reader_)) reader_->Fail();
}

}  // namespace orvane
