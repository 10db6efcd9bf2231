#include "tools/compose_options.h"

#include <charconv>

#include "base/error.h"

namespace orvane {

const char* const kComposeUsage =
    "usage: orvane-compose PICTURE OUT.bmp --screen WxH [--shrink on|off] [--enlarge on|off] "
    "[--no-borders on|off] [--auto on|off] [--mode centered|tiled] [--hq on|off] [--display-bpp N]\n"
    "       orvane-compose PICTURE... OUT.bmp --monitors WxH+X+Y[,WxH+X+Y...] [the same options]";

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

// A screen is bounded as a monitor of --monitors is: wallpapers larger than
// kMaxBitmapPixels are made a few rows at a time, but a side of millions
// of pixels would still cost gigabytes of rows before anything refused it.
void ParseScreen(const std::string& value, CompositionRequest& request) {
    const size_t x = value.find('x');
    if (x == std::string::npos || !ParseInt(value.substr(0, x), request.screenWidth) ||
        !ParseInt(value.substr(x + 1), request.screenHeight) || request.screenWidth < 1 ||
        request.screenHeight < 1)
        throw Error("--screen takes WIDTHxHEIGHT in pixels, not \"" + value + "\"");
    if (request.screenWidth > kMaxSpanSide || request.screenHeight > kMaxSpanSide)
        throw Error("--screen takes at most " + std::to_string(kMaxSpanSide) + " pixels a side, not \"" + value +
                    "\"");
}

std::vector<Monitor> ParseMonitorLayout(const std::string& value) {
    std::vector<Monitor> monitors = ParseMonitors(value);
    CheckMonitorLayout(monitors);
    return monitors;
}

void ApplyOption(const std::string& option, const std::string& value, ComposeCommand& command) {
    CompositionRequest& request = command.request;
    if (option == "--screen") return ParseScreen(value, request);
    if (option == "--monitors") return void(command.monitors = ParseMonitorLayout(value));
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

// The positional arguments: the pictures, then the output file.
void TakePositional(const std::vector<std::string>& positional, bool span, ComposeCommand& command) {
    if (span ? positional.size() < 2 : positional.size() != 2)
        throw Error(span ? "expected pictures and an output file" : "expected a picture and an output file");
    command.picturePaths.assign(positional.begin(), positional.end() - 1);
    command.picturePath = positional.front();
    command.outputPath = positional.back();
    if (span) CheckPictureCount(command.picturePaths.size(), command.monitors.size());
}

const char* KindName(FileKind kind) {
    switch (kind) {
    case FileKind::Folder: return "a folder";
    case FileKind::Link: return "a symbolic link";
    case FileKind::Device: return "a device";
    case FileKind::Pipe: return "a pipe";
    default: return "not a regular file";
    }
}

void CheckPicture(const std::string& path, const FileFacts& picture) {
    if (picture.kind != FileKind::Missing && picture.kind != FileKind::Regular)
        throw Error("the picture " + path + " is " + KindName(picture.kind) + ", not a picture file");
}

// The new file is put in place of the output's name: whatever is there,
// a link or a device too, would be gone.
void CheckOutput(const ComposeCommand& command, const FileLook& look) {
    const std::string& path = command.outputPath;
    const FileFacts output = look(path, false);
    if (output.kind == FileKind::Missing) return;
    if (output.kind != FileKind::Regular)
        throw Error("the output " + path + " is " + KindName(output.kind) + ": only a regular file is replaced");
    for (const std::string& picture : command.picturePaths)
        if (output.IsSameFileAs(look(picture, true)))
            throw Error("the output " + path + " is the picture " + picture + ": it would be overwritten");
}

std::string Field(const char* name, long long value) {
    return std::string("\"") + name + "\":" + std::to_string(value);
}

std::string ModeField(DisplayMode mode) {
    return mode == DisplayMode::Centered ? "\"mode\":\"centered\"" : "\"mode\":\"tiled\"";
}

std::string LabelColorFields(const Composition& composition) {
    return Field("icon_background_color", composition.iconBackgroundColor) + "," +
           Field("icon_text_color", composition.iconTextColor);
}

std::string PlaceFields(const Monitor& area) {
    return Field("width", area.width) + "," + Field("height", area.height) + "," + Field("x", area.x) + "," +
           Field("y", area.y);
}

}  // namespace

ComposeCommand ParseComposeArguments(const std::vector<std::string>& arguments) {
    ComposeCommand command;
    std::vector<std::string> positional;
    bool screenGiven = false;
    bool monitorsGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.rfind("--", 0) != 0) {
            positional.push_back(argument);
            continue;
        }
        if (i + 1 >= arguments.size()) throw Error(argument + " needs a value");
        ApplyOption(argument, arguments[++i], command);
        screenGiven = screenGiven || argument == "--screen";
        monitorsGiven = monitorsGiven || argument == "--monitors";
    }
    if (screenGiven && monitorsGiven) throw Error("--screen and --monitors cannot be given together");
    if (!screenGiven && !monitorsGiven) throw Error("--screen WxH or --monitors WxH+X+Y[,...] is required");
    TakePositional(positional, monitorsGiven, command);
    return command;
}

void CheckComposeFiles(const ComposeCommand& command, const FileLook& look) {
    for (const std::string& picture : command.picturePaths) CheckPicture(picture, look(picture, true));
    CheckOutput(command, look);
}

std::string DescribeComposition(const Composition& composition) {
    std::string line = "{";
    line += Field("width", composition.wallpaperWidth) + "," + Field("height", composition.wallpaperHeight) + "," +
            Field("bpp", composition.wallpaperBits) + "," + Field("preview_width", composition.previewWidth) + "," +
            Field("preview_height", composition.previewHeight) + "," + ModeField(composition.mode) + "," +
            LabelColorFields(composition);
    return line + "}";
}

std::string DescribeSpan(const SpanComposition& span) {
    std::string line = "{";
    line += PlaceFields(span.box) + "," + Field("bpp", span.bits) + ",\"monitors\":[";
    for (const SpanMonitor& monitor : span.monitors) {
        if (&monitor != &span.monitors.front()) line += ",";
        line += "{";
        line += PlaceFields(monitor.area) + "," + ModeField(monitor.composition.mode) + "," +
                LabelColorFields(monitor.composition) + "}";
    }
    return line + "]}";
}

}  // namespace orvane
