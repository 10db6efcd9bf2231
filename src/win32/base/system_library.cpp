#include "win32/base/system_library.h"

namespace orvane {

// LOAD_LIBRARY_SEARCH_SYSTEM32 takes the library and the libraries it
// imports from the system's folder alone (Windows 8 and later).
SystemLibrary::SystemLibrary(const wchar_t* fileName)
    : module_(LoadLibraryExW(fileName, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {}

FARPROC SystemLibrary::Address(const char* name) const {
    return module_ ? GetProcAddress(module_.get(), name) : nullptr;
}

// What the system loads on the program's behalf (a shell extension's
// helpers, the help viewer's) follows it too; the libraries the program
// imports were found before this runs, which is why it imports only the
// known ones.
void LoadLibrariesOnlyFromTheSystemFolder() { SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32); }

}  // namespace orvane
