#include "win32/ui/control_window_factory.h"

#include "base/error.h"
#include "win32/ui/controls/buttons.h"
#include "win32/ui/controls/combo_box_window.h"
#include "win32/ui/controls/paint_areas.h"
#include "win32/ui/controls/picture_window.h"
#include "win32/ui/controls/static_texts.h"
#include "win32/ui/controls/text_fields.h"

namespace orvane {

std::unique_ptr<ControlWindow> CreateControlWindow(Control& control, const ControlWindowArgs& args) {
    switch (control.Kind()) {
    case ControlKind::Button: return std::make_unique<ButtonWindow>(static_cast<Button&>(control), args);
    case ControlKind::CheckBox: return std::make_unique<CheckBoxWindow>(static_cast<CheckBox&>(control), args);
    case ControlKind::RadioButton:
        return std::make_unique<RadioButtonWindow>(static_cast<RadioButton&>(control), args);
    case ControlKind::GroupBox: return std::make_unique<GroupBoxWindow>(static_cast<GroupBox&>(control), args);
    case ControlKind::Label: return std::make_unique<LabelWindow>(static_cast<Label&>(control), args);
    case ControlKind::Edit: return std::make_unique<EditWindow>(static_cast<Edit&>(control), args);
    case ControlKind::UpDown: return std::make_unique<UpDownWindow>(static_cast<UpDown&>(control), args);
    case ControlKind::ComboBox: return std::make_unique<ComboBoxWindow>(static_cast<ComboBox&>(control), args);
    case ControlKind::PaintBox: return std::make_unique<PaintBoxWindow>(static_cast<PaintBox&>(control), args);
    case ControlKind::Picture:
        return std::make_unique<PictureWindow>(static_cast<PictureControl&>(control), args);
    case ControlKind::LinkText: return std::make_unique<LinkTextWindow>(static_cast<LinkText&>(control), args);
    }
    throw Error("No window for the control " + control.Name());
}

}  // namespace orvane
