#include "image/jpeg/jpeg_progressive_layout.h"

#include <algorithm>

#include "image/jpeg/jpeg_scan_budget.h"

namespace orvane {

std::optional<HuffmanTable> MakeHuffmanTable(std::span<const uint8_t, 16> counts, std::span<const uint8_t> symbols) {
    HuffmanTable table;
    size_t total = 0;
    for (uint8_t count : counts) total += count;
    if (total > 256 || total > symbols.size()) return std::nullopt;
    std::copy(symbols.begin(), symbols.begin() + std::ptrdiff_t(total), table.symbols.begin());

    // Canonical codes: those of each length follow on from the last one of
    // the length before, doubled. A length whose codes run out of room (the
    // all-ones code included, which the standard reserves) is refused.
    int32_t code = 0;
    int index = 0;
    for (int length = 1; length <= 16; ++length) {
        const int count = counts[size_t(length - 1)];
        if (code + count >= (int32_t(1) << length)) return std::nullopt;
        table.offset[size_t(length)] = index - code;
        table.largest[size_t(length)] = count > 0 ? code + count - 1 : -1;
        for (int i = 0; i < count; ++i, ++code, ++index) {
            if (length > HuffmanTable::kFastBits) continue;
            const int spare = HuffmanTable::kFastBits - length;
            for (int fill = 0; fill < (1 << spare); ++fill)
                table.fast[size_t((code << spare) | fill)] = uint16_t((length << 8) | table.symbols[size_t(index)]);
        }
        code <<= 1;
    }
    return table;
}

namespace {

constexpr uint8_t kSoi = 0xD8;
constexpr uint8_t kEoi = 0xD9;
constexpr uint8_t kSos = 0xDA;
constexpr uint8_t kDqt = 0xDB;
constexpr uint8_t kDri = 0xDD;
constexpr uint8_t kDht = 0xC4;
constexpr uint8_t kSofProgressive = 0xC2;
constexpr uint8_t kApp0 = 0xE0;
constexpr uint8_t kApp14 = 0xEE;

// The most blocks one end-of-band run covers: a run of 2^14 + 14 more bits.
constexpr uint64_t kLongestEndOfBandRun = 32767;

int DivideRoundingUp(int64_t a, int64_t b) { return int((a + b - 1) / b); }
int RoundUp(int a, int b) { return DivideRoundingUp(a, b) * b; }

// Reads markers and segments the way libjpeg finds them.
class MarkerCursor {
public:
    explicit MarkerCursor(std::span<const uint8_t> file) : file_(file) {}

    size_t Position() const { return at_; }

    // The code of the marker at the cursor, fill bytes (0xFF) before it
    // skipped; 0 when there is none there.
    uint8_t MarkerHere() {
        if (at_ >= file_.size() || file_[at_] != 0xFF) return 0;
        size_t i = at_;
        while (i < file_.size() && file_[i] == 0xFF) ++i;
        if (i >= file_.size() || file_[i] == 0) return 0;
        at_ = i + 1;
        return file_[i];
    }

    // The body of the segment at the cursor, after its length.
    std::optional<std::span<const uint8_t>> Segment() {
        if (at_ + 2 > file_.size()) return std::nullopt;
        const size_t length = size_t(file_[at_]) << 8 | file_[at_ + 1];
        if (length < 2 || at_ + length > file_.size()) return std::nullopt;
        const std::span<const uint8_t> body = file_.subspan(at_ + 2, length - 2);
        at_ += length;
        return body;
    }

    // Entropy-coded bytes up to the next marker: 0xFF followed by further
    // 0xFF bytes and then anything but 0 (0xFF 0x00 is a coded 0xFF).
    std::optional<std::span<const uint8_t>> EntropyData() {
        const size_t start = at_;
        for (size_t i = start; i < file_.size(); ++i) {
            if (file_[i] != 0xFF) continue;
            size_t j = i;
            while (j < file_.size() && file_[j] == 0xFF) ++j;
            if (j >= file_.size()) return std::nullopt;
            if (file_[j] != 0) {
                at_ = i;
                return file_.subspan(start, i - start);
            }
            i = j;
        }
        return std::nullopt;
    }

