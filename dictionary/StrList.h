#pragma once

#include "platform/core/Exception.h"
#include "tools/BetweenSteps.h"
#include "tools/TextBuffer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Raised for an index outside the list: "StrList index out of bounds (<index>)".
class EStrListError : public Exception {
public:
    explicit EStrListError(int32_t index);
};

// The tag record of one item of a TStrBasic. Only FTag is used; the other fields are
// kept empty.
class TStrBasicRecord {
public:
    std::string FText;
    int32_t FTag = 0;
    bool FMarked = false;
    std::string FExtra;
};

// Optional comparison: the two texts, the list's delimiter and 0.
using TStrCompareFunc = int (*)(const std::string& s1, const std::string& s2, char delimiter,
                                int32_t reserved);

// One item: its text is FLength bytes at FOffset of the list's text store. FTag is the
// tag the item came with (AdoptLines); a tag record exists only once SetTag has run.
struct TStrItem {
    std::size_t FOffset = 0;
    uint32_t FLength = 0;
    int32_t FTag = 0;
    std::unique_ptr<TStrBasicRecord> FRecord;
};

// An ordered list of byte strings that owns its items. Sorted insertion is a switch
// for later additions only: nothing ever reorders items already in the list.
// The texts live in one store: a text given whole (AdoptLines) is kept as it is and its
// lines are views of it; every added text is appended to the store.
class TStrList {
public:
    TStrList();
    virtual ~TStrList();
    TStrList(const TStrList&) = delete;
    TStrList& operator=(const TStrList&) = delete;

    int32_t Count() const { return FCount; }
    int32_t Capacity() const { return FCapacity; }
    // Raises EStrListError outside 0..Count()-1.
    std::string GetString(int32_t index) const;
    // The same text without a copy: valid until the list next changes. No bounds check.
    std::string_view Text(int32_t index) const {
        const TStrItem& item = Item(index);
        return {FStoreBytes + item.FOffset, item.FLength};
    }
    // Grows by one with every change of the items or their tags, so that what was worked
    // out from the list can tell whether it still holds.
    uint64_t Changes() const { return FChanges; }

    bool Sorted() const { return FSorted; }
    void SetSorted(bool value);
    void SetAscending(bool value) { FAscending = value; }
    void SetUnique(bool value) { FUnique = value; }
    void SetCompareFunc(TStrCompareFunc func) { FCompareFunc = func; }
    void SetDelimiter(char value) { FDelimiter = value; }
    void SetCaseSensitive(bool value) { FCaseSensitive = value; }

    // Replaces the content by the non-empty lines of `text`, in text order.
    void SetText(const std::string& text, bool skipComments);
    // Adds every non-empty line (CR LF, lone CR or lone LF end a line; NUL ends the text).
    // With skipComments, lines starting with ';' are left out.
    void AddLines(const std::string& text, bool skipComments);
    // Appends, or inserts in order while sorted; returns where the text stands.
    int32_t Add(std::string text);
    // Inserts a new untagged item; a negative index counts as 0.
    void InsertAt(int32_t index, std::string text);
    int32_t FindInsertPos(const std::string& text) const;
    bool Find(const std::string& text, int32_t& index) const;
    int32_t IndexOf(const std::string& text) const;
    void Clear();

    virtual void Exchange(int32_t i, int32_t j);
    virtual int CompareStrings(const std::string& s1, const std::string& s2) const;
    // Frees the item's tag record and empties its text; the item stays.
    virtual void DisposeItem(int32_t index);

protected:
    bool InRange(int32_t index) const { return index >= 0 && index < FCount; }
    void Changed() { ++FChanges; }
    // Replaces the content by the lines of `text`, keeping `text` as the store; see
    // TStrBasic::AdoptLines.
    bool AdoptStore(std::string text, char tagMark, std::size_t maxLines);
    bool AdoptStore(TTextBuffer text, char tagMark, std::size_t maxLines,
                    const TBetweenSteps& betweenSteps);
    TStrItem& Item(int32_t index) { return FItems[index]; }
    const TStrItem& Item(int32_t index) const { return FItems[index]; }

private:
    void Grow();
    void SetCapacity(int32_t capacity);
    int Compare(const std::string& s1, const std::string& s2) const;
    int CompareAt(int32_t index, const std::string& text) const;

    void TakeItems(std::vector<TStrItem> items);

    // The store is either an adopted buffer or a string that added texts are appended to;
    // FStoreBytes is the start of whichever holds the texts.
    std::string FStore;
    TTextBuffer FAdopted;
    const char* FStoreBytes = FStore.data();
    uint64_t FChanges = 0;
    std::vector<TStrItem> FItems; // FCount items, room for FCapacity
    int32_t FCount = 0;
    int32_t FCapacity = 0;
    bool FSorted = false;
    bool FAscending = true;
    bool FUnique = false;
    TStrCompareFunc FCompareFunc = nullptr;
    char FDelimiter = '*';
    bool FCaseSensitive = false;
};

// A TStrList whose items can each carry an integer tag.
class TStrBasic : public TStrList {
public:
    // The value SetTag stored; for an item never set, the tag it came with (0 for an
    // added item); 0 outside the list. Inline: searches call it for every line they pass.
    int32_t GetTag(int32_t index) const {
        if (!InRange(index)) return 0;
        const TStrItem& item = Item(index);
        return item.FRecord ? item.FRecord->FTag : item.FTag;
    }
    // Creates the item's record on first use; an index outside the list is ignored.
    void SetTag(int32_t index, int32_t value);

    // Replaces the content by the non-empty lines of `text`, split as SetText(text, false)
    // splits them, in one pass that keeps `text` as the store (no copy of any line) and
    // gives each item the tag GetTag reads: the number of bytes before its first
    // `tagMark`, the whole line without one. No tag records are made. A text of more than
    // `maxLines` lines leaves the list as it was and gives false.
    bool AdoptLines(std::string text, char tagMark, std::size_t maxLines = SIZE_MAX);
    // The same for a text in a buffer of its own, which becomes the store as it is;
    // `betweenSteps` runs after every 65536 lines.
    bool AdoptLines(TTextBuffer text, char tagMark, std::size_t maxLines = SIZE_MAX,
                    const TBetweenSteps& betweenSteps = {});
};
