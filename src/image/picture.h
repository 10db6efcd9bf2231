#pragma once

#include <string>

#include "image/bitmap.h"

namespace orvane {

// Loads a picture by its extension, in any letter case: ".bmp" as a Windows
// BMP, ".jpg" and ".jpeg" as JPEG, ".png" as PNG and ".webp" as WebP (PNG
// and WebP transparency shown over black). Any failure raises Error, its
// message starting with the path.
Bitmap LoadPicture(const std::string& path);

enum class PictureKind { None, Bmp, Jpeg, Png, Webp };

// The kind of picture a path names, by its extension in any letter case.
PictureKind PictureKindOf(const std::string& path);

// Whether the path names a kind of picture that LoadPicture decodes.
bool HasPictureExtension(const std::string& path);

}  // namespace orvane
