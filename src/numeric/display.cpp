// Refresh: the four display fields built from the message or the number, the label, the unit indicators,
// the fraction field and the indicator line.
#include "numeric/display.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "numeric/display_format.h"
#include "numeric/primitives.h"
#include "numeric/unit_table.h"

namespace torvane {

namespace display {

std::string LabelText(std::string_view text) {
    std::string label;
    AssignLabelText(label, text);
    return label;
}

void AssignLabelText(std::string& label, std::string_view text) {
    // Five characters written in place (the text is never the label's own): the text's first five, padded
    // with spaces when it is shorter.
    std::array<char, kLabelWidth> chars{' ', ' ', ' ', ' ', ' '};
    if (text.size() >= kLabelWidth) {
        std::memcpy(chars.data(), text.data(), kLabelWidth);
    } else {
        for (std::size_t i = 0; i < text.size(); ++i) chars[i] = text[i];
    }
    if (label.size() != kLabelWidth) label.resize(kLabelWidth);
    std::memcpy(label.data(), chars.data(), kLabelWidth);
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
    std::array<char, 8> text;  // the word padded with spaces, copied whole
    std::size_t length;
};
constexpr IndicatorWord Word(int index, std::string_view word) {
    IndicatorWord w{index, {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}, word.size()};
    for (std::size_t i = 0; i < word.size(); ++i) w.text[i] = word[i];
    return w;
}
constexpr std::array<IndicatorWord, 14> kIndicatorLine{{
    Word(kIndicatorMemory, "M"),
    Word(kIndicatorS, "S"),
    Word(kIndicatorMm, "MM"),
    Word(kIndicatorPerRev, "/REV"),
    Word(kIndicatorDrill, "DRILL"),
    Word(kIndicatorSize, "SIZE"),
    Word(kIndicatorCu, "CU"),
    Word(kIndicatorSq, "SQ"),
    Word(kIndicatorC, "C"),
    Word(kIndicatorM, "M"),
    Word(kIndicatorMetricM, "M"),
    Word(kIndicatorFeet, "FEET"),
    Word(kIndicatorInch, "INCH"),
    Word(kIndicatorPerMin, "/MIN"),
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

// The eight characters of a message as one word.
std::uint64_t Word8(std::string_view text) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data(), sizeof word);
    return word;
}
constexpr std::uint64_t kEachByte = 0x0101010101010101;

// Whether the text holds a point: the usual eight characters tested as one word for a byte equal to ".",
// else a plain loop, the texts being a few characters long.
bool HasPoint(std::string_view text) {
    if (text.size() == sizeof(std::uint64_t)) {
        const std::uint64_t points = Word8(text) ^ (kEachByte * '.');  // a zero byte where a point stands
        return ((points - kEachByte) & ~points & (kEachByte * 0x80)) != 0;
    }
    for (const char ch : text) {
        if (ch == '.') return true;
    }
    return false;
}

// The message text with its points put in, trimmed on the left and right-justified to 8 (9 with a point),
// written into out. Each point counter puts a point in at 9 - counter of the text as it stands (one less when
// it holds a point already); the text is merged with its points in one pass instead of inserts and erases.
void MainFieldText(const DisplayMessage& message, std::string& out) {
    const std::string_view text = message.text;
    const std::size_t size = text.size();
    bool point = HasPoint(text);
    // The points in text positions: a point stands before text[at[i]] (at the end for size).
    std::array<std::size_t, 2> at{};
    std::size_t points = 0;
    for (int counter : {message.points & 15, message.points >> 4}) {
        if (counter == 0) continue;
        if (point) --counter;
        const auto inserted =
            static_cast<std::size_t>(std::clamp(9 - counter, 0, static_cast<int>(size + points)));
        // Past the first point the inserted text is one longer than the message.
        at[points] = points == 1 && inserted > at[0] ? inserted - 1 : inserted;
        ++points;
        point = true;
    }
    if (points == 2 && at[1] < at[0]) std::swap(at[0], at[1]);

    // Leading spaces go: the text starts at its first other character or its first point.
    std::size_t first = 0;
    if (size == sizeof(std::uint64_t) && std::endian::native == std::endian::little) {
        // The usual eight characters: the first byte that is not a space is the lowest non-zero byte.
        const std::uint64_t others = Word8(text) ^ (kEachByte * ' ');
        first = others == 0 ? size : static_cast<std::size_t>(std::countr_zero(others) / 8);
    } else {
        while (first < size && text[first] == ' ') ++first;
    }
    if (points > 0) first = std::min(first, at[0]);
    const std::size_t kept = size - first + points;
    const std::size_t width = point ? 9 : 8;
    const std::size_t length = std::max(kept, width);

    if (out.size() != length) out.resize(length);
    char* to = out.data();
    // The padding: eight spaces written at once (the field is eight characters or more) and the text after
    // them, or a loop for a longer padding.
    const std::size_t padding = length - kept;
    if (padding <= 8) {
        std::memset(to, ' ', 8);
        to += padding;
    } else {
        for (std::size_t i = 0; i < padding; ++i) *to++ = ' ';
    }
    std::size_t next = 0;  // the next point to put in
    for (std::size_t i = first; i <= size; ++i) {
        while (next < points && at[next] == i) {
            *to++ = '.';
            ++next;
        }
        if (i < size) *to++ = text[i];
    }
}

// The point counters after display characters 5..12 of a number with this decimal byte are shifted in: each
// character steps the counters, and a point is marked after the character each of its counters names.
constexpr std::uint8_t PointsAfterNumber(std::uint8_t points, std::uint8_t decimal) {
    const int low = decimal & 15;
    const int high = (decimal & 240) / 16;
    for (int position = 5; position <= 12; ++position) {
        points = display::ShiftedPoints(points);
        if (position == 13 - low) points = display::MarkedPoints(points);
        if (position == 13 - high) points = display::MarkedPoints(points);
    }
    return points;
}
// The same from counters at 0 (a number shifted into a cleared message), for every decimal byte.
constexpr std::array<std::uint8_t, 256> kNumberPoints = [] {
    std::array<std::uint8_t, 256> points{};
    for (std::size_t decimal = 0; decimal < points.size(); ++decimal) {
        points[decimal] = PointsAfterNumber(0, static_cast<std::uint8_t>(decimal));
    }
    return points;
}();

// Display characters 5..12 of eRegX shifted into the message, with a point after the character its decimal
// byte's counters name.
void ShiftNumberIntoMessage(Calc& c) {
    const Register& x = c.reg(eRegX);
    const int low = x.decimal & 15;
    const int high = (x.decimal & 240) / 16;
    DisplayMessage& message = c.gtMessage;
    constexpr std::size_t kShown = 8;
    if (message.text.size() == kShown) {
        // Eight characters shifted into an eight-character message replace it: the text is set at once, and
        // the counters are stepped at once (looked up when they start at 0, as they nearly always do).
        std::memcpy(message.text.data(), x.mantissa.data() + 4, kShown);
        message.length = static_cast<std::uint8_t>(std::min<int>(message.length + kShown, 255));
        message.points =
            message.points == 0 ? kNumberPoints[x.decimal] : PointsAfterNumber(message.points, x.decimal);
        return;
    }
    for (int position = 5; position <= 12; ++position) {
        ShiftIntoMessage(c, x.mantissa[static_cast<std::size_t>(position - 1)]);
        if (position == 13 - low) MarkPoint(c);
        if (position == 13 - high) MarkPoint(c);
    }
}

// The main field, into out: a message set by the key's handler, else the number (or the entry) shifted into
// the message.
void BuildMainField(Calc& c, std::string& out) {
    if (c.gtMessage.length > 0) {
        SetUnitCode(c, eRegX, kUnitNone);
    } else {
        if (c.gbEntering) {
            display::FormatEntry(c);
        } else {
            display::FormatX(c);
        }
        if (c.gtMessage.length == 0) ShiftNumberIntoMessage(c);
    }
    MainFieldText(c.gtMessage, out);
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

// The label field, into out: a pending prefix (CONV, RCL, STORE) before the weight word of X or the key's
// own label; "/" in its first blank when X is a weight per volume.
void BuildLabelField(Calc& c, std::string& out) {
    const bool conv = HasKeyFlag(c, kKeySecond);
    const bool rcl = HasKeyFlag(c, kKeyRcl);
    const bool store = HasKeyFlag(c, kKeyStore);
    const std::string_view weight = WeightWord(UnitCode(c, eRegX));
    if (!weight.empty() && !conv && !rcl) c.gsLabel.assign(weight);
    if (conv) {
        out.assign("CONV ");
    } else if (rcl) {
        out.assign("RCL  ");
    } else if (store) {
        out.assign("STORE");
    } else {
        display::AssignLabelText(out, c.gsLabel);
    }
    if (c.gaiAnnunciator[kIndicatorPerVolume]) {
        const auto blank = out.find(' ');
        if (blank != std::string::npos) out[blank] = '/';
    }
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

// The indicator line, into out: "M" lit while the memory holds a count or all segments show, then the lit
// words, parted where they touch.
void BuildIndicatorLine(Calc& c, std::string& out) {
    if (!display::ZeroDigits(c.reg(eMemoryCount)) || c.gaiAnnunciator[kIndicatorAllSegments]) {
        c.gaiAnnunciator[kIndicatorMemory] = true;
    }
    std::array<bool, kIndicatorLine.size()> lit{};
    for (std::size_t i = 0; i < kIndicatorLine.size(); ++i) {
        lit[i] = c.gaiAnnunciator[static_cast<std::size_t>(kIndicatorLine[i].index)];
    }
    // The line starts as blanks and each lit word is copied as eight characters at its place (the longest
    // word being five, the overhang is blanks or is overwritten by the next word): 36 to 40 characters of
    // words and parting spaces, plus the last copy's overhang. The line is built aside and copied in two
    // fixed-size pieces, the second ending at its end.
    constexpr std::size_t kCopy = 8;
    constexpr std::size_t kShortest = 36;
    constexpr std::size_t kLongest = 40;
    std::array<char, kLongest + kCopy> line;
    std::memset(line.data(), ' ', line.size());
    std::size_t at = 0;
    for (std::size_t i = 0; i < kIndicatorLine.size(); ++i) {
        if (PartedBefore(lit, i)) ++at;
        const IndicatorWord& word = kIndicatorLine[i];
        if (lit[i]) std::memcpy(line.data() + at, word.text.data(), kCopy);
        at += word.length;
    }
    // The first piece ends where the second starts on the longest line, within the shortest line.
    static_assert(kShortest >= kLongest - kCopy);
    if (out.size() != at) out.resize(at);
    std::memcpy(out.data(), line.data(), kLongest - kCopy);
    std::memcpy(out.data() + at - kCopy, line.data() + at - kCopy, kCopy);
}

}  // namespace

int DisplayDenominator(const Calc& c) {
    if (c.gbFineFraction) return kFractionDenominators.back();
    const auto index = std::min<std::size_t>(c.gixDenominatorAccuracy, kFractionDenominators.size() - 1);
    return kFractionDenominators[index];
}

void Refresh(Calc& c) {
    auto& lit = c.gaiAnnunciator;
    std::copy_n(lit.begin(), kSavedIndicators, c.gaiSavedAnnunciator.begin());
    display::CopyLabel(c.gsSavedLabel, c.gsLabel);
    if (!c.gbCalculatorOn) {
        for (auto& field : c.gasDisplayField) field.clear();
        return;
    }

    ClearRegister(c, eRegFraction);
    c.gbNumberShown = false;

    if (lit[kIndicatorAllSegments]) {
        SetMessage(c, "8.8.8.8.8.8.8.8.");
        c.gsLabelPending.assign("88888");
        std::fill_n(lit.begin(), kAllSegmentsLast + 1, true);
        c.gtFraction.slot[0].assign("88");
        c.gtFraction.slot[2].assign("88");
        c.gtFraction.flags = 15;
    }

    if (!IsBlank(c.gsLabelPending)) {
        // Leading spaces move to the end.
        const std::string_view pending = c.gsLabelPending;
        const std::size_t first = pending.find_first_not_of(' ');
        c.gsLabel.assign(pending.substr(first)).append(pending.substr(0, first));
    }

    // Each field is built whole into its own string, whose buffer and length are kept from key to key.
    auto& [label, main, fraction, indicators] = c.gasDisplayField;
    try {
        BuildMainField(c, main);
        BuildLabelField(c, label);
        if (!IsBlank(main)) SetUnitIndicators(c);
        display::BuildFractionField(c, fraction);
    } catch (...) {
        // A rebuild that stops on an error leaves no field half built.
        for (auto& field : c.gasDisplayField) field.clear();
        throw;
    }
    BuildIndicatorLine(c, indicators);

    // The minus sign takes the main field's first character, or the label's fifth when the field is full.
    if (lit[kIndicatorNegative] && c.gbNumberShown) {
        if (!main.empty() && main.front() == ' ') {
            main.front() = '-';
        } else {
            label[display::kLabelWidth - 1] = '_';
        }
    }
}

void RestoreIndicators(Calc& c) {
    if (!c.gbKeepAnnunciators) return;
    std::copy(c.gaiSavedAnnunciator.begin(), c.gaiSavedAnnunciator.end(), c.gaiAnnunciator.begin());
    c.gsLabel = c.gsSavedLabel;
}

void ClearSavedImage(Calc& c) {
    c.gaiSavedAnnunciator.fill(false);
    c.gsSavedLabel.assign(display::kBlankLabel);
}

void ClearFraction(Calc& c) {
    for (auto& slot : c.gtFraction.slot) display::BlankSlot(slot);
    c.gtFraction.flags = 0;
}

}  // namespace torvane
