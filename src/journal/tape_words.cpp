#include "journal/tape_words.h"

#include <array>

#include "journal/tape_strings.h"

namespace torvane::tape {
namespace {

void RemoveAll(std::string& s, std::string_view word) {
    Replace(s, word, "");
}

void DropPrefix(std::string& s, std::string_view prefix) {
    if (StartsWith(s, prefix)) s.erase(0, prefix.size());
}

void DropSuffix(std::string& s, std::string_view suffix) {
    if (EndsWith(s, suffix)) s.erase(s.size() - suffix.size());
}

}  // namespace

void CleanLabelWords(std::string& label, std::string& op, bool functionRow, bool clearOperator) {
    if (clearOperator) op.clear();
    if (Lower(Trim(op)) == "inch") op.clear();
    if (functionRow && op == "MET") op.clear();
    // A blank display label stays blank through every rule below.
    if (label.find_first_not_of(' ') == std::string::npos) {
        label.clear();
        return;
    }
    DropPrefix(label, "ROD");
    DropPrefix(label, "CFORM");
    constexpr std::array<std::string_view, 15> kFunctionWords{"THRED", "BOLTS", "ADJST", "OPP", "HYP",
                                                              "FPT",   "CUT",   "P-DIA", "RPM", "FEED",
                                                              "TEETH", "DIA",   "R-TAP", "TAP", "ADJ "};
    for (std::string_view word : kFunctionWords) RemoveAll(label, word);
    for (char digit = '1'; digit <= '9'; ++digit) RemoveAll(label, std::string("MEM-") + digit);
    constexpr std::array<std::string_view, 19> kVariableWords{
        "CONV", "RAD",   "AREA",  "CIRC",  "EXT",   "INT",    " MIN",  " MAX",  "TOTAL", "3WMAX",
        " MS ", "MINR-", "MINR+", "PTCH+", "PTCH-", "CLOSE ", "FREE ", "MAJR+", "MAJR-"};
    for (std::string_view word : kVariableWords) RemoveAll(label, word);
    Replace(label, "SMM", "MM");
    for (std::string_view word : {"3WMIN", "3WIRE", "WIRE ", "IDEAL", "THRD%", "ANGLE", "DEPTH"}) {
        RemoveAll(label, word);
    }
    Replace(label, "MEM-_", "MEM");
    for (std::string_view word : {"OC-OC", "Xoc", "Yoc"}) RemoveAll(label, word);
    DropPrefix(label, "MIN ");
    // The memory indicator after an M+ or M- label, then the key's own word.
    for (std::string_view seven : {"      M", "M+    M", "M-    M"}) {
        if (StartsWith(label, seven)) {
            label.erase(0, seven.size());
            break;
        }
    }
    DropPrefix(label, "M+");
    DropPrefix(label, "M-");
    label = Trim(label);
    if (label == "S" || label == "SM") label.clear();
    if (Contains(label, "MS                    M")) label = "m";
    DropPrefix(label, "S ");
    RemoveAll(label, " S ");
    Replace(label, "DRILLSIZE", "DRILL SIZE");
    Replace(label, "SQCM", "SQ CM");
    DropSuffix(label, " S");
}

void CleanLabelMarks(std::string& label, std::string& value) {
    label = Upper(ReplaceAll(CollapseSpaces(label), "STORED", ""));
    label = Trim(label);
    DropSuffix(label, " MS");
    if (!EndsWith(label, "CU M") && !EndsWith(label, "SQ M")) DropSuffix(label, " M");
    DropPrefix(label, "MS ");
    if (label == "MS") label.clear();
    if (label == "_ M") label = "_";
    if (label == "_") {
        label.clear();
        value.insert(0, "-");
    } else if (StartsWith(label, "_ ")) {
        label.erase(0, 2);
        value.insert(0, "-");
    }
}

std::string LabelColumn(std::string label) {
    constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kEndings{{{"CON_", ""},
                                                                                      {"HYP_", "HYP"},
                                                                                      {"ADJ_", "ADJ"},
                                                                                      {"OPP_", "OPP"},
                                                                                      {"RCL_", "RCL"},
                                                                                      {"STORE_", "STORE"},
                                                                                      {"TOTA_", "TOTAL"},
                                                                                      {"ANGL_", "ANGLE"},
                                                                                      {"M+ _", "M+"},
                                                                                      {"M- _", "M-"},
                                                                                      {"TTL=_", "TTL="}}};
    for (const auto& [from, to] : kEndings) Replace(label, from, to);
    // "TTL= 12" reads "12 TTL=".
    if (Contains(label, "TTL= ")) label = label.substr(std::min<std::size_t>(5, label.size())) + " TTL=";
    constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kWords{{{"ANGLE S", "ANGLE"},
                                                                                   {"AVG_", "AVG"},
                                                                                   {"RIS_", "RISE"},
                                                                                   {"ARE_", "AREA"},
                                                                                   {"VOL_", "VOL"},
                                                                                   {"_ 1/X", "1/X"},
                                                                                   {"_ SQUARED", "SQUARED"},
                                                                                   {"_ SQRT", "SQRT"}}};
    for (const auto& [from, to] : kWords) Replace(label, from, to);
    return label;
}

std::string OperatorColumn(std::string op) {
    Replace(op, "MEM-_", "");
    constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kEndings{{{"M+ _", "M+"},
                                                                                      {"M- _", "M-"},
                                                                                      {"ADJ_", "ADJ"},
                                                                                      {"HYP_", "HYP"},
                                                                                      {"OPP_", "OPP"},
                                                                                      {"ANGL_", "ANGLE"},
                                                                                      {"VOL_", "VOL"},
                                                                                      {"TTL=_", "TTL="},
                                                                                      {"TTL=", ""},
                                                                                      {"RCL_", "RCL"},
                                                                                      {"RCL", ""}}};
    for (const auto& [from, to] : kEndings) Replace(op, from, to);
    return op;
}

}  // namespace torvane::tape
