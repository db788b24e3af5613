#pragma once

// The idle hover tracker: tells which control the mouse is over, graphic controls (without
// a window of their own) included.
//
// One manager installs itself as the application's idle handler. Each time the message
// queue runs empty it runs the plain idle handlers (newest first), then finds the control
// under the cursor; when that differs from the control it reported last, it calls every
// registered leave callback with the old control and every enter callback with the new one
// (in order of registration), and posts WM_IDLEHOVER to each control's top-level window.
//
// While a control holds the mouse capture only that control can be entered or left.
// A control is reported only while it is owned by a live form (one of Screen's forms, not
// being destroyed or designed); a destroyed control is never touched, only compared.

#include "platform/core/Events.h"
#include "platform/core/WinTypes.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class TComponent;
class TControl;
class TForm;
class TObject;

// Posted to a control's top-level window: wParam the control, lParam 1 entered / 2 left.
inline constexpr UINT WM_IDLEHOVER = 2856; // WM_USER + 1832
inline constexpr LPARAM IdleHoverEntered = 1;
inline constexpr LPARAM IdleHoverLeft = 2;

using THoverEvent = TControlEvent;

struct TOnIdleRecord {
    TIdleEvent OnIdle;
    std::string Name;
};

struct TOnImageIdleRecord {
    THoverEvent OnEnter;
    THoverEvent OnLeave;
    std::string Name;
};

// A list with its own lock, held for a whole traversal.
template <typename T> struct TThreadList {
    std::recursive_mutex Lock;
    std::vector<std::unique_ptr<T>> Items;
};

class TMultiOnIdleMan {
public:
    // Installs HandleIdle as Application->OnIdle, replacing any handler there.
    TMultiOnIdleMan();
    ~TMultiOnIdleMan();
    TMultiOnIdleMan(const TMultiOnIdleMan&) = delete;
    TMultiOnIdleMan& operator=(const TMultiOnIdleMan&) = delete;

    // False (after a message box) when OnEnter is already registered.
    bool AddImageIdleHandler(const std::string& Name, THoverEvent OnEnter, THoverEvent OnLeave);
    // Removes every registration with this OnEnter; false when there was none.
    bool RemoveImageIdleHandler(THoverEvent OnEnter, THoverEvent OnLeave);
    // A plain idle handler, run before each hover pass (newest first).
    void AddIdleHandler(const std::string& Name, TIdleEvent OnIdle);
    bool RemoveIdleHandler(TIdleEvent OnIdle);

    void HandleIdle(TObject* Sender, bool& Done);
    void RunIdleHandlers(TObject* Sender, bool& Done);
    // One hover pass: compare the control under the cursor with the last one reported.
    void TrackHover();
    void NotifyHoverHandlers(TControl* Control, bool Entering);

    static bool HoverNotifiable(const TControl* Control, const TControl* CaptureControl);
    static HWND HoverTargetWindow(TControl* Control);
    static bool IsLiveFormComponent(const TControl* Control);
    static bool IsComponentRetired(const TComponent* Component);

    TControl* HoverControl() const { return FHoverControl; }
    TForm* HoverForm() const { return FHoverForm; }
    const std::string& HoverName() const { return FHoverName; }

private:
    bool Stopping() const;

    TControl* FHoverControl = nullptr;
    TForm* FHoverForm = nullptr;
    std::string FHoverName;
    bool FShuttingDown = false;
    TThreadList<TOnIdleRecord> OnIdleList;
    TThreadList<TOnImageIdleRecord> OnImageIdleList;
};

// The process's single manager. It is created on first use (the first registration, or
// InitializeMultiOnIdle) and hooks Application->OnIdle then; it is freed when the process
// ends, or earlier by FinalizeMultiOnIdle, after which the unit-level calls do nothing
// until InitializeMultiOnIdle is called again.
extern TMultiOnIdleMan* MultiOnIdleMan;

void InitializeMultiOnIdle();
// Frees the manager and unhooks it from Application->OnIdle.
void FinalizeMultiOnIdle();

// Forward to the manager; false when there is none (after finalisation).
bool AddImageIdleHandler(const std::string& Name, THoverEvent OnEnter, THoverEvent OnLeave);
bool RemoveImageIdleHandler(THoverEvent OnEnter, THoverEvent OnLeave);
