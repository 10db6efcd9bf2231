#include "base/zeroed_memory.h"

#include <cstdlib>
#include <new>

#include <sys/mman.h>
#include <unistd.h>

namespace orvane {

// glibc (and the sanitizers' allocators) serve a large calloc with fresh
// pages from the system and skip clearing them.
void* AllocateZeroedMemory(size_t bytes) {
    void* memory = std::calloc(bytes == 0 ? 1 : bytes, 1);
    if (!memory) throw std::bad_alloc();
    return memory;
}

void FreeZeroedMemory(void* memory, size_t) { std::free(memory); }

// The pages read as zeros if touched again: the memory stays the block's.
void ReleaseZeroedPages(void* memory, size_t, size_t offset, size_t length) {
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t start = (uintptr_t(memory) + offset + page - 1) / page * page;
    const uintptr_t end = (uintptr_t(memory) + offset + length) / page * page;
    if (start < end) madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
}

}  // namespace orvane
