#pragma once

// Popup menus of plain entries, shown with Qt's menu.
//  - TMenuItem: Caption; ShortCut, a key shown beside the caption (e.g. "Ctrl+C"; it only
//    names the key that does the same, which the program handles itself); Enabled;
//    OnClick. Click() runs OnClick. Entries are added to a menu's Items() and freed by their
//    owner; a freed entry leaves its menu.
//  - TPopupMenu: Popup(X, Y) shows the menu at a screen point, waits until it closes and
//    then runs the chosen entry's Click (an exception goes to the application's error box).
//    PopupComponent is the control the menu was last shown for.
//  - Tests choose an entry without a menu appearing (TPopupHookScope): the hook gets the
//    captions of the enabled entries and returns the index of the one to choose, or -1.

#include "platform/core/Component.h"
#include "platform/core/Events.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value) { FCaption = value; }
    const std::string& ShortCut() const { return FShortCut; }
    void SetShortCut(const std::string& value) { FShortCut = value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) { FEnabled = value; }
    TNotifyEvent OnClick;

    void Add(TMenuItem* item);
    void Remove(TMenuItem* item);
    int Count() const { return static_cast<int>(FItems.size()); }
    TMenuItem* Items(int index) const;

    virtual void Click();

private:
    std::string FCaption;
    std::string FShortCut;
    bool FEnabled = true;
    TMenuItem* FParentItem = nullptr;
    std::vector<TMenuItem*> FItems;
};

class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* AOwner);

    TMenuItem* Items() const { return FItems; }
    TComponent* PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent* value) { FPopupComponent = value; }

    virtual void Popup(int X, int Y);

private:
    TMenuItem* FItems;
    TComponent* FPopupComponent = nullptr;
};

using TPopupHook = std::function<int(const std::vector<std::string>& Captions)>;

// Installs hook (empty: real menus again) and returns the one it replaces.
TPopupHook SetPopupHook(TPopupHook hook);

class TPopupHookScope {
public:
    explicit TPopupHookScope(TPopupHook hook) : FPrevious(SetPopupHook(std::move(hook))) {}
    ~TPopupHookScope() { SetPopupHook(std::move(FPrevious)); }
    TPopupHookScope(const TPopupHookScope&) = delete;
    TPopupHookScope& operator=(const TPopupHookScope&) = delete;

private:
    TPopupHook FPrevious;
};
