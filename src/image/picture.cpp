#include "image/picture.h"

#include <new>
#include <stdexcept>

#include "image/bmp_codec.h"
#include "base/error.h"
#include "base/file_io.h"
#include "image/jpeg/jpeg_codec.h"
#include "image/picture_error.h"
#include "image/png_codec.h"
#include "image/webp_codec.h"
#include "base/paths.h"

namespace orvane {
namespace {

std::string LowerAsciiExtension(const std::string& path) {
    const std::string name = FileNamePart(path);
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return {};
    std::string extension = name.substr(dot);
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return extension;
}

}  // namespace

PictureKind PictureKindOf(const std::string& path) {
    const std::string extension = LowerAsciiExtension(path);
    if (extension == ".bmp") return PictureKind::Bmp;
    if (extension == ".jpg" || extension == ".jpeg") return PictureKind::Jpeg;
    if (extension == ".png") return PictureKind::Png;
    if (extension == ".webp") return PictureKind::Webp;
    return PictureKind::None;
}

namespace {

Bitmap Decode(PictureKind kind, std::span<const uint8_t> file) {
    switch (kind) {
        case PictureKind::Bmp: return DecodeBmp(file);
        case PictureKind::Jpeg: return DecodeJpeg(file);
        case PictureKind::Png: return DecodePng(file);
        case PictureKind::Webp: return DecodeWebp(file);
        case PictureKind::None: break;
    }
    throw Error("No picture decoder");
}

}  // namespace

bool HasPictureExtension(const std::string& path) { return PictureKindOf(path) != PictureKind::None; }

std::vector<uint8_t> ReadPictureFile(const std::string& path) {
    try {
        return ReadWholeFile(path);
    } catch (const Error& error) {
        throw PictureError(PictureFault::UnreadableFile, path, error.what());
    }
}

// A decoder tells what is wrong with the data; a bitmap refuses a size it
// cannot hold in its own words.
Bitmap LoadPicture(const std::string& path) {
    const PictureKind kind = PictureKindOf(path);
    if (kind == PictureKind::None)
        throw PictureError(PictureFault::DamagedData, path, "No picture decoder for " + path);
    const std::vector<uint8_t> file = ReadPictureFile(path);
    try {
        return Decode(kind, file);
    } catch (const Error& error) {
        throw PictureError(PictureFault::DamagedData, path, path + ": " + error.what());
    } catch (const std::length_error& error) {
        throw PictureError(PictureFault::TooLarge, path, error.what());
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& error) {
        throw PictureError(PictureFault::DamagedData, path, error.what());
    }
}

}  // namespace orvane
