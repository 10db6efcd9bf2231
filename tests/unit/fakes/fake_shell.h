#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "system/application.h"
#include "system/dialogs.h"
#include "system/folder_picker.h"
#include "hot_keys/hot_key_dialog.h"

namespace orvane {

// Message boxes that record what they showed and answer as told.
class FakeDialogs : public Dialogs {
public:
    void ShowMessage(const std::string& text) override {
        messages.push_back(text);
        Open();
    }
    void ShowError(const std::string& text) override {
        errors.push_back(text);
        Open();
    }
    bool Confirm(const std::string& text) override {
        questions.push_back(text);
        Open();
        return answerYes;
    }
    bool BoxOpen() const override { return boxOpen; }

    // Runs while a box is open, as its modal loop would run the timers.
    std::function<void()> whileOpen;

    std::vector<std::string> messages;
    std::vector<std::string> errors;
    std::vector<std::string> questions;
    bool answerYes = true;

private:
    void Open() {
        if (!whileOpen) return;
        boxOpen = true;
        whileOpen();
        boxOpen = false;
    }
    bool boxOpen = false;
};

// The application object, recording the window's comings and goings.
class FakeApplication : public ApplicationShell {
public:
    void HideWindow() override {
        visible = false;
        calls.push_back("hide");
    }
    void ShowWindowNormal() override {
        visible = true;
        calls.push_back("show");
    }
    std::optional<Bounds> WindowBounds() override { return windowBounds; }
    void MoveWindowTo(int left, int top) override {
        windowBounds->left = left;
        windowBounds->top = top;
        calls.push_back("move:" + std::to_string(left) + "," + std::to_string(top));
    }
    void Terminate() override { terminated = true; }
    void PlaySoundAlias(const std::string& alias) override { calls.push_back("sound:" + alias); }
    void OpenWithShell(const std::string& target) override { opened.push_back(target); }
    void OpenDocument(const std::string& path) override { documents.push_back(path); }
    void ShowHelpContents(const std::string& helpFile) override { helpShown.push_back(helpFile); }
    void ShowHelpPopup(const std::string& helpFile, int context, const Control& at) override {
        helpShown.push_back(helpFile + "#" + std::to_string(context) + "@" + at.Name());
    }

    bool visible = true;
    // Centred on a 1024 x 768 screen.
    std::optional<Bounds> windowBounds = Bounds{282, 174, 460, 420};
    bool terminated = false;
    std::vector<std::string> calls;
    std::vector<std::string> opened;
    std::vector<std::string> documents;
    std::vector<std::string> helpShown;
};

// The folder browser, answering as told and recording its questions.
class FakeFolderPicker : public FolderPicker {
public:
    std::optional<std::string> Browse(const std::string& caption, const std::string& title,
                                      const std::string& selection) override {
        asked.push_back(caption + "|" + title + "|" + selection);
        return answer;
    }
    std::optional<std::string> answer;
    std::vector<std::string> asked;
};

// The hot key dialog: records what it was shown, and answers with
// `answers` in turn (each checked as OK would check it; a refused answer
// is recorded in `refusals` and the next one taken), or cancels when they
// run out. `whileOpen` runs while it is open.
class FakeHotKeyDialog : public HotKeyDialog {
public:
    std::optional<std::vector<HotKey>> EditHotKeys(const HotKeyDialogContent& content) override {
        shown.push_back(content);
        if (whileOpen) whileOpen();
        while (!answers.empty()) {
            std::vector<HotKey> answer = answers.front();
            answers.erase(answers.begin());
            const std::string refusal = content.check ? content.check(answer) : std::string();
            if (refusal.empty()) return answer;
            refusals.push_back(refusal);
        }
        return std::nullopt;
    }

    std::vector<std::vector<HotKey>> answers;
    std::vector<HotKeyDialogContent> shown;
    std::vector<std::string> refusals;
    std::function<void()> whileOpen;
};

}  // namespace orvane
