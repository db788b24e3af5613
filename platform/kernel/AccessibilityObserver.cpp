/*
 * Keeps one observer pointer for the whole process in a function-local static, so it can be used
 * during static initialization too.
 */
#include "platform/kernel/AccessibilityObserver.h"

#include <utility>

namespace {

TAccessibilityObserver*& Installed() {
    static TAccessibilityObserver* observer = nullptr;
    return observer;
}

} // namespace

TAccessibilityObserver* SetAccessibilityObserver(TAccessibilityObserver* observer) {
    return std::exchange(Installed(), observer);
}

TAccessibilityObserver* AccessibilityObserver() {
    return Installed();
}
