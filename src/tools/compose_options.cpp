#include "tools/compose_options.h"

#include <charconv>

#include "platform/error.h"

namespace orvane {

const char* const kComposeUsage =
    "usage: orvane-compose PICTURE OUT.bmp --screen WxH [--shrink on|off] [--enlarge on|off] "
    "[--no-borders on|off] [--auto on|off] [--mode centered|tiled] [--hq on|off] [--display-bpp N]";

namespace {

bool ParseInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && last == end;
}

bool ParseSwitch(const std::string& option, const std::string& value) {
    if (value == "on") return true;
    if (value == "off") return false;
    throw Error(option + " takes on or off, not \"" + value + "\"");
}

void ParseScreen(const std::string& value, CompositionRequest& request) {
    const size_t x = value.find('x');
    if (x == std::string::npos || !ParseInt(value.substr(0, x), request.screenWidth) ||
        !ParseInt(value.substr(x + 1), request.screenHeight) || request.screenWidth < 1 ||
        request.screenHeight < 1)
        throw Error("--screen takes WIDTHxHEIGHT in pixels, not \"" + value + "\"");
}

void ApplyOption(const std::string& option, const std::string& value, CompositionRequest& request) {
    if (option == "--screen") return ParseScreen(value, request);
    if (option == "--shrink") return void(request.size.shrinkToScreen = ParseSwitch(option, value));
    if (option == "--enlarge") return void(request.size.enlargeToScreen = ParseSwitch(option, value));
    if (option == "--no-borders") return void(request.size.noBorders = ParseSwitch(option, value));
    if (option == "--auto") return void(request.autoMode = ParseSwitch(option, value));
    if (option == "--hq") return void(request.highQuality = ParseSwitch(option, value));
    if (option == "--mode") {
        if (value == "centered") return void(request.mode = DisplayMode::Centered);
        if (value == "tiled") return void(request.mode = DisplayMode::Tiled);
        throw Error("--mode takes centered or tiled, not \"" + value + "\"");
    }
    if (option == "--display-bpp") {
        int bits = 0;
        if (!ParseInt(value, bits) || (bits != 15 && bits != 16 && bits != 24 && bits != 32))
            throw Error("--display-bpp takes 15, 16, 24 or 32, not \"" + value + "\"");
        return void(request.displayBits = bits);
    }
    throw Error("unknown option " + option);
}

}  // namespace

ComposeCommand ParseComposeArguments(const std::vector<std::string>& arguments) {
    ComposeCommand command;
    std::vector<std::string> positional;
    bool screenGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.rfind("--", 0) != 0) {
            positional.push_back(argument);
            continue;
        }
        if (i + 1 >= arguments.size()) throw Error(argument + " needs a value");
        ApplyOption(argument, arguments[++i], command.request);
        screenGiven = screenGiven || argument == "--screen";
    }
    if (positional.size() != 2) throw Error("expected a picture and an output file");
    if (!screenGiven) throw Error("--screen WxH is required");
    command.picturePath = positional[0];
    command.outputPath = positional[1];
    return command;
}

std::string DescribeComposition(const Composition& composition) {
    auto field = [](const char* name, long long value) {
        return std::string("\"") + name + "\":" + std::to_string(value);
    };
    return "{" + field("width", composition.wallpaperWidth) + "," + field("height", composition.wallpaperHeight) +
           "," + field("bpp", composition.wallpaperBits) + "," +
           field("preview_width", composition.previewWidth) + "," +
           field("preview_height", composition.previewHeight) + ",\"mode\":\"" +
           (composition.mode == DisplayMode::Centered ? "centered" : "tiled") + "\"," +
           field("icon_background_color", composition.iconBackgroundColor) + "," +
           field("icon_text_color", composition.iconTextColor) + "}";
}

}  // namespace orvane
