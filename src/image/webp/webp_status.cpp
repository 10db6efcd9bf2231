#include "image/webp/webp_status.h"

#include <cstdint>

#include "base/error.h"
#include "image/picture_size.h"

namespace orvane {

std::string WebpStatusText(VP8StatusCode status) {
    switch (status) {
        case VP8_STATUS_OUT_OF_MEMORY: return "out of memory";
        case VP8_STATUS_INVALID_PARAM: return "invalid parameter";
        case VP8_STATUS_BITSTREAM_ERROR: return "the file is not a WebP picture or is damaged";
        case VP8_STATUS_UNSUPPORTED_FEATURE: return "the file uses a feature the decoder does not support";
        case VP8_STATUS_NOT_ENOUGH_DATA: return "the file ends early";
        default: return "decoding failed (status " + std::to_string(int(status)) + ")";
    }
}

void FailWebp(const std::string& message) { throw Error("WebP error: " + message); }

void FailWebpStatus(VP8StatusCode status) { FailWebp(WebpStatusText(status)); }

void CheckWebpSize(int width, int height) {
    if (width <= 0 || height <= 0) FailWebp("the picture has no pixels");
    const std::string problem = PictureSizeProblem(uint64_t(width), uint64_t(height));
    if (!problem.empty()) FailWebp(problem);
}

}  // namespace orvane
