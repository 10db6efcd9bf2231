#include "image/webp/webp_row_reader.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <utility>

#include <webp/decode.h>
#include <webp/demux.h>

#include "base/error.h"
#include "base/file_io.h"
#include "base/file_stream.h"
#include "base/zeroed_memory.h"
#include "image/alpha_over_black.h"
#include "image/picture_error.h"
#include "image/picture_size.h"
#include "image/webp/webp_status.h"

namespace orvane {
namespace {

// The file is handed to the decoder in pieces of this size: a piece's rows
// are what is held at once of a picture whose data comes in step with them.
constexpr size_t kPieceBytes = size_t(64) << 10;

// Pages behind the rows read are given back a block at a time.
constexpr size_t kReleaseBytes = size_t(1) << 20;

// The file's bytes one piece after the other, from memory or from a file.
class PieceSource {
public:
    explicit PieceSource(std::span<const uint8_t> file) : memory_(file) {}
    explicit PieceSource(FileStream file) : file_(std::move(file)) {}

    // Adds the next piece to `bytes`; false at the end of the file.
    bool ReadPiece(std::vector<uint8_t>& bytes) {
        const size_t before = bytes.size();
        if (file_) {
            bytes.resize(before + kPieceBytes);
            bytes.resize(before + file_->Read(bytes.data() + before, kPieceBytes));
        } else {
            const size_t count = std::min(kPieceBytes, memory_.size() - read_);
            bytes.insert(bytes.end(), memory_.begin() + std::ptrdiff_t(read_),
                         memory_.begin() + std::ptrdiff_t(read_ + count));
            read_ += count;
        }
        return bytes.size() > before;
    }

private:
    std::span<const uint8_t> memory_;
    size_t read_ = 0;
    std::optional<FileStream> file_;
};

struct IncrementalDecoderDelete {
    void operator()(WebPIDecoder* decoder) const { WebPIDelete(decoder); }
};

// One still bitstream decoded incrementally into an output of its whole
// size whose pages go back to the system behind the rows taken.
class IncrementalStill {
public:
    IncrementalStill(int width, int height, bool alpha)
        : width_(width), height_(height), pixelBytes_(alpha ? 4 : 3),
          output_(size_t(width) * pixelBytes_ * size_t(height)) {
        if (!WebPInitDecoderConfig(&config_)) FailWebp("the decoder library does not match its headers");
        config_.options.use_threads = 0;
        config_.output.colorspace = alpha ? MODE_BGRA : MODE_BGR;
        config_.output.is_external_memory = 1;
        config_.output.u.RGBA.rgba = output_.data();
        config_.output.u.RGBA.stride = int(RowBytes());
        config_.output.u.RGBA.size = output_.size();
        decoder_.reset(WebPIDecode(nullptr, 0, &config_));
        if (!decoder_) throw std::bad_alloc();
    }

    void Append(const uint8_t* data, size_t size) {
        if (status_ != VP8_STATUS_SUSPENDED) return;
        status_ = WebPIAppend(decoder_.get(), data, size);
        if (status_ == VP8_STATUS_OUT_OF_MEMORY) throw std::bad_alloc();
        if (status_ != VP8_STATUS_OK && status_ != VP8_STATUS_SUSPENDED) FailWebpStatus(status_);
        int lastRow = 0;
        if (WebPIDecGetRGB(decoder_.get(), &lastRow, nullptr, nullptr, nullptr)) decodedRows_ = lastRow;
    }
    bool Done() const { return status_ == VP8_STATUS_OK; }
    int DecodedRows() const { return decodedRows_; }
    bool Alpha() const { return pixelBytes_ == 4; }
    size_t RowBytes() const { return size_t(width_) * pixelBytes_; }
    const uint8_t* Row(int y) const { return output_.data() + size_t(y) * RowBytes(); }

