// Forms in real X windows, on a private Xvfb server without a window manager: a frameless
// window shaped by its region shows the form only inside the region, and the move command
// (which the missing window manager cannot run) moves the window with platform/'s own loop.
// Skipped with a message when Xvfb is not installed.

#include "platform/controls/Panel.h"
#include "platform/host/FormHost.h"
#include "platform/kernel/Application.h"
#include "platform/kernel/Form.h"
#include "platform/kernel/InputDispatcher.h"
#include "platform/kernel/WindowApi.h"
#include "platform/system/Shell.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QWindow>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves the declaration of environ to the program. posix_spawn takes it below, so the X
// server inherits this process's environment.
extern char** environ;

namespace {

// Tries the PATH entries from left to right and returns the first folder/name that may be
// executed, or an empty string when there is none. An empty entry is skipped instead of standing
// for the working folder.
std::string FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= rest.size()) {
        const std::size_t colon = rest.find(':', start);
        // On the last entry colon is npos, and the huge count is cut off by substr at the end of
        // the string. With "/usr/bin:/bin" the first round takes 8 characters from 0, the second
        // everything from 9.
        const std::string dir = rest.substr(start, colon - start);
        const std::string candidate = dir + "/" + name;
        if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    return {};
}

// Runs Qt's events until `done` holds; a window system answers quickly, but not at once.
bool WaitFor(const std::function<bool()>& done) {
    // The sleeps alone add up to 500 x 10 ms, so a condition that never comes true fails after a
    // little over five seconds.
    for (int i = 0; i < 500; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        Application->ProcessMessages();
        if (done()) return true;
        QThread::msleep(10);
    }
    // One last look, for what came true during the final sleep.
    return done();
}

// Runs Qt's events for a while, for what must not happen.
void RunEventsFor(int milliseconds) {
    // A call with 200 makes 20 rounds. Each sleeps 5 ms and gives Qt up to 5 ms, which it leaves
    // early when no event is pending, so the real time may be nearer to half of what was asked.
    for (int i = 0; i < milliseconds / 10; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        Application->ProcessMessages();
        QThread::msleep(5);
    }
}

// Starts an Xvfb server for the suite and points Qt at it through the environment. That has to
// happen before SetUp initializes the application, because Qt chooses its platform plugin and
// display when its application object is created.
class RealWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string xvfb = FindOnPath("Xvfb");
        if (xvfb.empty()) return;
        // With -displayfd the server picks a free display number itself and writes it to this
        // pipe, so no number has to be agreed on beforehand. The line also tells that the server
        // is ready.
        int fds[2];
        if (::pipe(fds) != 0) return;
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args{xvfb,         "-displayfd", fd,    "-screen", "0",
                                      "640x480x24", "-nolisten",  "tcp", "-ac"};
        // These pointers lead into the strings of args, which must stay unchanged until
        // posix_spawn has returned.
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child needs just the writing end, whose number it gets as an argument.
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const int error =
            posix_spawn(&ServerPid, xvfb.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (error != 0) {
            ::close(fds[0]);
            // posix_spawn leaves the pid unspecified when it fails. Zero tells TearDownTestSuite
            // that there is nothing to stop.
            ServerPid = 0;
            return;
        }
        std::string display;
        char c = 0;
        // Reads up to the line end: "99\n" gives "99" and so the display ":99". This process has
        // closed its own writing end, so a server that dies early ends the loop with an empty
        // display instead of blocking it.
        while (::read(fds[0], &c, 1) == 1 && c != '\n')
            display += c;
        ::close(fds[0]);
        // The pid stays set here, so the server is still stopped at the end although the tests are
        // skipped.
        if (display.empty()) return;
        ::setenv("DISPLAY", (":" + display).c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        Running = true;
    }

    static void TearDownTestSuite() {
        if (ServerPid <= 0) return;
        ::kill(ServerPid, SIGTERM);
        // Waiting after the signal collects the server's exit, so no zombie process remains.
        int status = 0;
        ::waitpid(ServerPid, &status, 0);
        ServerPid = 0;
    }

    void SetUp() override {
        // GTEST_SKIP returns from SetUp, so without a server the application is not initialized
        // and the test body does not run.
        if (!Running) GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it)";
        Application->Initialize();
    }

    // Window 0 is the whole screen, so the picture holds what the server really shows there,
    // including what lies behind a shaped window. Its pixels count from the corner of the area.
    static QImage Grab(const TRect& area) {
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, area.Left, area.Top, area.Width(), area.Height())
            .toImage();
    }

    static inline pid_t ServerPid = 0;
    static inline bool Running = false;
};

