#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "compose/span_composition.h"
#include "desktop/monitor_pictures.h"
#include "desktop/wallpaper_values.h"
#include "fakes/stalling_monitor_wallpapers.h"
#include "support/test_monitors.h"
#include "support/main_window_fixture.h"
#include "desktop/bounded_monitor_wallpapers.h"
#include "image/bmp_codec.h"
#include "image/picture.h"
#include "base/paths.h"

namespace orvane {
namespace {

using test::Display;
std::string IdOf(int n) { return test::MonitorIdOf(n); }

class SeveralMonitors : public MainWindowTest {
protected:
    // Four pictures of their own sizes and colours in the program's
    // folder, and the window started on `monitors`.
    TFormMain& StartOn(std::vector<Monitor> monitors) {
        const int sizes[][2] = {{640, 400}, {300, 500}, {900, 900}, {120, 80}};
        for (int i = 0; i < 4; ++i)
            pictures.push_back(WritePicture(std::string(1, char('a' + i)) + ".bmp", sizes[i][0], sizes[i][1],
                                            MakeColor(uint8_t(40 * i + 20), uint8_t(200 - 30 * i), uint8_t(77))));
        UseMonitors(std::move(monitors));
        TFormMain& form = Start();
        desktop.calls.clear();
        return form;
    }

    void UseMonitors(std::vector<Monitor> monitors) {
        system.monitors = std::move(monitors);
        system.screenWidth = system.monitors.front().width;
        system.screenHeight = system.monitors.front().height;
    }

    void OfferMonitorWallpapers() {
        desktop.monitorWallpapersAvailable = true;
        desktop.monitorWallpaperIds.clear();
        for (const Monitor& monitor : system.monitors) desktop.monitorWallpaperIds.push_back(monitor.id);
    }

    std::vector<std::string> ShownPictures() const {
        std::vector<std::string> shown;
        for (const MonitorPicture& entry : DecodeMonitorPictures(registry.GetString(kUser, kKey, "MonitorPictures")))
            shown.push_back(entry.picture);
        return shown;
    }

    CompositionRequest Request(TFormMain& form) {
        CompositionRequest request = form.ChangeRequest();
        request.drawPreview = false;
        return request;
    }

    std::vector<uint8_t> ExpectedSpan(TFormMain& form, const std::vector<std::string>& shown) {
        const std::string path = (temporary / "expected-span.bmp").string();
        ComposeSpanToBmp(shown, system.monitors, Request(form), path);
        return ReadWholeFile(path);
    }

    std::vector<std::vector<uint8_t>> ExpectedMonitorFiles(TFormMain& form, const std::vector<std::string>& shown) {
        std::vector<std::string> paths;
        for (size_t i = 0; i < shown.size(); ++i)
            paths.push_back((temporary / ("expected-" + std::to_string(i) + ".bmp")).string());
        ComposeMonitorFilesToBmp(shown, system.monitors, Request(form), paths);
        std::vector<std::vector<uint8_t>> files;
        for (const std::string& path : paths) files.push_back(ReadWholeFile(path));
        return files;
    }

    std::string MonitorFile(size_t index, MonitorFileTurn turn = MonitorFileTurn::First) const {
        return MonitorWallpaperPath(WallpaperFile(), index, turn);
    }

    void ExpectSpanShown(TFormMain& form) {
        const std::vector<std::string> shown = ShownPictures();
        ASSERT_EQ(shown.size(), system.monitors.size());
        EXPECT_EQ(ReadWholeFile(WallpaperFile()), ExpectedSpan(form, shown));
        EXPECT_EQ(registry.GetString(kUser, kDesktop, "WallPaper"), WallpaperFile());
        EXPECT_EQ(registry.GetString(kUser, kDesktop, "WallpaperStyle"), "22");
        EXPECT_EQ(registry.GetString(kUser, kDesktop, "TileWallPaper"), "0");
        EXPECT_EQ(registry.GetString(kUser, kKey, "ImagePath"), shown.front());
        EXPECT_EQ(ShownPicture(form), shown.front());
    }