    // Rows above `y` are read and never written again.
    void RowsReadTo(int y) {
        const size_t end = size_t(y) * RowBytes();
        if (end - released_ < kReleaseBytes && y < height_) return;
        ReleaseZeroedPages(output_.data(), output_.size(), released_, end - released_);
        released_ = end;
    }

private:
    int width_;
    int height_;
    size_t pixelBytes_;
    ZeroedBytes output_;
    WebPDecoderConfig config_;
    std::unique_ptr<WebPIDecoder, IncrementalDecoderDelete> decoder_;
    VP8StatusCode status_ = VP8_STATUS_SUSPENDED;
    int decodedRows_ = 0;
    size_t released_ = 0;
};

struct DemuxDelete {
    void operator()(WebPDemuxer* demux) const { WebPDemuxDelete(demux); }
};
using Demux = std::unique_ptr<WebPDemuxer, DemuxDelete>;

// Where the first frame of an animation lies: its bitstream in the file
// and its place on the canvas.
struct FirstFrame {
    size_t offset = 0;
    size_t size = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

}  // namespace

struct WebpRowSource {
    explicit WebpRowSource(PieceSource from) : pieces(std::move(from)) {}

    PieceSource pieces;
    std::vector<uint8_t> held;  // read but not yet handed on; of an animation, the file so far
    bool ended = false;
    WebPBitstreamFeatures features{};
    std::optional<FirstFrame> frame;  // of an animation
    std::optional<IncrementalStill> still;
    size_t handed = 0;  // of an animation, the bytes of its frame handed to the decoder

    bool ReadPiece() {
        if (!ended && !pieces.ReadPiece(held)) ended = true;
        return !ended;
    }
};

namespace {

void ReadFeatures(WebpRowSource& source) {
    for (;;) {
        // An empty file is told as the whole picture's decoder tells it.
        const uint8_t* data = source.held.empty() ? nullptr : source.held.data();
        const VP8StatusCode status = WebPGetFeatures(data, source.held.size(), &source.features);
        if (status == VP8_STATUS_OK) return;
        if (status != VP8_STATUS_NOT_ENOUGH_DATA || !source.ReadPiece()) FailWebpStatus(status);
    }
}

// The file read on until the demuxer sees the first frame whole.
FirstFrame FindFirstFrame(WebpRowSource& source, int width, int height) {
    for (;;) {
        const WebPData data{source.held.data(), source.held.size()};
        WebPDemuxState state = WEBP_DEMUX_PARSING_HEADER;
        const Demux demux(WebPDemuxPartial(&data, &state));
        if (!demux || state == WEBP_DEMUX_PARSE_ERROR) FailWebp("the animation is damaged");
        WebPIterator frame;
        if (WebPDemuxGetFrame(demux.get(), 1, &frame)) {
            const bool complete = frame.complete;
            const FirstFrame found{size_t(frame.fragment.bytes - source.held.data()), frame.fragment.size,
                                   frame.x_offset, frame.y_offset, frame.width, frame.height};
            WebPDemuxReleaseIterator(&frame);
            if (complete) {
                if (WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_WIDTH) != uint32_t(width) ||
                    WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_HEIGHT) != uint32_t(height))
                    FailWebp("the animation's canvas does not have the picture's size");
                return found;
            }
        }
        if (state == WEBP_DEMUX_DONE || !source.ReadPiece()) FailWebp("the animation is damaged");
    }
}

// Hands the decoder the next piece of its bitstream; false when there is
// none left.
bool FeedDecoder(WebpRowSource& source) {
    IncrementalStill& still = *source.still;
    if (source.frame) {
        const FirstFrame& frame = *source.frame;
        if (source.handed == frame.size) return false;
        const size_t count = std::min(kPieceBytes, frame.size - source.handed);
        still.Append(source.held.data() + frame.offset + source.handed, count);
        source.handed += count;
        return true;
    }
    if (source.held.empty() && !source.ReadPiece()) return false;
    still.Append(source.held.data(), source.held.size());
    source.held.clear();
    return true;
}

// The bitstream ran out before its picture did.
[[noreturn]] void FailEndedEarly(const WebpRowSource& source) {
    if (source.frame) FailWebp("the animation's first frame is damaged");
    FailWebpStatus(VP8_STATUS_NOT_ENOUGH_DATA);
}

// Decodes on until `rows` rows of the bitstream are out.
void DecodeRows(WebpRowSource& source, int rows) {
    while (source.still->DecodedRows() < rows)
        if (source.still->Done() || !FeedDecoder(source)) FailEndedEarly(source);
}

void CopyStillRow(const IncrementalStill& still, int y, uint8_t* row, int width) {
    if (still.Alpha())
        BgraRowOverBlack(still.Row(y), row, size_t(width));
    else
        std::memcpy(row, still.Row(y), still.RowBytes());
}

// A row of the canvas: black, with the frame's row over black in its place.
void CanvasRow(WebpRowSource& source, int y, uint8_t* row, int width) {
    const FirstFrame& frame = *source.frame;
    std::memset(row, 0, size_t(width) * 3);
    const int frameRow = y - frame.top;
    if (frameRow < 0 || frameRow >= frame.height) return;
    DecodeRows(source, frameRow + 1);
    BgraRowOverBlack(source.still->Row(frameRow), row + size_t(frame.left) * 3, size_t(frame.width));
    source.still->RowsReadTo(frameRow + 1);
}

}  // namespace

