#pragma once

// The dictionary behind the main window and the states of reading it. The window finds the
// file at creation and reads it right after its first paint, or earlier when the first
// command needs it; this class does the finding and reading, the window the telling.

#include <memory>
#include <string>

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

    TState State() const { return FState; }
    bool Ready() const { return FState == TState::Ready; }
    bool Failed() const { return FState == TState::Failed; }
    const TStrBasic& WordList() const { return *FWordList; }
    // What Find and Dict search through; null until the list has been read (until Ready).
    const TWordIndex* Index() const { return FWordIndex.get(); }

private:
    std::unique_ptr<TStrBasic> FWordList;
    std::unique_ptr<TWordIndex> FWordIndex;
    // Nothing has been read yet: not Ready, whose index could be used.
    TState FState = TState::Unread;
};
