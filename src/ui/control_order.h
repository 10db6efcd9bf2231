#pragma once

#include <memory>
#include <vector>

#include "ui/control.h"

namespace orvane {

// The order in which a form's control windows are created. Child windows
// stack in creation order (the first on top) and Tab follows the same
// order, so one order serves both:
// - within each parent, the windowed controls by tab order (those without
//   one after, in window order), then the drawn-only controls (labels,
//   paint boxes, pictures) in reverse window order: the later one lies
//   above, and all lie below the windowed controls, as on the form;
// - a group box follows its own children, which thus stack above it and
//   come right where the box stands in the tab order;
// - a label that names a control (its focus control) comes right before
//   that control, where its access key finds it.
std::vector<Control*> CreationOrder(const std::vector<std::unique_ptr<Control>>& controls);

// Whether the control at `index` of the creation order starts a navigation
// group: every control does, except a radio button right after another of
// the same parent (the arrow keys move within such a run).
bool StartsGroup(const std::vector<Control*>& order, size_t index);

}  // namespace orvane
