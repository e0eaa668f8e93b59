#include "journal/tape_words.h"

#include <array>
#include <bit>
#include <cstdint>

#include "journal/tape_strings.h"

namespace torvane::tape {
namespace {

using namespace std::string_view_literals;

// Inline: most labels differ from the part in the first character looked at.
inline void DropPrefix(std::string& s, std::string_view prefix) {
    if (StartsWith(s, prefix)) s.erase(0, prefix.size());
}

inline void DropSuffix(std::string& s, std::string_view suffix) {
    if (EndsWith(s, suffix)) s.resize(s.size() - suffix.size());
}

// The label's words, removed (or shortened) one after another as a chain of replacements would, in this
// order.
struct WordStep {
    std::string_view from;
    std::string_view to;
};
constexpr std::array<WordStep, 55> kWordSteps{{
    // Function words the row's operator names.
    {"THRED", ""},
    {"BOLTS", ""},
    {"ADJST", ""},
    {"OPP", ""},
    {"HYP", ""},
    {"FPT", ""},
    {"CUT", ""},
    {"P-DIA", ""},
    {"RPM", ""},
    {"FEED", ""},
    {"TEETH", ""},
    {"DIA", ""},
    {"R-TAP", ""},
    {"TAP", ""},
    {"ADJ ", ""},
    // The memories.
    {"MEM-1", ""},
    {"MEM-2", ""},
    {"MEM-3", ""},
    {"MEM-4", ""},
    {"MEM-5", ""},
    {"MEM-6", ""},
    {"MEM-7", ""},
    {"MEM-8", ""},
    {"MEM-9", ""},
    // Variable words.
    {"CONV", ""},
    {"RAD", ""},
    {"AREA", ""},
    {"CIRC", ""},
    {"EXT", ""},
    {"INT", ""},
    {" MIN", ""},
    {" MAX", ""},
    {"TOTAL", ""},
    {"3WMAX", ""},
    {" MS ", ""},
    {"MINR-", ""},
    {"MINR+", ""},
    {"PTCH+", ""},
    {"PTCH-", ""},
    {"CLOSE ", ""},
    {"FREE ", ""},
    {"MAJR+", ""},
    {"MAJR-", ""},
    {"SMM", "MM"},
    {"3WMIN", ""},
    {"3WIRE", ""},
    {"WIRE ", ""},
    {"IDEAL", ""},
    {"THRD%", ""},
    {"ANGLE", ""},
    {"DEPTH", ""},
    {"MEM-_", "MEM"},
    {"OC-OC", ""},
    {"Xoc", ""},
    {"Yoc", ""},
}};

// Per character, the steps whose word has it first, second and third. A step's word can be in a text only
// where three such characters stand in a row, so one look at the text's neighbouring characters rules out
// most steps.
struct WordStarts {
    std::array<std::uint64_t, 256> first{};
    std::array<std::uint64_t, 256> second{};
    std::array<std::uint64_t, 256> third{};
};
constexpr WordStarts MakeWordStarts() {
    WordStarts starts;
    for (std::size_t i = 0; i < kWordSteps.size(); ++i) {
        const std::string_view word = kWordSteps[i].from;
        starts.first[static_cast<unsigned char>(word[0])] |= std::uint64_t{1} << i;
        starts.second[static_cast<unsigned char>(word[1])] |= std::uint64_t{1} << i;
        starts.third[static_cast<unsigned char>(word[2])] |= std::uint64_t{1} << i;
    }
    return starts;
}
constexpr bool StepsFit() {
    // Every word has three characters to look for and does not start with two spaces, and every step that
    // finds its word shortens the text.
    for (const WordStep& step : kWordSteps) {
        if (step.from.size() < 3 || step.from.starts_with("  ") || step.to.size() >= step.from.size()) {
            return false;
        }
    }
    return kWordSteps.size() <= 64;
}
static_assert(StepsFit());
constexpr WordStarts kWordStarts = MakeWordStarts();

// The steps whose word may be in text.
std::uint64_t PossibleSteps(std::string_view text) {
    std::uint64_t steps = 0;
    std::size_t i = 0;
    while (i + 2 < text.size()) {
        // No word starts with two spaces; along a run of eight or more, none starts at the first seven.
        if (text[i] == ' ' && text[i + 1] == ' ') {
            i += i + 8 <= text.size() && text.substr(i, 8) == "        " ? 7 : 1;
            continue;
        }
        steps |= kWordStarts.first[static_cast<unsigned char>(text[i])] &
                 kWordStarts.second[static_cast<unsigned char>(text[i + 1])] &
                 kWordStarts.third[static_cast<unsigned char>(text[i + 2])];
        ++i;
    }
    return steps;
}

// Per character class, the steps whose word has a character of it.
struct StepsByClass {
    std::array<std::uint64_t, 64> steps{};
    std::uint64_t used = 0;  // the classes some word has
};
constexpr StepsByClass MakeStepsByClass() {
    StepsByClass table;
    for (std::size_t i = 0; i < kWordSteps.size(); ++i) {
        const std::uint64_t classes = char_classes::Of(kWordSteps[i].from);
        table.used |= classes;
        for (int c = 0; c < 64; ++c) {
            if ((classes >> c & 1) != 0) table.steps[static_cast<std::size_t>(c)] |= std::uint64_t{1} << i;
        }
    }
    return table;
}
constexpr StepsByClass kStepsByClass = MakeStepsByClass();

// The steps whose word's characters the label may all hold: every step but those needing a class the label
// lacks. The steps only remove characters (or make a word of the same ones), so the set holds for the whole
// chain.
std::uint64_t HeldSteps(const HeldChars& chars) {
    std::uint64_t ruledOut = 0;
    for (std::uint64_t missing = kStepsByClass.used & ~chars.Classes(); missing != 0;
         missing &= missing - 1) {
        ruledOut |= kStepsByClass.steps[static_cast<std::size_t>(std::countr_zero(missing))];
    }
    return ~ruledOut & ((std::uint64_t{2} << (kWordSteps.size() - 1)) - 1);
}

// The chain of word steps over label. A step whose word cannot be there changes nothing and is skipped; after
// a step that changed the label, the steps left are looked at again, if any may still apply.
void RemoveWords(std::string& label, const HeldChars& chars) {
    const std::uint64_t held = HeldSteps(chars);
    if (held == 0) return;  // no word has all its characters in the label
    std::uint64_t steps = PossibleSteps(label) & held;
    while (steps != 0) {
        const int i = std::countr_zero(steps);
        const WordStep& step = kWordSteps[static_cast<std::size_t>(i)];
        const std::size_t size = label.size();
        Replace(label, step.from, step.to);
        steps &= steps - 1;
        if (label.size() != size) {
            const std::uint64_t later = held & ~((std::uint64_t{2} << i) - 1);
            steps = later == 0 ? 0 : PossibleSteps(label) & later;
        }
    }
}

// Whether text holds an underscore: every marked ending below has one, and no replacement brings one.
bool HasMark(std::string_view text) {
    return text.find('_') != std::string_view::npos;
}

}  // namespace

void CleanLabelWords(std::string& label, std::string& op, bool functionRow, bool clearOperator,
                     HeldChars& chars) {
    if (clearOperator) op.clear();
    if (EqualsLower(TrimView(op), "inch")) op.clear();
    if (functionRow && op == "MET"sv) op.clear();
    // A blank display label stays blank through every rule below.
    if (chars.OnlySpaces() || AllSpaces(label)) {
        label.clear();
        return;
    }
    DropPrefix(label, "ROD");
    DropPrefix(label, "CFORM");
    RemoveWords(label, chars);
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
    if (label == "S"sv || label == "SM"sv) label.clear();
    // The searches below are skipped for a label without their characters: the steps above only removed
    // characters.
    if (chars.MayHold("MS") && Contains(label, "MS                    M")) {
        label = "m";
        chars.Add('m');
    }
    DropPrefix(label, "S ");
    if (chars.Has('S')) Replace(label, " S ", "");
    if (chars.Has('Z')) Replace(label, "DRILLSIZE", "DRILL SIZE");
    if (chars.Has('Q')) Replace(label, "SQCM", "SQ CM");
    DropSuffix(label, " S");
}

void CleanLabelMarks(std::string& label, std::string& value, const HeldChars& chars) {
    CollapseSpacesInPlace(label);
    // Skipped for a label without the characters they change.
    if (chars.MayHold("STORED")) Replace(label, "STORED", "");
    if (chars.HasLower()) UpperInPlace(label);
    TrimInPlace(label);
    DropSuffix(label, " MS");
    if (!EndsWith(label, "CU M") && !EndsWith(label, "SQ M")) DropSuffix(label, " M");
    DropPrefix(label, "MS ");
    if (label == "MS"sv) label.clear();
    if (label == "_ M"sv) label = "_";
    if (label == "_"sv) {
        label.clear();
        value.insert(0, "-");
    } else if (StartsWith(label, "_ ")) {
        label.erase(0, 2);
        value.insert(0, "-");
    }
}

void LabelColumn(std::string& label, const HeldChars& chars) {
    if (label.size() < 4) return;  // shorter than every word below
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kEndings{
        {{"CON_", ""},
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
    const bool marked = chars.Has('_') && HasMark(label);
    if (marked) {
        for (const auto& [from, to] : kEndings) Replace(label, from, to);
    }
    // "TTL= 12" reads "12 TTL=". The endings above bring no "=".
    if (chars.Has('=') && Contains(label, "TTL= "))
        label = label.substr(std::min<std::size_t>(5, label.size())) + " TTL=";
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kWords{
        {{"ANGLE S", "ANGLE"},
         {"AVG_", "AVG"},
         {"RIS_", "RISE"},
         {"ARE_", "AREA"},
         {"VOL_", "VOL"},
         {"_ 1/X", "1/X"},
         {"_ SQUARED", "SQUARED"},
         {"_ SQRT", "SQRT"}}};
    if (marked) {
        for (const auto& [from, to] : kWords) Replace(label, from, to);
    } else if (chars.MayHold("ANGLES")) {
        Replace(label, "ANGLE S", "ANGLE");  // the one word above without a mark
    }
}

void OperatorColumn(std::string& op, const HeldChars& chars) {
    if (op.size() < 3) return;  // shorter than every word below
    const bool marked = chars.Has('_') && HasMark(op);
    if (marked) Replace(op, "MEM-_", "");
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kEndings{
        {{"M+ _", "M+"},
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
    if (marked) {
        for (const auto& [from, to] : kEndings) Replace(op, from, to);
    } else {
        // The words above without a mark, in their order; each only where its characters are.
        if (chars.Has('=')) Replace(op, "TTL=", "");
        if (chars.MayHold("RCL")) Replace(op, "RCL", "");
    }
}

}  // namespace torvane::tape