    std::vector<std::string> pictures;
};

std::vector<std::string> Without(std::vector<std::string> calls, const std::string& prefix) {
    calls.erase(std::remove_if(calls.begin(), calls.end(), [&](const std::string& call) { return call.rfind(prefix, 0) == 0; }),
                calls.end());
    return calls;
}

struct LayoutCase {
    const char* name;
    std::vector<Monitor> monitors;
};

void PrintTo(const LayoutCase& layout, std::ostream* out) { *out << layout.name; }

const LayoutCase kLayouts[] = {
    {"SideBySide", {Display(1, 800, 600, 0, 0), Display(2, 640, 480, 800, 0)}},
    {"PortraitLeftOfThePrimary", {Display(1, 800, 600, 0, 0), Display(2, 480, 800, -480, -100)}},
    {"ThreeWithAGap", {Display(1, 640, 480, 0, 0), Display(2, 400, 300, 700, 90), Display(3, 300, 400, -350, 0)}},
    // 1920 x 1080 at 100 % beside 3840 x 2160 at 150 %: sizes in physical pixels.
    {"MixedScaling", {Display(1, 1920, 1080, 0, 0), Display(2, 3840, 2160, 1920, -540)}},
};

class MonitorLayouts : public SeveralMonitors, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(MonitorLayouts, TheSpanShowsEachMonitorADifferentPictureComposedForItsOwnSize) {
    TFormMain& form = StartOn(GetParam().monitors);
    PressHotKey(form, kActionChangeNow);

    ExpectSpanShown(form);
    const std::vector<std::string> shown = ShownPictures();
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), shown.size());
    // The per-monitor object is not there: the span file, then the labels.
    EXPECT_EQ(Without(desktop.calls, "labels:"), (std::vector<std::string>{"mw:open", "spi:" + WallpaperFile()}));
}

TEST_P(MonitorLayouts, EachMonitorGetsItsOwnFileOfExactlyItsSizeThroughThePerMonitorObject) {
    TFormMain& form = StartOn(GetParam().monitors);
    OfferMonitorWallpapers();
    PressHotKey(form, kActionChangeNow);

    const std::vector<std::string> shown = ShownPictures();
    ASSERT_EQ(shown.size(), system.monitors.size());
    const std::vector<std::vector<uint8_t>> expected = ExpectedMonitorFiles(form, shown);
    std::vector<std::string> calls = {"mw:open", "mw:ids", "mw:position:center"};
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(ReadWholeFile(MonitorFile(i)), expected[i]) << "monitor " << i;
        const Bitmap file = DecodeBmp(ReadWholeFile(MonitorFile(i)));
        EXPECT_EQ(file.Width(), system.monitors[i].width);
        EXPECT_EQ(file.Height(), system.monitors[i].height);
        calls.push_back("mw:wallpaper:" + system.monitors[i].id + ":" + MonitorFile(i));
    }
    EXPECT_EQ(Without(desktop.calls, "labels:"), calls);
    EXPECT_FALSE(files.FileExists(WallpaperFile()));
    EXPECT_EQ(registry.GetString(kUser, kKey, "ImagePath"), shown.front());
}

