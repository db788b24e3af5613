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

TDictionaryLoader::~TDictionaryLoader() = default;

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
    if (FState != TState::Unread) return;
    FState = TState::Failed;
    LoadWordList(Path(), *FWordList);
    FWordIndex = std::make_unique<TWordIndex>(*FWordList);
    FState = TState::Ready;
}