TEST_F(RealWindow, FramelessWindowShowsOnlyInsideItsRegion) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    TOwnedPtr<TForm> form(Create<TForm>(nullptr));
    form->SetBorderStyle(bsNone);
    form->SetColor(clRed);
    form->SetBounds(100, 100, 120, 80);
    form->Show();
    // A round rectangle stops one pixel short of right and bottom, so 121 x 81 covers the 120 x 80
    // form exactly. The 60 pixel ellipse cuts 30 pixels at each corner, which leaves the left edge
    // straight around row 40.
    SetWindowRgn(form->Handle(), CreateRoundRectRgn(0, 0, 121, 81, 60, 60), true);
    ASSERT_TRUE(WaitFor([&] { return HostOf(form.get())->windowHandle()->isExposed(); }));
    // An exposed window need not be painted yet, so the screen itself is asked until the colour
    // arrives.
    ASSERT_TRUE(WaitFor([&] {
        const QImage shot = Grab(form->BoundsRect());
        return shot.pixelColor(60, 40) == QColor(255, 0, 0);
    })) << "the form's colour inside the region";
    const QImage shot = Grab(form->BoundsRect());
    EXPECT_EQ(shot.pixelColor(60, 40), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(1, 40), QColor(255, 0, 0)) << "the straight left edge";
    EXPECT_NE(shot.pixelColor(0, 0), QColor(255, 0, 0)) << "the cut-off corner";
    EXPECT_NE(shot.pixelColor(119, 79), QColor(255, 0, 0));
    EXPECT_EQ(HostOf(form.get())->geometry(), QRect(100, 100, 120, 80)) << "no frame around it";
}

// A frameless 200 x 100 form at (50, 60) whose whole face starts the move command on a press,
// as the skinned frame's title does, and the xdotool that drives the pointer over it.
class RealWindowMove : public RealWindow {
protected:
    struct TMover : TObject {
        TForm* Form = nullptr;
        int Presses = 0;
        void Down(TObject*, TMouseButton, TShiftState, int, int) {
            // Counted before the command is sent, so a test can wait for the press whatever the
            // command does next.
            ++Presses;
            ReleaseCapture();
            SendMessage(Form->Handle(), WM_SYSCOMMAND, 0xF012, 0);
        }
    };

    void SetUp() override {
        RealWindow::SetUp();
        // The skip in the base class ends just that SetUp, so it has to be asked for here before
        // going on.
        if (IsSkipped()) return;
        Xdotool = FindOnPath("xdotool");
        if (Xdotool.empty()) GTEST_SKIP() << "xdotool is not installed";
        Form.reset(Create<TForm>(nullptr));
        Form->SetBorderStyle(bsNone);
        Form->SetBounds(50, 60, 200, 100);
        auto* grip = new TPanel(Form.get());
        grip->SetParent(Form.get());
        grip->SetAlign(alClient);
        Mover.Form = Form.get();
        grip->OnMouseDown = {&Mover, &TMover::Down};
        Form->Show();
        ASSERT_TRUE(WaitFor([&] { return HostOf(Form.get())->windowHandle()->isExposed(); }));
    }

    // Runs after a skipped SetUp too, where resetting the empty pointer does nothing. Otherwise
    // the form goes while Mover, which its panel's handler points to, still exists.
    void TearDown() override { Form.reset(); }

    // Returns xdotool's exit status once it has ended, so commands reach the server in order.
    // Their events arrive here later, which is why the tests wait for the effect.
    int Xdo(std::vector<std::string> args) const {
        args.insert(args.begin(), Xdotool);
        return SpawnAndWait({args, {}});
    }

    std::string Xdotool;
    TMover Mover;
    TOwnedPtr<TForm> Form;
};

TEST_F(RealWindowMove, MoveCommandMovesTheWindowWithoutAWindowManager) {
    TInputDispatcher& dispatcher = TInputDispatcher::Instance();
    ASSERT_EQ(Xdo({"mousemove", "100", "100"}), 0);
    ASSERT_EQ(Xdo({"mousedown", "1"}), 0);
    // Moving the pointer before the loop has started would not count as a drag.
    ASSERT_TRUE(WaitFor([&] { return dispatcher.InMoveLoop(); })) << "the press started it";
    ASSERT_EQ(Xdo({"mousemove", "160", "140"}), 0);
    // The pointer goes from (100, 100) to (160, 140), that is by (60, 40), and takes the form from
    // (50, 60) to (110, 100).
    EXPECT_TRUE(WaitFor([&] { return Form->Left() == 110 && Form->Top() == 100; }))
        << "at " << Form->Left() << "," << Form->Top();
    ASSERT_EQ(Xdo({"mouseup", "1"}), 0);
    EXPECT_TRUE(WaitFor([&] { return !dispatcher.InMoveLoop(); }));
    // Asks the host window as well, since the form's own numbers could change without the window
    // following.
    EXPECT_TRUE(
        WaitFor([&] { return HostOf(Form.get())->geometry().topLeft() == QPoint(110, 100); }));
}

TEST_F(RealWindowMove, QuickTapsNeverLeaveTheWindowFollowingThePointer) {
    TInputDispatcher& dispatcher = TInputDispatcher::Instance();
    for (int tap = 1; tap <= 10; ++tap) {
        ASSERT_EQ(Xdo({"mousemove", "100", "100"}), 0);
        // Press and release in one go, with no time between them.
        ASSERT_EQ(Xdo({"mousedown", "1", "mouseup", "1"}), 0);
        // Presses adds up over the taps, so equality also shows that each tap was delivered as one
        // press.
        ASSERT_TRUE(WaitFor([&] { return Mover.Presses == tap; })) << "tap " << tap;
        ASSERT_EQ(Xdo({"mousemove", "160", "140"}), 0);
        RunEventsFor(200);
        EXPECT_FALSE(dispatcher.InMoveLoop()) << "tap " << tap;
        // An assertion that ends the test, because the next tap presses at (100, 100) and would
        // miss a form that had moved to (110, 100).
        ASSERT_EQ(Form->BoundsRect(), Bounds(50, 60, 200, 100)) << "tap " << tap;
    }
}

} // namespace
