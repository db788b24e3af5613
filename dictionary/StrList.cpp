/*
 * Keeps a list of strings as small items, each an offset and a length into one shared run of
 * bytes, held either in a string or in an adopted buffer. Texts come in singly through Add, which
 * picks a position for InsertAt, or as a whole text through AdoptLines, which indexes the lines
 * where they lie. FStoreBytes has to follow the bytes, so code that changes the store sets it
 * again. While FSorted is set, searches halve the range and rely on the items standing in the
 * order Compare gives.
 */
#include "dictionary/StrList.h"

#include "platform/core/ScopeGuard.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace {

// Folds ASCII letters only; other bytes, those of UTF-8 letters included, compare as they are.
unsigned char FoldCase(unsigned char c) {
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

// Ordinal comparison; the first differing byte decides, a prefix sorts first.
int CompareBytes(const std::string& s1, const std::string& s2, bool caseSensitive) {
    const std::size_t common = std::min(s1.size(), s2.size());
    for (std::size_t i = 0; i < common; ++i) {
        // Unsigned, so that bytes from 128 up sort after ASCII whether or not plain char is
        // signed.
        unsigned char a = static_cast<unsigned char>(s1[i]);
        unsigned char b = static_cast<unsigned char>(s2[i]);
        if (!caseSensitive) {
            a = FoldCase(a);
            b = FoldCase(b);
        }
        if (a != b) return a < b ? -1 : 1;
    }
    if (s1.size() == s2.size()) return 0;
    return s1.size() < s2.size() ? -1 : 1;
}

} // namespace

EStrListError::EStrListError(int32_t index)
    : Exception("StrList index out of bounds (" + std::to_string(index) + ")") {}

TStrList::TStrList() = default;

TStrList::~TStrList() {
    Clear();
}

std::string TStrList::GetString(int32_t index) const {
    if (!InRange(index)) throw EStrListError(index);
    return std::string(Text(index));
}

// Sets the flag and moves no item: whoever passes true vouches that the items are already in
// order.
void TStrList::SetSorted(bool value) {
    if (FSorted == value) return;
    FSorted = value;
}

void TStrList::SetText(const std::string& text, bool skipComments) {
    Clear();
    const TScopedValue<bool> unique(FUnique);
    const TScopedValue<bool> sorted(FSorted);
    // With both flags off, Add appends every line without a search, so text order and duplicates
    // are kept.
    FUnique = false;
    FSorted = false;
    AddLines(text, skipComments);
}

void TStrList::AddLines(const std::string& text, bool skipComments) {
    const char* position = text.c_str(); // the walk stops at the first NUL
    while (*position != '\0') {
        const char* line = position;
        position += std::strcspn(position, "\r\n");
        const auto length = static_cast<std::size_t>(position - line);
        if (length > 0 && !(skipComments && *line == ';')) Add(std::string(line, length));
        // CR LF is taken as one break, and a lone CR or LF also ends a line. In "a\r\n\nb" the
        // second LF leaves a line of length 0, which is skipped.
        if (*position == '\r') ++position;
        if (*position == '\n') ++position;
    }
}

int32_t TStrList::Add(std::string text) {
    int32_t index = -1;
    if (FUnique && Find(text, index)) return index;
    index = FSorted ? FindInsertPos(text) : FCount;
    InsertAt(index, std::move(text));
    return index;
}

void TStrList::InsertAt(int32_t index, std::string text) {
    // An item keeps its length in 32 bits, so a longer text would be cut by the cast below.
    if (text.size() > UINT32_MAX) throw std::length_error("StrList item too long");
    if (FCount == FCapacity) Grow();
    if (index < 0) index = 0;
    if (index > FCount) index = FCount;
    if (FAdopted.Data()) { // an adopted buffer cannot grow: its texts move to the string
        FStore.assign(FAdopted.View());
        FAdopted = TTextBuffer();
    }
    // New bytes go to the end of the store whatever the index; only the item is put in its place.
    // Inserting "ant" at 0 before a lone "cat" gives item 0 the offset 3.
    const std::size_t offset = FStore.size();
    FStore.append(text);
    // The append may have moved the bytes, so the pointer is taken afresh.
    FStoreBytes = FStore.data();
    FItems.insert(FItems.begin() + index,
                  TStrItem{offset, static_cast<uint32_t>(text.size()), 0, nullptr});
    ++FCount;
    Changed();
}

