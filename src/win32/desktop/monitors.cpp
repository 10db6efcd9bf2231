#include "win32/desktop/monitors.h"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "win32/base/utf.h"

namespace orvane {
namespace {

BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM handles) {
    reinterpret_cast<std::vector<HMONITOR>*>(handles)->push_back(monitor);
    return TRUE;
}

std::vector<HMONITOR> MonitorHandles() {
    std::vector<HMONITOR> handles;
    EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&handles));
    return handles;
}

// The device-interface path of the first active monitor shown through the
// adapter, or "" when it has none. Given an adapter's name,
// EnumDisplayDevicesW lists the monitors on it; EDD_GET_DEVICE_INTERFACE_NAME
// makes DeviceID the monitor's interface path (\\?\DISPLAY#...#{GUID}),
// which names the monitor itself and stays the same across boots, where
// the \\.\DISPLAYn numbers of the adapters may be handed out again.
std::string MonitorInterfacePath(const wchar_t* adapterName) {
    for (DWORD index = 0;; ++index) {
        DISPLAY_DEVICEW device{};
        device.cb = sizeof device;
        if (!EnumDisplayDevicesW(adapterName, index, &device, EDD_GET_DEVICE_INTERFACE_NAME)) return {};
        if ((device.StateFlags & DISPLAY_DEVICE_ACTIVE) && device.DeviceID[0] != L'\0')
            return Utf8FromWide(device.DeviceID);
    }
}

// The monitor's place and names, or nothing when it went away meanwhile.
// The rectangle is in physical pixels for a program aware of each
// monitor's DPI, as the program's manifest declares.
std::optional<Monitor> DescribeMonitor(HMONITOR handle) {
    MONITORINFOEXW details{};
    details.cbSize = sizeof details;
    if (!GetMonitorInfoW(handle, &details)) return std::nullopt;
    const RECT& area = details.rcMonitor;
    Monitor monitor;
    monitor.deviceName = Utf8FromWide(details.szDevice);
    monitor.id = MonitorInterfacePath(details.szDevice);
    if (monitor.id.empty()) monitor.id = monitor.deviceName;
    monitor.x = area.left;
    monitor.y = area.top;
    monitor.width = area.right - area.left;
    monitor.height = area.bottom - area.top;
    monitor.primary = (details.dwFlags & MONITORINFOF_PRIMARY) != 0;
    return monitor;
}

Monitor PrimaryScreenAlone() {
    Monitor screen;
    screen.width = GetSystemMetrics(SM_CXSCREEN);
    screen.height = GetSystemMetrics(SM_CYSCREEN);
    screen.primary = true;
    return screen;
}

}  // namespace

std::vector<Monitor> AttachedMonitors() {
    std::vector<Monitor> monitors;
    for (const HMONITOR handle : MonitorHandles()) {
        if (auto monitor = DescribeMonitor(handle)) monitors.push_back(std::move(*monitor));
    }
    if (monitors.empty()) return {PrimaryScreenAlone()};
    std::stable_partition(monitors.begin(), monitors.end(), [](const Monitor& monitor) { return monitor.primary; });
    return monitors;
}

}  // namespace orvane