INSTANTIATE_TEST_SUITE_P(Layouts, MonitorLayouts, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

struct FallbackCase {
    const char* name;
    std::string failsAt;        // the object's refused step
    bool knowsEveryMonitor;     // the object's ids name both monitors
    bool available;
    std::vector<std::string> callsBeforeSpan;  // %1 and %2 stand for the monitors' files
};

void PrintTo(const FallbackCase& fallback, std::ostream* out) { *out << fallback.name; }

class MonitorWallpaperFallback : public SeveralMonitors, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(MonitorWallpaperFallback, ShowsTheSpanFileWhenAStepIsRefused) {
    const FallbackCase& fallback = GetParam();
    TFormMain& form = StartOn({Display(1, 800, 600, 0, 0), Display(2, 640, 480, 800, 0)});
    if (fallback.available) OfferMonitorWallpapers();
    if (!fallback.knowsEveryMonitor) desktop.monitorWallpaperIds.pop_back();
    desktop.monitorWallpapersFailAt = fallback.failsAt;
    PressHotKey(form, kActionChangeNow);

    std::vector<std::string> expected;
    for (std::string call : fallback.callsBeforeSpan) {
        for (const auto& [mark, file] : {std::pair{"%1", MonitorFile(0)}, std::pair{"%2", MonitorFile(1)}})
            if (const size_t at = call.find(mark); at != std::string::npos) call.replace(at, 2, file);
        expected.push_back(call);
    }
    expected.push_back("spi:" + WallpaperFile());
    EXPECT_EQ(Without(desktop.calls, "labels:"), expected);
    ExpectSpanShown(form);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, MonitorWallpaperFallback,
    ::testing::Values(
        FallbackCase{"NoObject", "", true, false, {"mw:open"}},
        FallbackCase{"AMonitorItDoesNotKnow", "", false, true, {"mw:open", "mw:ids"}},
        FallbackCase{"WallpaperRefused",
                     "wallpaper",
                     true,
                     true,
                     {"mw:open", "mw:ids", "mw:position:center", "mw:wallpaper:" + IdOf(1) + ":%1"}},
        FallbackCase{"PositionRefused", "position", true, true, {"mw:open", "mw:ids", "mw:position:center"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SeveralMonitors, TheObjectIsGivenEachMonitorsIdAsItSpellsIt) {
    TFormMain& form = StartOn({Display(1, 800, 600, 0, 0), Display(2, 640, 480, 800, 0)});
    OfferMonitorWallpapers();
    std::string upper = IdOf(2);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    desktop.monitorWallpaperIds = {upper, IdOf(1)};
    PressHotKey(form, kActionChangeNow);
    EXPECT_EQ(Without(desktop.calls, "labels:"),
              (std::vector<std::string>{"mw:open", "mw:ids", "mw:position:center",
                                        "mw:wallpaper:" + IdOf(1) + ":" + MonitorFile(0),
                                        "mw:wallpaper:" + upper + ":" + MonitorFile(1)}));
}

TEST_F(SeveralMonitors, TheEndOfTheSessionPreparesTheSpanWithoutShowingIt) {
    TFormMain& form = StartOn({Display(1, 800, 600, 0, 0), Display(2, 640, 480, 800, 0)});
    OfferMonitorWallpapers();
    ASSERT_TRUE(form.CheckBoxChangeAtStartup.Checked());
    form.EndSession(true);
    EXPECT_EQ(std::count_if(desktop.calls.begin(), desktop.calls.end(),
                            [](const std::string& call) { return call.rfind("spi:", 0) == 0 || call.rfind("mw:", 0) == 0; }),
              0);
    ExpectSpanShown(form);
}

TEST_F(SeveralMonitors, ThePrimarysPictureGivesThePreviewTheLabelsAndTheMenuMark) {
    TFormMain& form = StartOn({Display(1, 800, 600, 0, 0), Display(2, 640, 480, 800, 0)});
    PressHotKey(form, kActionChangeNow);
    const std::string primary = ShownPictures().front();
    const size_t index = size_t(std::find(pictures.begin(), pictures.end(), primary) - pictures.begin());
    ASSERT_LT(index, pictures.size());
    const ColorRef color = MakeColor(uint8_t(40 * index + 20), uint8_t(200 - 30 * index), uint8_t(77));
    EXPECT_EQ(form.state.iconBackgroundColor, color);
    EXPECT_EQ(registry.GetDword(kUser, kKey, "IconBackgroundColor"), color);
    EXPECT_TRUE(PaintedPreview(form).has_value());
    EXPECT_EQ(TipFirstLine(form), FileNamePart(primary));
    EXPECT_EQ(registry.GetDword(kUser, kKey, "WallpaperScreenWidth"), 800u);
    for (const auto& item : form.PopupMenuTray.Items())
        if (item->radio && item->caption != "&None") {
            EXPECT_EQ(item->checked, item->tag == int(index)) << item->caption;
        }
}

TEST_F(SeveralMonitors, TheSamePictureOnEveryMonitorIsATrayItemInBothLanguages) {
    system.userDefaultLanguage = 0x040C;
    TFormMain& form = StartOn({Display(1, 800, 600, 0, 0), Display(2, 640, 480, 800, 0)});
    const auto& items = form.PopupMenuTray.Items();
    const auto item = std::find_if(items.begin(), items.end(),
                                   [](const auto& i) { return i->caption == "Même image sur tous les &écrans"; });
    ASSERT_NE(item, items.end());
    EXPECT_FALSE((*item)->checked);
    PressHotKey(form, kActionChangeNow);
    const std::string primary = ShownPicture(form);

    form.PopupMenuTray.Choose(size_t(item - items.begin()));
    EXPECT_EQ(ShownPictures(), (std::vector<std::string>{primary, primary}));
    EXPECT_EQ(registry.GetDword(kUser, kKey, "SamePictureOnEveryMonitor"), 1u);
    ExpectSpanShown(form);
    for (int change = 0; change < 5; ++change) {
        PressHotKey(form, kActionChangeNow);
        const std::vector<std::string> shown = ShownPictures();
        EXPECT_EQ(shown[0], shown[1]);
    }
}

TEST_F(SeveralMonitors, TheSamePictureItemIsOnlyOfferedWithSeveralMonitors) {
    TFormMain& form = StartOn({Display(1, 800, 600, 0, 0)});
    for (const auto& item : form.PopupMenuTray.Items()) EXPECT_NE(item->caption, "Same picture on every &monitor");
}

TEST_F(SeveralMonitors, TheSamePictureSettingIsKeptAcrossStarts) {
    registry.PutDword(kUser, kKey, "SamePictureOnEveryMonitor", 1);
    TFormMain& form = StartOn({Display(1, 800, 600, 0, 0), Display(2, 640, 480, 800, 0)});
    PressHotKey(form, kActionChangeNow);
    const std::vector<std::string> shown = ShownPictures();
    EXPECT_EQ(shown[0], shown[1]);
}

TEST_F(SeveralMonitors, APictureChosenInTheMenuGoesToTheMonitorWhereTheMenuWasOpened) {
    TFormMain& form = StartOn({Display(1, 800, 600, 0, 0), Display(2, 480, 800, -480, -100)});
    PressHotKey(form, kActionChangeNow);
    const std::vector<std::string> before = ShownPictures();
    const auto unused = std::find_if(pictures.begin(), pictures.end(), [&](const std::string& p) {
        return std::find(before.begin(), before.end(), p) == before.end();
    });
    ASSERT_NE(unused, pictures.end());

    form.PopupMenuTray.SetOpenedAt(-20, 650);  // on the portrait monitor
    const auto& items = form.PopupMenuTray.Items();
    form.PopupMenuTray.Choose(size_t(std::find_if(items.begin(), items.end(), [&](const auto& item) {
                                         return item->caption == FileNamePart(*unused).substr(0, 1);
                                     }) - items.begin()));
    EXPECT_EQ(ShownPictures(), (std::vector<std::string>{before[0], *unused}));

    form.PopupMenuTray.SetOpenedAt(790, 599);  // on the primary
    form.ChoosePicture(before[1]);
    EXPECT_EQ(ShownPictures(), (std::vector<std::string>{before[1], *unused}));
    ExpectSpanShown(form);
}

TEST_F(SeveralMonitors, WithOneMonitorNothingOfThemIsUsed) {
    TFormMain& form = StartOn({Display(1, 1024, 768, 0, 0)});
    OfferMonitorWallpapers();
    PressHotKey(form, kActionChangeNow);
    EXPECT_EQ(std::count_if(desktop.calls.begin(), desktop.calls.end(),
                            [](const std::string& call) { return call.rfind("mw:", 0) == 0; }),
              0);
    EXPECT_FALSE(registry.Has(kUser, kKey, "MonitorPictures"));
    EXPECT_EQ(registry.GetString(kUser, kDesktop, "WallpaperStyle"), "0");
}

// The display settles after monitors came, went or changed.
class MonitorChanges : public SeveralMonitors {
protected:
    TFormMain& StartWithWallpaperOn(std::vector<Monitor> monitors) {
        TFormMain& form = StartOn(std::move(monitors));
        PressHotKey(form, kActionChangeNow);
        desktop.calls.clear();
        return form;
    }
    void Settle(TFormMain& form) {
        form.DisplayChange();
        form.TimerScreenSettled.Tick();
    }
};

TEST_F(MonitorChanges, AMonitorPluggedInGetsAnotherPictureAndThePrimaryKeepsItsOwn) {
    TFormMain& form = StartWithWallpaperOn({Display(1, 800, 600, 0, 0)});
    const std::string primary = ShownPicture(form);
    UseMonitors({Display(1, 800, 600, 0, 0), Display(2, 640, 480, 800, 0)});
    Settle(form);
    const std::vector<std::string> shown = ShownPictures();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], primary);
    EXPECT_NE(shown[1], primary);
    ExpectSpanShown(form);
}

TEST_F(MonitorChanges, AMonitorUnpluggedIsDroppedAndOneMonitorIsAsEver) {
    TFormMain& form = StartWithWallpaperOn({Display(1, 800, 600, 0, 0), Display(2, 640, 480, 800, 0)});
    const std::string primary = ShownPictures().front();
    UseMonitors({Display(1, 800, 600, 0, 0)});
    Settle(form);
    EXPECT_EQ(ShownPicture(form), primary);
    EXPECT_FALSE(registry.Has(kUser, kKey, "MonitorPictures"));
    EXPECT_EQ(registry.GetString(kUser, kDesktop, "WallpaperStyle"), "0");
    // The single monitor's route.
    EXPECT_EQ(Without(desktop.calls, "labels:"), (std::vector<std::string>{"ad:open", "ad:wallpaper:" + WallpaperFile(),
                                                                          "ad:options:center", "ad:apply"}));
    CompositionRequest request = Request(form);
    EXPECT_EQ(ReadWholeFile(WallpaperFile()), EncodeBmp(ComposeWallpaper(LoadPicture(primary), request).wallpaper));
}

TEST_F(MonitorChanges, AResizedMonitorIsComposedAgainWithItsPicture) {
    TFormMain& form = StartWithWallpaperOn({Display(1, 800, 600, 0, 0), Display(2, 640, 480, 800, 0)});
    const std::vector<std::string> before = ShownPictures();
    UseMonitors({Display(1, 800, 600, 0, 0), Display(2, 1024, 768, 800, 0)});
    Settle(form);
    EXPECT_EQ(ShownPictures(), before);
    ExpectSpanShown(form);
    EXPECT_EQ(DecodeBmp(ReadWholeFile(WallpaperFile())).Width(), 1824);
}

TEST_F(MonitorChanges, MonitorsThatChangedTheirIdsKeepTheirPicturesByRectangle) {
    TFormMain& form = StartWithWallpaperOn({Display(1, 800, 600, 0, 0), Display(2, 640, 480, 800, 0)});
    const std::vector<std::string> before = ShownPictures();
    std::vector<Monitor> renamed = {Display(7, 800, 600, 0, 0), Display(8, 640, 480, 800, 0)};
    std::swap(renamed[0].id, renamed[1].id);
    UseMonitors(renamed);
    Settle(form);
    EXPECT_EQ(ShownPictures(), before);
    const std::vector<MonitorPicture> stored =
        DecodeMonitorPictures(registry.GetString(kUser, kKey, "MonitorPictures"));
    EXPECT_EQ(stored[0].monitor.id, renamed[0].id);
}

TEST_F(MonitorChanges, TheSameMonitorsCostNothing) {
    TFormMain& form = StartWithWallpaperOn({Display(1, 800, 600, 0, 0), Display(2, 640, 480, 800, 0)});
    const std::vector<uint8_t> before = ReadWholeFile(WallpaperFile());
    Settle(form);
    EXPECT_TRUE(desktop.calls.empty());
    EXPECT_EQ(ReadWholeFile(WallpaperFile()), before);
}

TEST_F(MonitorChanges, ALaterStartFollowsTheMonitorsAsTheyAreThen) {
    StartWithWallpaperOn({Display(1, 800, 600, 0, 0), Display(2, 640, 480, 800, 0)});
    const std::vector<std::string> before = ShownPictures();
    window.reset();

    // The same monitors: nothing to do once the session settles.
    TFormMain& again = Start();
    desktop.calls.clear();
    again.TimerScreenSettled.Tick();
    EXPECT_TRUE(desktop.calls.empty());

    // A third monitor: the two keep their pictures, it gets a third.
    window.reset();
    UseMonitors({Display(1, 800, 600, 0, 0), Display(2, 640, 480, 800, 0), Display(3, 400, 300, -400, 0)});
    TFormMain& third = Start();
    third.TimerScreenSettled.Tick();
    const std::vector<std::string> shown = ShownPictures();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], before[0]);
    EXPECT_EQ(shown[1], before[1]);
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), 3u);
    ExpectSpanShown(third);
}

