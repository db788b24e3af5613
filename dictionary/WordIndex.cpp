/*
 * Builds lookup tables over a word list in the constructor and answers from them which entries a
 * front-to-back walk would reach. One pass records each word's bounds, signature and hash; then
 * entries are grouped into runs of equal tag and chained into hash buckets. RunOf and StopFor
 * bound the header's visiting templates. The list is held by pointer, so it must outlive the
 * index, and Covers tells whether the tables still match it.
 */
#include "dictionary/WordIndex.h"

#include "tools/StrTools.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <numeric>

namespace {

constexpr uint32_t OtherByte = 1u << 26;

// The text before the first '*'. Words are short: a plain loop beats a library call.
std::string_view BeforeStar(std::string_view line) {
    std::size_t length = 0;
    while (length < line.size() && line[length] != '*')
        ++length;
    return line.substr(0, length);
}

} // namespace

TWordIndex::TWordIndex(const TStrBasic& words, const TBetweenSteps& betweenSteps)
    : FWords(&words), FChanges(words.Changes()) {
    constexpr std::size_t EntriesBetweenSteps = 65536;
    const auto count = static_cast<std::size_t>(words.Count());
    FSignatures.resize(count);
    FWordStart.resize(count);
    FWordLength.resize(count);
    FNext.resize(count); // holds each word's hash until the chains are made
    bool ordered = true;
    int32_t previous = INT32_MIN;
    for (std::size_t i = 0; i < count; ++i) {
        if (i % EntriesBetweenSteps == EntriesBetweenSteps - 1) RunBetweenSteps(betweenSteps);
        const auto index = static_cast<int32_t>(i);
        const int32_t tag = words.GetTag(index);
        ordered = ordered && tag >= previous;
        previous = tag;
        const std::string_view line = words.Text(index);
        const std::string_view word = TrimView(BeforeStar(line));
        // An empty word gets offset 0, so its view's pointer is not used in the subtraction.
        FWordStart[i] = word.empty() ? 0 : static_cast<uint32_t>(word.data() - line.data());
        FWordLength[i] = static_cast<uint32_t>(word.size());
        FSignatures[i] = SignatureOf(word);
        FNext[i] = HashOf(word);
    }

    if (!ordered) {
        // Entries of one tag in list order, tag by tag; the walk's stop comes from the
        // largest tag seen so far.
        FOrder.resize(count);
        std::iota(FOrder.begin(), FOrder.end(), 0u);
        // The sort must be stable: ForEachOfTag stops at the first index past the walk's stop,
        // which needs ascending indexes within a tag.
        std::stable_sort(FOrder.begin(), FOrder.end(), [&](uint32_t a, uint32_t b) {
            return words.GetTag(static_cast<int32_t>(a)) < words.GetTag(static_cast<int32_t>(b));
        });
        FLargestTag.resize(count);
        int32_t largest = INT32_MIN;
        for (std::size_t i = 0; i < count; ++i)
            FLargestTag[i] = largest = std::max(largest, words.GetTag(static_cast<int32_t>(i)));
    }
    // Runs come out with strictly ascending tags, which the binary searches in RunOf and StopFor
    // need.
    for (uint32_t p = 0; p < count;) {
        const int32_t tag = words.GetTag(static_cast<int32_t>(EntryAt(p)));
        uint32_t end = p + 1;
        while (end < count && words.GetTag(static_cast<int32_t>(EntryAt(end))) == tag)
            ++end;
        FRuns.push_back({tag, p, end});
        p = end;
    }

    // Chains run in list order: each entry goes in front of those after it.
    FBuckets.assign(std::bit_ceil(std::max<std::size_t>(count, 16)), 0);
    // FNext[i] is read as a hash and then overwritten with the link. Going backwards keeps chains
    // ascending: with entries 2 and 5 in one bucket, 5 sets the head to 6, then 2 links to 6 and
    // sets the head to 3.
    for (std::size_t i = count; i-- > 0;) {
        if (i % EntriesBetweenSteps == 0) RunBetweenSteps(betweenSteps);
        uint32_t& head = FBuckets[FNext[i] & (FBuckets.size() - 1)];
        FNext[i] = head;
        head = static_cast<uint32_t>(i + 1);
    }
}

bool TWordIndex::Covers(const TStrBasic& words) const {
    return &words == FWords && words.Changes() == FChanges;
}

uint32_t TWordIndex::SignatureOf(std::string_view text) {
    uint32_t signature = 0;
    for (char c : text) {
        const char upper = UpperCaseChar(c);
        // "Ab-" sets bits 0, 1 and 26.
        signature |= upper >= 'A' && upper <= 'Z' ? 1u << (upper - 'A') : OtherByte;
    }
    return signature;
}

// Upper-casing puts all ASCII case variants in one bucket; different words can share it too, so
// callers still compare the text.
uint32_t TWordIndex::HashOf(std::string_view word) {
    uint32_t hash = 2166136261u; // FNV-1a over the upper-cased bytes
    for (char c : word)
        hash = (hash ^ static_cast<unsigned char>(UpperCaseChar(c))) * 16777619u;
    return hash;
}

const TWordIndex::TRun* TWordIndex::RunOf(int32_t tag) const {
    const auto run = std::lower_bound(FRuns.begin(), FRuns.end(), tag,
                                      [](const TRun& r, int32_t t) { return r.Tag < t; });
    return run != FRuns.end() && run->Tag == tag ? &*run : nullptr;
}

// For tags 3, 5, 4 the largest so far are 3, 5, 5, so tag 4 stops at index 1 and the entry at
// index 2 is not reached. In an ordered list the stop is where the next larger tag's run begins,
// or the list's end.
uint32_t TWordIndex::StopFor(int32_t tag) const {
    if (!FLargestTag.empty())
        return static_cast<uint32_t>(std::upper_bound(FLargestTag.begin(), FLargestTag.end(), tag) -
                                     FLargestTag.begin());
    const auto after = std::upper_bound(FRuns.begin(), FRuns.end(), tag,
                                        [](int32_t t, const TRun& r) { return t < r.Tag; });
    return after == FRuns.end() ? static_cast<uint32_t>(FSignatures.size()) : after->Begin;
}
