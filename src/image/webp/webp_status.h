#pragma once

#include <string>

#include <webp/decode.h>

namespace orvane {

// What a libwebp status says, as the WebP decoders' errors tell it.
std::string WebpStatusText(VP8StatusCode status);

// Raise Error with "WebP error: " and the message or the status's text.
[[noreturn]] void FailWebp(const std::string& message);
[[noreturn]] void FailWebpStatus(VP8StatusCode status);

// Refuses a picture of no pixels or of a size the decoders do not take.
void CheckWebpSize(int width, int height);

}  // namespace orvane