TEST_F(MonitorChanges, AResumeShowsTheMonitorsFilesAgainWithoutComposing) {
    TFormMain& form = StartOn({Display(1, 800, 600, 0, 0), Display(2, 640, 480, 800, 0)});
    OfferMonitorWallpapers();
    PressHotKey(form, kActionChangeNow);
    desktop.calls.clear();
    form.ShowWallpaperAgain();
    // Whether the files are still ours, "WallPaper" unchanged since the
    // change tells without asking the object; then they are shown again.
    EXPECT_EQ(Without(desktop.calls, "labels:"),
              (std::vector<std::string>{"mw:open", "mw:ids", "mw:position:center",
                                        "mw:wallpaper:" + IdOf(1) + ":" + MonitorFile(0),
                                        "mw:wallpaper:" + IdOf(2) + ":" + MonitorFile(1)}));
}

TEST_F(MonitorChanges, AResumeShowsTheSpanAgainAsItIs) {
    TFormMain& form = StartWithWallpaperOn({Display(1, 800, 600, 0, 0), Display(2, 640, 480, 800, 0)});
    form.ShowWallpaperAgain();
    EXPECT_EQ(Without(desktop.calls, "labels:"), (std::vector<std::string>{"spi:" + WallpaperFile()}));
    EXPECT_EQ(registry.GetString(kUser, kDesktop, "WallpaperStyle"), "22");
}

