#pragma once

// Undoing at the end of a scope, on every path out of it (return or exception):
//  - TScopeGuard runs an action: `const TScopeGuard unlock([&] { EndUpdate(); });`
//  - TScopedValue gives a variable a value for the scope and then puts its old value back:
//    `const TScopedValue busy(FBusy, true);`. Given no value, it only keeps the old value
//    to put back: the scope may change the variable freely.

#include <utility>

template <typename F> class TScopeGuard {
public:
    explicit TScopeGuard(F action) : FAction(std::move(action)) {}
    ~TScopeGuard() { FAction(); }
    TScopeGuard(const TScopeGuard&) = delete;
    TScopeGuard& operator=(const TScopeGuard&) = delete;

private:
    F FAction;
};

template <typename T> class TScopedValue {
public:
    explicit TScopedValue(T& variable) : FVariable(variable), FOld(variable) {}
    TScopedValue(T& variable, T value) : FVariable(variable), FOld(std::move(variable)) {
        variable = std::move(value);
    }
    ~TScopedValue() { FVariable = std::move(FOld); }
    TScopedValue(const TScopedValue&) = delete;
    TScopedValue& operator=(const TScopedValue&) = delete;

private:
    T& FVariable;
    T FOld;
};
