#include "ui/access_keys.h"

namespace orvane {

std::string LiteralCaption(const std::string& text) {
    std::string caption;
    caption.reserve(text.size());
    for (const char c : text) {
        if (c == '&') caption += '&';
        caption += c;
    }
    return caption;
}

std::string WithoutAccessKey(const std::string& caption) {
    std::string text;
    text.reserve(caption.size());
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        text += caption[i];
    }
    return text;
}

}  // namespace orvane
