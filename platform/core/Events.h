#pragma once

// Bound methods: an object together with one of its member functions, the form every event
// property and callback takes.
//  - Built from an object and a member function: OnClick = {this, &TMain::sbFindClick}.
//    A virtual member function dispatches virtually, so a derived form's override receives
//    the event.
//  - Two bound methods are equal when object and function are equal; an empty one equals
//    only another empty one (nullptr).
//  - Calling an empty bound method does nothing; test with `if (OnClick)`.
//  - The event types below name the signatures the controls use.

#include "platform/core/EnumSet.h"
#include "platform/core/Types.h"
#include "platform/core/WinTypes.h"

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

class TObject;
class TControl;
struct TMessage;
struct TRect;

template <typename Signature> class TMethod;

template <typename... Args> class TMethod<void(Args...)> {
public:
    TMethod() = default;
    TMethod(std::nullptr_t) {}

    template <typename T, typename U>
    requires std::is_base_of_v<U, T> TMethod(T* object, void (U::*method)(Args...)) {
        if (object == nullptr || method == nullptr) return;
        Store(static_cast<U*>(object), method, &Invoke<U, decltype(method)>);
    }

    template <typename T, typename U>
    requires std::is_base_of_v<U, T> TMethod(const T* object, void (U::*method)(Args...) const) {
        if (object == nullptr || method == nullptr) return;
        Store(static_cast<const U*>(object), method, &InvokeConst<U, decltype(method)>);
    }

    explicit operator bool() const { return FInvoker != nullptr; }

    void operator()(Args... args) const {
        if (FInvoker) FInvoker(FObject, FCode, std::forward<Args>(args)...);
    }

    // The object the method is bound to (nullptr when empty).
    const void* Data() const { return FObject; }

    friend bool operator==(const TMethod& a, const TMethod& b) {
        return a.FObject == b.FObject && a.FInvoker == b.FInvoker &&
               std::memcmp(a.FCode, b.FCode, sizeof(a.FCode)) == 0;
    }

private:
    static constexpr std::size_t CodeSize = 2 * sizeof(void*);
    using Invoker = void (*)(const void*, const unsigned char*, Args...);

    template <typename M> void Store(const void* object, M method, Invoker invoker) {
        static_assert(sizeof(M) <= CodeSize, "member function pointer too large");
        FObject = object;
        std::memcpy(FCode, &method, sizeof(M));
        FInvoker = invoker;
    }

    template <typename U, typename M>
    static void Invoke(const void* object, const unsigned char* code, Args... args) {
        M method;
        std::memcpy(&method, code, sizeof(M));
        (static_cast<U*>(const_cast<void*>(object))->*method)(std::forward<Args>(args)...);
    }

    template <typename U, typename M>
    static void InvokeConst(const void* object, const unsigned char* code, Args... args) {
        M method;
        std::memcpy(&method, code, sizeof(M));
        (static_cast<const U*>(object)->*method)(std::forward<Args>(args)...);
    }

    const void* FObject = nullptr;
    unsigned char FCode[CodeSize] = {};
    Invoker FInvoker = nullptr;
};

enum TMouseButton { mbLeft, mbRight, mbMiddle };

enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TEnumSet<TShiftStateItem>;

enum TCloseAction { caNone, caHide, caFree, caMinimize };

using TNotifyEvent = TMethod<void(TObject* Sender)>;
using TMouseEvent =
    TMethod<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = TMethod<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
// The wheel turned by WheelDelta (120 a notch, positive away from the user) with the pointer
// at MousePos on the screen; Handled = true keeps it from the parents.
using TMouseWheelEvent = TMethod<void(TObject* Sender, TShiftState Shift, int WheelDelta,
                                      TPoint MousePos, bool& Handled)>;
using TKeyPressEvent = TMethod<void(TObject* Sender, char& Key)>;
using TKeyEvent = TMethod<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
using TCloseEvent = TMethod<void(TObject* Sender, TCloseAction& Action)>;
using TIdleEvent = TMethod<void(TObject* Sender, bool& Done)>;
// A callback that is told about one control (the hover tracker's enter and leave).
using TControlEvent = TMethod<void(TControl* Control)>;
// A window procedure: WindowProc of every control, and the hooks that replace it.
using TWndMethod = TMethod<void(TMessage& Message)>;
