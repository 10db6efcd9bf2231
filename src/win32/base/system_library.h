#pragma once

#include <windows.h>

#include "win32/base/handles.h"

namespace orvane {

// A library of the system's own folder, loaded for the few of its calls the
// program makes. The program imports only the system's known libraries,
// which Windows always takes from its folder; any other library, imported
// or loaded by name, the loader would first look for beside the program,
// where anyone who can write a file (the Downloads folder of a portable
// copy) could put one of that name.
class SystemLibrary {
public:
    // "winmm.dll", "hhctrl.ocx"; a library that is missing leaves the
    // object empty, every call of it missing too.
    explicit SystemLibrary(const wchar_t* fileName);

    // The library's function `name` as a pointer of type `Function`
    // (`decltype(&PlaySoundW)`), or null.
    template <class Function>
    Function Find(const char* name) const {
        return reinterpret_cast<Function>(reinterpret_cast<void*>(Address(name)));
    }

private:
    FARPROC Address(const char* name) const;

    FreeLibraryPtr module_;
};

// Makes the system's folder the only place this process's later loads of
// a library by name look in; the program calls it before anything loads
// a library.
void LoadLibrariesOnlyFromTheSystemFolder();

}  // namespace orvane
