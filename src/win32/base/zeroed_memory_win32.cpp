#include <windows.h>

#include <cstdlib>
#include <new>

#include "base/zeroed_memory.h"

namespace orvane {
namespace {

// From this size on a block gets pages of its own: VirtualAlloc commits
// them zeroed, and the system backs a page only when it is first touched.
// The heap's calloc clears what it hands out, touching every page.
constexpr size_t kOwnPagesFrom = size_t(1) << 20;

}  // namespace

void* AllocateZeroedMemory(size_t bytes) {
    if (bytes < kOwnPagesFrom) {
        void* memory = std::calloc(bytes == 0 ? 1 : bytes, 1);
        if (!memory) throw std::bad_alloc();
        return memory;
    }
    void* memory = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!memory) throw std::bad_alloc();
    return memory;
}

void FreeZeroedMemory(void* memory, size_t bytes) {
    if (!memory) return;
    if (bytes < kOwnPagesFrom)
        std::free(memory);
    else
        VirtualFree(memory, 0, MEM_RELEASE);
}

// Only a block of pages of its own gives pages back. They stay committed
// (a decoder that touched one again must not fault): reset, their contents
// need no paging out, and unlocked, which takes pages that are not locked
// out of the working set; the block's MEM_RELEASE frees them with the rest.
void ReleaseZeroedPages(void* memory, size_t bytes, size_t offset, size_t length) {
    if (!memory || bytes < kOwnPagesFrom) return;
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const uintptr_t page = system.dwPageSize;
    const uintptr_t start = (uintptr_t(memory) + offset + page - 1) / page * page;
    const uintptr_t end = (uintptr_t(memory) + offset + length) / page * page;
    if (start >= end) return;
    void* const pages = reinterpret_cast<void*>(start);
    VirtualAlloc(pages, end - start, MEM_RESET, PAGE_READWRITE);
    VirtualUnlock(pages, end - start);  // fails with ERROR_NOT_LOCKED, having done its work
}

}  // namespace orvane
