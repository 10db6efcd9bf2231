#include "base/zeroed_memory.h"

#include <cstdlib>
#include <new>

namespace orvane {

// glibc (and the sanitizers' allocators) serve a large calloc with fresh
// pages from the system and skip clearing them.
void* AllocateZeroedMemory(size_t bytes) {
    void* memory = std::calloc(bytes == 0 ? 1 : bytes, 1);
    if (!memory) throw std::bad_alloc();
    return memory;
}

void FreeZeroedMemory(void* memory, size_t) { std::free(memory); }

}  // namespace orvane
