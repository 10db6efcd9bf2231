#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image/bitmap.h"

namespace orvane {

// Loads a picture by its extension, in any letter case: ".bmp" as a Windows
// BMP, ".jpg" and ".jpeg" as JPEG, ".png" as PNG and ".webp" as WebP (PNG
// and WebP transparency shown over black). Any failure but a lack of
// memory raises PictureError; one of its data has a message starting with
// the path.
Bitmap LoadPicture(const std::string& path);

// The whole content of a picture file, as ReadWholeFile reads it; a file
// that cannot be read raises PictureError with ReadWholeFile's message.
std::vector<uint8_t> ReadPictureFile(const std::string& path);

enum class PictureKind { None, Bmp, Jpeg, Png, Webp };

// The kind of picture a path names, by its extension in any letter case.
PictureKind PictureKindOf(const std::string& path);

// Whether the path names a kind of picture that LoadPicture decodes.
bool HasPictureExtension(const std::string& path);

}  // namespace orvane
