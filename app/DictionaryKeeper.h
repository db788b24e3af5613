#pragma once

// The dictionary behind the main window: finding its file, reading it beside the window,
// and keeping the word list, its index or the error the reading met. The window finds the
// file at creation and has it read right after its first paint, so that it answers keys
// and clicks meanwhile; the keeper tells it, on its own thread, once the read has settled.
// This class does the finding and reading, the window the telling.

#include "platform/kernel/WorkBeside.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>

class TStrBasic;
class TWordIndex;

class TDictionaryKeeper {
public:
    enum class TState { Unread, Reading, Ready, Failed };

    TDictionaryKeeper();
    // A read still running is asked to stop, which it does between two of its steps, and
    // waited for; nothing it read is kept.
    ~TDictionaryKeeper();
    TDictionaryKeeper(const TDictionaryKeeper&) = delete;
    TDictionaryKeeper& operator=(const TDictionaryKeeper&) = delete;

    // Where the dictionary is read: "data.zvk" beside the executable, unless a test named
    // another file here (empty: back to the default).
    static void SetPath(const std::string& path);
    static std::string Path();
    // Runs on the reading thread between the steps of a read and between the pieces of the
    // long ones, where the read can be stopped (tests slow the read with it); a read takes
    // the hook set when it starts. Empty: none.
    static void SetReadStepHook(std::function<void()> hook);

    // Looks for the file without reading it. False when nothing is there: the word list
    // then stays empty and counts as read (Ready). A folder or an unreadable file is there;
    // reading it says why it cannot be used.
    bool LocateFile();
    // Starts reading the file beside the window's thread (Unread only; the state is then
    // Reading). Once it has settled, Ready or Failed, OnSettled runs on the window's thread.
    void StartReading();
    void SetOnSettled(std::function<void()> value) { FOnSettled = std::move(value); }

    TState State() const { return FState; }
    bool Ready() const { return FState == TState::Ready; }
    bool Failed() const { return FState == TState::Failed; }
    // Neither read nor failed yet: a command that needs the words waits for the read.
    bool Pending() const { return FState == TState::Unread || FState == TState::Reading; }
    // Why the read failed (Failed only): a missing, unreadable, damaged or empty file,
    // each named in the message.
    std::exception_ptr Error() const { return FError; }
    const TStrBasic& WordList() const { return *FWordList; }
    // What Find and Dict search through; null until the list has been read (until Ready).
    const TWordIndex* Index() const { return FWordIndex.get(); }

private:
    // What a read gives: the list and the index over it.
    struct TReadWords {
        std::unique_ptr<TStrBasic> WordList;
        std::unique_ptr<TWordIndex> WordIndex;
    };
    static TReadWords Read(const std::string& path, const std::function<void()>& stepHook,
                           std::stop_token stop);
    void ReadEnded(TOutcome<TReadWords> outcome);

    std::unique_ptr<TStrBasic> FWordList;
    std::unique_ptr<TWordIndex> FWordIndex;
    TState FState = TState::Unread;
    std::exception_ptr FError;
    std::function<void()> FOnSettled;
    // Last: it goes first, so that a read still running stops before the rest goes.
    std::unique_ptr<TWorkBeside<TReadWords>> FReader;
};
