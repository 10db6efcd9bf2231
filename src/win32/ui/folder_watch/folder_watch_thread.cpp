#include "win32/ui/folder_watch/folder_watch_thread.h"

#include <algorithm>
#include <mutex>
#include <thread>
#include <utility>

#include "win32/base/long_paths.h"

namespace orvane {
namespace {

// Names of files and folders, size, last write and security (0x11B).
// Attributes are left out: a cloud provider changes only those when it
// downloads a file or frees its space again, and a whole rescan for each
// would be wasted. Last access is left out too: listing the folder touches
// it.
constexpr DWORD kChangeFilter = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME | FILE_NOTIFY_CHANGE_SIZE |
                                FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SECURITY;

// A copy of many pictures is one change to the user: the change is told
// once the folder has been quiet this long, and at the latest this long
// after the burst began, so that a folder that never rests is still seen.
constexpr DWORD kQuietMs = 250;
constexpr ULONGLONG kLongestBurstMs = 2000;

// A folder that cannot be watched gives no notification and no error.
FindCloseChangeNotificationPtr OpenChangeNotification(const std::string& directory, bool subTree) {
    const HANDLE notification = FindFirstChangeNotificationW(SystemPath(directory).c_str(), subTree, kChangeFilter);
    if (notification == INVALID_HANDLE_VALUE) return {};
    return FindCloseChangeNotificationPtr(notification);
}

// The folder's own handle, registered by the window for its drive's removal
// events; a folder on a drive that cannot tell (a network share) is watched
// all the same, without them. Handles belong to the process, so the window's
// thread may register and close one opened here.
CloseHandlePtr OpenFolderForRemoval(const std::string& directory) {
    const HANDLE opened = CreateFileW(SystemPath(directory).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return {};
    return CloseHandlePtr(opened);
}

struct Order {
    uint64_t generation = 0;
    std::optional<std::string> directory;  // nothing: watch nothing
    bool subTree = false;
};

}  // namespace

struct FolderWatchThread::Shared {
    Shared(HWND window, UINT answerMessage, UINT changeMessage, UINT lostMessage)
        : window(window), answerMessage(answerMessage), changeMessage(changeMessage), lostMessage(lostMessage) {}

    // Replaces the order not taken yet; an opening under way for an older
    // one is dropped when it ends. Call with lock held.
    void Give(Order next) {
        latestGeneration = next.generation;
        order = std::move(next);
    }

    const HWND window;
    const UINT answerMessage;
    const UINT changeMessage;
    const UINT lostMessage;
    const CloseHandlePtr wake = CreateEventHandle(EventReset::Automatic);   // an order waits
    const CloseHandlePtr taken = CreateEventHandle(EventReset::Automatic);  // an order was carried out
    const CloseHandlePtr finished = CreateEventHandle(EventReset::Manual);  // the thread sends no more

