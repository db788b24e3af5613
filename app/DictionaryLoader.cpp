/*
 * Reads the dictionary either inside Ensure or on a thread started earlier through StartReading.
 * That thread writes only to FOutcome, and the owner leaves FOutcome alone until Ensure has joined
 * the thread; the join is what makes the handover sound. TakeOutcome then installs the words or
 * throws the stored error in the caller's thread.
 */
#include "app/DictionaryLoader.h"

#include "dictionary/DictionaryFile.h"
#include "dictionary/StrList.h"
#include "dictionary/WordIndex.h"
#include "tools/FileDiskTools.h"
#include "tools/Tools.h"

namespace {

constexpr const char* DictionaryFileName = "data.zvk";

std::string& PathOverride() {
    static std::string path;
    return path;
}

} // namespace

TDictionaryLoader::TDictionaryLoader() : FWordList(std::make_unique<TStrBasic>()) {}

TDictionaryLoader::~TDictionaryLoader() {
    // Destroying a std::thread that is still joinable ends the program. The wait also keeps
    // FOutcome alive while the thread writes to it.
    if (FReader.joinable()) FReader.join();
}

void TDictionaryLoader::SetPath(const std::string& path) {
    PathOverride() = path;
}

std::string TDictionaryLoader::Path() {
    const std::string& path = PathOverride();
    return path.empty() ? ExpandAppPath(DictionaryFileName) : path;
}

bool TDictionaryLoader::Locate() {
    if (DictionaryMissing(Path())) {
        FWordIndex = std::make_unique<TWordIndex>(*FWordList);
        FState = TState::Ready;
        return false;
    }
    FState = TState::Unread;
    return true;
}

void TDictionaryLoader::Ensure() {
    // Ready and Failed both return here, so a failed read throws only from the call that met the
    // failure; later callers have to look at the state.
    if (FState != TState::Unread) return;
    if (!FReader.joinable()) {
        // Set ahead of the work: if loading or indexing throws, the state is already Failed, and
        // only reaching the end makes it Ready.
        FState = TState::Failed;
        LoadWordList(Path(), *FWordList);
        FWordIndex = std::make_unique<TWordIndex>(*FWordList);
        FState = TState::Ready;
        return;
    }
    FReader.join();
    TakeOutcome();
}

void TDictionaryLoader::StartReading(const TThreadStarter& start) {
    // The state stays Unread while the thread runs, so joinable() is what stops a second start.
    if (FState != TState::Unread || FReader.joinable()) return;
    // The path is found here: the reading thread touches nothing but its outcome.
    FReader = start([this, path = Path()] { Read(path, FOutcome); });
}

// On the reading thread. Catches everything: the outcome carries the error to Ensure.
void TDictionaryLoader::Read(const std::string& path, TReadOutcome& outcome) {
    try {
        auto words = std::make_unique<TStrBasic>();
        LoadWordList(path, *words);
        // The index is built before the list is moved away; afterwards `words` would be null.
        outcome.WordIndex = std::make_unique<TWordIndex>(*words);
        outcome.WordList = std::move(words);
    } catch (...) {
        // An exception leaving a thread's function would end the program, so it is stored instead.
        outcome.Error = std::current_exception();
    }
}

void TDictionaryLoader::TakeOutcome() {
    TReadOutcome outcome = std::move(FOutcome);
    if (outcome.Error) {
        // The state has to change before the rethrow, which leaves the function.
        FState = TState::Failed;
        std::rethrow_exception(outcome.Error);
    }
    FWordList = std::move(outcome.WordList);
    FWordIndex = std::move(outcome.WordIndex);
    FState = TState::Ready;
}
