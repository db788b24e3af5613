#pragma once

// Shared set-up of the control tests: the application exists, starts clean, and every
// dialog is answered by a recorder that keeps the requests (an unexpected dialog fails the
// test instead of waiting for a person).

#include "platform/graphics/Bitmap.h"
#include "platform/host/Dialogs.h"
#include "platform/kernel/Application.h"
#include "platform/kernel/Form.h"
#include "platform/testing/TestHooks.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

class TDialogRecorder {
public:
    TDialogRecorder() : FScope([this](const TDialogRequest& request) { return Answer(request); }) {}

    // The next dialogs get these answers, in order; afterwards every dialog gets OK.
    void Queue(TDialogAnswer answer) { FAnswers.push_back(std::move(answer)); }

    std::vector<TDialogRequest> Requests;

private:
    TDialogAnswer Answer(const TDialogRequest& request) {
        Requests.push_back(request);
        if (FAnswers.empty()) return {IDOK, request.Value};
        TDialogAnswer answer = FAnswers.front();
        FAnswers.pop_front();
        return answer;
    }

    std::deque<TDialogAnswer> FAnswers;
    TDialogHookScope FScope;
};

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application->Initialize();
        PlatformTest::ResetApplication();
    }
    void TearDown() override {
        PlatformTest::ProcessMessages();
        PlatformTest::ResetApplication();
    }

    // A plain form of the given client size at a fixed screen place.
    static TOwnedPtr<TForm> MakeForm(int width, int height, TColor color = clBtnFace) {
        TOwnedPtr<TForm> form(Create<TForm>(nullptr));
        form->SetBorderStyle(bsNone);
        form->SetBounds(100, 80, width, height);
        form->SetColor(color);
        return form;
    }

    TDialogRecorder Dialogs;
};
