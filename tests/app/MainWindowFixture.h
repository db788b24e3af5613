#pragma once

// Starts the main window headless on a small dictionary written to a temp folder, and
// answers its dialogs with a script while recording what they asked.

#include "app/DictionaryKeeper.h"
#include "app/Unit1.h"
#include "dictionary/DictionaryFile.h"
#include "platform/host/Dialogs.h"
#include "platform/kernel/Application.h"
#include "platform/kernel/Mouse.h"
#include "platform/testing/TestHooks.h"
#include "tests/tools/TempFolder.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

// Ordered by word length, as dictionary files are. With the letters TRAINSPOTXEL the
// eight-letter words that can be spelled are patients, painters, notaries and entrails.
inline const std::string FixtureText = "at*in or near a place\r\n"
                                       "ax*a tool for chopping wood\r\n"
                                       "Apple*a round fruit\r\n"
                                       "apple*the fruit of the apple tree\r\n"
                                       "patients*people under medical care\r\n"
                                       "painters*artists who paint pictures\r\n"
                                       "quizzing*asking questions\r\n"
                                       "notaries*public officers who certify documents\r\n"
                                       "entrails*internal organs\r\n"
                                       "potentials*possible capacities\r\n"
                                       "stranglehold*a firm grip\r\n";

struct TRow {
    std::string No;
    std::string Word;
    std::string Meaning;
    friend bool operator==(const TRow&, const TRow&) = default;
};

inline void PrintTo(const TRow& row, std::ostream* os) {
    *os << "{" << row.No << ", " << row.Word << ", " << row.Meaning << "}";
}

class MainWindowTest : public testing::Test {
protected:
    MainWindowTest() : FHook([this](const TDialogRequest& request) { return Answer(request); }) {}

    void SetUp() override { PlatformTest::ResetApplication(); }

    void TearDown() override {
        Form.reset();
        TDictionaryKeeper::SetPath("");
        TDictionaryKeeper::SetReadStepHook(nullptr);
        PlatformTest::ResetApplication();
    }

    // Creates the window on a dictionary file holding `content` (no file at all when
    // `write` is false); it runs its creation handler but is not shown yet.
    TMain* CreateWithFile(const std::string& content, bool write = true) {
        const std::string path =
            write ? Folder.Write("data.zvk", content) : Folder.Path("data.zvk");
        TDictionaryKeeper::SetPath(path);
        Form.reset(Create<TMain>(nullptr));
        return Form.get();
    }

    // Creates and shows the window.
    TMain* StartWithFile(const std::string& content, bool write = true) {
        CreateWithFile(content, write);
        Form->Show();
        PlatformTest::ProcessMessages();
        return Form.get();
    }

    TMain* Start(const std::string& text = FixtureText) {
        return StartWithFile(PackDictionaryText(text));
    }

    // The next dialogs are answered with these, in order; any other dialog gets OK.
    void AnswerNext(TDialogAnswer answer) { Answers.push_back(std::move(answer)); }

    std::vector<TRow> Rows() const {
        std::vector<TRow> rows;
        TListItems* items = Form->ListView1->Items();
        for (int i = 0; i < items->Count(); ++i) {
            TListItem* item = items->Item(i);
            rows.push_back({item->Caption(), item->ColumnText(1), item->ColumnText(2)});
        }
        return rows;
    }

    // A point of a control in the form's client coordinates.
    TPoint At(TControl* control, int x, int y) const {
        const TRect r = control->FormRect();
        return {r.Left + x, r.Top + y};
    }

    void Type(const std::string& text) { PlatformTest::TypeText(Form.get(), text); }

public:
    void TypeText(const std::string& text) { Type(text); }
    void ClickOn(TControl* control) { Click(control); }
    void TypeAndFind(const std::string& letters) {
        Type(letters);
        Click(Form->sbFind);
    }
    void AnswerAndDict(const std::string& word) {
        AnswerNext({IDOK, word});
        Click(Form->sbDict);
    }

protected:
    void Click(TControl* control) {
        const TPoint p = At(control, control->Width() / 2, control->Height() / 2);
        PlatformTest::Click(Form.get(), p.X, p.Y);
    }

    // The pointer's place right after a step of the handle: 15 pixels into the handle,
    // 28 below the top of the strip.
    TPoint PointerOnHandle() const {
        return Form->PanelBox->ClientToScreen(TPoint{Form->PanelSplit->Left() + 15, 28});
    }

    // What a screen reader finds in the window under that name.
    PlatformTest::TAccessibleChild Child(const std::string& name) const {
        for (const PlatformTest::TAccessibleChild& child :
             PlatformTest::AccessibleChildren(Form.get()))
            if (child.Name == name) return child;
        ADD_FAILURE() << "no child named " << name;
        return {};
    }

    // Presses on the handle, moves the pointer far to one side once per step, releases.
    void DragHandle(int steps, bool right) {
        TMain* form = Form.get();
        TPoint press = At(form->ImageSplit, 15, 25);
        PlatformTest::MouseDown(form, press.X, press.Y);
        for (int i = 0; i < steps; ++i) {
            const TPoint handle = At(form->ImageSplit, 15, 25);
            const int x = right ? handle.X + 60 : handle.X - 60;
            PlatformTest::MouseMove(form, x, handle.Y);
        }
        // Released where the last step put the pointer.
        const TPoint release = form->ScreenToClient(Mouse->CursorPos());
        PlatformTest::MouseUp(form, release.X, release.Y);
    }

    std::vector<TDialogRequest> Dialogs;
    // Whether the program had ended while each dialog was open: a real box runs the event
    // loop until it is answered, so the test runs the posted messages before answering.
    std::vector<bool> EndedWhileOpen;
    std::deque<TDialogAnswer> Answers;
    TTempFolder Folder;
    TOwnedPtr<TMain> Form;

private:
    TDialogAnswer Answer(const TDialogRequest& request) {
        Dialogs.push_back(request);
        PlatformTest::ProcessMessages();
        EndedWhileOpen.push_back(Application->Terminated());
        if (Answers.empty()) return {IDOK, request.Value};
        TDialogAnswer answer = Answers.front();
        Answers.pop_front();
        return answer;
    }

    TDialogHookScope FHook;
};
