#include "journal/tape_value.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <string_view>

namespace torvane {
namespace {

struct ValueCase {
    const char* name;
    const char* value;
    int places;
    bool trailingZeros;
    const char* written;
    char separator = '.';
};

class TapeValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(TapeValue, IsRoundedAndPadded) {
    const ValueCase& v = GetParam();
    EXPECT_EQ(FormatTapeValue(v.value, TapeFormat{v.places, v.trailingZeros}, false, v.separator), v.written);
}

INSTANTIATE_TEST_SUITE_P(
    Values, TapeValue,
    ::testing::Values(ValueCase{"OnePlaceRoundsHalfUp", "2.25", 1, false, "2.3"},
                      ValueCase{"CarryIntoWholePartWithZeros", "2.96", 1, true, "3.0"},
                      ValueCase{"CarryIntoWholePartWithoutZeros", "2.96", 1, false, "3."},
                      ValueCase{"TwoPlacesDropTrailingZero", "2.50", 2, false, "2.5"},
                      ValueCase{"TwoPlacesAllZerosVanish", "3.00", 2, false, "3."},
                      ValueCase{"ZerosPadShortDecimals", "2.5", 3, true, "2.500"},
                      ValueCase{"CarryThroughNines", "9.995", 2, false, "10."},
                      ValueCase{"NegativeRoundsAwayFromZero", "-2.25", 1, false, "-2.3"},
                      ValueCase{"ZeroPlacesHalfMovesUp", "2.5", 0, false, "3."},
                      ValueCase{"ZeroPlacesBelowHalfStays", "2.4", 0, true, "2."},
                      ValueCase{"ZeroPlacesNegativeToMinusOne", "-0.6", 0, false, "-1."},
                      ValueCase{"RoundedToZeroHasNoSign", "-0.4", 0, false, "0."},
                      ValueCase{"SmallNegativeRoundedToZero", "-0.004", 2, true, "0.00"},
                      ValueCase{"BelowOneKeepsItsZero", "0.2380", 2, false, "0.24"},
                      ValueCase{"FloatKeepsTheDisplay", "2.2500", 5, true, "2.2500"},
                      ValueCase{"RawEntryUnchanged", "5.5^", 1, false, "5.5^"},
                      ValueCase{"FractionKeepsItsDigits", "7. 3/4", 2, true, "7. 3/4"},
                      ValueCase{"DegreesMinutesSecondsUnchanged", "12.18.16", 1, false, "12.18.16"},
                      ValueCase{"NegativeExponentWrittenPlain", "1.25E-3", 4, false, "0.0013"},
                      ValueCase{"UnreadableExponentUnchanged", "1.2E-X", 2, false, "1.2E-X"},
                      ValueCase{"LocaleSeparator", "2,25", 1, false, "2,3", ','}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return info.param.name; });

TEST(TapeValue, AValueBeingTypedIsNotNormalised) {
    // While typing, a leading zero stays and the digits are only rounded.
    EXPECT_EQ(FormatTapeValue("0.25", TapeFormat{1, false}, true, '.'), "0.3");
    EXPECT_EQ(FormatTapeValue("12", TapeFormat{2, true}, true, '.'), "12");
}

// The passes of the value's clean-up as a plain chain, every one run whatever the text holds: what the row
// writer's value steps must give.
void ChainReplace(std::string& s, std::string_view from, std::string_view to) {
    std::string out;
    std::size_t at = 0;
    for (std::size_t hit = s.find(from); hit != std::string::npos; hit = s.find(from, at)) {
        out.append(s, at, hit - at).append(to);
        at = hit + from.size();
    }
    s = out.append(s, at);
}
void ChainTrim(std::string& s) {
    s.erase(0, s.find_first_not_of(" \t\r\n"));
    s.erase(s.find_last_not_of(" \t\r\n") + 1);
}
void ChainCollapse(std::string& s) {
    while (s.find("  ") != std::string::npos) ChainReplace(s, "  ", " ");
}
void ChainDropBreaks(std::string& s) {
    ChainReplace(s, "\r", "");
    ChainReplace(s, "\n", "");
}

void ChainedCleanValueText(std::string& value) {
    ChainCollapse(value);
    for (char& ch : value) {
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    }
    ChainReplace(value, "//", "/");
    ChainReplace(value, " / ", "/");
    if (value.ends_with('_')) value.back() = '-';
}

bool ChainedValueColumn(std::string& value, const ValueColumnInputs& in) {
    const char separator = in.separator;
    ChainDropBreaks(value);
    ChainTrim(value);
    if (in.entryBar) {
        if (!value.empty() && value.back() == separator) value.pop_back();
        ChainReplace(value, std::string{separator, '\xAF'}, "^ -");
    }
    if (in.op.ends_with('_') && !value.starts_with('-')) value.insert(0, "-");
    bool overflow = false;
    if (value.find("OFLO") != std::string::npos) {
        value = "OFLO";
        overflow = true;
    } else if (value.find('/') == std::string::npos && in.fraction.find('/') != std::string_view::npos) {
        std::string fraction(in.fraction);
        ChainDropBreaks(fraction);
        ChainReplace(fraction, "//", "/");
        value += ' ' + fraction;
        ChainCollapse(value);
        ChainReplace(value, " / ", "/");
    }
    ChainTrim(value);
    if (value.ends_with('/')) value.pop_back();
    const bool raw = value.find('^') != std::string::npos;
    ChainReplace(value, "^", "");
    ChainCollapse(value);
    ChainTrim(value);
    if (value.starts_with("- ")) value.erase(1, 1);
    if (tape::IsPlainNumber(value, separator) && value.find(separator) == std::string::npos)
        value += separator;
    if (in.format.Rounds() && !raw && value.find(separator) != std::string::npos) {
        value = FormatTapeValue(value, in.format, in.entering, separator);
    }
    if (in.separatorRow) value.clear();
    ChainReplace(value, "--", "-");
    return overflow;
}

// Values made of the display's digits, separators, spaces, line breaks, fraction bars, marks and words, with
// every other input drawn too: the row writer's steps, which skip the passes a value cannot need, give what
// the full chain gives on every one.
TEST(TapeValue, ValueStepsMatchPlainChain) {
    const std::array<std::string_view, 30> pieces{
        "1",    "25", ".",  ",",  " ",  "  ", "        ", "/", "//",   " / ", "^", "\xAF", "-", "--",    "_",
        "OFLO", "OF", "LO", "\r", "\n", "\t", "e",        "E", "rror", "3/4", "'", "\xB0", "0", "ERROR", "x"};
    const std::array<std::string_view, 7> fractions{"", "      ", "3/4", " //8", "\n/16", "1 / 2", "9"};
    const std::array<std::string_view, 5> ops{"", "+", "_", "X_", "\xF7"};
    std::mt19937 random(23);
    for (int n = 0; n < 30000; ++n) {
        std::string text;
        const auto count = 1 + random() % 7;
        for (unsigned i = 0; i < count; ++i) text += pieces[random() % pieces.size()];
        ValueColumnInputs in;
        in.op = ops[random() % ops.size()];
        in.fraction = fractions[random() % fractions.size()];
        in.entryBar = random() % 4 == 0;
        in.separator = random() % 3 == 0 ? ',' : '.';
        in.format = TapeFormat{static_cast<int>(random() % 6), random() % 2 == 0};
        in.entering = random() % 2 == 0;
        in.separatorRow = random() % 16 == 0;
        SCOPED_TRACE("[" + text + "] fraction [" + std::string(in.fraction) + "] op [" + std::string(in.op) +
                     "] bar " + std::to_string(in.entryBar) + " separator " + in.separator);

        std::string expected = text;
        ChainedCleanValueText(expected);
        std::string cleaned = text;
        CleanValueText(cleaned);
        ASSERT_EQ(cleaned, expected);

        // The column starts from the cleaned value, and from any text at all.
        for (const std::string& start : {cleaned, text}) {
            std::string chained = start;
            const bool chainedOverflow = ChainedValueColumn(chained, in);
            std::string column = start;
            std::string scratch = "left over";
            const bool overflow = ValueColumn(column, in, scratch);
            ASSERT_EQ(column, chained) << "from [" << start << "]";
            ASSERT_EQ(overflow, chainedOverflow);
        }
    }
}

TEST(TapeValue, ValueColumnCases) {
    struct Case {
        const char* value;
        const char* fraction;
        bool entryBar;
        const char* op;
        const char* written;
        bool overflow;
    };
    const Case cases[] = {
        {"12.5", "", false, "", "12.5", false},
        {"7", "", false, "", "7.", false},
        {"- 4.", "", false, "", "-4.", false},
        {"3.", "3/4", false, "", "3. 3/4", false},
        {"3. 1/2", "3/4", false, "", "3. 1/2", false},  // a value with its own fraction keeps it
        {"5.\xAF"
         "2",
         "", true, "", "5 -2", false},  // a raw entry's mark is dropped, its spaces made one
        {"4.", "", false, "X_", "-4.", false},
        {"1.E OFLO", "", false, "+", "OFLO", true},
        {"2 \n 3", "", false, "", "2 3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ValueColumnInputs in;
        in.op = c.op;
        in.fraction = c.fraction;
        in.entryBar = c.entryBar;
        std::string value = c.value;
        std::string scratch;
        EXPECT_EQ(ValueColumn(value, in, scratch), c.overflow);
        EXPECT_EQ(value, c.written);
    }
}

}  // namespace
}  // namespace torvane