    std::mutex lock;
    // Guarded by lock:
    std::optional<Order> order;
    uint64_t latestGeneration = 0;  // of the last order given
    bool quit = false;
    bool opening = false;  // the thread is inside an opening
    std::optional<Answer> answer;
};

namespace {

using Shared = FolderWatchThread::Shared;
using Answer = FolderWatchThread::Answer;

std::optional<Order> TakeOrder(Shared& shared, bool& quit) {
    const std::lock_guard<std::mutex> guard(shared.lock);
    quit = shared.quit;
    std::optional<Order> order = std::exchange(shared.order, std::nullopt);
    if (order && order->directory && !quit) shared.opening = true;
    return order;
}

// The opening's answer goes to the window, or is dropped when a newer order
// came meanwhile or the owner is gone. The handles of a dropped opening, and
// of an answer never taken, are closed outside the lock: on a share that
// hangs, closing may wait too.
FindCloseChangeNotificationPtr Open(Shared& shared, const Order& order) {
    FindCloseChangeNotificationPtr notification = OpenChangeNotification(*order.directory, order.subTree);
    CloseHandlePtr folder = notification ? OpenFolderForRemoval(*order.directory) : CloseHandlePtr();
    std::optional<Answer> replaced;
    {
        const std::lock_guard<std::mutex> guard(shared.lock);
        shared.opening = false;
        if (shared.quit || shared.latestGeneration != order.generation) return {};
        replaced = std::exchange(shared.answer, Answer{order.generation, notification != nullptr, std::move(folder)});
    }
    PostMessageW(shared.window, shared.answerMessage, WPARAM(order.generation), 0);
    return notification;
}

enum class Burst { Quiet, Ordered, Ended };

// Follows a signalled watch until its burst of changes ends. The watch is
// armed again at once, so a change made while the user-interface thread
// handles this one signals it again.
Burst FollowBurst(Shared& shared, HANDLE watch) {
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        if (!FindNextChangeNotification(watch)) return Burst::Ended;
        const ULONGLONG elapsed = GetTickCount64() - start;
        if (elapsed >= kLongestBurstMs) return Burst::Quiet;
        const DWORD wait = DWORD(std::min<ULONGLONG>(kQuietMs, kLongestBurstMs - elapsed));
        const HANDLE handles[2] = {shared.wake.get(), watch};
        switch (WaitForMultipleObjects(2, handles, FALSE, wait)) {
        case WAIT_OBJECT_0:
            return Burst::Ordered;
        case WAIT_OBJECT_0 + 1:
            continue;
        case WAIT_TIMEOUT:
            return Burst::Quiet;
        default:
            return Burst::Ended;  // a failed wait must not spin
        }
    }
}

void Run(const std::shared_ptr<Shared>& shared) {
    FindCloseChangeNotificationPtr watch;
    uint64_t generation = 0;
    for (;;) {
        bool quit = false;
        std::optional<Order> order = TakeOrder(*shared, quit);
        if (quit) break;
        if (order) {
            watch.reset();
            generation = order->generation;
            if (order->directory) watch = Open(*shared, *order);
            SetEvent(shared->taken.get());
            continue;  // the owner may have quit meanwhile
        }
        // The wake event comes first: a new order wins over a change of the
        // old watch signalled at the same time.
        const HANDLE handles[2] = {shared->wake.get(), watch.get()};
        const DWORD waited = WaitForMultipleObjects(watch ? 2 : 1, handles, FALSE, INFINITE);
        if (waited == WAIT_OBJECT_0) continue;
        const Burst burst = waited == WAIT_OBJECT_0 + 1 ? FollowBurst(*shared, watch.get()) : Burst::Ended;
        if (burst == Burst::Quiet) PostMessageW(shared->window, shared->changeMessage, WPARAM(generation), 0);
        if (burst == Burst::Ended) {
            watch.reset();
            PostMessageW(shared->window, shared->lostMessage, WPARAM(generation), 0);
        }
    }
    watch.reset();
    SetEvent(shared->finished.get());
}

}  // namespace

FolderWatchThread::FolderWatchThread(HWND window, UINT answerMessage, UINT changeMessage, UINT lostMessage)
    : shared_(std::make_shared<Shared>(window, answerMessage, changeMessage, lostMessage)) {
    std::thread([shared = shared_] { Run(shared); }).detach();
}

FolderWatchThread::~FolderWatchThread() {
    bool hangs = false;
    std::optional<Answer> untaken;
    {
        const std::lock_guard<std::mutex> guard(shared_->lock);
        shared_->quit = true;
        shared_->order.reset();
        untaken = std::exchange(shared_->answer, std::nullopt);
        hangs = shared_->opening;
    }
    SetEvent(shared_->wake.get());
    // Not hanging in an opening, the thread sees the quit at its next wake.
    if (!hangs) WaitForSingleObject(shared_->finished.get(), INFINITE);
}

void FolderWatchThread::Watch(uint64_t generation, const std::string& directory, bool subTree) {
    {
        const std::lock_guard<std::mutex> guard(shared_->lock);
        shared_->Give(Order{generation, directory, subTree});
    }
    SetEvent(shared_->wake.get());
}

std::optional<FolderWatchThread::Answer> FolderWatchThread::TakeAnswer() {
    const std::lock_guard<std::mutex> guard(shared_->lock);
    return std::exchange(shared_->answer, std::nullopt);
}

void FolderWatchThread::Stop(uint64_t generation) {
    {
        const std::lock_guard<std::mutex> guard(shared_->lock);
        shared_->Give(Order{generation, std::nullopt, false});
    }
    SetEvent(shared_->wake.get());
}

void FolderWatchThread::StopAndWait(uint64_t generation) {
    bool hangs = false;
    {
        const std::lock_guard<std::mutex> guard(shared_->lock);
        ResetEvent(shared_->taken.get());
        shared_->Give(Order{generation, std::nullopt, false});
        hangs = shared_->opening;
    }
    SetEvent(shared_->wake.get());
    if (!hangs) WaitForSingleObject(shared_->taken.get(), INFINITE);
}

}  // namespace orvane
