#include "win32/help/compiled_help_file.h"

#include <windows.h>
#include <objbase.h>

#include <memory>

#include "win32/base/handles.h"
#include "win32/base/utf.h"

namespace orvane {

// The storage of compiled help files, as itss.dll exposes it. Only the
// methods up to the one called are declared; their order is the
// interface's. Outside the anonymous namespace: with no implementation in
// sight, the compiler would otherwise take calls through it for calls of
// pure virtual functions.
struct CompiledHelpStorage : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE StgCreateDocfile(const WCHAR* name, DWORD mode, DWORD reserved,
                                                       IStorage** storage) = 0;
    virtual HRESULT STDMETHODCALLTYPE StgCreateDocfileOnILockBytes(ILockBytes* bytes, DWORD mode, DWORD reserved,
                                                                   IStorage** storage) = 0;
    virtual HRESULT STDMETHODCALLTYPE StgIsStorageFile(const WCHAR* name) = 0;
    virtual HRESULT STDMETHODCALLTYPE StgIsStorageILockBytes(ILockBytes* bytes) = 0;
    virtual HRESULT STDMETHODCALLTYPE StgOpenStorage(const WCHAR* name, IStorage* priority, DWORD mode,
                                                     SNB exclude, DWORD reserved, IStorage** storage) = 0;
};

namespace {

constexpr CLSID kClsidCompiledHelpStorage = {0x5d02926a, 0x212e, 0x11d0, {0x9d, 0xf9, 0x00, 0xa0, 0xc9, 0x22, 0xe6, 0xec}};
constexpr IID kIidCompiledHelpStorage = {0x88cc31de, 0x27ab, 0x11d0, {0x9d, 0xf9, 0x00, 0xa0, 0xc9, 0x22, 0xe6, 0xec}};

constexpr size_t kLargestStoredFile = 1 << 20;

std::optional<std::string> ReadStream(IStream& stream) {
    std::string data;
    char buffer[4096];
    for (;;) {
        ULONG read = 0;
        const HRESULT result = stream.Read(buffer, sizeof buffer, &read);
        if (FAILED(result)) return std::nullopt;
        data.append(buffer, read);
        if (data.size() > kLargestStoredFile) return std::nullopt;
        if (result != S_OK || read == 0) return data;
    }
}

}  // namespace

std::optional<std::string> ReadCompiledHelpFile(const std::string& helpFile, const std::string& storedName) {
    CompiledHelpStorage* rawFactory = nullptr;
    if (FAILED(CoCreateInstance(kClsidCompiledHelpStorage, nullptr, CLSCTX_INPROC_SERVER, kIidCompiledHelpStorage,
                                reinterpret_cast<void**>(&rawFactory))))
        return std::nullopt;
    const ReleasePtr<CompiledHelpStorage> factory(rawFactory);

    IStorage* rawStorage = nullptr;
    if (FAILED(factory->StgOpenStorage(WideFromUtf8(helpFile).c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE,
                                       nullptr, 0, &rawStorage)))
        return std::nullopt;
    const ReleasePtr<IStorage> storage(rawStorage);

    IStream* rawStream = nullptr;
    if (FAILED(storage->OpenStream(WideFromUtf8(storedName).c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                                   &rawStream)))
        return std::nullopt;
    const ReleasePtr<IStream> stream(rawStream);
    return ReadStream(*stream);
}

}  // namespace orvane
