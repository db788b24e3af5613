#pragma once

// A skinned form for tests: it keeps the system commands it is sent instead of starting the
// system's move loop, and the icon areas its layouts report.

#include "frame/VistaForm.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/Panel.h"
#include "platform/graphics/Bitmap.h"
#include "platform/host/Dialogs.h"
#include "platform/kernel/Application.h"

#include <gtest/gtest.h>

#include <vector>

class TProbeForm : public TVistaForm {
public:
    explicit TProbeForm(TComponent* AOwner) : TVistaForm(AOwner) {}

    void WndProc(TMessage& Message) override {
        if (Message.Msg == WM_SYSCOMMAND) {
            SysCommands.push_back(Message.WParam);
            return;
        }
        TVistaForm::WndProc(Message);
    }

    void IconAreaReported(const TRect& IconArea) { IconAreas.push_back(IconArea); }

    using TVistaForm::CreateParams;

    std::vector<WPARAM> SysCommands;
    std::vector<TRect> IconAreas;
};

// Any dialog the frame shows unasked (an error box above all) fails the running test.
class TNoDialogsEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        SetDialogHook([](const TDialogRequest& request) {
            ADD_FAILURE() << "unexpected dialog \"" << request.Caption << "\": " << request.Text;
            return TDialogAnswer{};
        });
    }
    void TearDown() override { SetDialogHook(nullptr); }
};

// The main window's shape: 599 x 502, minimise and close buttons only.
inline TOwnedPtr<TProbeForm> MakeMainShapedForm() {
    Application->Initialize();
    TOwnedPtr<TProbeForm> form(Create<TProbeForm>(nullptr));
    form->SetBorderIcons({biSystemMenu, biMinimize});
    form->SetBounds(40, 30, 599, 502);
    return form;
}

// What the window shows: the whole form painted afresh into its own surface, copied out.
inline void RenderShown(TForm* form, TBitmap& bitmap) {
    form->Invalidate();
    form->PaintPending();
    bitmap.Assign(form->PaintTarget());
    bitmap.SetPixelFormat(pf24bit); // the window's own layout holds the same colours
}

inline TColor PixelOf(TImage* image, int x, int y) {
    return image->Picture()->Bitmap()->PixelAt(x, y);
}