// Windows may keep showing its cached copy of a path it is given again:
// each change gives every monitor the name of its other turn, and removes
// the one shown before once the desktop took the new ones.
class MonitorFileTurns : public MonitorChanges {
protected:
    TFormMain& StartWithMonitorFiles(std::vector<Monitor> monitors) {
        TFormMain& form = StartOn(std::move(monitors));
        OfferMonitorWallpapers();
        PressHotKey(form, kActionChangeNow);
        desktop.calls.clear();
        return form;
    }

    // The position first, whichever the picture's auto mode chose.
    std::vector<std::string> GivenCalls(const std::vector<std::string>& files) const {
        std::vector<std::string> calls = {"mw:open", "mw:ids", "mw:position"};
        for (size_t i = 0; i < files.size(); ++i) calls.push_back("mw:wallpaper:" + system.monitors[i].id + ":" + files[i]);
        return calls;
    }
    std::vector<std::string> CallsMade() const {
        std::vector<std::string> calls = Without(desktop.calls, "labels:");
        for (std::string& call : calls)
            if (call.rfind("mw:position:", 0) == 0) call = "mw:position";
        return calls;
    }

    // The monitors' files of either turn or the old name that are there.
    std::set<std::string> MonitorFilesThere() const {
        std::set<std::string> there;
        for (size_t i = 0; i < 6; ++i)
            for (const std::string& path : {MonitorFile(i), MonitorFile(i, MonitorFileTurn::Second),
                                            OldMonitorWallpaperPath(WallpaperFile(), i)})
                if (std::filesystem::exists(path)) there.insert(path);
        return there;
    }

