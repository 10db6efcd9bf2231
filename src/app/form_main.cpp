#include "app/form_main.h"
#include "app/minutes.h"

namespace orvane {
namespace {

// On the folder group's title line, ending where Browse ends: right of the
// longest caption (French, with a five-figure count), clear of the row
// below.
Bounds MoreFoldersButtonBounds() { return Bounds{299, -2, 124, 16}; }
// A row of its own under the window's foot, which grows for it.
Bounds FitScreenShapeBounds() { return Bounds{10, 388, 300, 17}; }

}  // namespace

TFormMain::TFormMain(PlatformServices& services)
    : platform(services),
      settings(services.registry),
      form("Orvane", 454, 411),
      ImageMonitor(form.Add<PictureControl>("ImageMonitor", nullptr, Bounds{8, 12, 184, 172}, kBitmapMonitor, true)),
      PaintBoxMonitor(form.Add<PaintBox>("PaintBoxMonitor", nullptr, Bounds{24, 30, 152, 112})),
      WallPaperLogo(form.Add<PictureControl>("WallPaperLogo", nullptr, Bounds{24, 30, 152, 112}, kBitmapLogo, false)),
      LabelFreeware(form.Add<Label>("LabelFreeware", nullptr, Bounds{10, 368, 159, 13}, TextAlignment::Right)),
      LabelCopyright(form.Add<Label>("LabelCopyright", nullptr, Bounds{288, 368, 75, 13}, TextAlignment::Center)),
      ButtonMinimize(form.Add<Button>("ButtonMinimize", nullptr, Bounds{348, 12, 97, 25}, 1, true, true)),
      ButtonQuit(form.Add<Button>("ButtonQuit", nullptr, Bounds{348, 40, 97, 25}, 2)),
      GroupBoxImageDisplay(form.Add<GroupBox>("GroupBoxImageDisplay", nullptr, Bounds{204, 8, 133, 85}, 0)),
      RadioButtonTiled(form.Add<RadioButton>("RadioButtonTiled", &GroupBoxImageDisplay, Bounds{12, 40, 101, 17}, 1, false)),
      RadioButtonCentered(form.Add<RadioButton>("RadioButtonCentered", &GroupBoxImageDisplay, Bounds{12, 20, 101, 17}, 0, true)),
      CheckBoxAuto(form.Add<CheckBox>("CheckBoxAuto", &GroupBoxImageDisplay, Bounds{12, 60, 101, 17}, 2, true)),
      GroupBoxImageChange(form.Add<GroupBox>("GroupBoxImageChange", nullptr, Bounds{8, 216, 297, 65}, 6)),
      LabelMinutes(form.Add<Label>("LabelMinutes", &GroupBoxImageChange, Bounds{240, 20, 36, 13})),
      CheckBoxChangeAtStartup(form.Add<CheckBox>("CheckBoxChangeAtStartup", &GroupBoxImageChange, Bounds{12, 40, 198, 13}, 3, true)),
      CheckBoxChangeOnTimer(form.Add<CheckBox>("CheckBoxChangeOnTimer", &GroupBoxImageChange, Bounds{12, 20, 185, 13}, 0, true)),
      EditMinutes(form.Add<Edit>("EditMinutes", &GroupBoxImageChange, Bounds{196, 16, 25, 21}, 1, "30")),
      UpDownMinutes(form.Add<UpDown>("UpDownMinutes", &GroupBoxImageChange, Bounds{221, 16, 12, 21}, 2, EditMinutes, 1, kLongestMinutes, kDefaultMinutes)),
      GroupBoxImageFolder(form.Add<GroupBox>("GroupBoxImageFolder", nullptr, Bounds{8, 288, 437, 73}, 8)),
      ButtonBrowse(form.Add<Button>("ButtonBrowse", &GroupBoxImageFolder, Bounds{348, 14, 75, 21}, 2)),
      CheckBoxIncSubFolders(form.Add<CheckBox>("CheckBoxIncSubFolders", &GroupBoxImageFolder, Bounds{12, 20, 145, 17}, 1, false)),
      ComboBoxImageFolder(form.Add<ComboBox>("ComboBoxImageFolder", &GroupBoxImageFolder, Bounds{12, 40, 413, 21}, 3)),
      StaticTextAuthor(form.Add<LinkText>("StaticTextAuthor", nullptr, Bounds{368, 367, 75, 17}, 10)),
      GroupBoxIconText(form.Add<GroupBox>("GroupBoxIconText", nullptr, Bounds{312, 216, 133, 65}, 7)),
      RadioButtonIconTransparency(form.Add<RadioButton>("RadioButtonIconTransparency", &GroupBoxIconText, Bounds{12, 20, 113, 17}, 0, true)),
      RadioButtonAdaptativeColor(form.Add<RadioButton>("RadioButtonAdaptativeColor", &GroupBoxIconText, Bounds{12, 40, 113, 17}, 1, false)),
      GroupBoxImageSize(form.Add<GroupBox>("GroupBoxImageSize", nullptr, Bounds{204, 100, 241, 109}, 4)),
      CheckBoxEnlargeToScreen(form.Add<CheckBox>("CheckBoxEnlargeToScreen", &GroupBoxImageSize, Bounds{12, 40, 213, 17}, 1, true)),
      CheckBoxShrinkToScreen(form.Add<CheckBox>("CheckBoxShrinkToScreen", &GroupBoxImageSize, Bounds{12, 20, 213, 17}, 0, true)),
      CheckBoxHQStretch(form.Add<CheckBox>("CheckBoxHQStretch", &GroupBoxImageSize, Bounds{12, 60, 213, 17}, 2, true)),
      CheckBoxNoBorders(form.Add<CheckBox>("CheckBoxNoBorders", &GroupBoxImageSize, Bounds{12, 80, 213, 17}, 3, true)),
      StaticTextWebsite(form.Add<LinkText>("StaticTextWebsite", nullptr, Bounds{172, 368, 116, 17}, 9)),
      ButtonHelp(form.Add<Button>("ButtonHelp", nullptr, Bounds{348, 68, 97, 25}, 3)),
      CheckBoxDisableThumbnail(form.Add<CheckBox>("CheckBoxDisableThumbnail", nullptr, Bounds{8, 192, 185, 17}, 5, false)),
      LabelNoPictures(form.Add<Label>("LabelNoPictures", &GroupBoxImageFolder, Bounds{160, 13, 182, 26}, TextAlignment::Right)),
      // Beside the box above it, on two lines: the group has no room for a
      // third row.
      CheckBoxNotOnBattery(form.Add<CheckBox>("CheckBoxNotOnBattery", &GroupBoxImageChange, Bounds{212, 35, 81, 26}, 4, false)),
      ButtonMoreFolders(form.Add<Button>("ButtonMoreFolders", &GroupBoxImageFolder, MoreFoldersButtonBounds(), 0)),
      CheckBoxFitScreenShape(form.Add<CheckBox>("CheckBoxFitScreenShape", nullptr, FitScreenShapeBounds(), 11, false)) {
    CheckBoxNotOnBattery.SetWordWrap(true);
    for (Control* control : {static_cast<Control*>(&RadioButtonTiled), static_cast<Control*>(&RadioButtonCentered),
                             static_cast<Control*>(&CheckBoxAuto), static_cast<Control*>(&CheckBoxChangeAtStartup),
                             static_cast<Control*>(&CheckBoxChangeOnTimer), static_cast<Control*>(&EditMinutes),
                             static_cast<Control*>(&UpDownMinutes), static_cast<Control*>(&ButtonBrowse),
                             static_cast<Control*>(&CheckBoxIncSubFolders),
                             static_cast<Control*>(&CheckBoxEnlargeToScreen),
                             static_cast<Control*>(&CheckBoxShrinkToScreen),
                             static_cast<Control*>(&CheckBoxNotOnBattery)})
        control->SetHelpContext(1);
    for (RadioButton* radio : {&RadioButtonTiled, &RadioButtonCentered}) {
        GroupBoxImageDisplay.RadioGroup().push_back(radio);
        radio->JoinGroup(&GroupBoxImageDisplay.RadioGroup());
    }
    for (RadioButton* radio : {&RadioButtonIconTransparency, &RadioButtonAdaptativeColor}) {
        GroupBoxIconText.RadioGroup().push_back(radio);
        radio->JoinGroup(&GroupBoxIconText.RadioGroup());
    }
    EditMinutes.SetCaption("30");
    // "minutes" names the field, which has no caption of its own.
    LabelMinutes.SetFocusControl(&EditMinutes);

    ImageListTray.iconIds = {kIconTrayFirst, kIconTrayFirst + 1, kIconTrayFirst + 2, kIconTrayFirst + 3};
    ImageListTrayGreyed.iconIds = {kIconTrayGreyed};
    NotifyIcon.SetImages(&ImageListTray);
    NotifyIcon.SetMenu(&PopupMenuTray);
    BindEvents();
    storedOptions_ = StoredOptionTable();
}

void TFormMain::BindEvents() {
    form.OnCloseQuery = [this] { return FormClose(); };
    ButtonMinimize.OnClick = [this] { ButtonMinimizeClick(); };
    ButtonQuit.OnClick = [this] { ButtonQuitClick(); };
    ButtonHelp.OnClick = [this] { ButtonHelpClick(); };
    WallPaperLogo.OnClick = [this] { WallPaperLogoClick(); };
    PaintBoxMonitor.OnClick = [this] { PaintBoxMonitorClick(); };
    PaintBoxMonitor.OnPaint = [this](Canvas& canvas) { PaintBoxMonitorPaint(canvas); };
    RadioButtonCentered.OnClick = [this] { RadioButtonCenteredClick(); };
    RadioButtonTiled.OnClick = [this] { RadioButtonTiledClick(); };
    CheckBoxAuto.OnClick = [this] { CheckBoxAutoClick(); };
    CheckBoxShrinkToScreen.OnClick = [this] { CheckBoxShrinkToScreenClick(); };
    CheckBoxEnlargeToScreen.OnClick = [this] { CheckBoxEnlargeToScreenClick(); };
    CheckBoxHQStretch.OnClick = [this] { CheckBoxHQStretchClick(); };
    CheckBoxNoBorders.OnClick = [this] { CheckBoxNoBordersClick(); };
    CheckBoxChangeAtStartup.OnClick = [this] { CheckBoxChangeAtStartupClick(); };
    CheckBoxChangeOnTimer.OnClick = [this] { CheckBoxChangeOnTimerClick(); };
    CheckBoxNotOnBattery.OnClick = [this] { CheckBoxNotOnBatteryClick(); };
    CheckBoxDisableThumbnail.OnClick = [this] { CheckBoxDisableThumbnailClick(); };
    CheckBoxIncSubFolders.OnClick = [this] { CheckBoxIncSubFoldersClick(); };
    ComboBoxImageFolder.OnSelect = [this] { ComboBoxImageFolderClick(); };
    ComboBoxImageFolder.OnExit = [this] { ComboBoxImageFolderExit(); };
    ComboBoxImageFolder.OnEnter = [this] { ComboBoxImageFolderExit(); };
    ButtonBrowse.OnClick = [this] { ButtonBrowseClick(); };
    StaticTextAuthor.OnClick = [this] { StaticTextWebsiteClick(); };
    StaticTextWebsite.OnClick = [this] { StaticTextWebsiteClick(); };
    EditMinutes.OnChange = [this] { EditMinutesChange(); };
    EditMinutes.OnExit = [this] { EditMinutesExit(); };
    RadioButtonIconTransparency.OnClick = [this] { RadioButtonIconTransparencyClick(); };
    RadioButtonAdaptativeColor.OnClick = [this] { RadioButtonAdaptativeColorClick(); };
    TimerChangeWallPaper.OnTimer = [this] { TimerChangeWallPaperTimer(); };
    TimerChangeWallPaper.OnScheduleChanged = [this] { NoteNextChange(); };
    TimerSetTransparency.OnTimer = [this] { TimerSetTransparencyTimer(); };
    NotifyIcon.OnDblClick = [this] { TrayIconDoubleClick(); };
    NotifyIcon.OnRestore = [this] { FormRestore(); };
    NotifyIcon.OnTaskbarCreated = [this] { ShowWallpaperAgain(); };
    TimerScreenSettled.OnTimer = [this] { TimerScreenSettledTimer(); };
    TimerFullScreenEnded.OnTimer = [this] { TimerFullScreenEndedTimer(); };
    TimerScanAnswer.OnTimer = [this] { TimerScanAnswerTimer(); };
    TimerDownloadLimit.OnTimer = [this] { TimerDownloadLimitTimer(); };
    DiscMonitor.OnChange = [this] { DiscMonitorChange(); };
    TimerFolderRetry.OnTimer = [this] { RetryFolderWatches(); };
    ButtonMoreFolders.OnClick = [this] { ButtonMoreFoldersClick(); };
    CheckBoxFitScreenShape.OnClick = [this] { CheckBoxFitScreenShapeClick(); };
}

}  // namespace orvane
