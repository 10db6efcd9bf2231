#pragma once

#include <memory>
#include <vector>

#include "ui/form.h"
#include "win32/ui/control_window.h"

namespace orvane {

// Tab moves through the windows in their stacking order, so the windows
// stack in tab order; on the form, though, of two overlapping windowed
// siblings the one later in window order lies above. Where the two orders
// disagree, the upper window's region leaves out the other's place, which
// then shows whole and gets the clicks. `windows` are in creation order.
void UncoverOverlaidSiblings(const std::vector<std::unique_ptr<ControlWindow>>& windows, const Form& form);

}  // namespace orvane
