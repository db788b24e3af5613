// The program as the end-to-end test starts it: the same entry, but reading a small
// dictionary of its own, and printing the rows after each Find and Dict and the window's
// state when it ends, so the test can compare them with what a person would have seen.
// `--dict FILE` reads that dictionary instead (the shipped one, to compare with the
// command line's rows).

#include "app/DictionaryKeeper.h"
#include "app/Unit1.h"
#include "dictionary/DictionaryFile.h"
#include "platform/kernel/Application.h"
#include "tests/tools/TempFolder.h"

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

const char* const FixtureText = "at*in or near a place\n"
                                "ax*a tool for chopping wood\n"
                                "apple*a round fruit\n"
                                "patients*people under medical care\n"
                                "stranglehold*a firm grip\n"
                                "Stranglehold*the same, written with a capital\n"
                                "strangleholx*not a word\n";

// More rows than the list shows at once: "stranglehold" turned by 1 to 11 letters, each
// spelled by the same twelve letters.
std::string FixtureWithTurnedWords() {
    const std::string word = "stranglehold";
    std::string text = FixtureText;
    for (std::size_t turn = 1; turn < word.size(); ++turn)
        text += word.substr(turn) + word.substr(0, turn) + "*turned " + std::to_string(turn) + "\n";
    return text;
}

void PrintRows(TMain* form) {
    TListItems* rows = form->ListView1->Items();
    for (int i = 0; i < rows->Count(); ++i) {
        TListItem* row = rows->Item(i);
        std::cout << "row " << row->Caption() << "|" << row->ColumnText(1) << "|"
                  << row->ColumnText(2) << "\n";
    }
    // The first row in sight, once the list has laid the new rows out.
    Application->ProcessMessages();
    std::cout << "top " << form->ListView1->TopIndex() << "\n";
    if (form->ListView1->EmptyNoteShown())
        std::cout << "note " << form->ListView1->EmptyNote() << "\n";
    // How the columns share the list's width, for the check of the meaning column.
    if (!std::getenv("WORDKITE_E2E_COLUMNS")) return;
    TListView* list = form->ListView1;
    std::cerr << "columns " << list->ShownColumnWidth(0) << " " << list->ShownColumnWidth(1) << " "
              << list->ShownColumnWidth(2) << " area " << list->RowAreaWidth() << std::endl;
}

// The main window, telling what it shows after each search and just before it goes (the
// application frees its forms when the message loop ends).
class THarnessMain : public TMain {
public:
    using TMain::TMain;
    void sbFindClick(TObject* Sender) override {
        TMain::sbFindClick(Sender);
        std::cout << "find\n";
        PrintRows(this);
    }
    void sbDictClick(TObject* Sender) override {
        TMain::sbDictClick(Sender);
        std::cout << "dict\n";
        PrintRows(this);
    }
    void FormDestroy(TObject* Sender) override {
        std::cout << "length " << Puzzle().AnswerLength() << "\n";
        std::cout << "letters " << Puzzle().Letters() << "\n";
        // What is left at the end of what the searches said, and the pins.
        if (std::getenv("WORDKITE_E2E_STATE")) {
            std::cout << "note at the end " << (Note().empty() ? "(none)" : Note()) << "\n";
            std::cout << "pins " << Puzzle().Pattern() << "\n";
        }
        TMain::FormDestroy(Sender);
    }
};

} // namespace

int main(int argc, char** argv) {
    TTempFolder folder;
    if (argc == 3 && std::string(argv[1]) == "--dict")
        TDictionaryKeeper::SetPath(argv[2]);
    else
        TDictionaryKeeper::SetPath(
            folder.Write("data.zvk", PackDictionaryText(FixtureWithTurnedWords())));
    Application->Initialize();
    THarnessMain* form = nullptr;
    Application->CreateForm(form);
    Main = form;
    Application->Run();
    return Application->ExitCode();
}
