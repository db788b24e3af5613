// Wordkite Helper: the program's entry.

#include "app/Unit1.h"
#include "platform/Application.h"

int main() {
    Application->Initialize();
    Application->CreateForm(Main);
    Application->Run();
    return 0;
}
