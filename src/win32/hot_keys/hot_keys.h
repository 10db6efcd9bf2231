#pragma once

#include <cstdint>
#include <vector>

#include "hot_keys/hot_keys.h"

struct HWND__;  // HWND, as <windows.h> declares it

namespace orvane {

// Hot keys posted as WM_HOTKEY to the main window. The atoms added here are
// deleted when the object goes, so that none is left in the global table.
class HotKeysWin32 : public HotKeys {
public:
    explicit HotKeysWin32(HWND__* window = nullptr) : window_(window) {}
    ~HotKeysWin32() override;
    HotKeysWin32(const HotKeysWin32&) = delete;
    HotKeysWin32& operator=(const HotKeysWin32&) = delete;

    void SetWindow(HWND__* window) { window_ = window; }

    uint16_t AddGlobalAtom(const std::string& name) override;
    bool Register(uint16_t id, HotKey key) override;
    void Unregister(uint16_t id) override;

private:
    HWND__* window_;
    std::vector<uint16_t> atoms_;
};

}  // namespace orvane