WebpRowReader::WebpRowReader(std::span<const uint8_t> file)
    : WebpRowReader(std::make_unique<WebpRowSource>(PieceSource(file))) {}

WebpRowReader::WebpRowReader(std::unique_ptr<WebpRowSource> source) : source_(std::move(source)) {}

WebpRowReader WebpRowReader::FromFile(const std::string& path) {
    std::unique_ptr<WebpRowSource> source;
    try {
        FileStream file = FileStream::OpenForReading(path);
        if (file.Size() > kMaxReadFileBytes) throw Error("Cannot read " + path + ": the file is too large");
        source = std::make_unique<WebpRowSource>(PieceSource(std::move(file)));
    } catch (const Error& error) {
        throw PictureError(PictureFault::UnreadableFile, path, error.what());
    }
    WebpRowReader reader(std::move(source));
    reader.NamePicture(path);
    return reader;
}

WebpRowReader::WebpRowReader(WebpRowReader&&) noexcept = default;
WebpRowReader::~WebpRowReader() = default;

void WebpRowReader::ReadHeader() {
    source_->ReadPiece();
    ReadFeatures(*source_);
    CheckWebpSize(source_->features.width, source_->features.height);
    width_ = source_->features.width;
    height_ = source_->features.height;
}

void WebpRowReader::Start() {
    WebpRowSource& source = *source_;
    if (source.features.has_animation) {
        source.frame = FindFirstFrame(source, width_, height_);
        source.still.emplace(source.frame->width, source.frame->height, true);
    } else {
        source.still.emplace(width_, height_, source.features.has_alpha != 0);
    }
}

void WebpRowReader::ReadRows(uint8_t* const* rows, int count) {
    if (count < 0 || count > height_ - nextRow_) throw Error("WebP error: reading past the last row");
    WebpRowSource& source = *source_;
    for (int i = 0; i < count; ++i, ++nextRow_) {
        if (source.frame) {
            CanvasRow(source, nextRow_, rows[i], width_);
            continue;
        }
        DecodeRows(source, nextRow_ + 1);
        CopyStillRow(*source.still, nextRow_, rows[i], width_);
        source.still->RowsReadTo(nextRow_ + 1);
    }
}

// An animation is taken only when the whole file is one, as the animation
// decoder takes it: the rest is read, held compressed, and checked.
void WebpRowReader::Finish() {
    WebpRowSource& source = *source_;
    while (!source.still->Done())
        if (!FeedDecoder(source)) FailEndedEarly(source);
    if (!source.frame) return;
    while (source.ReadPiece()) {
    }
    const WebPData data{source.held.data(), source.held.size()};
    if (!Demux(WebPDemux(&data))) FailWebp("the animation is damaged");
}

}  // namespace orvane