    std::vector<std::string> StoredFiles() const {
        std::vector<std::string> stored;
        for (const MonitorPicture& entry : DecodeMonitorPictures(registry.GetString(kUser, kKey, "MonitorPictures")))
            stored.push_back(entry.file.value_or("(none)"));
        return stored;
    }
};

TEST_F(MonitorFileTurns, TwoChangesInARowGiveEachMonitorItsOtherNameAndRemoveThePrevious) {
    TFormMain& form = StartWithMonitorFiles({Display(1, 800, 600, 0, 0), Display(2, 640, 480, 800, 0)});
    const std::vector<std::string> first = {MonitorFile(0), MonitorFile(1)};
    const std::vector<std::string> second = {MonitorFile(0, MonitorFileTurn::Second),
                                             MonitorFile(1, MonitorFileTurn::Second)};
    EXPECT_EQ(StoredFiles(), first);
    EXPECT_EQ(MonitorFilesThere(), std::set<std::string>(first.begin(), first.end()));

    for (const auto& files : {second, first, second}) {
        PressHotKey(form, kActionChangeNow);
        EXPECT_EQ(CallsMade(), GivenCalls(files));
        EXPECT_EQ(StoredFiles(), files);
        EXPECT_EQ(MonitorFilesThere(), std::set<std::string>(files.begin(), files.end()));
        const std::vector<std::vector<uint8_t>> expected = ExpectedMonitorFiles(form, ShownPictures());
        for (size_t i = 0; i < files.size(); ++i) EXPECT_EQ(ReadWholeFile(files[i]), expected[i]) << files[i];
        desktop.calls.clear();
    }
}

TEST_F(MonitorFileTurns, AMonitorDetachedHasItsFilesRemovedAndOneMonitorLeftRemovesThemAll) {
    TFormMain& form = StartWithMonitorFiles(
        {Display(1, 640, 480, 0, 0), Display(2, 400, 300, 700, 90), Display(3, 300, 400, -350, 0)});
    ASSERT_EQ(MonitorFilesThere().size(), 3u);

    UseMonitors({Display(1, 640, 480, 0, 0), Display(2, 400, 300, 700, 90)});
    OfferMonitorWallpapers();
    Settle(form);
    EXPECT_EQ(CallsMade(),
              GivenCalls({MonitorFile(0, MonitorFileTurn::Second), MonitorFile(1, MonitorFileTurn::Second)}));
    EXPECT_EQ(MonitorFilesThere(), (std::set<std::string>{MonitorFile(0, MonitorFileTurn::Second),
                                                          MonitorFile(1, MonitorFileTurn::Second)}));

    UseMonitors({Display(1, 640, 480, 0, 0)});
    OfferMonitorWallpapers();
    Settle(form);
    EXPECT_TRUE(MonitorFilesThere().empty());
    EXPECT_TRUE(std::filesystem::exists(WallpaperFile()));
}

