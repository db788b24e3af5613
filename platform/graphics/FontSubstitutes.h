#pragma once

// Font names the program asks for mapped to fonts a Debian desktop has.
//  - Install() registers the substitutes with Qt once (later calls do nothing); every
//    conversion of a TFont for drawing calls it, so nothing else needs to.
//  - "Tahoma", "MS Sans Serif", "Arial", "Verdana" -> DejaVu Sans, then WenQuanYi Micro Hei
//    (Chinese glyphs); "宋体", "SimSun", "新宋体", "NSimSun", "微软雅黑" -> WenQuanYi Micro Hei,
//    then DejaVu Sans. A font that is really installed under the asked name wins.
//  - For(name) lists the substitutes of a name (empty for names without any).

#include <string>
#include <vector>

class TFontSubstitutes {
public:
    static void Install();
    static std::vector<std::string> For(const std::string& family);
};
