#pragma once

#include <functional>
#include <string>
#include <vector>

namespace orvane {

// Position and size in pixels at 96 dots per inch, relative to the parent's
// client area; the window layer scales them to the display.
struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

enum class ControlKind {
    Button,
    CheckBox,
    RadioButton,
    GroupBox,
    Label,
    Edit,
    UpDown,
    ComboBox,
    PaintBox,
    Picture,
    LinkText,
};

// What the window layer does for one control. A control without a peer
// (headless) keeps its state and runs its events all the same.
class ControlPeer {
public:
    virtual ~ControlPeer() = default;
    virtual void ShowText(const std::string& text) = 0;
    virtual void ShowChecked(bool checked) = 0;
    virtual void ShowVisible(bool visible) = 0;
    virtual void ShowEnabled(bool enabled) = 0;
    virtual void ShowHint(const std::string& hint) = 0;
    virtual void Repaint() = 0;
    virtual void TakeFocus() = 0;
    virtual void SelectAllText() = 0;
    virtual void ShowItems(const std::vector<std::string>& items, int selected) = 0;
};

class Control {
public:
    Control(ControlKind kind, std::string name, Control* parent, Bounds bounds, int tabOrder);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlKind Kind() const { return kind_; }
    const std::string& Name() const { return name_; }
    Control* Parent() const { return parent_; }
    const Bounds& Position() const { return bounds_; }
    int TabOrder() const { return tabOrder_; }  // -1: not a tab stop

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);  // runs no handler
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    // A disabled control is shown greyed and takes neither clicks nor the
    // focus.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int context) { helpContext_ = context; }
    // A label whose caption names another control: its access key takes
    // the focus to that control.
    Control* FocusControl() const { return focusControl_; }
    void SetFocusControl(Control* control) { focusControl_ = control; }

    void Repaint();
    void Focus();
    void SelectAllText();

    void AttachPeer(ControlPeer* peer);
    ControlPeer* Peer() const { return peer_; }

    // Push buttons, link texts, pictures and paint boxes: the user clicked.
    std::function<void()> OnClick;
    void Click();

private:
    ControlKind kind_;
    std::string name_;
    Control* parent_;
    Bounds bounds_;
    int tabOrder_;
    std::string caption_;
    std::string hint_;
    bool visible_ = true;
    bool enabled_ = true;
    int helpContext_ = 0;
    Control* focusControl_ = nullptr;
    ControlPeer* peer_ = nullptr;
};

// A push button; the default button answers Enter, the cancel button Esc.
class Button : public Control {
public:
    Button(std::string name, Control* parent, Bounds bounds, int tabOrder, bool isDefault = false,
           bool isCancel = false)
        : Control(ControlKind::Button, std::move(name), parent, bounds, tabOrder),
          isDefault_(isDefault), isCancel_(isCancel) {}
    bool IsDefault() const { return isDefault_; }
    bool IsCancel() const { return isCancel_; }

private:
    bool isDefault_;
    bool isCancel_;
};

// A check box. Its click handler runs on every change of its state, by the
// user or by code; assigning the state it already has runs nothing.
class CheckBox : public Control {
public:
    CheckBox(std::string name, Control* parent, Bounds bounds, int tabOrder, bool checked);
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    // The state shown as the program found it, without running the handler.
    void SetCheckedQuietly(bool checked);
    // The user clicked the box: its state flips.
    void UserClick() { SetChecked(!checked_); }
    // The caption breaks into lines within the box's width; set before
    // the box is shown.
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wrap) { wordWrap_ = wrap; }

private:
    bool checked_;
    bool wordWrap_ = false;
};

// A radio button of the group formed by its parent's radio buttons. Its
// click handler runs only when it becomes checked; checking it unchecks the
// others of its group without running their handlers.
class RadioButton : public Control {
public:
    RadioButton(std::string name, Control* parent, Bounds bounds, int tabOrder, bool checked);
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    // Checked (the others of its group unchecked) or unchecked as the
    // program found it, without running any handler.
    void SetCheckedQuietly(bool checked);
    void UserClick() { SetChecked(true); }
    void JoinGroup(std::vector<RadioButton*>* group) { group_ = group; }

private:
    void ShowState(bool checked);
    bool checked_;
    std::vector<RadioButton*>* group_ = nullptr;
};

