#pragma once

// The main window's own texts, shared by its designed layout and its code.

// The title of the program's boxes.
inline const char* const ProgramTitle = "Wordkite Helper";
inline const char* const AboutCaption = "About";
// The About box's line of what the program runs on, four blanks before it.
inline const char* const AboutPlatformLine = "    适用于 Linux（X11 和 Wayland）";
// The logo's tip: a click on it shows the About box.
inline const char* const LogoHint = "About Wordkite Helper (关于本软件)";
inline const char* const SplitHandleName = "Answer length (答案长度)";
// The tips of the length handle and of an answer slot: what the mouse does with them.
inline const char* const SplitHandleHint =
    "Drag, or turn the wheel, to set the answer length (拖动或滚动滚轮设置答案长度)";
inline const char* const SlotHint =
    "Click to pin a known letter; the wheel sets the length (点击固定字母，滚轮设置长度)";
// A letter tile's tip: a click chooses its letter to be mended.
inline const char* const TileHint =
    "Click a letter, then type the right one (点击字母后输入正确的字母)";
// What the empty list says before a search, and after Clear.
inline const char* const StartNote =
    "Type the game's letters, set the length and press Find (输入字母、设长度、按查找)";
// Under the rows of a Find once the letters, the length or the pins changed.
inline const char* const StaleRowsNote =
    "Rows of the last Find: press Find again (上次查找的结果，请重新查找)";
inline const char* const LettersName = "Letters (字母)";
inline const char* const LinkCaptionPrefix = "软件免费下载: ";
inline const char* const DictQueryCaption = "Dict(查字典)   ";
inline const char* const DictQueryPrompt = "请输入单词:        ";
inline const char* const CopyWordCaption = "Copy word";
inline const char* const CopyWordMeaningCaption = "Copy word and meaning";
inline const char* const SlotNamePrefix = "Slot ";
// The link's box when no browser could be started; the address follows on its own line.
inline const char* const NoBrowserText = "No web browser could be started to open the home page:\n";
inline const char* const ResultsName = "Results";
// The result list while a Find or Dict waits for the dictionary's read.
inline const char* const LoadingDictionaryNote = "Loading the dictionary…";
