// The key tables of the full and Lite layouts.
#include "engine/key_table.h"

namespace torvane {
namespace {

using enum Routine;

// Full layout (model index 0): 6141 and 6145.
constexpr auto kFullLayout = std::to_array<KeyDef>({
    // main legend, second legend, map legend, default character, normal routine, second-function routine
    {"&0", "Wt/Vol", "0", '0', Digit, WeightPerVolume},
    {"&1", "Kg", "1", '1', Digit, Kilograms},
    {"&2", "grams", "2", '2', Digit, Grams},
    {"&3", "metric tons", "3", '3', Digit, MetricTons},
    {"&4", "lb", "4", '4', Digit, Pounds},
    {"&5", "cm", "5", '5', Digit, Centimetres},
    {"&6", "Tons", "6", '6', Digit, Tons},
    {"&7", "Feet", "7", '7', Digit, Feet},
    {"&8", "Alpha", "8", '8', Digit, AlphaMode},
    {"&9", "m", "9", '9', Digit, Metres},
    {"&-", "+/-", "--", '-', Subtract, ChangeSign},
    {"&+", "Pi", "+", '+', Add, Pi},
    {"&/", "1/x", "/", '/', Divide, Reciprocal},
    {"&*", "AC", "X", '*', Multiply, AllClear},
    {"&=", "Tape", "=", '=', Equals, TapeReview},
    {"Conv(&X)", "", "Conv", 'v', SecondFunction, SecondFunction},
    {"On/&C", "", "On/C", 'n', OnClear, OnClear},
    {"Timeout(&;)", "", "---", '@', Timeout, Timeout},
    {"Off(&Z)", "", "Off", 'f', Off, Off},
    {"&.", "Deg<>DMS", ".", '.', DecimalPoint, DegreesDms},
    {"Store(&Q)", "Prefs", "Stor", 's', StorePrefix, PreferenceMode},
    {"&Rcl", "MR/C", "Rcl", 'l', RecallPrefix, RecallPrefix},
    {"&M+", "M-", "M+", ' ', MemoryPlus, MemoryMinus},
    {"Cut &Speed", "Rd Chip Thn", "CutSpeed", 't', CuttingSpeed, RadialChipThinning},
    {"RPM (&k)", "3WMeasure", "RPM", 'r', SpindleSpeed, ThreeWireMeasure},
    {"Feed Rate (&j)", "Wire Size", "FeedRate", 'e', FeedRate, WireSize},
    {"Bolt Pattern (&Y)", "Thread Class", "BoltPattern", 'b', BoltPattern, ThreadClass},
    {"&Thread Size", "%Thread", "ThreadSize", 'h', ThreadSize, PercentThread},
    {"# Teeth (&v)", "Sine", "#Teeth", '#', NumberOfTeeth, Sine},
    {"&Feed/Tooth", "Cosine", "Feed/Tooth", 'o', FeedPerTooth, Cosine},
    {"Cut F&eed", "Tangent", "CutFeed", 'c', CuttingFeed, Tangent},
    {"D&iameter", "Radius", "Diam", 'd', Diameter, Radius},
    {"Dri&ll Size", "Drill Point", "DrillSize", 'z', DrillSize, DrillPoint},
    {"Adj (x) (&n)", "ArcSine", "Adj", 'a', Adjacent, ArcSine},
    {"Opp (y) (&g)", "ArcCos", "Opp", 'p', Opposite, ArcCosine},
    {"Hyp (r) (&d)", "ArcTangent", "Hyp", 'y', Hypotenuse, ArcTangent},
    {"Angle (&P)", "", "Angle", 'g', Angle, Angle},
    {"&%", "x^2", "%", '%', Percent, Square},
    {"mm (&w)", "", "mm", 'm', Millimetres, Millimetres},
    {"Inc&h", "", "Inch", 'i', Inches, Inches},
    {"&\\", "", "\\", '\\', FractionBar, FractionBar},
    {"1/1000\" (&u)", "", "/1000", '"', Thousandths, Thousandths},
    {"", "SqRoot", "<-", '<', Backspace, SquareRoot},  // hidden: no button, but typed "<" reaches it
    {"", "", "---", ';', None, None},
    {"", "", "", '\0', None, None},
    {"", "", "", '\0', None, None},
    {"", "", "", '\0', None, None},
});
static_assert(kFullLayout.size() == keys::kKeyCount);

// Lite layout (model index 1): the machinist keys of full-layout codes 23..32 and % moved five places up, the
// triangle keys dropped. Codes 0..22 and 38..41 are the full layout's.
constexpr auto kLiteLayout = std::to_array<KeyDef>({
    {"&0", "Wt/Vol", "0", '0', Digit, WeightPerVolume},
    {"&1", "Kg", "1", '1', Digit, Kilograms},
    {"&2", "grams", "2", '2', Digit, Grams},
    {"&3", "metric tons", "3", '3', Digit, MetricTons},
    {"&4", "lb", "4", '4', Digit, Pounds},
    {"&5", "cm", "5", '5', Digit, Centimetres},
    {"&6", "Tons", "6", '6', Digit, Tons},
    {"&7", "Feet", "7", '7', Digit, Feet},
    {"&8", "Alpha", "8", '8', Digit, AlphaMode},
    {"&9", "m", "9", '9', Digit, Metres},
    {"&-", "+/-", "--", '-', Subtract, ChangeSign},
    {"&+", "Pi", "+", '+', Add, Pi},
    {"&/", "1/x", "/", '/', Divide, Reciprocal},
    {"&*", "AC", "X", '*', Multiply, AllClear},
    {"&=", "Tape", "=", '=', Equals, TapeReview},
    {"Conv(&X)", "", "Conv", 'v', SecondFunction, SecondFunction},
    {"On/&C", "", "On/C", 'n', OnClear, OnClear},
    {"Timeout(&;)", "", "---", '@', Timeout, Timeout},
    {"Off(&Z)", "", "Off", 'f', Off, Off},
    {"&.", "Deg<>DMS", ".", '.', DecimalPoint, DegreesDms},
    {"Store(&Q)", "Prefs", "Stor", 's', StorePrefix, PreferenceMode},
    {"&Rcl", "MR/C", "Rcl", 'l', RecallPrefix, RecallPrefix},
    {"&M+", "M-", "M+", ' ', MemoryPlus, MemoryMinus},
    // Hidden keys: pressing them does nothing.
    {"", "", "", '\0', Nothing, Nothing},
    {"", "", "", '\0', Nothing, Nothing},
    {"", "", "", '\0', Nothing, Nothing},
    {"", "", "", '\0', Nothing, Nothing},
    {"", "", "", '\0', Nothing, Nothing},
    // Only Bolt Pattern and Drill Size carry a second function here: Angle and x^2.
    {"Cut &Speed", "", "CutSpeed", 't', CuttingSpeed, CuttingSpeed},
    {"RPM (&k)", "", "RPM", 'r', SpindleSpeed, SpindleSpeed},
    {"Feed Rate (&j)", "", "FeedRate", 'e', FeedRate, FeedRate},
    {"Bolt Pattern (&Y)", "Angle", "BoltPattern", 'b', BoltPattern, Angle},
    {"&Thread Size", "", "ThreadSize", 'h', ThreadSize, ThreadSize},
    {"# Teeth (&v)", "", "#Teeth", '#', NumberOfTeeth, NumberOfTeeth},
    {"&Feed/Tooth", "", "Feed/Tooth", 'o', FeedPerTooth, FeedPerTooth},
    {"Cut F&eed", "", "CutFeed", 'c', CuttingFeed, CuttingFeed},
    {"D&iameter", "", "Diam", 'd', Diameter, Diameter},
    {"Dri&ll Size", "x^2", "DrillSize", 'z', DrillSize, Square},
    {"mm (&w)", "", "mm", 'm', Millimetres, Millimetres},
    {"Inc&h", "", "Inch", 'i', Inches, Inches},
    {"&\\", "", "\\", '\\', FractionBar, FractionBar},
    {"1/1000\" (&u)", "", "/1000", '"', Thousandths, Thousandths},
    {"&%", "SqRoot", "%", '%', Percent, SquareRoot},
    {"", "", "---", ';', None, None},
    {"", "", "", '\0', None, None},
    {"", "", "", '\0', None, None},
    {"", "", "", '\0', None, None},
});
static_assert(kLiteLayout.size() == keys::kKeyCount);

// The rows the two layouts share must stay identical.
constexpr bool SharedRowsMatch() {
    for (int code = 0; code < keys::kKeyCount; ++code) {
        const bool shared = code <= keys::kKeyMPlus ||
                            (code >= keys::kKeyMm && code <= keys::kKeyThousandths) ||
                            code >= keys::kKeySpare43;
        if (shared &&
            !(kFullLayout[static_cast<std::size_t>(code)] == kLiteLayout[static_cast<std::size_t>(code)])) {
            return false;
        }
    }
    return true;
}
static_assert(SharedRowsMatch());

constexpr KeyDef kNoKey{"", "", "", '\0', None, None};

constexpr std::array<ModelListEntry, kModelListSize> kModelList{{
    {"6141 Machinist", true},
    {"6142 Machinist Lite", true},
}};

}  // namespace

const KeyDef& KeyDefinition(int model, int code) {
    if (code < 0 || code >= keys::kKeyCount) return kNoKey;
    const auto index = static_cast<std::size_t>(code);
    if (model == kModelFull) return kFullLayout[index];
    if (model == kModelLite) return kLiteLayout[index];
    return kNoKey;
}

Routine NormalRoutine(int model, int code) {
    return KeyDefinition(model, code).normal;
}

Routine SecondRoutine(int model, int code) {
    return KeyDefinition(model, code).second;
}

bool KeyVisible(int model, int code) {
    return !KeyDefinition(model, code).mainLegend.empty();
}

std::string StripAccelerator(std::string_view legend) {
    std::string text;
    text.reserve(legend.size());
    for (std::size_t i = 0; i < legend.size(); ++i) {
        // "&" marks the next character; a doubled "&" stands for the character itself.
        if (legend[i] == '&' && i + 1 < legend.size()) ++i;
        text.push_back(legend[i]);
    }
    return text;
}

std::string KeyCaption(int model, int code) {
    return StripAccelerator(KeyDefinition(model, code).mainLegend);
}

int AccuracyShortcut(int code) {
    switch (code) {
        case keys::kKey2:
            return 0;  // 1/2
        case keys::kKey4:
            return 1;  // 1/4
        case keys::kKey8:
            return 2;  // 1/8
        case keys::kKey1:
            return 3;  // 1/16
        case keys::kKey3:
            return 4;  // 1/32
        case keys::kKey6:
            return 5;  // 1/64
        default:
            return -1;
    }
}

const std::array<ModelListEntry, kModelListSize>& ModelList() {
    return kModelList;
}

std::string_view ModelName(int model) {
    if (model < 0 || model >= kModelListSize) return {};
    return kModelList[static_cast<std::size_t>(model)].name;
}

}  // namespace torvane
