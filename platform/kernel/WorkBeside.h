#pragma once

// Work beside the window's thread, with one way back. TWorkBeside<T> runs a work that
// returns a T on a thread of its own; its outcome, the T or the error the work threw,
// arrives on the window's thread at the receiver, from the event loop (a posted call, in
// order with posted messages), and only while the TWorkBeside that started it lives. A
// thread that cannot start reaches the receiver the same way, as an error. The work gets a
// stop token: going away asks it to stop and waits for its thread, so work checks the token
// between steps short enough for that wait.
//
// Window thread only: construction and destruction. The work runs on its own thread and
// touches nothing of the window's; the receiver runs on the window's thread.

#include "platform/kernel/Application.h"
#include "platform/kernel/WindowThread.h"
#include "platform/system/Threads.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <thread>
#include <utility>

// What a work beside gave: its result, or the error that ended it.
template <class T> class TOutcome {
public:
    static TOutcome Of(T value) {
        TOutcome outcome;
        outcome.FValue.emplace(std::move(value));
        return outcome;
    }
    static TOutcome Failure(std::exception_ptr error) {
        TOutcome outcome;
        outcome.FError = std::move(error);
        return outcome;
    }

    bool Failed() const { return FError != nullptr; }
    std::exception_ptr Error() const { return FError; }
    // The result; throws the work's error when it failed.
    T& Value() {
        if (FError) std::rethrow_exception(FError);
        return *FValue;
    }

private:
    std::optional<T> FValue;
    std::exception_ptr FError;
};

template <class T> class TWorkBeside {
public:
    using TWork = std::function<T(std::stop_token)>;
    using TReceiver = std::function<void(TOutcome<T>)>;

    TWorkBeside(TWork work, TReceiver receiver)
        : FReceiver(std::make_shared<TReceiver>(std::move(receiver))) {
        CheckWindowThread("TWorkBeside");
        std::weak_ptr<TReceiver> receiverHere = FReceiver;
        Application->WorkBesideStarted();
        try {
            FThread = StartThread([work = std::move(work), receiverHere](std::stop_token stop) {
                Deliver(receiverHere, Run(work, stop));
                Application->WorkBesideEnded();
            });
        } catch (...) {
            Application->WorkBesideEnded();
            Deliver(receiverHere, TOutcome<T>::Failure(std::current_exception()));
        }
    }

    // The receiver hears nothing more; the work is asked to stop and waited for.
    ~TWorkBeside() {
        CheckWindowThread("~TWorkBeside");
        FReceiver.reset();
        FThread.request_stop();
    }

    TWorkBeside(const TWorkBeside&) = delete;
    TWorkBeside& operator=(const TWorkBeside&) = delete;

private:
    static TOutcome<T> Run(const TWork& work, std::stop_token stop) {
        try {
            return TOutcome<T>::Of(work(std::move(stop)));
        } catch (...) {
            return TOutcome<T>::Failure(std::current_exception());
        }
    }

    // Any thread. The outcome is shared so that the posted call stays copyable; the
    // receiver is looked for only on the window's thread, where it is also let go.
    static void Deliver(std::weak_ptr<TReceiver> receiverHere, TOutcome<T> outcome) {
        auto shared = std::make_shared<TOutcome<T>>(std::move(outcome));
        Application->PostCall([receiverHere = std::move(receiverHere), shared] {
            // Held for the call: the receiver may free the work that calls it.
            if (const std::shared_ptr<TReceiver> receiver = receiverHere.lock())
                (*receiver)(std::move(*shared));
        });
    }

    std::shared_ptr<TReceiver> FReceiver;
    // Last: it goes first, asking the work to stop and joining its thread.
    std::jthread FThread;
};
