#include "journal/tape_value.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace torvane
