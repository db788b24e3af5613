#pragma once

// The style shared by all skinned forms: a background picture and a main-area colour. A form
// takes them at creation only while the style is active, which nothing in the program switches
// on; every form registers with the one manager of the process.

#include "platform/core/Object.h"
#include "platform/graphics/Color.h"

#include <memory>
#include <vector>

class TPicture;
class TVistaForm;

class TVistaStyleMan : public TObject {
public:
    TVistaStyleMan();
    ~TVistaStyleMan() override;

    void AddForm(TVistaForm* Form);
    // Deletes the first occurrence; nothing when absent.
    void RemoveForm(TVistaForm* Form);

    TPicture* SharedPicture() const { return FSharedPicture.get(); }
    TColor SharedColor() const { return FSharedColor; }
    void SetSharedColor(TColor value) { FSharedColor = value; }
    bool Active() const { return FActive; }
    void SetActive(bool value) { FActive = value; }
    const std::vector<TVistaForm*>& Forms() const { return FForms; }

private:
    std::unique_ptr<TPicture> FSharedPicture;
    TColor FSharedColor = clNone;
    std::vector<TVistaForm*> FForms;
    bool FActive = false;
};

// The process's style manager, alive for the whole run of the program.
extern TVistaStyleMan* const VistaStyleMan;
bool SharedStyleActive();