// An older version gave each monitor one name and stored no file: those
// files stay while the desktop may show them, and go with the first change.
TEST_F(MonitorFileTurns, AnUpgradeFromTheOldNamesRemovesThemWithTheFirstChange) {
    const std::vector<Monitor> monitors = {Display(1, 800, 600, 0, 0), Display(2, 640, 480, 800, 0)};
    const std::string old0 = OldMonitorWallpaperPath(WallpaperFile(), 0);
    const std::string old1 = OldMonitorWallpaperPath(WallpaperFile(), 1);
    std::filesystem::create_directories(std::filesystem::path(WallpaperFile()).parent_path());
    for (const std::string& path : {old0, old1}) std::ofstream(path) << "old";
    registry.PutString(kUser, kKey, "MonitorPictures",
                       IdOf(1) + "\t0\t0\t800\t600\tC:\\p\\a.bmp\n" + IdOf(2) + "\t800\t0\t640\t480\tC:\\p\\b.bmp\n");
    TFormMain& form = StartOn(monitors);
    EXPECT_EQ(MonitorFilesThere(), (std::set<std::string>{old0, old1})) << "the start keeps what the monitors show";
    EXPECT_EQ(StoredFiles(), (std::vector<std::string>{"(none)", "(none)"}));

    OfferMonitorWallpapers();
    PressHotKey(form, kActionChangeNow);
    EXPECT_EQ(CallsMade(), GivenCalls({MonitorFile(0), MonitorFile(1)}));
    EXPECT_EQ(MonitorFilesThere(), (std::set<std::string>{MonitorFile(0), MonitorFile(1)}));
}

TEST_F(MonitorFileTurns, TheStartRemovesTheFilesNoMonitorShows) {
    StartWithMonitorFiles({Display(1, 800, 600, 0, 0), Display(2, 640, 480, 800, 0)});
    const std::set<std::string> shown = MonitorFilesThere();
    for (const std::string& path : {MonitorFile(0, MonitorFileTurn::Second), OldMonitorWallpaperPath(WallpaperFile(), 1)})
        std::ofstream(path) << "old";
    window.reset();
    Start();
    EXPECT_EQ(MonitorFilesThere(), shown);
}

