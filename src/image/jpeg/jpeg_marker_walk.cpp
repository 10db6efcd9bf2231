#include "image/jpeg/jpeg_marker_walk.h"

#include <algorithm>
#include <array>
#include <exception>
#include <optional>

namespace orvane {

JpegByteReader::JpegByteReader(std::span<const uint8_t> bytes) : window_(bytes) {}

JpegByteReader::JpegByteReader(FileStream& file, uint64_t offset, uint64_t limit)
    : file_(&file), offset_(offset), left_(limit), chunk_(size_t(1) << 16) {}

bool JpegByteReader::Refill() {
    if (!file_ || left_ == 0) return false;
    const size_t wanted = size_t(std::min<uint64_t>(chunk_.size(), left_));
    size_t got = 0;
    try {
        got = file_->ReadAt(offset_, chunk_.data(), wanted);
    } catch (const std::exception&) {
        got = 0;
    }
    offset_ += got;
    left_ = got < wanted ? 0 : left_ - got;
    window_ = std::span<const uint8_t>(chunk_.data(), got);
    at_ = 0;
    return got > 0;
}

bool JpegByteReader::Skip(uint64_t count) {
    while (count > window_.size() - at_) {
        count -= window_.size() - at_;
        at_ = window_.size();
        if (!Refill()) return false;
    }
    at_ += size_t(count);
    return true;
}

namespace {

constexpr int kEnd = -1;
constexpr int kSof0 = 0xC0;
constexpr int kDht = 0xC4;
constexpr int kDac = 0xCC;
constexpr int kRst0 = 0xD0;
constexpr int kRst7 = 0xD7;
constexpr int kEoi = 0xD9;
constexpr int kSos = 0xDA;
constexpr int kDqt = 0xDB;
constexpr int kDnl = 0xDC;
constexpr int kDri = 0xDD;
constexpr int kApp0 = 0xE0;
constexpr int kApp15 = 0xEF;
constexpr int kCom = 0xFE;

// libjpeg looks a scan's components up among the frame's first four.
constexpr int kMaxComponentsInScan = 4;
// And refuses an interleaved scan of more blocks an MCU.
constexpr int kMaxBlocksInMcu = 10;

// The code of the next marker libjpeg acts on. Entropy-coded data, a coded
// 0xFF (0xFF 0x00) and fill bytes before a marker are passed over. So are
// restart markers, and markers below SOF0: libjpeg's decoders stop at any
// marker but, at a restart, pass over those to the next one, and between
// segments take restart markers as markers without parameters and refuse
// the others. No other marker is passed over, so libjpeg stops at the same
// one.
int NextMarker(JpegByteReader& bytes) {
    for (int byte = bytes.Next(); byte != kEnd;) {
        if (byte != 0xFF) {
            byte = bytes.Next();
            continue;
        }
        do byte = bytes.Next();
        while (byte == 0xFF);
        if (byte >= kSof0 && !(byte >= kRst0 && byte <= kRst7)) return byte;
    }
    return kEnd;
}

std::optional<int> SegmentLength(JpegByteReader& bytes) {
    const int high = bytes.Next();
    const int low = bytes.Next();
    if (high == kEnd || low == kEnd) return std::nullopt;
    return high << 8 | low;
}

// A segment libjpeg passes over, or keeps, by its length; a length under 2
// is taken as 2, as libjpeg takes it.
bool SkipVariableSegment(JpegByteReader& bytes) {
    const std::optional<int> length = SegmentLength(bytes);
    return length && bytes.Skip(uint64_t(std::max(*length, 2) - 2));
}

// A segment of tables libjpeg reads to the length exactly, or refuses.
bool SkipTablesSegment(JpegByteReader& bytes) {
    const std::optional<int> length = SegmentLength(bytes);
    return length && *length >= 2 && bytes.Skip(uint64_t(*length - 2));
}

// The frame's components a scan header names, found as libjpeg finds them:
// each id in turn among the first four components, passing over a
// component whose index is a place of the list already filled. Nothing
// when libjpeg refuses the header.
std::optional<std::vector<int>> ReadScanComponents(JpegByteReader& bytes, const ProgressiveJpegLayout& frame) {
    const std::optional<int> length = SegmentLength(bytes);
    const int count = bytes.Next();
    if (!length || count < 1 || count > kMaxComponentsInScan || *length != 6 + 2 * count) return std::nullopt;
    const int searched = std::min(int(frame.components.size()), kMaxComponentsInScan);
    std::array<int, kMaxComponentsInScan> found;
    found.fill(-1);
    for (int i = 0; i < count; ++i) {
        const int id = bytes.Next();
        if (id == kEnd || bytes.Next() == kEnd) return std::nullopt;
        int c = 0;
        while (c < searched && (frame.components[size_t(c)].id != id || found[size_t(c)] >= 0)) ++c;
        if (c == searched || std::find(found.begin(), found.begin() + i, c) != found.begin() + i)
            return std::nullopt;
        found[size_t(i)] = c;
    }
    if (!bytes.Skip(3)) return std::nullopt;  // the band and the bits
    return std::vector<int>(found.begin(), found.begin() + count);
}

bool FitsInMcu(const ProgressiveJpegLayout& frame, const std::vector<int>& components) {
    if (components.size() == 1) return true;
    int blocks = 0;
    for (int c : components) blocks += frame.components[size_t(c)].h * frame.components[size_t(c)].v;
    return blocks <= kMaxBlocksInMcu;
}

std::string SpendOnScan(JpegScanBudget& budget, const ProgressiveJpegLayout& frame, std::vector<int> components) {
    JpegScanLayout scan;
    scan.components = std::move(components);
    return budget.Spend(BlocksInScan(frame, scan));
}

}  // namespace

std::string ScansOverBudget(JpegByteReader& bytes, const ProgressiveJpegLayout& frame,
                            const std::vector<int>& firstScan, JpegScanBudget budget) {
    std::string refusal = SpendOnScan(budget, frame, firstScan);
    while (refusal.empty()) {
        const int marker = NextMarker(bytes);
        if (marker == kSos) {
            const std::optional<std::vector<int>> components = ReadScanComponents(bytes, frame);
            if (!components || !FitsInMcu(frame, *components)) break;
            refusal = SpendOnScan(budget, frame, *components);
        } else if (marker == kDht || marker == kDac || marker == kDqt || marker == kDri) {
            if (!SkipTablesSegment(bytes)) break;
        } else if ((marker >= kApp0 && marker <= kApp15) || marker == kCom || marker == kDnl) {
            if (!SkipVariableSegment(bytes)) break;
        } else {
            // The end of the image, or a marker libjpeg refuses there: a
            // second frame or start of image, a reserved one.
            break;
        }
    }
    return refusal;
}

}  // namespace orvane
