// Shows a bare skinned form in a real window: drag it by its background or title, resize
// it by its edges, and try the caption buttons. "--main" gives it the main window's size and
// buttons (minimise and close only).
#include "frame/VistaForm.h"
#include "platform/kernel/Application.h"

#include <string>

int main(int argc, char** argv) {
    const bool mainWindowLook = argc > 1 && std::string(argv[1]) == "--main";
    Application->Initialize();
    TVistaForm* form = nullptr;
    Application->CreateForm(form);
    form->SetCaption("Wordkite Helper frame");
    if (mainWindowLook) {
        form->SetBorderIcons({biSystemMenu, biMinimize});
        form->SetBounds(form->Left(), form->Top(), 599, 502);
    }
    Application->Run();
    return 0;
}
