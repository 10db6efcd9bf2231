#pragma once

#include <windows.h>

#include "ui/timer.h"

namespace orvane {

// A timer of the main window (SetTimer); its WM_TIMER carries `id`.
class TimerPeerWin32 final : public TimerPeer {
public:
    TimerPeerWin32(HWND window, UINT_PTR id) : window_(window), id_(id) {}
    ~TimerPeerWin32() override;
    TimerPeerWin32(const TimerPeerWin32&) = delete;
    TimerPeerWin32& operator=(const TimerPeerWin32&) = delete;

    void Start(uint32_t intervalMilliseconds) override;
    void Stop() override;
    UINT_PTR Id() const { return id_; }

private:
    HWND window_;
    UINT_PTR id_;
    bool running_ = false;
};

}  // namespace orvane
