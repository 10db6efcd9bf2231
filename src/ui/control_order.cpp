#include "ui/control_order.h"

#include <algorithm>
#include <climits>

namespace orvane {
namespace {

bool DrawnOnly(const Control& control) {
    switch (control.Kind()) {
    case ControlKind::Label:
    case ControlKind::PaintBox:
    case ControlKind::Picture: return true;
    default: return false;
    }
}

int TabKey(const Control& control) { return control.TabOrder() < 0 ? INT_MAX : control.TabOrder(); }

void AppendChildren(const std::vector<std::unique_ptr<Control>>& controls, const Control* parent,
                    std::vector<Control*>& order) {
    std::vector<Control*> windowed;
    std::vector<Control*> drawn;
    for (const auto& control : controls)
        if (control->Parent() == parent) (DrawnOnly(*control) ? drawn : windowed).push_back(control.get());
    std::stable_sort(windowed.begin(), windowed.end(),
                     [](const Control* a, const Control* b) { return TabKey(*a) < TabKey(*b); });
    std::reverse(drawn.begin(), drawn.end());
    for (const auto* group : {&windowed, &drawn})
        for (Control* control : *group) {
            AppendChildren(controls, control, order);
            order.push_back(control);
        }
}

// The access key of a static text goes to the next control in the stacking
// order: a caption that names a control comes right before it.
void PutCaptionsBeforeTheirControls(std::vector<Control*>& order) {
    for (Control* caption : std::vector<Control*>(order)) {
        const Control* target = caption->FocusControl();
        if (!target) continue;
        order.erase(std::find(order.begin(), order.end(), caption));
        order.insert(std::find(order.begin(), order.end(), target), caption);
    }
}

}  // namespace

std::vector<Control*> CreationOrder(const std::vector<std::unique_ptr<Control>>& controls) {
    std::vector<Control*> order;
    order.reserve(controls.size());
    AppendChildren(controls, nullptr, order);
    PutCaptionsBeforeTheirControls(order);
    return order;
}

bool StartsGroup(const std::vector<Control*>& order, size_t index) {
    if (index == 0 || order[index]->Kind() != ControlKind::RadioButton) return true;
    const Control& previous = *order[index - 1];
    return previous.Kind() != ControlKind::RadioButton || previous.Parent() != order[index]->Parent();
}

}  // namespace orvane
