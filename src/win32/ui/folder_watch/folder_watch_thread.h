#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

namespace orvane {

// The one thread that opens, waits on and closes a folder's change
// notification, for as long as its owner lives. Windows cancels the I/O a
// thread started when that thread ends (and Wine then signals the
// notification), so a watch is never opened on a thread that ends before it.
//
// Orders come from the user-interface thread, each numbered with the
// owner's generation; a newer order replaces one not taken yet. Changes are
// posted to `window` as `changeMessage` (WPARAM: the generation of the
// watch) once a burst of them has gone quiet, and a watch that ends on its
// own as `lostMessage` (same WPARAM). The thread never waits for the
// window: a handler of the change may watch again (it reloads the folder)
// and wait for the thread's answer.
class FolderWatchThread {
public:
    FolderWatchThread(HWND window, UINT changeMessage, UINT lostMessage);
    // Waits for the thread unless it hangs in an opening (a share that
    // does not answer): it is then left to end alone, touching nothing of
    // its owner's.
    ~FolderWatchThread();
    FolderWatchThread(const FolderWatchThread&) = delete;
    FolderWatchThread& operator=(const FolderWatchThread&) = delete;

    // Watches `directory` (and its tree on request) in place of the watch
    // before. True once the thread opened it within `limitMs`; false when
    // the folder cannot be watched, or the opening takes longer (it is
    // dropped when it ends) or an earlier one still hangs.
    bool Watch(uint64_t generation, const std::string& directory, bool subTree, DWORD limitMs);
    // Ends the watch without waiting for the thread.
    void Stop(uint64_t generation);
    // Ends the watch, and returns once the thread has closed its handle.
    void StopAndWait(uint64_t generation);

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace orvane
