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

}  // namespace orvane