// Refused by the object and by the system call alike: the monitors may
// still show any of the files, so none goes.
TEST_F(MonitorFileTurns, AFailedChangeRemovesNothingTheDesktopMayStillShow) {
    TFormMain& form = StartWithMonitorFiles({Display(1, 800, 600, 0, 0), Display(2, 640, 480, 800, 0)});
    const std::vector<std::string> before = StoredFiles();
    desktop.monitorWallpapersFailAt = "wallpaper";
    desktop.deskWallpaperSucceeds = false;
    EXPECT_THROW(PressHotKey(form, kActionChangeNow), Error);
    EXPECT_EQ(CallsMade(),
              (std::vector<std::string>{"mw:open", "mw:ids", "mw:position",
                                        "mw:wallpaper:" + IdOf(1) + ":" + MonitorFile(0, MonitorFileTurn::Second),
                                        "spi:" + WallpaperFile()}));
    EXPECT_EQ(StoredFiles(), before);
    for (const std::string& path : before) EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

TEST_F(MonitorChanges, TheDisplayModeComposesEveryMonitorAgain) {
    TFormMain& form = StartWithWallpaperOn({Display(1, 800, 600, 0, 0), Display(2, 640, 480, 800, 0)});
    const std::vector<std::string> before = ShownPictures();
    form.CheckBoxAuto.UserClick();
    form.RadioButtonTiled.UserClick();
    EXPECT_EQ(ShownPictures(), before);
    ExpectSpanShown(form);
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

// Explorer holds a call of the per-monitor object: it counts as a refusal,
// and the span file is shown in time.
TEST_F(SeveralMonitors, APerMonitorCallThatRunsOutCountsAsARefusal) {
    TFormMain& form = StartOn({Display(1, 800, 600, 0, 0), Display(2, 640, 480, 800, 0)});
    const auto gate = std::make_shared<Gate>();
    const auto record = std::make_shared<ObjectRecord>();
    const std::vector<std::string> ids = {IdOf(1), IdOf(2)};
    desktop.openMonitorWallpapers = [=, this] {
        return OpenBoundedMonitorWallpapers(
            [=] { return std::make_unique<StallingMonitorWallpapers>(ids, "wallpaper", gate, record); },
            std::chrono::milliseconds(100), log);
    };
    PressHotKey(form, kActionChangeNow);
    gate->Open();

    EXPECT_EQ(Without(desktop.calls, "labels:"), (std::vector<std::string>{"mw:open", "spi:" + WallpaperFile()}));
    ExpectSpanShown(form);
    EXPECT_FALSE(form.desktopWallpaper.MonitorFilesShown());
}

const char kTranscodedCopy[] = "C:\\Users\\Ann\\AppData\\Roaming\\Microsoft\\Windows\\Themes\\TranscodedWallpaper";

// The label timer while the monitors show our own files, Windows having
// left its transcoded copy in "WallPaper".
class LabelTimerOverMonitorFiles : public SeveralMonitors {
protected:
    TFormMain& StartWithMonitorFiles() {
        TFormMain& form = StartOn({Display(1, 800, 600, 0, 0), Display(2, 640, 480, 800, 0)});
        OfferMonitorWallpapers();
        desktop.whileApplying = [this] { registry.PutString(kUser, kDesktop, "WallPaper", kTranscodedCopy); };
        PressHotKey(form, kActionChangeNow);
        desktop.whileApplying = nullptr;
        EXPECT_TRUE(form.desktopWallpaper.MonitorFilesShown());
        EXPECT_TRUE(form.TimerSetTransparency.Enabled());
        desktop.calls.clear();
        return form;
    }

    void TickSeconds(TFormMain& form, int seconds) {
        for (int i = 0; i < seconds; ++i) form.TimerSetTransparency.Tick();
    }

    long Count(const std::string& prefix) const {
        return std::count_if(desktop.calls.begin(), desktop.calls.end(),
                             [&](const std::string& call) { return call.rfind(prefix, 0) == 0; });
    }

    // Another program gives each monitor a picture of its own through the
    // per-monitor object.
    void AnotherProgramShowsItsPictures() {
        for (const Monitor& monitor : system.monitors)
            desktop.monitorWallpaperFiles[monitor.id] = "C:\\Users\\Ann\\Pictures\\beach.jpg";
    }
};

TEST_F(LabelTimerOverMonitorFiles, HoursOfTicksAskThePerMonitorObjectNothingWhileWallPaperStays) {
    TFormMain& form = StartWithMonitorFiles();
    const int threeHours = 3 * 60 * 60;
    TickSeconds(form, threeHours);
    EXPECT_EQ(Count("mw:"), 0);
    EXPECT_EQ(Count("labels:"), threeHours);
    EXPECT_TRUE(form.TimerSetTransparency.Enabled());
}

struct TellingCase {
    const char* name;
    bool valueChanges;     // "WallPaper" names another file
    bool settingMessage;   // WM_SETTINGCHANGE for the wallpaper
};

void PrintTo(const TellingCase& telling, std::ostream* out) { *out << telling.name; }

const TellingCase kTellings[] = {
    {"WallPaperChanges", true, false},
    {"TheWallpaperSettingMessage", false, true},
};

class DesktopChangesTold : public LabelTimerOverMonitorFiles, public ::testing::WithParamInterface<TellingCase> {
protected:
    void Tell(TFormMain& form) {
        if (GetParam().valueChanges) registry.PutString(kUser, kDesktop, "WallPaper", std::string(kTranscodedCopy) + "_2");
        if (GetParam().settingMessage) form.WallpaperSettingChanged();
    }
};

TEST_P(DesktopChangesTold, AskThePerMonitorObjectOnceAndOursStaysOurs) {
    TFormMain& form = StartWithMonitorFiles();
    Tell(form);
    TickSeconds(form, 600);
    EXPECT_EQ(Count("mw:open"), 1);
    EXPECT_EQ(Count("mw:ids"), 1);
    EXPECT_EQ(Count("labels:"), 600);
    EXPECT_TRUE(form.TimerSetTransparency.Enabled());
}

TEST_P(DesktopChangesTold, AnotherProgramsWallpaperIsStillNoticed) {
    TFormMain& form = StartWithMonitorFiles();
    AnotherProgramShowsItsPictures();
    Tell(form);
    TickSeconds(form, 600);
    EXPECT_EQ(Without(desktop.calls, "labels:"), (std::vector<std::string>{"mw:open", "mw:ids", "system-colors"}));
    EXPECT_EQ(Count("labels:"), 0);
    EXPECT_FALSE(form.TimerSetTransparency.Enabled());
}

INSTANTIATE_TEST_SUITE_P(Tellings, DesktopChangesTold, ::testing::ValuesIn(kTellings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvane
