#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/control.h"

namespace orvane {

// What the window layer does for the form itself.
class FormPeer {
public:
    virtual ~FormPeer() = default;
    virtual void ShowCaption(const std::string& caption) = 0;
    // A command of the form's own joins the window's system menu, after
    // the system's commands; `index` is its place in SystemMenuCommands().
    virtual void ShowSystemMenuCommand(size_t index, const std::string& caption) = 0;
};

// A command the form adds to its window's system menu.
struct FormCommand {
    std::string caption;
    std::function<void()> onClick;
};

// A top-level window with a fixed dialog frame, holding its controls in
// window order (the order they were added).
class Form {
public:
    Form(std::string caption, int clientWidth, int clientHeight)
        : caption_(std::move(caption)), clientWidth_(clientWidth), clientHeight_(clientHeight) {}
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto control = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *control;
        controls_.push_back(std::move(control));
        return added;
    }
    const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }
    Control* Find(const std::string& name) const;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }
    void AttachPeer(FormPeer* peer) { peer_ = peer; }

    // The form's own commands of the system menu, in the order added.
    void AddSystemMenuCommand(std::string caption, std::function<void()> onClick);
    const std::vector<FormCommand>& SystemMenuCommands() const { return systemMenuCommands_; }

    // Any request to close the window; returning false refuses it.
    std::function<bool()> OnCloseQuery;

private:
    std::string caption_;
    int clientWidth_;
    int clientHeight_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<FormCommand> systemMenuCommands_;
    FormPeer* peer_ = nullptr;
};

}  // namespace orvane
