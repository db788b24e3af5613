#pragma once

// The main window's own texts, shared by its designed layout and its code.

inline const char* const AboutCaption = "About";
// The About box's line of what the program runs on, four blanks before it.
inline const char* const AboutPlatformLine = "    For Win2000/XP/Vista/Win7";
inline const char* const SplitHandleName = "Answer length (答案长度)";
// The tips of the length handle and of an answer slot: what the mouse does with them.
inline const char* const SplitHandleHint = "Drag to set the answer length (拖动设置答案长度)";
inline const char* const SlotHint = "Click to pin a letter you know here (点击固定已知字母)";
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