    // Skips bytes that are not a marker, as libjpeg does (with a warning)
    // after a scan's data.
    bool SkipToMarker() {
        const auto skipped = EntropyData();
        return skipped.has_value();
    }

private:
    std::span<const uint8_t> file_;
    size_t at_ = 0;
};

struct DefinedTables {
    std::array<std::shared_ptr<const HuffmanTable>, 4> dc;
    std::array<std::shared_ptr<const HuffmanTable>, 4> ac;
};

bool ReadTables(std::span<const uint8_t> body, DefinedTables& tables) {
    while (!body.empty()) {
        if (body.size() < 17) return false;
        const int kind = body[0] >> 4;
        const int slot = body[0] & 15;
        if (kind > 1 || slot > 3) return false;
        const std::span<const uint8_t, 16> counts(body.subspan(1, 16));
        size_t total = 0;
        for (uint8_t count : counts) total += count;
        if (total > 256 || 17 + total > body.size()) return false;
        const std::span<const uint8_t> symbols = body.subspan(17, total);
        // A DC table's symbols are bit counts of a difference: libjpeg refuses
        // any above 15.
        if (kind == 0 && std::any_of(symbols.begin(), symbols.end(), [](uint8_t s) { return s > 15; })) return false;
        auto table = MakeHuffmanTable(counts, symbols);
        if (!table) return false;
        auto shared = std::make_shared<const HuffmanTable>(*table);
        (kind == 0 ? tables.dc : tables.ac)[size_t(slot)] = std::move(shared);
        body = body.subspan(17 + total);
    }
    return true;
}

bool ReadFrame(std::span<const uint8_t> body, ProgressiveJpegLayout& layout) {
    if (body.size() < 6 || body[0] != 8) return false;
    layout.height = body[1] << 8 | body[2];
    layout.width = body[3] << 8 | body[4];
    const int count = body[5];
    if (layout.width == 0 || layout.height == 0 || count < 1 || count > 4 || body.size() != size_t(6 + 3 * count))
        return false;
    for (int i = 0; i < count; ++i) {
        JpegComponentLayout component;
        component.id = body[size_t(6 + 3 * i)];
        component.h = body[size_t(7 + 3 * i)] >> 4;
        component.v = body[size_t(7 + 3 * i)] & 15;
        if (component.h < 1 || component.h > 4 || component.v < 1 || component.v > 4) return false;
        for (const JpegComponentLayout& other : layout.components)
            if (other.id == component.id) return false;
        layout.components.push_back(component);
    }
    for (const JpegComponentLayout& component : layout.components) {
        layout.maxH = std::max(layout.maxH, component.h);
        layout.maxV = std::max(layout.maxV, component.v);
    }
    for (JpegComponentLayout& component : layout.components) {
        component.widthInBlocks = DivideRoundingUp(int64_t(layout.width) * component.h, 8 * layout.maxH);
        component.heightInBlocks = DivideRoundingUp(int64_t(layout.height) * component.v, 8 * layout.maxV);
        component.storedWidth = RoundUp(component.widthInBlocks, component.h);
        component.storedHeight = RoundUp(component.heightInBlocks, component.v);
    }
    layout.mcusPerRow = DivideRoundingUp(layout.width, 8 * layout.maxH);
    layout.mcuRows = DivideRoundingUp(layout.height, 8 * layout.maxV);
    return true;
}

// How many low bits of each coefficient of each component are still to
// come (-1: none sent yet), to hold the scans to the standard's order.
using CoefficientBits = std::vector<std::array<int, 64>>;

bool FollowsProgression(const JpegScanLayout& scan, CoefficientBits& bits) {
    const bool dc = scan.ss == 0;
    if (dc ? scan.se != 0 : (scan.ss > scan.se || scan.se > 63 || scan.components.size() != 1)) return false;
    if (scan.al > 13 || (scan.ah != 0 && scan.al != scan.ah - 1)) return false;
    for (int component : scan.components) {
        std::array<int, 64>& known = bits[size_t(component)];
        if (!dc && known[0] < 0) return false;
        for (int k = scan.ss; k <= scan.se; ++k) {
            if (known[size_t(k)] != (scan.ah == 0 ? -1 : scan.ah)) return false;
            known[size_t(k)] = scan.al;
        }
    }
    return true;
}

bool ReadScanHeader(std::span<const uint8_t> body, const ProgressiveJpegLayout& layout, const DefinedTables& tables,
                    JpegScanLayout& scan) {
    if (body.empty()) return false;
    const int count = body[0];
    if (count < 1 || count > 4 || body.size() != size_t(4 + 2 * count)) return false;
    int blocks = 0;
    for (int i = 0; i < count; ++i) {
        const int id = body[size_t(1 + 2 * i)];
        const int dcSlot = body[size_t(2 + 2 * i)] >> 4;
        const int acSlot = body[size_t(2 + 2 * i)] & 15;
        const auto found = std::find_if(layout.components.begin(), layout.components.end(),
                                        [&](const JpegComponentLayout& c) { return c.id == id; });
        if (found == layout.components.end() || dcSlot > 3 || acSlot > 3) return false;
        // In the frame's order, as the standard asks; libjpeg refuses some
        // other orders, and takes others.
        const int index = int(found - layout.components.begin());
        if (!scan.components.empty() && index <= scan.components.back()) return false;
        scan.components.push_back(index);
        scan.dcTables.push_back(tables.dc[size_t(dcSlot)]);
        scan.acTables.push_back(tables.ac[size_t(acSlot)]);
        blocks += found->h * found->v;
    }
    scan.ss = body[size_t(1 + 2 * count)];
    scan.se = body[size_t(2 + 2 * count)];
    scan.ah = body[size_t(3 + 2 * count)] >> 4;
    scan.al = body[size_t(3 + 2 * count)] & 15;
    if (count > 1 && blocks > 10) return false;
    // The tables this scan decodes with must be defined.
    for (size_t i = 0; i < scan.components.size(); ++i) {
        if (scan.ss == 0 && scan.ah == 0 && !scan.dcTables[i]) return false;
        if (scan.ss != 0 && !scan.acTables[i]) return false;
    }
    return true;
}

// Whether the scan's data has bits enough for the blocks it covers. A DC
// scan spends a bit a block at least: a Huffman code, or a correction bit.
// An AC scan covers at most 32,767 blocks with one end-of-band run, which
// costs its code and 14 more bits, and a block outside a run a code of its
// own: at least 15 bits per 32,767 blocks. Data shorter than that runs out
// before the last block, which libjpeg refuses.
bool DataCanCover(const ProgressiveJpegLayout& layout, const JpegScanLayout& scan) {
    const uint64_t blocks = BlocksInScan(layout, scan);
    const uint64_t leastBits = scan.Dc() ? blocks : blocks * 15 / kLongestEndOfBandRun;
    return uint64_t(scan.data.size()) * 8 >= leastBits;
}

bool AllCoefficientsComplete(const CoefficientBits& bits) {
    return std::all_of(bits.begin(), bits.end(), [](const std::array<int, 64>& known) {
        return std::all_of(known.begin(), known.end(), [](int b) { return b == 0; });
    });
}

}  // namespace

uint64_t BlocksInScan(const ProgressiveJpegLayout& layout, const JpegScanLayout& scan) {
    if (scan.components.size() == 1) {
        const JpegComponentLayout& component = layout.components[size_t(scan.components[0])];
        return uint64_t(component.widthInBlocks) * uint64_t(component.heightInBlocks);
    }
    uint64_t blocksInMcu = 0;
    for (int c : scan.components) {
        const JpegComponentLayout& component = layout.components[size_t(c)];
        blocksInMcu += uint64_t(component.h * component.v);
    }
    return uint64_t(layout.mcusPerRow) * uint64_t(layout.mcuRows) * blocksInMcu;
}

std::optional<ProgressiveJpegLayout> ReadProgressiveLayout(std::span<const uint8_t> file) {
    ProgressiveJpegLayout layout;
    MarkerCursor cursor(file);
    if (cursor.MarkerHere() != kSoi) return std::nullopt;
    DefinedTables tables;
    CoefficientBits bits;
    JpegScanBudget budget(file.size(), true);
    bool sawFrame = false;
    for (;;) {
        const size_t markerStart = cursor.Position();
        const uint8_t marker = cursor.MarkerHere();
        const bool inScans = !layout.scans.empty();
        if (marker == kEoi) break;
        if (marker == 0) {
            // Stray bytes between markers: libjpeg skips them with a warning.
            if (!inScans || !cursor.SkipToMarker()) return std::nullopt;
            continue;
        }
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            if (!inScans) return std::nullopt;
            continue;
        }
        const auto body = cursor.Segment();
        if (!body) return std::nullopt;
        if (marker == kSofProgressive) {
            if (sawFrame || !ReadFrame(*body, layout)) return std::nullopt;
            sawFrame = true;
            bits.assign(layout.components.size(), {});
            for (auto& known : bits) known.fill(-1);
        } else if (marker == kDht) {
            if (!ReadTables(*body, tables)) return std::nullopt;
        } else if (marker == kDqt) {
            // The quantisation tables are those of the header.
            if (inScans) return std::nullopt;
        } else if (marker == kDri) {
            if (body->size() != 2 || (*body)[0] != 0 || (*body)[1] != 0) return std::nullopt;
        } else if (marker == kSos) {
            if (!sawFrame) return std::nullopt;
            if (!inScans) layout.headerBytes = markerStart;
            JpegScanLayout scan;
            if (!ReadScanHeader(*body, layout, tables, scan) || !FollowsProgression(scan, bits)) return std::nullopt;
            // libjpeg refuses the scan as soon as it has read its header.
            layout.overBudget = budget.Spend(BlocksInScan(layout, scan));
            if (!layout.overBudget.empty()) {
                layout.scans.push_back(std::move(scan));
                return layout;
            }
            const auto data = cursor.EntropyData();
            if (!data) return std::nullopt;
            scan.data = *data;
            if (!DataCanCover(layout, scan)) return std::nullopt;
            layout.scans.push_back(std::move(scan));
        } else if (inScans && (marker == kApp0 || marker == kApp14)) {
            return std::nullopt;
        } else if (!((marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE)) {
            // Any other frame, DNL, arithmetic-coding conditions, reserved markers.
            return std::nullopt;
        }
    }
    if (layout.scans.empty() || !AllCoefficientsComplete(bits)) return std::nullopt;
    return layout;
}

}  // namespace orvane
