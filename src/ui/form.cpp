#include "ui/form.h"

namespace orvane {

Control* Form::Find(const std::string& name) const {
    for (const auto& control : controls_)
        if (control->Name() == name) return control.get();
    return nullptr;
}

void Form::SetCaption(const std::string& caption) {
    caption_ = caption;
    if (peer_) peer_->ShowCaption(caption);
}

void Form::AddSystemMenuCommand(std::string caption, std::function<void()> onClick) {
    systemMenuCommands_.push_back({std::move(caption), std::move(onClick)});
    if (peer_) peer_->ShowSystemMenuCommand(systemMenuCommands_.size() - 1, systemMenuCommands_.back().caption);
}

}  // namespace orvane
