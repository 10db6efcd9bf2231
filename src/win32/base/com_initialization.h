#pragma once

#include <objbase.h>

namespace orvane {

// COM for the calling thread (a single-threaded apartment unless told
// otherwise), for as long as the object lives. When the thread already runs another apartment kind,
// COM stays as it is and nothing is undone at the end.
class ComInitialization {
public:
    explicit ComInitialization(DWORD apartment = COINIT_APARTMENTTHREADED)
        : result_(CoInitializeEx(nullptr, apartment)) {}
    ~ComInitialization() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    ComInitialization(const ComInitialization&) = delete;
    ComInitialization& operator=(const ComInitialization&) = delete;

    bool Succeeded() const { return SUCCEEDED(result_); }
    HRESULT Result() const { return result_; }

private:
    HRESULT result_;
};

}  // namespace orvane
