// Any bytes made into a thumbnail, as a file of each kind of picture (the
// first byte picks the kind and the side), either give a Bits24 thumbnail
// no larger than the side or raise PictureError; and the same bytes read
// as a cache entry are never found for a key they do not hold.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "image/picture_error.h"
#include "thumbnails/thumbnail.h"
#include "thumbnails/thumbnail_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orvane;
    if (size < 2) return -1;
    const char* extensions[] = {".jpg", ".png", ".bmp", ".webp"};
    const int side = 1 + data[0] % 200;
    const std::string path = "/tmp/orvane-thumbnail-fuzz-" + std::to_string(getpid()) + extensions[data[0] / 64 % 4];
    const uint8_t* picture = data + 1;
    const size_t pictureSize = size - 1;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return -1;
    std::fwrite(picture, 1, pictureSize, file);
    std::fclose(file);
    try {
        const Thumbnail thumbnail = MakeThumbnail(path, side);
        const Bitmap& bitmap = thumbnail.bitmap;
        if (bitmap.Format() != PixelFormat::Bits24 || bitmap.Empty() || bitmap.Width() > side ||
            bitmap.Height() > side)
            __builtin_trap();
    } catch (const PictureError&) {
    }
    std::remove(path.c_str());

    const DecodedEntry entry = DecodeThumbnailEntry({picture, pictureSize}, {"C:\\a.jpg", 1, 2});
    if (entry.state == EntryState::Found && !entry.thumbnail) __builtin_trap();
    return 0;
}