class GroupBox : public Control {
public:
    GroupBox(std::string name, Control* parent, Bounds bounds, int tabOrder)
        : Control(ControlKind::GroupBox, std::move(name), parent, bounds, tabOrder) {}
    std::vector<RadioButton*>& RadioGroup() { return radioGroup_; }

private:
    std::vector<RadioButton*> radioGroup_;
};

enum class TextAlignment { Left, Center, Right };

class Label : public Control {
public:
    Label(std::string name, Control* parent, Bounds bounds, TextAlignment alignment = TextAlignment::Left)
        : Control(ControlKind::Label, std::move(name), parent, bounds, -1), alignment_(alignment) {}
    TextAlignment Alignment() const { return alignment_; }

private:
    TextAlignment alignment_;
};

// A link-style static text: blue, underlined, with a hand cursor.
class LinkText : public Control {
public:
    LinkText(std::string name, Control* parent, Bounds bounds, int tabOrder)
        : Control(ControlKind::LinkText, std::move(name), parent, bounds, tabOrder) {}
};

// A one-line edit field. OnChange runs on every change of its text, typed
// or assigned; OnExit when the focus leaves it.
class Edit : public Control {
public:
    Edit(std::string name, Control* parent, Bounds bounds, int tabOrder, std::string text);
    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    // The user edited the field; the window already shows the text.
    void UserEdited(const std::string& text);
    std::function<void()> OnChange;
    std::function<void()> OnExit;

private:
    std::string text_;
};

// A spin button bound to an edit field: its position is written into the
// field as decimal text.
class UpDown : public Control {
public:
    UpDown(std::string name, Control* parent, Bounds bounds, int tabOrder, Edit& buddy, int minimum,
           int maximum, int position);
    int Minimum() const { return minimum_; }
    int Maximum() const { return maximum_; }
    int Position() const { return position_; }
    // Kept within the range, without wrapping around.
    void SetPosition(int position);
    // An arrow was pressed: one step from the number the field shows (the
    // position when it shows none).
    void Step(int delta);
    Edit& Buddy() { return buddy_; }

private:
    Edit& buddy_;
    int minimum_;
    int maximum_;
    int position_;
};

// An editable drop-down list. OnSelect runs when the user chooses an entry
// of the list (then the text is that entry); OnExit when the focus leaves;
// OnEnter when Enter is pressed in its text while the list is closed.
class ComboBox : public Control {
public:
    ComboBox(std::string name, Control* parent, Bounds bounds, int tabOrder)
        : Control(ControlKind::ComboBox, std::move(name), parent, bounds, tabOrder) {}
    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    void UserEdited(const std::string& text) { text_ = text; }
    const std::vector<std::string>& Items() const { return items_; }
    void AddItem(const std::string& item);
    // Index of the entry equal to `text` ignoring letter case, or -1.
    int FindExact(const std::string& text) const;
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);  // the text becomes that entry
    void UserSelected(int index);
    void UserPressedEnter();
    std::function<void()> OnSelect;
    std::function<void()> OnExit;
    std::function<void()> OnEnter;

private:
    void ShowItems();
    std::string text_;
    std::vector<std::string> items_;
    int itemIndex_ = -1;
};

class Canvas;

// A paint area; OnPaint draws it on request.
class PaintBox : public Control {
public:
    PaintBox(std::string name, Control* parent, Bounds bounds)
        : Control(ControlKind::PaintBox, std::move(name), parent, bounds, -1) {}
    std::function<void(Canvas&)> OnPaint;
};

// A picture drawn from the program's resources.
class PictureControl : public Control {
public:
    PictureControl(std::string name, Control* parent, Bounds bounds, int resourceId, bool transparent)
        : Control(ControlKind::Picture, std::move(name), parent, bounds, -1),
          resourceId_(resourceId), transparent_(transparent) {}
    int ResourceId() const { return resourceId_; }
    bool Transparent() const { return transparent_; }

private:
    int resourceId_;
    bool transparent_;
};

}  // namespace orvane
