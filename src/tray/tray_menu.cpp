// The tray icon's menu: the pictures around the current one, in columns that
// fit the screen, then the fixed commands.

#include "app/form_main.h"
#include "desktop/wallpaper_values.h"
#include "tray/tray_menu_layout.h"

namespace orvane {
namespace {

constexpr const char* kNotYetActive = "Cette fonction n'est pas encore active";

int IndexOf(const std::vector<std::string>& paths, const std::string& path) {
    for (size_t i = 0; i < paths.size(); ++i)
        if (paths[i] == path) return int(i);
    return -1;
}

}  // namespace

void TFormMain::RebuildTrayMenu() {
    PopupMenuTray.Clear();
    const auto [cellWidth, cellHeight] = platform.system.TrayMenuCellSize();
    const int current = IndexOf(state.imagePaths, state.imagePath);
    const TrayMenuLayout layout =
        LayOutTrayMenu(platform.system.ScreenWidth(), platform.system.ScreenHeight(), cellWidth, cellHeight,
                       static_cast<int>(state.imagePaths.size()), current);

    for (int n = layout.first; n <= layout.last; ++n) {
        MenuItem item;
        item.caption = state.imageCaptions[size_t(n)];
        item.radio = true;
        item.tag = n;
        item.checked = n == current;
        item.barBreak = layout.StartsColumn(n);
        item.onClick = [this](MenuItem& clicked) {
            PopupMenuTray.Check(clicked);
            SetWallpaper(state.imagePaths.at(size_t(clicked.tag)), true);
        };
        PopupMenuTray.Add(std::move(item));
    }
    PopupMenuTray.Add({.caption = "-"});
    PopupMenuTray.Add({.caption = texts.Text(44), .onClick = [this](MenuItem& clicked) {
                           PopupMenuTray.Check(clicked);
                           platform.registry.OpenKey(RegistryRoot::CurrentUser, kDesktopKeyPath, true)
                               ->WriteString("WallPaper", "");
                           state.thumbnailShown = false;
                           platform.desktop.SetDeskWallpaper("");
                       }});
    PopupMenuTray.Add({.caption = texts.Text(57),
                       .onClick = [this](MenuItem&) { platform.dialogs.ShowMessage(kNotYetActive); }});
    PopupMenuTray.Add({.caption = texts.Text(56), .onClick = [this](MenuItem&) { ToggleChangeOnTimer(); }});
    PopupMenuTray.Add({.caption = texts.Text(58), .onClick = [this](MenuItem&) { ChangeToRandomWallpaper(1); }});
    PopupMenuTray.Add({.caption = "-"});
    PopupMenuTray.Add({.caption = texts.Text(45), .isDefault = true, .onClick = [this](MenuItem&) { FormRestore(); }});
    PopupMenuTray.Add({.caption = texts.Text(46), .onClick = [this](MenuItem&) { PopupMenuTrayHelp(); }});
    PopupMenuTray.Add({.caption = texts.Text(47), .onClick = [this](MenuItem&) { ButtonQuitClick(); }});
}

}  // namespace orvane
