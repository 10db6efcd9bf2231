#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "win32/base/handles.h"

namespace orvane {

// The one thread that opens, waits on and closes a folder's change
// notification, for as long as its owner lives. Windows cancels the I/O a
// thread started when that thread ends (and Wine then signals the
// notification), so a watch is never opened on a thread that ends before it.
//
// Orders come from the user-interface thread, each numbered with the
// owner's generation; a newer order replaces one not taken yet. None of
// them waits for the thread: the answer to a watch is posted to `window`
// as `answerMessage` (WPARAM: its generation) and taken with TakeAnswer.
// Changes are posted as `changeMessage` (WPARAM: the generation of the
// watch) once a burst of them has gone quiet, and a watch that ends on its
// own as `lostMessage` (same WPARAM). The thread never waits for the
// window.
class FolderWatchThread {
public:
    struct Answer {
        uint64_t generation = 0;
        bool watching = false;
        // The watched folder itself, opened for the device's removal
        // events; null when its drive cannot be opened so (a share).
        CloseHandlePtr folder;
    };

    FolderWatchThread(HWND window, UINT answerMessage, UINT changeMessage, UINT lostMessage);
    // Waits for the thread unless it hangs in an opening (a share that
    // does not answer): it is then left to end alone, touching nothing of
    // its owner's.
    ~FolderWatchThread();
    FolderWatchThread(const FolderWatchThread&) = delete;
    FolderWatchThread& operator=(const FolderWatchThread&) = delete;

    // Watches `directory` (and its tree on request) in place of the watch
    // before. While an earlier opening still hangs, the order waits for it
    // (there is no second thread), and that opening's answer is dropped.
    void Watch(uint64_t generation, const std::string& directory, bool subTree);
    // The answer posted last, once; an answer that was never taken is
    // replaced by the next one.
    std::optional<Answer> TakeAnswer();
    // Ends the watch.
    void Stop(uint64_t generation);
    // Ends the watch, and returns once the thread has closed its handle.
    void StopAndWait(uint64_t generation);

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace orvane
