#pragma once

// What the searches need of a word list, worked out once after loading:
//  - which entries a walk from the start reaches for each tag: the entries of that tag
//    before the first entry with a longer one (for a list ordered by tag, one run);
//  - each entry's word (trimmed text before its first '*') as bounds within its line, and
//    a letter signature of the upper-cased word: bit n for the letter 'A' + n, bit 26 for
//    any other byte, so that one compare rejects most words a pool cannot spell;
//  - a hash table of the upper-cased words, so that a lookup visits only the entries whose
//    word hashes alike.
// The index holds no text; it reads the list it was built from, and is only good while
// that list has not changed since (Covers).

#include "dictionary/StrList.h"

#include <cstdint>
#include <string_view>
#include <vector>

class TWordIndex {
public:
    // `betweenSteps` runs after every 65536 entries.
    explicit TWordIndex(const TStrBasic& words, const TBetweenSteps& betweenSteps = {});

    // True when built from this very list, which has not changed since.
    bool Covers(const TStrBasic& words) const;
    const TStrBasic& Words() const { return *FWords; }

    // Calls visit(index) for every entry a walk from the start visits for `tag` (tag
    // equal, before the first entry with a larger tag) whose signature has no bit of
    // `excluded`; in list order.
    template <typename Visit> void ForEachOfTag(int32_t tag, uint32_t excluded, Visit visit) const;
    // Calls visit(index), in list order, for every such entry whose word hashes like
    // `word` in any ASCII case: every entry whose word equals it, and rarely another.
    template <typename Visit>
    void ForEachWordOfTag(std::string_view word, int32_t tag, Visit visit) const;

    std::string_view Word(int32_t index) const {
        return FWords->Text(index).substr(FWordStart[index], FWordLength[index]);
    }
    uint32_t Signature(int32_t index) const { return FSignatures[index]; }

    // The signature of a text: bit n for 'A' + n (either case), bit 26 for any other byte.
    static uint32_t SignatureOf(std::string_view text);

private:
    struct TRun {
        int32_t Tag;
        uint32_t Begin; // into FOrder, or list indexes when FOrder is empty
        uint32_t End;
    };

    const TRun* RunOf(int32_t tag) const;
    // First list index whose tag is larger than `tag` (the walk's stop).
    uint32_t StopFor(int32_t tag) const;
    uint32_t EntryAt(uint32_t position) const {
        return FOrder.empty() ? position : FOrder[position];
    }
    static uint32_t HashOf(std::string_view word);

    const TStrBasic* FWords;
    uint64_t FChanges;
    std::vector<uint32_t> FSignatures;
    std::vector<uint32_t> FWordStart;
    std::vector<uint32_t> FWordLength;
    std::vector<TRun> FRuns;          // by tag
    std::vector<uint32_t> FOrder;     // indexes by tag, then list order; empty when ordered
    std::vector<int32_t> FLargestTag; // largest tag up to each index; empty when ordered
    std::vector<uint32_t> FBuckets;   // hash & mask -> first index + 1 (0: none)
    std::vector<uint32_t> FNext;      // next index + 1 of the same bucket, ascending
};

template <typename Visit>
void TWordIndex::ForEachOfTag(int32_t tag, uint32_t excluded, Visit visit) const {
    const TRun* run = RunOf(tag);
    if (!run) return;
    const uint32_t* const signatures = FSignatures.data();
    if (FOrder.empty()) {
        // Ordered by tag: the run is all the walk visits, one compare rejects most words.
        for (uint32_t index = run->Begin; index < run->End; ++index)
            if ((signatures[index] & excluded) == 0) visit(static_cast<int32_t>(index));
        return;
    }
    const uint32_t stop = StopFor(tag);
    for (uint32_t p = run->Begin; p < run->End; ++p) {
        const uint32_t index = FOrder[p];
        if (index >= stop) break;
        if ((signatures[index] & excluded) == 0) visit(static_cast<int32_t>(index));
    }
}

template <typename Visit>
void TWordIndex::ForEachWordOfTag(std::string_view word, int32_t tag, Visit visit) const {
    if (FBuckets.empty()) return;
    const uint32_t stop = StopFor(tag);
    for (uint32_t next = FBuckets[HashOf(word) & (FBuckets.size() - 1)]; next != 0;
         next = FNext[next - 1]) {
        const uint32_t index = next - 1;
        if (index >= stop) break;
        if (FWords->GetTag(static_cast<int32_t>(index)) != tag) continue;
        visit(static_cast<int32_t>(index));
    }
}
