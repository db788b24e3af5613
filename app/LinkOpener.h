#pragma once

// Opening the home page's link without keeping the window waiting. Looking up the desktop's
// browser (xdg-mime) and starting it or the desktop's opener happen beside the window's
// thread, and so does waiting for the opener's verdict: xdg-open ends with a failure soon
// after its start when it finds nothing to open the address with. When nothing opened the
// address, the window is told on its own thread, to show the user that no browser came.

#include "platform/kernel/WorkBeside.h"

#include <functional>
#include <list>
#include <memory>
#include <string>

class TLinkOpener {
public:
    // `noBrowser` runs on the window's thread for each opening that opened nothing.
    explicit TLinkOpener(std::function<void()> noBrowser);
    // Openings still under way are asked to stop and waited for; they tell nothing more.
    ~TLinkOpener();
    TLinkOpener(const TLinkOpener&) = delete;
    TLinkOpener& operator=(const TLinkOpener&) = delete;

    // Window thread only. Opens `address` beside the window's thread and returns at once.
    void Open(const std::string& address);
    // How many openings have not told their outcome yet.
    int Opening() const { return static_cast<int>(FOpenings.size()); }

private:
    using TOpening = TWorkBeside<bool>;
    using TOpenings = std::list<std::unique_ptr<TOpening>>;
    // On the opening's thread: true when something opened the address.
    static bool OpenAndAwaitVerdict(const std::string& address, const std::stop_token& stop);
    void Opened(TOpenings::iterator opening, TOutcome<bool> outcome);

    std::function<void()> FNoBrowser;
    // Last: they go first, so that no opening outlives what it tells.
    TOpenings FOpenings;
};
