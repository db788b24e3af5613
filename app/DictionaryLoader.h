#pragma once

// The dictionary behind the main window and the states of reading it. The window finds the
// file at creation and has it read on a thread of its own right after its first paint, so
// that the window answers meanwhile; a command that needs it earlier, or while the thread
// still reads, waits for it. This class does the finding and reading, the window the
// telling.

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <thread>

class TStrBasic;
class TWordIndex;

class TDictionaryLoader {
public:
    enum class TState { Unread, Ready, Failed };

    TDictionaryLoader();
    ~TDictionaryLoader();
    TDictionaryLoader(const TDictionaryLoader&) = delete;
    TDictionaryLoader& operator=(const TDictionaryLoader&) = delete;

    // Where the dictionary is read: "data.zvk" beside the executable, unless a test named
    // another file here (empty: back to the default).
    static void SetPath(const std::string& path);
    static std::string Path();

    // Looks for the file without reading it. False when nothing is there: the word list
    // then stays empty and counts as read. A folder or an unreadable file is there; reading
    // it says why it cannot be used.
    bool Locate();
    // Reads the file if that has not happened yet (also when Locate never ran). A reading
    // that throws leaves the state Failed and the exception goes on to the caller: a
    // missing, unreadable, damaged or empty file, each named in the message.
    void Ensure();
    // Starts reading the file on a thread that start() makes from the reading (Unread only,
    // once). Until Ensure takes its outcome the state stays Unread; Ensure then waits for the
    // thread and takes the list and index, or throws what the reading threw.
    using TThreadStarter = std::function<std::thread(std::function<void()> reading)>;
    void StartReading(const TThreadStarter& start);
    bool Reading() const { return FReader.joinable(); }

    TState State() const { return FState; }
    bool Ready() const { return FState == TState::Ready; }
    bool Failed() const { return FState == TState::Failed; }
    const TStrBasic& WordList() const { return *FWordList; }
    // What Find and Dict search through; null until the list has been read (until Ready).
    const TWordIndex* Index() const { return FWordIndex.get(); }

private:
    // What a reading gives; filled by the reading thread, taken once it has ended.
    struct TReadOutcome {
        std::unique_ptr<TStrBasic> WordList;
        std::unique_ptr<TWordIndex> WordIndex;
        std::exception_ptr Error;
    };
    static void Read(const std::string& path, TReadOutcome& outcome);
    void TakeOutcome();

    std::unique_ptr<TStrBasic> FWordList;
    std::unique_ptr<TWordIndex> FWordIndex;
    // Nothing has been read yet: not Ready, whose index could be used.
    TState FState = TState::Unread;
    std::thread FReader;
    TReadOutcome FOutcome;
};
