#include "desktop/window_places.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace orvane {
namespace {

// A monitor count is small; more places than this come from elsewhere.
constexpr size_t kMostPlaces = 16;

long long DistanceToMonitor(int x, int y, const Monitor& monitor) {
    const long long dx = x < monitor.x ? monitor.x - x : std::max(0LL, 1LL + x - (monitor.x + monitor.width));
    const long long dy = y < monitor.y ? monitor.y - y : std::max(0LL, 1LL + y - (monitor.y + monitor.height));
    return dx * dx + dy * dy;
}

const Monitor* MonitorWithId(const std::string& id, const std::vector<Monitor>& monitors) {
    for (const Monitor& monitor : monitors)
        if (monitor.id == id) return &monitor;
    return nullptr;
}

// Within [low, high], or at low when the range is empty (a window larger
// than its monitor keeps its title bar on screen).
int Within(int value, int low, int high) { return std::max(low, std::min(value, high)); }

bool ReadNumber(const std::string& text, int& number) {
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && at == end;
}

}  // namespace

const Monitor* MonitorOfWindow(const Bounds& window, const std::vector<Monitor>& monitors) {
    const int x = window.left + window.width / 2;
    const int y = window.top + window.height / 2;
    const Monitor* nearest = nullptr;
    long long nearestDistance = std::numeric_limits<long long>::max();
    for (const Monitor& monitor : monitors) {
        const long long distance = DistanceToMonitor(x, y, monitor);
        if (distance < nearestDistance) {
            nearest = &monitor;
            nearestDistance = distance;
        }
    }
    return nearest;
}

std::vector<WindowPlace> RememberWindowPlace(std::vector<WindowPlace> places, const Bounds& window,
                                             const std::vector<Monitor>& monitors) {
    const Monitor* monitor = MonitorOfWindow(window, monitors);
    if (!monitor) return places;
    std::erase_if(places, [&](const WindowPlace& place) { return place.monitorId == monitor->id; });
    places.insert(places.begin(), WindowPlace{monitor->id, window.left - monitor->x, window.top - monitor->y});
    if (places.size() > kMostPlaces) places.resize(kMostPlaces);
    return places;
}

std::optional<Bounds> PlaceToRestore(const std::vector<WindowPlace>& places, int windowWidth, int windowHeight,
                                     const std::vector<Monitor>& monitors) {
    for (const WindowPlace& place : places) {
        const Monitor* monitor = MonitorWithId(place.monitorId, monitors);
        if (!monitor) continue;
        const int left = Within(monitor->x + place.left, monitor->x, monitor->x + monitor->width - windowWidth);
        const int top = Within(monitor->y + place.top, monitor->y, monitor->y + monitor->height - windowHeight);
        return Bounds{left, top, windowWidth, windowHeight};
    }
    return std::nullopt;
}

std::string EncodeWindowPlaces(const std::vector<WindowPlace>& places) {
    std::string text;
    for (const WindowPlace& place : places)
        text += std::to_string(place.left) + "," + std::to_string(place.top) + "," + place.monitorId + "\n";
    return text;
}

std::vector<WindowPlace> DecodeWindowPlaces(const std::string& text) {
    std::vector<WindowPlace> places;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line) && places.size() < kMostPlaces) {
        const size_t first = line.find(',');
        const size_t second = first == std::string::npos ? first : line.find(',', first + 1);
        if (second == std::string::npos || second + 1 >= line.size()) continue;
        WindowPlace place;
        if (!ReadNumber(line.substr(0, first), place.left) ||
            !ReadNumber(line.substr(first + 1, second - first - 1), place.top))
            continue;
        place.monitorId = line.substr(second + 1);
        places.push_back(place);
    }
    return places;
}

}  // namespace orvane
