#include "app/LinkOpener.h"

#include "platform/system/Shell.h"
#include "tools/WebLink.h"

#include <iterator>
#include <utility>

TLinkOpener::TLinkOpener(std::function<void()> noBrowser) : FNoBrowser(std::move(noBrowser)) {}

TLinkOpener::~TLinkOpener() = default;

void TLinkOpener::Open(const std::string& address) {
    FOpenings.emplace_back();
    const TOpenings::iterator place = std::prev(FOpenings.end());
    // The outcome comes from the event loop, after this has returned: the place is filled.
    *place = std::make_unique<TOpening>(
        [address](std::stop_token stop) { return OpenAndAwaitVerdict(address, stop); },
        [this, place](TOutcome<bool> outcome) { Opened(place, std::move(outcome)); });
}

bool TLinkOpener::OpenAndAwaitVerdict(const std::string& address, const std::stop_token& stop) {
    if (!OpenWebLink(address, true)) return false;
    return AwaitOpenerVerdicts(stop).Failed == 0;
}

// An opening that could not even start its thread opened nothing either.
void TLinkOpener::Opened(TOpenings::iterator opening, TOutcome<bool> outcome) {
    const bool opened = !outcome.Failed() && outcome.Value();
    FOpenings.erase(opening);
    if (!opened && FNoBrowser) FNoBrowser();
}
