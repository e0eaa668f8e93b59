#include "journal/tape_words.h"

#include <array>
#include <cstdint>

#include "journal/tape_strings.h"

namespace torvane::tape {
namespace {

void DropPrefix(std::string& s, std::string_view prefix) {
    if (StartsWith(s, prefix)) s.erase(0, prefix.size());
}

void DropSuffix(std::string& s, std::string_view suffix) {
    if (EndsWith(s, suffix)) s.erase(s.size() - suffix.size());
}

// The label's words removed one after another, as a chain of searches would; a word the label cannot hold is
// skipped without a search. The label's characters and its pairs of neighbouring characters are kept as sets
// (a pair hashed to one of 1024 bits): a word with a character or a pair not in them is not in the label.
// Whenever a word was found the sets are taken again from the label as it became.
class WordRemover {
  public:
    explicit WordRemover(std::string& label) : label_(label) { Take(); }

    void Remove(std::string_view word) { Swap(word, ""); }
    void Swap(std::string_view from, std::string_view to) {
        if (!MayHold(from)) return;
        const std::size_t size = label_.size();
        Replace(label_, from, to);
        if (label_.size() != size || from.size() == to.size()) Take();
    }

  private:
    static std::size_t Pair(char a, char b) {
        return ((static_cast<std::size_t>(static_cast<unsigned char>(a)) << 3) ^
                static_cast<std::size_t>(static_cast<unsigned char>(b))) &
               1023;
    }
    static bool Has(const std::array<std::uint64_t, 16>& set, std::size_t bit) {
        return (set[bit / 64] & (std::uint64_t{1} << (bit % 64))) != 0;
    }
    static void Put(std::array<std::uint64_t, 16>& set, std::size_t bit) {
        set[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }

    void Take() {
        chars_ = {};
        pairs_ = {};
        // Labels are mostly spaces: a run of them adds only its pair of spaces.
        char before = '\0';
        for (std::size_t i = 0; i < label_.size(); ++i) {
            const char ch = label_[i];
            if (ch == ' ' && before == ' ') {
                Put(pairs_, Pair(' ', ' '));
                continue;
            }
            Put(chars_, static_cast<unsigned char>(ch));
            if (i > 0) Put(pairs_, Pair(before, ch));
            before = ch;
        }
    }
    bool MayHold(std::string_view word) const {
        if (word.size() > label_.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (!Has(chars_, static_cast<unsigned char>(word[i]))) return false;
            if (i + 1 < word.size() && !Has(pairs_, Pair(word[i], word[i + 1]))) return false;
        }
        return true;
    }

    std::string& label_;
    std::array<std::uint64_t, 16> chars_{};  // the first 4 words hold the 256 characters
    std::array<std::uint64_t, 16> pairs_{};
};

// Whether text holds an underscore: every marked ending below has one, and no replacement brings one.
bool HasMark(std::string_view text) {
    return text.find('_') != std::string_view::npos;
}

}  // namespace

void CleanLabelWords(std::string& label, std::string& op, bool functionRow, bool clearOperator) {
    if (clearOperator) op.clear();
    if (EqualsLower(TrimView(op), "inch")) op.clear();
    if (functionRow && op == "MET") op.clear();
    // A blank display label stays blank through every rule below.
    if (label.find_first_not_of(' ') == std::string::npos) {
        label.clear();
        return;
    }
    DropPrefix(label, "ROD");
    DropPrefix(label, "CFORM");
    WordRemover words(label);
    constexpr std::array<std::string_view, 15> kFunctionWords{"THRED", "BOLTS", "ADJST", "OPP", "HYP",
                                                              "FPT",   "CUT",   "P-DIA", "RPM", "FEED",
                                                              "TEETH", "DIA",   "R-TAP", "TAP", "ADJ "};
    for (std::string_view word : kFunctionWords) words.Remove(word);
    if (Contains(label, "MEM-")) {
        char memory[] = "MEM-0";
        for (char digit = '1'; digit <= '9'; ++digit) {
            memory[4] = digit;
            words.Remove(memory);
        }
    }
    constexpr std::array<std::string_view, 19> kVariableWords{
        "CONV", "RAD",   "AREA",  "CIRC",  "EXT",   "INT",    " MIN",  " MAX",  "TOTAL", "3WMAX",
        " MS ", "MINR-", "MINR+", "PTCH+", "PTCH-", "CLOSE ", "FREE ", "MAJR+", "MAJR-"};
    for (std::string_view word : kVariableWords) words.Remove(word);
    words.Swap("SMM", "MM");
    for (std::string_view word : {"3WMIN", "3WIRE", "WIRE ", "IDEAL", "THRD%", "ANGLE", "DEPTH"}) {
        words.Remove(word);
    }
    words.Swap("MEM-_", "MEM");
    for (std::string_view word : {"OC-OC", "Xoc", "Yoc"}) words.Remove(word);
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
    TrimInPlace(label);
    if (label == "S" || label == "SM") label.clear();
    if (Contains(label, "MS                    M")) label = "m";
    DropPrefix(label, "S ");
    Replace(label, " S ", "");
    Replace(label, "DRILLSIZE", "DRILL SIZE");
    Replace(label, "SQCM", "SQ CM");
    DropSuffix(label, " S");
}

void CleanLabelMarks(std::string& label, std::string& value) {
    CollapseSpacesInPlace(label);
    Replace(label, "STORED", "");
    UpperInPlace(label);
    TrimInPlace(label);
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

void LabelColumn(std::string& label) {
    if (label.size() < 4) return;  // shorter than every word below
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
    const bool marked = HasMark(label);
    if (marked) {
        for (const auto& [from, to] : kEndings) Replace(label, from, to);
    }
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
    for (const auto& [from, to] : kWords) {
        if (marked || !HasMark(from)) Replace(label, from, to);
    }
}

void OperatorColumn(std::string& op) {
    if (op.size() < 3) return;  // shorter than every word below
    const bool marked = HasMark(op);
    if (marked) Replace(op, "MEM-_", "");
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
    for (const auto& [from, to] : kEndings) {
        if (marked || !HasMark(from)) Replace(op, from, to);
    }
}

}  // namespace torvane::tape
