#pragma once

#include <functional>
#include <string>

#include "ui/image_list.h"
#include "ui/menu.h"

namespace orvane {

class NotifyIcon;

// What the system does for the tray icon.
class NotifyIconPeer {
public:
    virtual ~NotifyIconPeer() = default;
    // Shows, updates or removes the icon from the component's state.
    virtual void Update(const NotifyIcon& icon) = 0;
    // Starts or stops cycling through the image list every delay.
    virtual void Animate(const NotifyIcon& icon, bool animated) = 0;
    // A warning balloon at the icon, with a title and a text.
    virtual void ShowBalloon(const std::string& title, const std::string& text) = 0;
};

// The program's notification-area icon: image 0 of its image list, a tip
// text, an animation through the list while a change runs, its popup menu
// on the right button and a restore on the left button.
class NotifyIcon {
public:
    bool Active() const { return active_; }
    void SetActive(bool active);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);
    const ImageList* Images() const { return images_; }
    void SetImages(const ImageList* images);
    bool Animated() const { return animated_; }
    void SetAnimated(bool animated);
    int AnimateDelay() const { return 200; }
    PopupMenu* Menu() const { return menu_; }
    void SetMenu(PopupMenu* menu) { menu_ = menu; }

    // Shows a warning balloon at the icon (once the icon is active); the
    // last one shown is kept.
    void ShowBalloon(const std::string& title, const std::string& text);
    const std::string& BalloonTitle() const { return balloonTitle_; }
    const std::string& BalloonText() const { return balloonText_; }

    void AttachPeer(NotifyIconPeer* peer);

    std::function<void()> OnDblClick;
    // Left button released on the icon: bring the window back.
    std::function<void()> OnRestore;
    // The task bar was made anew (Explorer restarted), the icon already
    // back in it.
    std::function<void()> OnTaskbarCreated;

private:
    void Update();
    bool active_ = false;
    std::string hint_;
    const ImageList* images_ = nullptr;
    bool animated_ = false;
    PopupMenu* menu_ = nullptr;
    NotifyIconPeer* peer_ = nullptr;
    std::string balloonTitle_;
    std::string balloonText_;
};

}  // namespace orvane
