#include "tools/command_line.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

#include <memory>

#include "win32/base/utf.h"
#endif

namespace orvane {

#ifdef _WIN32
std::vector<std::string> CommandLineArguments(int, char**) {
    int count = 0;
    std::unique_ptr<LPWSTR, decltype(&LocalFree)> arguments(CommandLineToArgvW(GetCommandLineW(), &count),
                                                            &LocalFree);
    std::vector<std::string> result;
    for (int i = 1; arguments && i < count; ++i) result.push_back(Utf8FromWide(arguments.get()[i]));
    return result;
}
#else
std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}
#endif

}  // namespace orvane
