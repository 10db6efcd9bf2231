#include "image/bmp_codec.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <string>

#include "image/picture_size.h"
#include "base/error.h"

namespace orvane {
namespace {

constexpr uint64_t kFileHeaderSize = 14;
constexpr uint64_t kInfoHeaderSize = 40;
constexpr uint64_t kMasksOffset = kFileHeaderSize + kInfoHeaderSize;

constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;
constexpr uint32_t kBiBitfields = 3;
constexpr uint32_t kBiJpeg = 4;
constexpr uint32_t kBiPng = 5;
constexpr uint32_t kBiAlphaBitfields = 6;

constexpr ColorMasks kMasks565{0xF800, 0x07E0, 0x001F};

[[noreturn]] void Fail(const std::string& message) { throw Error(message); }

// ---------------------------------------------------------------------------
// Reading

// Little-endian fields of a file in memory; a field past the end raises Error.
class FileBytes {
public:
    explicit FileBytes(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    uint64_t Size() const { return bytes_.size(); }

    void Require(uint64_t offset, uint64_t length, const char* message = "BMP file is truncated") const {
        if (offset > Size() || length > Size() - offset) Fail(message);
    }
    uint32_t Unsigned(uint64_t offset, int length) const {
        Require(offset, uint64_t(length));
        uint32_t value = 0;
        for (int i = length - 1; i >= 0; --i) value = (value << 8) | bytes_[offset + uint64_t(i)];
        return value;
    }
    uint16_t U16(uint64_t offset) const { return uint16_t(Unsigned(offset, 2)); }
    uint32_t U32(uint64_t offset) const { return Unsigned(offset, 4); }
    int32_t I32(uint64_t offset) const { return std::bit_cast<int32_t>(U32(offset)); }
    const uint8_t* At(uint64_t offset) const { return bytes_.data() + offset; }
    std::span<const uint8_t> From(uint64_t offset) const { return bytes_.subspan(size_t(offset)); }

private:
    std::span<const uint8_t> bytes_;
};

struct BmpHeader {
    uint32_t infoSize = 0;
    bool core = false;           // 12-byte header: 16-bit sizes, 3-byte palette entries
    int64_t width = 0;
    int64_t height = 0;          // negative for rows stored top row first
    int bitCount = 0;
    uint32_t compression = kBiRgb;
    uint32_t colorsUsed = 0;
    uint64_t pixelOffset = 0;

