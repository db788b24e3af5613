/*
 * Maps a fixed set of family names to two fonts in order of preference and registers these lists
 * with Qt. Install walks the table and takes each list from For, so Qt and direct callers get the
 * same order.
 */
#include "platform/graphics/FontSubstitutes.h"

#include <QFont>
#include <QStringList>

#include <array>
#include <mutex>

namespace {

struct Substitute {
    const char* Family;
    bool Chinese; // Chinese faces try the Chinese font first
};

// Family names the program and its designs use.
constexpr std::array<Substitute, 12> Families = {{
    {"Tahoma", false},
    {"MS Sans Serif", false},
    {"MS Shell Dlg", false},
    {"MS Shell Dlg 2", false},
    {"Arial", false},
    {"Verdana", false},
    {"Segoe UI", false},
    {"宋体", true},
    {"SimSun", true},
    {"新宋体", true},
    {"NSimSun", true},
    {"微软雅黑", true},
}};

constexpr const char* LatinFont = "DejaVu Sans";
constexpr const char* ChineseFont = "WenQuanYi Micro Hei";

} // namespace

// Names must match exactly, case included: "SimSun" gives the Chinese font first, while "simsun"
// gives an empty list.
std::vector<std::string> TFontSubstitutes::For(const std::string& family) {
    for (const auto& s : Families) {
        if (family != s.Family) continue;
        if (s.Chinese) return {ChineseFont, LatinFont};
        return {LatinFont, ChineseFont};
    }
    return {};
}

void TFontSubstitutes::Install() {
    static std::once_flag once;
    // A thread that arrives during the first call waits here until every list is registered.
    std::call_once(once, [] {
        for (const auto& s : Families) {
            QStringList list;
            for (const auto& name : For(s.Family))
                list << QString::fromStdString(name);
            QFont::insertSubstitutions(QString::fromUtf8(s.Family), list);
        }
    });
}
