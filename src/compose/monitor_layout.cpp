#include "compose/monitor_layout.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "base/error.h"

namespace orvane {
namespace {

// Reads an int at `text` and moves past it; false when none is there.
bool ReadInt(const char*& text, const char* end, int& value) {
    auto [last, error] = std::from_chars(text, end, value);
    if (error != std::errc()) return false;
    text = last;
    return true;
}

// An edge after '+' may carry its own sign; after '-' it is negative.
bool ReadEdge(const char*& text, const char* end, int& value) {
    if (text == end || (*text != '+' && *text != '-')) return false;
    if (*text == '+') ++text;
    if (text == end || *text == '+') return false;
    return ReadInt(text, end, value);
}

bool ParseMonitor(const std::string& text, Monitor& monitor) {
    const char* at = text.data();
    const char* end = at + text.size();
    if (!ReadInt(at, end, monitor.width) || at == end || *at++ != 'x') return false;
    if (!ReadInt(at, end, monitor.height)) return false;
    return ReadEdge(at, end, monitor.x) && ReadEdge(at, end, monitor.y) && at == end;
}

// Edges as 64-bit numbers: a right edge may lie past the range of int.
struct Edges {
    int64_t left, top, right, bottom;
};

Edges EdgesOf(const Monitor& monitor) {
    return {monitor.x, monitor.y, int64_t(monitor.x) + monitor.width, int64_t(monitor.y) + monitor.height};
}

Edges BoundingEdges(const std::vector<Monitor>& monitors) {
    Edges box = EdgesOf(monitors.front());
    for (const Monitor& monitor : monitors) {
        const Edges edges = EdgesOf(monitor);
        box = {std::min(box.left, edges.left), std::min(box.top, edges.top), std::max(box.right, edges.right),
               std::max(box.bottom, edges.bottom)};
    }
    return box;
}

bool Overlap(const Monitor& a, const Monitor& b) {
    const Edges p = EdgesOf(a);
    const Edges q = EdgesOf(b);
    return p.left < q.right && q.left < p.right && p.top < q.bottom && q.top < p.bottom;
}

std::string Describe(const Monitor& monitor) {
    auto edge = [](int value) { return "+" + std::to_string(value); };
    return std::to_string(monitor.width) + "x" + std::to_string(monitor.height) + edge(monitor.x) + edge(monitor.y);
}

}  // namespace

std::vector<Monitor> ParseMonitors(const std::string& text) {
    std::vector<Monitor> monitors;
    size_t start = 0;
    while (true) {
        const size_t comma = std::min(text.find(',', start), text.size());
        Monitor monitor;
        if (!ParseMonitor(text.substr(start, comma - start), monitor))
            throw Error("--monitors takes WIDTHxHEIGHT+X+Y for each monitor, separated by commas, not \"" + text +
                        "\"");
        monitors.push_back(monitor);
        if (comma == text.size()) return monitors;
        start = comma + 1;
    }
}

Monitor BoundingBox(const std::vector<Monitor>& monitors) {
    const Edges box = BoundingEdges(monitors);
    return {
        .x = int(box.left), .y = int(box.top), .width = int(box.right - box.left), .height = int(box.bottom - box.top)};
}

void CheckMonitorLayout(const std::vector<Monitor>& monitors) {
    if (monitors.empty()) throw Error("there is no monitor");
    for (const Monitor& monitor : monitors)
        if (monitor.width < 1 || monitor.height < 1) throw Error("the monitor " + Describe(monitor) + " has no pixels");
    for (size_t i = 0; i < monitors.size(); ++i)
        for (size_t j = i + 1; j < monitors.size(); ++j)
            if (Overlap(monitors[i], monitors[j]))
                throw Error("the monitors " + Describe(monitors[i]) + " and " + Describe(monitors[j]) + " overlap");
    const Edges box = BoundingEdges(monitors);
    if (box.right - box.left > kMaxSpanSide || box.bottom - box.top > kMaxSpanSide)
        throw Error("the monitors span " + std::to_string(box.right - box.left) + "x" +
                    std::to_string(box.bottom - box.top) + " pixels, more than " + std::to_string(kMaxSpanSide) +
                    " a side");
}

}  // namespace orvane
