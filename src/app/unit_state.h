#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hot_keys/hot_key_actions.h"
#include "collection/random_pick.h"
#include "collection/scan_entry.h"
#include "desktop/monitor_pictures.h"
#include "image/bitmap.h"

namespace orvane {

// The longest automatic work waits for the user's full-screen work.
constexpr uint64_t kLongestFullScreenWait = 30 * 60 * 1000;

// The state the whole program shares, created at start-up.
struct UnitState {
    std::string windowsDir;
    std::string wallpaperBmpPath;
    std::string imagesDir;
    std::string imagePath;
    ColorRef iconTextColor = 0;
    ColorRef iconBackgroundColor = 0;
    Bitmap thumbnailBitmap;
    bool thumbnailShown = false;
    bool changeInProgress = false;
    // The screen the wallpaper file was composed for; 0 when not known.
    int wallpaperScreenWidth = 0;
    int wallpaperScreenHeight = 0;
    // With several monitors, each monitor the wallpaper was made for and its
    // picture, the primary first; empty with one monitor.
    std::vector<MonitorPicture> monitorPictures;
    bool samePictureOnEveryMonitor = false;
    // Automatic work held back while the user's full-screen work runs.
    bool timerChangeWaiting = false;
    bool screenCheckWaiting = false;
    // A tick of the timer passed over while on battery, made up for when
    // the mains power comes back.
    bool timerChangeMissedOnBattery = false;
    // When that wait began (Clock::Milliseconds).
    uint64_t fullScreenWaitStart = 0;
    // The error of the last automatic change that failed, until one
    // succeeds.
    std::string lastAutomaticError;
    uint16_t hotKeyAtomF7 = 0;
    uint16_t hotKeyAtomF8 = 0;
    uint16_t hotKeyAtomPrevious = 0;
    // The keys the user chose for the actions, none for an action without.
    HotKeySet hotKeys = DefaultHotKeys();
    // The actions whose key another program held when it was registered.
    std::array<bool, kHotKeyActionCount> hotKeyHeldElsewhere{};

    // The picture collection: the entries found by one load, then the
    // sorted paths and their captions, parallel by index.
    std::vector<ScanEntry> scanEntries;
    std::vector<std::string> imagePaths;
    std::vector<std::string> imageCaptions;
    // Parallel to imagePaths: true for a cloud placeholder, whose reading
    // downloads it. As the last load saw it.
    std::vector<bool> imageOnlineOnly;

    // The order the random changes take the collection in, and the
    // wallpapers shown before, are kept by the form's CycleAndHistory.
    RandomPick randomPick;
};

}  // namespace orvane
