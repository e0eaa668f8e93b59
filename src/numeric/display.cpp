// Refresh: the four display fields built from the message or the number, the label, the unit indicators,
// the fraction field and the indicator line.
#include "numeric/display.h"

#include <algorithm>
#include <string>
#include <utility>

#include "numeric/display_format.h"
#include "numeric/primitives.h"
#include "numeric/unit_table.h"

namespace torvane {

namespace display {

std::string LabelText(std::string_view text) {
    std::string label(text.substr(0, std::min<std::size_t>(text.size(), kLabelWidth)));
    label.resize(kLabelWidth, ' ');
    return label;
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace display

namespace {

using display::IsBlank;
using display::LabelText;

// The indicator line: annunciator index and word at each line position (positions 14..16 have no word).
struct IndicatorWord {
    int index;
    std::string_view word;
};
constexpr std::array<IndicatorWord, 14> kIndicatorLine{{
    {kIndicatorMemory, "M"},
    {kIndicatorS, "S"},
    {kIndicatorMm, "MM"},
    {kIndicatorPerRev, "/REV"},
    {kIndicatorDrill, "DRILL"},
    {kIndicatorSize, "SIZE"},
    {kIndicatorCu, "CU"},
    {kIndicatorSq, "SQ"},
    {kIndicatorC, "C"},
    {kIndicatorM, "M"},
    {kIndicatorMetricM, "M"},
    {kIndicatorFeet, "FEET"},
    {kIndicatorInch, "INCH"},
    {kIndicatorPerMin, "/MIN"},
}};

// Lit words that would touch on the line are parted by a space: "S MM", "DRILL SIZE", "SQ CM" and "FEET
// INCH". Whether a space stands in front of the word at line position i, given which positions are lit.
constexpr bool PartedBefore(const std::array<bool, kIndicatorLine.size()>& lit, std::size_t i) {
    switch (i) {
        case 2:  // S MM
            return lit[1] && lit[2];
        case 5:  // DRILL SIZE
            return lit[4] && lit[5];
        case 8:  // SQ CM, when the M after C is lit too
            return lit[7] && lit[8] && lit[9];
        case 12:  // FEET INCH
            return lit[11] && lit[12];
        default:
            return false;
    }
}

constexpr int kSavedIndicators = 30;
constexpr int kAllSegmentsLast = 16;

// The message text with its points put in, trimmed on the left and right-justified to 8 (9 with a point).
std::string MainFieldText(const DisplayMessage& message) {
    std::string text = message.text;
    for (int counter : {message.points & 15, message.points >> 4}) {
        if (counter == 0) continue;
        if (text.find('.') != std::string::npos) --counter;
        const auto at = static_cast<std::size_t>(std::clamp(9 - counter, 0, static_cast<int>(text.size())));
        text.insert(at, 1, '.');
    }
    const auto first = text.find_first_not_of(' ');
    text.erase(0, first == std::string::npos ? text.size() : first);
    const std::size_t width = text.find('.') != std::string::npos ? 9 : 8;
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

// The main field: a message set by the key's handler, else the number (or the entry) shifted into the
// message.
std::string BuildMainField(Calc& c) {
    if (c.gtMessage.length > 0) {
        SetUnitCode(c, eRegX, kUnitNone);
    } else {
        if (c.gbEntering) {
            display::FormatEntry(c);
        } else {
            display::FormatX(c);
        }
        if (c.gtMessage.length == 0) {
            const Register& x = c.reg(eRegX);
            const int low = x.decimal & 15;
            const int high = (x.decimal & 240) / 16;
            for (int position = 5; position <= 12; ++position) {
                ShiftIntoMessage(c, x.mantissa[static_cast<std::size_t>(position - 1)]);
                if (position == 13 - low) MarkPoint(c);
                if (position == 13 - high) MarkPoint(c);
            }
        }
    }
    return MainFieldText(c.gtMessage);
}

std::string_view WeightWord(std::uint8_t unit) {
    switch (unit) {
        case kUnitTon:
            return "TON  ";
        case kUnitPound:
        case kUnitPoundPerCubicFoot:
            return "LBS  ";
        case kUnitMetricTon:
            return "MTON ";
        case kUnitKilogram:
            return "KG   ";
        case kUnitGram:
            return "GRAM ";
        default:
            return {};
    }
}

// The label field: a pending prefix (CONV, RCL, STORE) before the weight word of X or the key's own label;
// "/" in its first blank when X is a weight per volume.
std::string BuildLabelField(Calc& c) {
    const bool conv = HasKeyFlag(c, kKeySecond);
    const bool rcl = HasKeyFlag(c, kKeyRcl);
    const bool store = HasKeyFlag(c, kKeyStore);
    const std::string_view weight = WeightWord(UnitCode(c, eRegX));
    if (!weight.empty() && !conv && !rcl) c.gsLabel = std::string(weight);
    std::string label = conv ? "CONV " : rcl ? "RCL  " : store ? "STORE" : LabelText(c.gsLabel);
    if (c.gaiAnnunciator[kIndicatorPerVolume]) {
        const auto blank = label.find(' ');
        if (blank != std::string::npos) label[blank] = '/';
    }
    return label;
}

// The unit and dimension words of eRegX lit among the annunciators.
void SetUnitIndicators(Calc& c) {
    const std::uint8_t unit = UnitCode(c, eRegX);
    if (unit == kUnitNone || unit >= 40) return;
    auto& lit = c.gaiAnnunciator;
    const int dimension = unit & 3;
    if (dimension == 2) lit[kIndicatorSq] = true;
    if (dimension == 3) lit[kIndicatorCu] = true;
    // While a number is keyed in, the entry display lights "INCH" of a feet entry itself.
    const bool feetInch = dimension == 1 && !c.gbEntering;
    switch (UnitFamily(unit)) {
        case kUnitInch:
        case kUnitDecimalInch:
        case kUnitFractionInch:
            lit[kIndicatorInch] = true;
            break;
        case kUnitMillimetre:
            lit[kIndicatorM] = lit[kIndicatorMetricM] = true;
            break;
        case kUnitCentimetre:
            lit[kIndicatorC] = lit[kIndicatorM] = true;
            break;
        case kUnitMetre:
            lit[kIndicatorM] = true;
            break;
        case kUnitDecimalFeet:
            lit[kIndicatorFeet] = true;
            break;
        case kUnitFractionFeet:
            lit[kIndicatorFeet] = true;
            if (feetInch) lit[kIndicatorInch] = true;
            break;
        case kUnitFeet:
            // Feet in the decimal form are decimal feet; in the fraction form they show feet and inches.
            lit[kIndicatorFeet] = true;
            if (!c.gbLinearDecimal && feetInch) lit[kIndicatorInch] = true;
            break;
        default:
            break;
    }
}

// The indicator line: "M" lit while the memory holds a count or all segments show, then the lit words,
// parted where they touch.
// The line as built: at most 36 characters of words and spaces and four parting spaces.
struct IndicatorLine {
    std::array<char, 40> text;
    std::size_t length;
};

IndicatorLine BuildIndicatorLine(Calc& c) {
    if (!IsZero(c, eMemoryCount) || c.gaiAnnunciator[kIndicatorAllSegments]) {
        c.gaiAnnunciator[kIndicatorMemory] = true;
    }
    std::array<bool, kIndicatorLine.size()> lit{};
    for (std::size_t i = 0; i < kIndicatorLine.size(); ++i) {
        lit[i] = c.gaiAnnunciator[static_cast<std::size_t>(kIndicatorLine[i].index)];
    }
    IndicatorLine line{};
    for (std::size_t i = 0; i < kIndicatorLine.size(); ++i) {
        if (PartedBefore(lit, i)) line.text[line.length++] = ' ';
        const std::string_view word = kIndicatorLine[i].word;
        for (const char ch : word) line.text[line.length++] = lit[i] ? ch : ' ';
    }
    return line;
}

}  // namespace

int DisplayDenominator(const Calc& c) {
    if (c.gbFineFraction) return kFractionDenominators.back();
    const auto index = std::min<std::size_t>(c.gixDenominatorAccuracy, kFractionDenominators.size() - 1);
    return kFractionDenominators[index];
}

void Refresh(Calc& c) {
    auto& lit = c.gaiAnnunciator;
    for (auto& field : c.gasDisplayField) field.clear();
    std::copy_n(lit.begin(), kSavedIndicators, c.gaiSavedAnnunciator.begin());
    c.gsSavedLabel = c.gsLabel;
    if (!c.gbCalculatorOn) return;

    ClearRegister(c, eRegFraction);
    c.gbNumberShown = false;

    if (lit[kIndicatorAllSegments]) {
        SetMessage(c, "8.8.8.8.8.8.8.8.");
        c.gsLabelPending = "88888";
        std::fill_n(lit.begin(), kAllSegmentsLast + 1, true);
        c.gtFraction.slot[0] = "88";
        c.gtFraction.slot[2] = "88";
        c.gtFraction.flags = 15;
    }

    if (!IsBlank(c.gsLabelPending)) {
        // Leading spaces move to the end.
        const std::string& pending = c.gsLabelPending;
        const std::size_t first = pending.find_first_not_of(' ');
        c.gsLabel = pending.substr(first) + pending.substr(0, first);
    }

    std::string main = BuildMainField(c);
    std::string label = BuildLabelField(c);
    if (!IsBlank(main)) SetUnitIndicators(c);
    std::string fraction = display::BuildFractionField(c);
    const IndicatorLine line = BuildIndicatorLine(c);

    // The minus sign takes the main field's first character, or the label's fifth when the field is full.
    if (lit[kIndicatorNegative] && c.gbNumberShown) {
        if (!main.empty() && main.front() == ' ') {
            main.front() = '-';
        } else {
            label[display::kLabelWidth - 1] = '_';
        }
    }

    c.gasDisplayField[0] = std::move(label);
    c.gasDisplayField[1] = std::move(main);
    c.gasDisplayField[2] = std::move(fraction);
    // Into the field's own buffer: the line is longer than a short string and is rebuilt after every key.
    c.gasDisplayField[3].assign(line.text.data(), line.length);
}

void RestoreIndicators(Calc& c) {
    if (!c.gbKeepAnnunciators) return;
    std::copy(c.gaiSavedAnnunciator.begin(), c.gaiSavedAnnunciator.end(), c.gaiAnnunciator.begin());
    c.gsLabel = c.gsSavedLabel;
}

void ClearSavedImage(Calc& c) {
    c.gaiSavedAnnunciator.fill(false);
    c.gsSavedLabel = std::string(display::kBlankLabel);
}

void ClearFraction(Calc& c) {
    c.gtFraction.slot.fill("  ");
    c.gtFraction.flags = 0;
}

}  // namespace torvane