// Finds the leftmost position whose item does not sort before the text, so a new text goes ahead
// of its equals. For "c" in a, c, c, e the probes are 1 and 0, and the result is 1.
int32_t TStrList::FindInsertPos(const std::string& text) const {
    if (FCount == 0) return 0;
    if (!FSorted) return FCount;
    int32_t lo = 0;
    int32_t hi = FCount - 1;
    while (lo <= hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        if (CompareAt(mid, text) < 0)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return lo;
}

bool TStrList::Find(const std::string& text, int32_t& index) const {
    index = -1;
    if (FCount == 0) return false;
    if (!FSorted) {
        index = IndexOf(text);
        return index >= 0;
    }
    // Among three equal items the first probe is 1, so 1 is returned where IndexOf would give 0.
    int32_t lo = 0;
    int32_t hi = FCount - 1;
    while (lo <= hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        const int c = CompareAt(mid, text);
        if (c < 0) {
            lo = mid + 1;
        } else if (c == 0) {
            index = mid; // the first equal item probed, not necessarily the leftmost
            return true;
        } else {
            hi = mid - 1;
        }
    }
    return false;
}

int32_t TStrList::IndexOf(const std::string& text) const {
    for (int32_t i = 0; i < FCount; ++i)
        if (CompareStrings(GetString(i), text) == 0) return i;
    return -1;
}

void TStrList::Clear() {
    for (int32_t i = FCount - 1; i >= 0; --i)
        if (Item(i).FRecord) DisposeItem(i);
    FItems.clear();
    std::string().swap(FStore); // releases every item's text
    FAdopted = TTextBuffer();
    // The old bytes are gone, so the pointer must leave them before anything reads through it.
    FStoreBytes = FStore.data();
    // The count has to drop first, since SetCapacity never goes below it.
    FCount = 0;
    SetCapacity(0);
    Changed();
}

// Swaps the items only, their bytes stay where they are; an index out of range is ignored, not
// thrown.
void TStrList::Exchange(int32_t i, int32_t j) {
    if (!InRange(i) || !InRange(j)) return;
    std::swap(Item(i), Item(j));
    Changed();
}

int TStrList::CompareStrings(const std::string& s1, const std::string& s2) const {
    // A compare function replaces the byte comparison entirely, and FCaseSensitive is not passed
    // to it.
    if (FCompareFunc) return FCompareFunc(s1, s2, FDelimiter, 0);
    return CompareBytes(s1, s2, FCaseSensitive);
}

// The item stays in the list as an empty text, and FCount does not change.
void TStrList::DisposeItem(int32_t index) {
    if (!InRange(index)) throw EStrListError(index);
    Item(index).FRecord.reset();
    Item(index).FLength = 0; // its bytes stay in the store until the list is cleared
    Changed();
}

// From empty the capacity runs 4, 8, 12, 28, 44, 60, 76, 95: small fixed steps first, then a
// quarter more each time.
void TStrList::Grow() {
    int32_t delta = 4;
    if (FCapacity > 64)
        delta = FCapacity / 4;
    else if (FCapacity > 8)
        delta = 16;
    SetCapacity(FCapacity + delta);
}

void TStrList::SetCapacity(int32_t capacity) {
    if (capacity < FCount) capacity = FCount;
    // Room for exactly `capacity` items; slots past the count hold nothing yet.
    std::vector<TStrItem> items;
    items.reserve(static_cast<std::size_t>(capacity));
    // Items are moved because each owns its record through a unique pointer and cannot be copied.
    std::move(FItems.begin(), FItems.end(), std::back_inserter(items));
    FItems.swap(items);
    FCapacity = capacity;
}

int TStrList::CompareAt(int32_t index, const std::string& text) const {
    return Compare(GetString(index), text);
}

int TStrList::Compare(const std::string& s1, const std::string& s2) const {
    const int c = CompareStrings(s1, s2);
    if (FAscending) return c;
    // The sign is turned by cases, since negating the lowest int, which a compare function might
    // return, would overflow.
    return c < 0 ? 1 : (c > 0 ? -1 : 0);
}

void TStrBasic::SetTag(int32_t index, int32_t value) {
    if (!InRange(index)) return;
    auto& record = Item(index).FRecord;
    // A record is made only when a tag is set here; lines found by FindLines carry their tag in
    // the item itself.
    if (!record) record = std::make_unique<TStrBasicRecord>();
    record->FTag = value;
    Changed();
}

bool TStrBasic::AdoptLines(std::string text, char tagMark, std::size_t maxLines) {
    return AdoptStore(std::move(text), tagMark, maxLines);
}

bool TStrBasic::AdoptLines(TTextBuffer text, char tagMark, std::size_t maxLines,
                           const TBetweenSteps& betweenSteps) {
    return AdoptStore(std::move(text), tagMark, maxLines, betweenSteps);
}

namespace {

// The non-empty lines from `position` to the end of the text (its first NUL).
std::size_t CountLines(const char* position) {
    // Must split lines as FindLines does, or the total it checks and reserves would be wrong.
    std::size_t lines = 0;
    while (*position != '\0') {
        const std::size_t length = std::strcspn(position, "\r\n");
        if (length > 0) ++lines;
        position += length;
        if (*position == '\r') ++position;
        if (*position == '\n') ++position;
    }
    return lines;
}

// Finds the non-empty lines of the NUL-ended text at `start` and their tags; false when
// there are more than `maxLines`.
bool FindLines(const char* start, std::size_t size, char tagMark, std::size_t maxLines,
               std::vector<TStrItem>& items, const TBetweenSteps& betweenSteps = {}) {
    constexpr std::size_t LinesBetweenSteps = 65536;
    // Room for a line per 48 bytes; a text of shorter lines grows the items as it goes.
    items.reserve(std::min<std::size_t>(size / 48 + 16, maxLines));
    // Lines far shorter than any dictionary's are counted before more room is taken for
    // them, so that a small text of millions of tiny lines is refused cheaply.
    const std::size_t countFirstAfter = std::max<std::size_t>(size / 16, 65536);
    const char* position = start; // the walk stops at the first NUL
    while (*position != '\0') {
        const char* line = position;
        position += std::strcspn(position, "\r\n");
        const auto length = static_cast<std::size_t>(position - line);
        if (length > 0) {
            // Reached at most once, as an item is added right after. A text of 1,600,000 bytes
            // gets here after 100,000 lines, and CountLines starts at the current line, so that
            // one is in the total.
            if (items.size() == countFirstAfter) {
                const std::size_t total = items.size() + CountLines(line);
                if (total > maxLines) return false;
                items.reserve(total);
            }
            // Exactly maxLines lines are accepted; the next non-empty one refuses the text.
            if (items.size() == maxLines) return false;
            if (items.size() % LinesBetweenSteps == LinesBetweenSteps - 1)
                RunBetweenSteps(betweenSteps);
            // The search ends with the line, so a mark further on is not taken for this one. Both
            // "cat*pet" and "cat" get the tag 3, and "*pet" gets 0.
            const void* mark = std::memchr(line, tagMark, length);
            const std::size_t tag = mark ? static_cast<const char*>(mark) - line : length;
            // An offset stays right when the text is moved into the list, which a pointer might
            // not.
            items.push_back(TStrItem{static_cast<std::size_t>(line - start),
                                     static_cast<uint32_t>(length), static_cast<int32_t>(tag),
                                     nullptr});
        }
        if (*position == '\r') ++position;
        if (*position == '\n') ++position;
    }
    return true;
}

} // namespace

bool TStrList::AdoptStore(std::string text, char tagMark, std::size_t maxLines) {
    std::vector<TStrItem> items;
    // The lines are found before Clear, so a refused text leaves the old content in place.
    if (!FindLines(text.c_str(), text.size(), tagMark, maxLines, items)) return false;
    Clear();
    FStore = std::move(text);
    FStoreBytes = FStore.data();
    TakeItems(std::move(items));
    return true;
}

bool TStrList::AdoptStore(TTextBuffer text, char tagMark, std::size_t maxLines,
                          const TBetweenSteps& betweenSteps) {
    std::vector<TStrItem> items;
    // The walk ends at a NUL and not at the size, so the buffer needs one after its text. If a
    // step throws, the list is still as it was.
    if (!FindLines(text.View().data(), text.Size(), tagMark, maxLines, items, betweenSteps))
        return false;
    Clear();
    FAdopted = std::move(text);
    FStoreBytes = FAdopted.View().data();
    TakeItems(std::move(items));
    return true;
}

void TStrList::TakeItems(std::vector<TStrItem> items) {
    // The offsets refer to the new store, so the callers put that in place first.
    FItems = std::move(items);
    FCount = static_cast<int32_t>(FItems.size());
    // No spare room is counted, so the next insert goes through Grow.
    FCapacity = FCount;
    Changed();
}
