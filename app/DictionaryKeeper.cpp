/*
 * Reads the dictionary on a second thread and hands the finished list and index to the window's
 * thread. LocateFile leaves the state at Unread, or at Ready with an empty list; StartReading
 * moves Unread to Reading, and ReadEnded settles it as Ready or Failed. The reading thread fills a
 * TReadWords of its own, so the members change only outside it.
 */
#include "app/DictionaryKeeper.h"

#include "dictionary/DictionaryFile.h"
#include "dictionary/StrList.h"
#include "dictionary/WordIndex.h"
#include "tools/Tools.h"

#include <utility>

namespace {

constexpr const char* DictionaryFileName = "data.zvk";

std::string& PathOverride() {
    static std::string path;
    return path;
}

std::function<void()>& ReadStepHook() {
    static std::function<void()> hook;
    return hook;
}

} // namespace

// An empty list from the start lets WordList() dereference its pointer before any read has ended.
TDictionaryKeeper::TDictionaryKeeper() : FWordList(std::make_unique<TStrBasic>()) {}

// Defaulted here because the header only declares TStrBasic and TWordIndex, and unique_ptr needs
// the complete types to delete them.
TDictionaryKeeper::~TDictionaryKeeper() = default;

void TDictionaryKeeper::SetPath(const std::string& path) {
    PathOverride() = path;
}

std::string TDictionaryKeeper::Path() {
    const std::string& path = PathOverride();
    return path.empty() ? ExpandAppPath(DictionaryFileName) : path;
}

void TDictionaryKeeper::SetReadStepHook(std::function<void()> hook) {
    ReadStepHook() = std::move(hook);
}

bool TDictionaryKeeper::LocateFile() {
    if (DictionaryMissing(Path())) {
        // Even the empty list gets an index, so that Ready goes with a non-null Index().
        FWordIndex = std::make_unique<TWordIndex>(*FWordList);
        FState = TState::Ready;
        return false;
    }
    FState = TState::Unread;
    return true;
}

void TDictionaryKeeper::StartReading() {
    if (FState != TState::Unread) return;
    FState = TState::Reading;
    // The path and the hook are taken here: the reading thread touches nothing but its own.
    FReader = std::make_unique<TWorkBeside<TReadWords>>(
        [path = Path(), hook = ReadStepHook()](std::stop_token stop) {
            return Read(path, hook, std::move(stop));
        },
        [this](TOutcome<TReadWords> outcome) { ReadEnded(std::move(outcome)); });
}

// On the reading thread.
TDictionaryKeeper::TReadWords TDictionaryKeeper::Read(const std::string& path,
                                                      const std::function<void()>& stepHook,
                                                      std::stop_token stop) {
    // The hook runs before the stop test, so a stop requested while the hook is running is noticed
    // in the same step.
    const auto step = [&stepHook, &stop] {
        if (stepHook) stepHook();
        ThrowIfStopped(stop);
    };
    TReadWords read;
    read.WordList = std::make_unique<TStrBasic>();
    LoadWordList(path, *read.WordList, step);
    step();
    // List and index travel on as pointers, so the list keeps the address it had when the index
    // was built over it.
    read.WordIndex = std::make_unique<TWordIndex>(*read.WordList, step);
    return read;
}

void TDictionaryKeeper::ReadEnded(TOutcome<TReadWords> outcome) {
    if (outcome.Failed()) {
        FError = outcome.Error();
        FState = TState::Failed;
    } else {
        TReadWords& read = outcome.Value();
        FWordList = std::move(read.WordList);
        FWordIndex = std::move(read.WordIndex);
        FState = TState::Ready;
    }
    // Called last: the callback already finds the final state and the words or the error in place.
    if (FOnSettled) FOnSettled();
}