    int Width() const { return int(width); }
    int Rows() const { return int(height < 0 ? -height : height); }
    bool TopDown() const { return height < 0; }
    bool HasMasks() const { return compression == kBiBitfields || compression == kBiAlphaBitfields; }
    bool Compressed() const { return compression == kBiRle8 || compression == kBiRle4; }
};

bool IsKnownInfoSize(uint32_t size) {
    return size == 12 || size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

BmpHeader ReadHeader(const FileBytes& file) {
    if (file.Size() < 2 || *file.At(0) != 'B' || *file.At(1) != 'M') Fail("Not a BMP file");
    BmpHeader header;
    header.pixelOffset = file.U32(10);
    header.infoSize = file.U32(kFileHeaderSize);
    if (!IsKnownInfoSize(header.infoSize))
        Fail("Unsupported BMP header size " + std::to_string(header.infoSize));
    file.Require(kFileHeaderSize, header.infoSize);
    const uint64_t info = kFileHeaderSize;
    if (header.infoSize == 12) {
        header.core = true;
        header.width = file.U16(info + 4);
        header.height = file.U16(info + 6);
        header.bitCount = file.U16(info + 10);
        return header;
    }
    header.width = file.I32(info + 4);
    header.height = file.I32(info + 8);
    header.bitCount = file.U16(info + 14);
    header.compression = file.U32(info + 16);
    header.colorsUsed = file.U32(info + 32);
    return header;
}

void CheckSize(const BmpHeader& header) {
    if (header.width <= 0 || header.height == 0 || header.height == INT32_MIN)
        Fail("BMP width and height must be positive");
    const uint64_t rows = uint64_t(header.Rows());
    if (uint64_t(header.width) * rows > kMaxBitmapPixels)
        Fail("BMP image of " + std::to_string(header.width) + " x " + std::to_string(rows) +
             " pixels is too large");
    const std::string problem = PictureSizeProblem(uint64_t(header.width), rows);
    if (!problem.empty()) Fail("BMP error: " + problem);
}

void CheckEncoding(const BmpHeader& header) {
    const int bits = header.bitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        Fail("Unsupported BMP colour depth " + std::to_string(bits));
    switch (header.compression) {
        case kBiRgb: return;
        case kBiRle8:
        case kBiRle4:
            if (bits != (header.compression == kBiRle8 ? 8 : 4))
                Fail("BMP run-length compression does not match the colour depth");
            if (header.TopDown()) Fail("Compressed BMP images cannot be stored top row first");
            return;
        case kBiBitfields:
        case kBiAlphaBitfields:
            if (bits != 16 && bits != 32) Fail("BMP colour masks need 16 or 32 bits per pixel");
            return;
        case kBiJpeg:
        case kBiPng: Fail("BMP files holding JPEG or PNG data are not supported");
        default: Fail("Unknown BMP compression " + std::to_string(header.compression));
    }
}

void CheckMask(uint32_t mask, int bitsPerPixel) {
    if (mask == 0) Fail("BMP colour mask is zero");
    const uint32_t run = mask >> std::countr_zero(mask);
    if ((run & (run + 1)) != 0) Fail("BMP colour mask is not a single run of bits");
    if (bitsPerPixel == 16 && mask > 0xFFFF) Fail("BMP colour mask does not fit in 16 bits");
}

// Red, green and blue masks sit right after the 40-byte header, whether they
// end a larger header or follow a 40-byte one. An alpha mask is ignored.
ColorMasks ReadMasks(const FileBytes& file, int bitsPerPixel) {
    const ColorMasks masks{file.U32(kMasksOffset), file.U32(kMasksOffset + 4), file.U32(kMasksOffset + 8)};
    for (uint32_t mask : {masks.red, masks.green, masks.blue}) CheckMask(mask, bitsPerPixel);
    if ((masks.red & masks.green) != 0 || (masks.red & masks.blue) != 0 || (masks.green & masks.blue) != 0)
        Fail("BMP colour masks overlap");
    return masks;
}

std::vector<PaletteEntry> ReadPalette(const FileBytes& file, const BmpHeader& header) {
    const uint64_t capacity = uint64_t(1) << header.bitCount;
    const uint64_t count = header.colorsUsed == 0 ? capacity : header.colorsUsed;
    if (count > capacity)
        Fail("BMP palette has " + std::to_string(count) + " colours, more than " +
             std::to_string(header.bitCount) + "-bit pixels can use");
    const uint64_t entrySize = header.core ? 3 : 4;
    const uint64_t start = kFileHeaderSize + header.infoSize;
    file.Require(start, count * entrySize, "BMP palette runs past the end of the file");
    std::vector<PaletteEntry> palette(count);
    for (uint64_t i = 0; i < count; ++i) {
        const uint8_t* entry = file.At(start + i * entrySize);
        palette[i] = PaletteEntry{entry[0], entry[1], entry[2], 0};
    }
    return palette;
}

// The colour table or masks that precede the pixels.
struct FileColors {
    std::vector<PaletteEntry> palette;
    std::optional<ColorMasks> masks;
};

FileColors ReadColors(const FileBytes& file, const BmpHeader& header) {
    if (header.bitCount <= 8) return {ReadPalette(file, header), std::nullopt};
    if (header.HasMasks()) return {{}, ReadMasks(file, header.bitCount)};
    return {};
}

Bitmap MakeBitmap(const BmpHeader& header, FileColors colors) {
    const int width = header.Width();
    const int rows = header.Rows();
    switch (header.bitCount) {
        case 1:
        case 4:
        case 8: {
            const auto format = header.bitCount == 1   ? PixelFormat::Bits1
                                : header.bitCount == 4 ? PixelFormat::Bits4
                                                       : PixelFormat::Bits8;
            Bitmap bitmap(width, rows, format);
            bitmap.SetPalette(std::move(colors.palette));
            return bitmap;
        }
        case 24: return Bitmap(width, rows, PixelFormat::Bits24);
        default:
            if (colors.masks) return Bitmap::WithMasks(width, rows, header.bitCount, *colors.masks);
            return Bitmap(width, rows, header.bitCount == 16 ? PixelFormat::Bits15 : PixelFormat::Bits32);
    }
}

// Copies the bytes of one row's pixels; the bits and bytes past the last
// pixel stay zero, so that equal pictures make equal bitmaps.
void CopyRowPixels(uint8_t* target, const uint8_t* source, int width, int bitsPerPixel) {
    const uint64_t bits = uint64_t(width) * uint64_t(bitsPerPixel);
    const size_t bytes = size_t((bits + 7) / 8);
    std::memcpy(target, source, bytes);
    if (const int spare = int(bits % 8); spare != 0) target[bytes - 1] &= uint8_t(0xFF << (8 - spare));
}

void ReadRows(const FileBytes& file, const BmpHeader& header, Bitmap& bitmap) {
    const int rows = header.Rows();
    const uint64_t stride = DibStride(header.Width(), header.bitCount);
    for (int i = 0; i < rows; ++i) {
        const int y = header.TopDown() ? i : rows - 1 - i;
        CopyRowPixels(bitmap.Row(y), file.At(header.pixelOffset + uint64_t(i) * stride), header.Width(),
                      header.bitCount);
    }
}

// A 32-bit file with colour masks keeps its colours in the masked bits only;
// with the standard masks it becomes a plain 32-bit bitmap, whose fourth
// byte (alpha, as many editors write it) is then not part of the colour
// either: it is cleared, so that it never reaches a resampled wallpaper.
void ClearFourthBytes(Bitmap& bitmap) {
    for (int y = 0; y < bitmap.Height(); ++y) {
        uint8_t* row = bitmap.Row(y);
        for (int x = 0; x < bitmap.Width(); ++x) row[4 * size_t(x) + 3] = 0;
    }
}

// Where run-length data puts its pixels: rows counted from the bottom, as
// stored. Pixels past the end of a row or of the image are dropped, as the
// system's own decoder does: some encoders pad each row's runs to a
// multiple of four pixels.
class RleCanvas {
public:
    RleCanvas(Bitmap& bitmap, int bitsPerPixel) : bitmap_(bitmap), bitsPerPixel_(bitsPerPixel) {}

    void Put(unsigned index) {
        if (y_ >= bitmap_.Height() || x_ >= bitmap_.Width()) return;
        uint8_t* row = bitmap_.Row(bitmap_.Height() - 1 - y_);
        if (bitsPerPixel_ == 8) {
            row[x_] = uint8_t(index);
        } else {
            uint8_t& pair = row[x_ / 2];
            pair = (x_ % 2 == 0) ? uint8_t((pair & 0x0F) | (index << 4)) : uint8_t((pair & 0xF0) | index);
        }
        ++x_;
    }
    void EndLine() {
        x_ = 0;
        y_ = std::min(y_ + 1, bitmap_.Height());
    }
    // Positions are capped one past the edge: enough to drop the next pixel.
    void Move(int right, int up) {
        x_ = std::min(x_ + right, bitmap_.Width());
        y_ = std::min(y_ + up, bitmap_.Height());
    }

private:
    Bitmap& bitmap_;
    int bitsPerPixel_;
    int x_ = 0;
    int y_ = 0;
};

class RleReader {
public:
    explicit RleReader(std::span<const uint8_t> data) : data_(data) {}
    bool AtEnd() const { return position_ >= data_.size(); }
    uint8_t Next() {
        if (AtEnd()) Fail("BMP compressed data is truncated");
        return data_[position_++];
    }
    void Skip(size_t count) { position_ += count; }

private:
    std::span<const uint8_t> data_;
    size_t position_ = 0;
};

// `count` pixels of one byte each (8 bits) or two per byte (4 bits).
void PutLiteral(RleReader& reader, RleCanvas& canvas, int count, int bitsPerPixel) {
    const int bytes = bitsPerPixel == 8 ? count : (count + 1) / 2;
    for (int i = 0; i < count;) {
        const uint8_t value = reader.Next();
        if (bitsPerPixel == 8) {
            canvas.Put(value);
            ++i;
            continue;
        }
        canvas.Put(value >> 4);
        if (++i < count) {
            canvas.Put(value & 0x0F);
            ++i;
        }
    }
    reader.Skip(size_t(bytes % 2));  // literal runs end on a 16-bit boundary
}

void PutRun(RleCanvas& canvas, int count, uint8_t value, int bitsPerPixel) {
    for (int i = 0; i < count; ++i) {
        if (bitsPerPixel == 8) canvas.Put(value);
        else canvas.Put(i % 2 == 0 ? value >> 4 : value & 0x0F);
    }
}

// Decodes BI_RLE8 or BI_RLE4 data. Data that ends without an end-of-bitmap
// mark leaves the remaining pixels at index 0.
void ReadRle(std::span<const uint8_t> data, int bitsPerPixel, Bitmap& bitmap) {
    RleReader reader(data);
    RleCanvas canvas(bitmap, bitsPerPixel);
    while (!reader.AtEnd()) {
        const uint8_t count = reader.Next();
        const uint8_t value = reader.Next();
        if (count > 0) {
            PutRun(canvas, count, value, bitsPerPixel);
            continue;
        }
        switch (value) {
            case 0: canvas.EndLine(); break;
            case 1: return;
            case 2: {
                const int right = reader.Next();
                const int up = reader.Next();
                canvas.Move(right, up);
                break;
            }
            default: PutLiteral(reader, canvas, value, bitsPerPixel); break;
        }
    }
}

// ---------------------------------------------------------------------------
// Writing

// How a bitmap is stored in a file: depth, compression field, the masks of
// BI_BITFIELDS and the number of colour table entries.
struct FileLayout {
    int bitsPerPixel = 0;
    uint32_t compression = kBiRgb;
    std::optional<ColorMasks> masks;
    uint32_t paletteEntries = 0;

    uint64_t ExtraSize() const { return masks ? 12 : uint64_t(paletteEntries) * 4; }
};

FileLayout LayoutOf(const Bitmap& bitmap) {
    const int bits = bitmap.BitsPerPixel();
    switch (bitmap.Format()) {
        case PixelFormat::Bits1:
        case PixelFormat::Bits4:
        case PixelFormat::Bits8: return {bits, kBiRgb, std::nullopt, uint32_t(1) << bits};
        case PixelFormat::Bits16: return {16, kBiBitfields, kMasks565, 0};
        case PixelFormat::Custom: return {bits, kBiBitfields, bitmap.Masks(), 0};
        case PixelFormat::Device:
            if (bits == 16) return {16, kBiBitfields, bitmap.Masks(), 0};
            return {bits, kBiRgb, std::nullopt, 0};
        default: return {bits, kBiRgb, std::nullopt, 0};
    }
}

// Collects bytes and hands them on to a writer whenever a row ends with
// more than a buffer's worth collected, and at the end.
class LittleEndianWriter {
public:
    explicit LittleEndianWriter(const ByteWriter& write) : write_(write) { bytes_.reserve(kBufferSize + 4096); }

    void U8(uint8_t value) { bytes_.push_back(value); }
    void U16(uint16_t value) { Put(value, 2); }
    void U32(uint32_t value) { Put(value, 4); }
    void I32(int32_t value) { Put(std::bit_cast<uint32_t>(value), 4); }
    void Zeros(size_t count) { bytes_.insert(bytes_.end(), count, 0); }
    void Append(const uint8_t* data, size_t count) { bytes_.insert(bytes_.end(), data, data + count); }
    uint8_t& Last() { return bytes_.back(); }

    void EndOfRow() {
        if (bytes_.size() >= kBufferSize) Flush();
    }
    void Flush() {
        if (!bytes_.empty()) write_(bytes_.data(), bytes_.size());
        bytes_.clear();
    }

private:
    static constexpr size_t kBufferSize = size_t(1) << 16;

    void Put(uint32_t value, int length) {
        for (int i = 0; i < length; ++i) bytes_.push_back(uint8_t(value >> (8 * i)));
    }

    const ByteWriter& write_;
    std::vector<uint8_t> bytes_;
};

void WriteColorTable(LittleEndianWriter& out, const Bitmap& bitmap, uint32_t entries) {
    const std::vector<PaletteEntry>& palette = bitmap.Palette();
    for (uint32_t i = 0; i < entries; ++i) {
        const PaletteEntry entry = i < palette.size() ? palette[i] : PaletteEntry{};
        out.U8(entry.blue);
        out.U8(entry.green);
        out.U8(entry.red);
        out.U8(0);
    }
}

void WriteRows(LittleEndianWriter& out, const Bitmap& bitmap) {
    const uint64_t bits = uint64_t(bitmap.Width()) * uint64_t(bitmap.BitsPerPixel());
    const size_t bytes = size_t((bits + 7) / 8);
    const int spare = int(bits % 8);
    for (int y = bitmap.Height() - 1; y >= 0; --y) {
        out.Append(bitmap.Row(y), bytes);
        if (spare != 0) out.Last() &= uint8_t(0xFF << (8 - spare));
        out.Zeros(bitmap.Stride() - bytes);
        out.EndOfRow();
    }
}

// Run-length data ends a line, or the picture, in two bytes and may jump
// over pixels: a file of a few bytes can declare the largest picture, which
// then costs as much to compose as any. A run codes at most 255 pixels in
// two bytes, so real encodings hold over a byte every 128 pixels; data
// shorter than a byte every 256 pixels is refused as not the picture it
// claims to be.
void CheckRleDataFor(const BmpHeader& header, uint64_t dataBytes) {
    const uint64_t pixels = uint64_t(header.Width()) * uint64_t(header.Rows());
    if (pixels / 256 > dataBytes)
        Fail("BMP error: " + std::to_string(dataBytes) + " bytes of run-length data cannot code " +
             std::to_string(pixels) + " pixels");
}

}  // namespace

Bitmap DecodeBmp(std::span<const uint8_t> bytes) {
    const FileBytes file(bytes);
    const BmpHeader header = ReadHeader(file);
    CheckSize(header);
    CheckEncoding(header);
    FileColors colors = ReadColors(file, header);
    if (header.pixelOffset < kFileHeaderSize + header.infoSize || header.pixelOffset > file.Size())
        Fail("BMP pixel data offset is invalid");
    if (!header.Compressed()) {
        const uint64_t stride = DibStride(header.Width(), header.bitCount);
        file.Require(header.pixelOffset, stride * uint64_t(header.Rows()), "BMP pixel data is truncated");
    } else {
        CheckRleDataFor(header, file.Size() - header.pixelOffset);
    }
    Bitmap bitmap = MakeBitmap(header, std::move(colors));
    if (header.Compressed()) ReadRle(file.From(header.pixelOffset), header.bitCount, bitmap);
    else ReadRows(file, header, bitmap);
    if (header.HasMasks() && bitmap.Format() == PixelFormat::Bits32) ClearFourthBytes(bitmap);
    return bitmap;
}

namespace {

// The headers, masks and colour table of a BMP file of `height` rows like
// those of `sample`; returns where the rows start.
uint64_t WriteHeaders(LittleEndianWriter& out, const Bitmap& sample, int height) {
    if (sample.Width() < 1 || height < 1) Fail("Cannot save an empty bitmap");
    const FileLayout layout = LayoutOf(sample);
    const uint64_t imageSize = uint64_t(sample.Stride()) * uint64_t(height);
    const uint64_t pixelOffset = kFileHeaderSize + kInfoHeaderSize + layout.ExtraSize();
    const uint64_t fileSize = pixelOffset + imageSize;
    if (fileSize > UINT32_MAX) Fail("Bitmap is too large to save as a BMP file");

    out.U8('B');
    out.U8('M');
    out.U32(uint32_t(fileSize));
    out.U32(0);  // two reserved words
    out.U32(uint32_t(pixelOffset));

    out.U32(uint32_t(kInfoHeaderSize));
    out.I32(sample.Width());
    out.I32(height);
    out.U16(1);  // planes
    out.U16(uint16_t(layout.bitsPerPixel));
    out.U32(layout.compression);
    out.U32(uint32_t(imageSize));
    out.Zeros(16);  // pixels per metre (x, y), colours used, colours important

    if (layout.masks) {
        out.U32(layout.masks->red);
        out.U32(layout.masks->green);
        out.U32(layout.masks->blue);
    }
    WriteColorTable(out, sample, layout.paletteEntries);
    return pixelOffset;
}

}  // namespace

void WriteBmp(const Bitmap& bitmap, const ByteWriter& write) {
    LittleEndianWriter out(write);
    WriteHeaders(out, bitmap, bitmap.Height());
    WriteRows(out, bitmap);
    out.Flush();
}

BmpRowWriter::BmpRowWriter(const Bitmap& sample, int height, const PositionedWriter& write)
    : write_(write), height_(height), stride_(size_t(sample.Stride())) {
    const uint64_t bits = uint64_t(sample.Width()) * uint64_t(sample.BitsPerPixel());
    rowBytes_ = size_t((bits + 7) / 8);
    spareBits_ = int(bits % 8);
    std::vector<uint8_t> headers;
    const ByteWriter collect = [&](const uint8_t* data, size_t size) { headers.insert(headers.end(), data, data + size); };
    LittleEndianWriter out(collect);
    pixelOffset_ = WriteHeaders(out, sample, height);
    out.Flush();
    write_(0, headers.data(), headers.size());
}

void BmpRowWriter::Place(int y, const uint8_t* row, uint8_t* out) const {
    if (y < 0 || y >= height_) Fail("Row " + std::to_string(y) + " is outside the bitmap");
    std::copy(row, row + rowBytes_, out);
    if (spareBits_ != 0) out[rowBytes_ - 1] &= uint8_t(0xFF << (8 - spareBits_));
    std::fill(out + rowBytes_, out + stride_, uint8_t(0));
}

void BmpRowWriter::WriteRow(int y, const uint8_t* row) {
    WriteRows(y, y + 1, [&](int) { return row; });
}

// The file holds the bottom row first, so rows [first, end) lie in one
// piece, row end - 1 at its start.
void BmpRowWriter::WriteRows(int first, int end, const std::function<const uint8_t*(int y)>& row) {
    if (first >= end) return;
    rows_.resize(size_t(end - first) * stride_);
    for (int y = first; y < end; ++y) Place(y, row(y), rows_.data() + size_t(end - 1 - y) * stride_);
    write_(pixelOffset_ + uint64_t(height_ - end) * stride_, rows_.data(), rows_.size());
}

std::vector<uint8_t> EncodeBmp(const Bitmap& bitmap) {
    std::vector<uint8_t> file;
    if (!bitmap.Empty()) file.reserve(size_t(uint64_t(bitmap.Stride()) * uint64_t(bitmap.Height())));
    WriteBmp(bitmap, [&](const uint8_t* data, size_t size) { file.insert(file.end(), data, data + size); });
    return file;
}

}  // namespace orvane
