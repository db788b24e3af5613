#pragma once

#include "platform/Exception.h"

#include <cstdint>
#include <memory>
#include <string>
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

struct TStrItem {
    std::string FString;
    std::unique_ptr<TStrBasicRecord> FRecord;
};

// An ordered list of byte strings that owns its items. Sorted insertion is a switch
// for later additions only: nothing ever reorders items already in the list.
class TStrList {
public:
    TStrList();
    virtual ~TStrList();
    TStrList(const TStrList&) = delete;
    TStrList& operator=(const TStrList&) = delete;

    int32_t Count() const { return FCount; }
    int32_t Capacity() const { return FCapacity; }
    // Raises EStrListError outside 0..Count()-1.
    const std::string& GetString(int32_t index) const;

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
    TStrItem& Item(int32_t index) { return FItems[index]; }
    const TStrItem& Item(int32_t index) const { return FItems[index]; }

private:
    void Grow();
    void SetCapacity(int32_t capacity);
    int Compare(const std::string& s1, const std::string& s2) const;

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
    // 0 for an item never tagged or an index outside the list. Inline: the searches
    // call it once for every line they pass.
    int32_t GetTag(int32_t index) const {
        if (!InRange(index)) return 0;
        const TStrBasicRecord* record = Item(index).FRecord.get();
        return record ? record->FTag : 0;
    }
    // Creates the item's record on first use; an index outside the list is ignored.
    void SetTag(int32_t index, int32_t value);
};
