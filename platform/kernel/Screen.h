#pragma once

// The screen object, reached as Screen->...
//  - Forms: every existing form; a form moves to the end when it is shown or brought to
//    the front, so the last one lies on top.
//  - Cursor: an application-wide pointer shape that overrides every control's own;
//    crDefault lets each control show its own again.
//  - WorkAreaRect: the primary screen without panels and docks; Width/Height: the screen.
//  - WorkAreaChanged(): the window system saw the work area change (a panel moved): every
//    form with a window hears WM_SETTINGCHANGE with SPI_SETWORKAREA.

#include "platform/core/Types.h"
#include "platform/kernel/Control.h"

#include <vector>

class TForm;

class TScreen {
public:
    int FormCount() const { return static_cast<int>(FForms.size()); }
    TForm* Forms(int index) const;

    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor value);

    TRect WorkAreaRect() const;
    int Width() const;
    int Height() const;
    void WorkAreaChanged();

    // Kept up to date by the forms themselves.
    void AddForm(TForm* form);
    void RemoveForm(TForm* form);
    // A form that comes to the front moves to the end of Forms (the topmost last).
    void BringFormToTop(TForm* form);

private:
    std::vector<TForm*> FForms;
    TCursor FCursor = crDefault;
};

class TScreenRef {
public:
    TScreen* operator->() const { return Get(); }
    operator TScreen*() const { return Get(); }
    static TScreen* Get();
};
inline constexpr TScreenRef Screen{};
