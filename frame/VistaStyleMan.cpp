/*
 * Keeps the process-wide list of skinned forms and their shared style; the list holds plain
 * pointers, so a form has to be removed before it is freed.
 */
#include "frame/VistaStyleMan.h"

#include "platform/graphics/Picture.h"

#include <algorithm>

TVistaStyleMan::TVistaStyleMan() : FSharedPicture(std::make_unique<TPicture>()) {}

// Defined here because unique_ptr needs the complete TPicture, which the header only declares.
TVistaStyleMan::~TVistaStyleMan() = default;

void TVistaStyleMan::AddForm(TVistaForm* Form) {
    FForms.push_back(Form);
}

void TVistaStyleMan::RemoveForm(TVistaForm* Form) {
    const auto it = std::find(FForms.begin(), FForms.end(), Form);
    if (it != FForms.end()) FForms.erase(it);
}

namespace {

TVistaStyleMan* StyleManInstance() {
    // Never freed: forms may unregister from it while the process ends.
    static TVistaStyleMan* const instance = new TVistaStyleMan();
    return instance;
}

} // namespace

TVistaStyleMan* const VistaStyleMan = StyleManInstance();

bool SharedStyleActive() {
    return VistaStyleMan->Active();
}
