// Work beside the window's thread: its outcome or its error reaches the receiver on the
// window's thread, only while the work's owner lives; going away stops the work; and a
// post from the work's thread wakes the real event loop while it waits.

#include "ControlsFixture.h"

#include "platform/kernel/WorkBeside.h"
#include "tests/support/RowNames.h"

#include <QTimer>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;
using WorkBeside = ControlsTest;

// What reached a receiver, and on which thread.
template <class T> struct TReceived {
    int Calls = 0;
    std::optional<TOutcome<T>> Outcome;
    std::thread::id Thread;

    typename TWorkBeside<T>::TReceiver Receiver() {
        return [this](TOutcome<T> outcome) {
            ++Calls;
            Thread = std::this_thread::get_id();
            Outcome.emplace(std::move(outcome));
        };
    }
};

TEST_F(WorkBeside, TheResultReachesTheReceiverOnTheWindowThreadWhenDelivered) {
    TReceived<std::unique_ptr<int>> received;
    std::thread::id workThread;
    TWorkBeside<std::unique_ptr<int>> work(
        [&workThread](std::stop_token) {
            workThread = std::this_thread::get_id();
            return std::make_unique<int>(42);
        },
        received.Receiver());
    Application->WaitForWorkBeside();
    EXPECT_EQ(received.Calls, 0) << "only the window's thread delivers";
    PlatformTest::ProcessMessages();
    ASSERT_EQ(received.Calls, 1);
    EXPECT_EQ(received.Thread, std::this_thread::get_id());
    EXPECT_NE(workThread, std::this_thread::get_id());
    ASSERT_FALSE(received.Outcome->Failed());
    EXPECT_EQ(*received.Outcome->Value(), 42);
}

struct TThrowCase {
    const char* Name;
    void (*Throw)();
    std::string Message; // "" for an error that is no std::exception
};
using TestSupport::PrintTo;

class ThrowingWork : public WorkBeside, public testing::WithParamInterface<TThrowCase> {};

// Whatever the work throws reaches the receiver as its error, and the program goes on.
TEST_P(ThrowingWork, ReachesTheReceiverAsAnError) {
    TReceived<int> received;
    TWorkBeside<int> work(
        [](std::stop_token) {
            GetParam().Throw();
            return 1;
        },
        received.Receiver());
    PlatformTest::ProcessMessages();
    ASSERT_EQ(received.Calls, 1);
    ASSERT_TRUE(received.Outcome->Failed());
    if (GetParam().Message.empty()) {
        EXPECT_THROW(received.Outcome->Value(), int);
        return;
    }
    try {
        received.Outcome->Value();
        ADD_FAILURE() << "no error";
    } catch (const std::exception& error) {
        EXPECT_EQ(error.what(), GetParam().Message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ThrowingWork,
    testing::Values(
        TThrowCase{"programError", [] { throw Exception("no words"); }, "no words"},
        TThrowCase{"standardError", [] { throw std::runtime_error("broken"); }, "broken"},
        TThrowCase{"outOfMemory", [] { throw std::bad_alloc(); }, std::bad_alloc().what()},
        TThrowCase{"notAnException", [] { throw 7; }, ""}),
    TestSupport::RowName());

TEST_F(WorkBeside, AnOutcomeForAnOwnerThatWentIsDropped) {
    TReceived<int> received;
    auto work =
        std::make_unique<TWorkBeside<int>>([](std::stop_token) { return 1; }, received.Receiver());
    Application->WaitForWorkBeside();
    EXPECT_EQ(Application->PostedMessageCount(), 1);
    work.reset();
    PlatformTest::ProcessMessages();
    EXPECT_EQ(received.Calls, 0);
}

// Going away asks the work to stop and waits for it; a work that honours the request ends
// at once, however long it would have gone on.
TEST_F(WorkBeside, GoingAwayStopsTheWorkAndWaitsForIt) {
    TReceived<int> received;
    std::atomic<bool> started = false;
    std::atomic<bool> stopped = false;
    auto work = std::make_unique<TWorkBeside<int>>(
        [&](std::stop_token stop) {
            started = true;
            const auto giveUp = std::chrono::steady_clock::now() + 30s;
            while (!stop.stop_requested() && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(1ms);
            stopped = stop.stop_requested();
            return 1;
        },
        received.Receiver());
    while (!started)
        std::this_thread::sleep_for(1ms);
    work.reset();
    EXPECT_TRUE(stopped) << "the work was not asked to stop, or not waited for";
    PlatformTest::ProcessMessages();
    EXPECT_EQ(received.Calls, 0);
}

// No test hook in between: the real event loop waits, the work's thread posts its outcome,
// and that post alone must wake the loop. A timer ends a loop that no post woke.
TEST_F(WorkBeside, APostFromTheWorksThreadWakesTheWaitingEventLoop) {
    std::atomic<bool> loopWaited = false;
    struct TIdleMark : TObject {
        std::atomic<bool>* Waited = nullptr;
        void Idle(TObject*, bool&) { *Waited = true; }
    } idle;
    idle.Waited = &loopWaited;
    Application->OnIdle = {&idle, &TIdleMark::Idle};
    bool timedOut = false;
    QTimer::singleShot(20000, [&timedOut] {
        timedOut = true;
        Application->Terminate();
    });
    int delivered = 0;
    std::chrono::steady_clock::time_point posted;
    TWorkBeside<int> work(
        [&](std::stop_token) {
            // The loop is waiting before the outcome is posted.
            while (!loopWaited)
                std::this_thread::sleep_for(1ms);
            std::this_thread::sleep_for(100ms);
            posted = std::chrono::steady_clock::now();
            return 5;
        },
        [&](TOutcome<int> outcome) {
            delivered = outcome.Value();
            Application->Terminate();
        });
    Application->Run();
    const auto latency = std::chrono::steady_clock::now() - posted;
    Application->OnIdle = nullptr;
    EXPECT_FALSE(timedOut) << "the post did not wake the loop";
    EXPECT_EQ(delivered, 5);
    EXPECT_LT(latency, 10s);
}

} // namespace
