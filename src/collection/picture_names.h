#pragma once

#include <string>

namespace orvane {

// A picture file's name passes when its extension (from the last "."),
// with A-Z lowered, is one LoadPicture decodes: ".bmp", ".jpg", ".jpeg",
// ".png" or ".webp".
bool IsPictureFileName(const std::string& name);

// The caption of a picture: the name before its last "."; one longer than
// 30 characters keeps its first 14 and last 15 around a "…".
std::string PictureCaption(const std::string& fileName);

// A scan entry: "name;full path".
std::string ScanEntryText(const std::string& fileName, const std::string& fullPath);

}  // namespace orvane
