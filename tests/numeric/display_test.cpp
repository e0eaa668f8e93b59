/*
 * Checks the text that Refresh puts into the calculator's four display fields. The DisplayImage
 * fixture turns the calculator on, and Show clears the message and fraction, puts a register in X,
 * calls Refresh and reads gasDisplayField[0] to [3] back as an Image of label, main field,
 * fraction field and indicator line. Parameterized tables cover finished values, plain and in
 * units, fractions, angles and the number being keyed in, where Refresh reads eRegEntry and the
 * EntryBuffer instead. The other tests cover labels, indicators and the saved image, and the
 * writers that fill the message, label and fraction before Refresh runs.
 */
#include "numeric/display.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "numeric/primitives.h"
#include "numeric/register_text.h"
#include "numeric/unit_table.h"

namespace torvane {
namespace {

using test::Num;
using test::Reg;

// The four fields: label, main, fraction, indicator line.
struct Image {
    std::string label;
    std::string main;
    std::string fraction;
    std::string line;
    // Defaulted equality compares all four strings, so one EXPECT_EQ covers the whole image; the
    // printer below brackets each field so that leading and trailing spaces show in a failure.
    bool operator==(const Image&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Image& image) {
    return out << "[" << image.label << "][" << image.main << "][" << image.fraction << "][" << image.line
               << "]";
}

std::string Spaces(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}
// An indicator line: n spaces, the lit words as they stand on the line, then m spaces.
std::string Words(int before, std::string_view words, int after) {
    return Spaces(before) + std::string(words) + Spaces(after);
}

// The indicator line is 36 characters with every word dark, and each word has fixed columns in the
// order listed in the combination test, so FEET starts at column 24 and INCH at 28; a parted pair
// such as "FEET INCH" makes the line one longer (24 + 9 + 4 = 37).
const std::string kNoWords = Spaces(36);
const std::string kBlankLabel = "     ";
const std::string kNoFraction = "      ";
const std::string kFeetWords = Words(24, "FEET", 8);
const std::string kInchWords = Words(28, "INCH", 4);
const std::string kFeetInchWords = Words(24, "FEET INCH", 4);
const std::string kDegreeFraction = "\xBA     ";

class DisplayImage : public ::testing::Test {
  protected:
    // Every test starts with the calculator on, since with gbCalculatorOn false Refresh leaves all
    // four fields empty.
    DisplayImage() {
        c.gbCalculatorOn = true;
        c.gixDenominatorAccuracy = 3;  // sixteenths
    }

    Image Shown() const {
        return {c.gasDisplayField[0], c.gasDisplayField[1], c.gasDisplayField[2], c.gasDisplayField[3]};
    }
    // A new key's image: the key cycle clears the message and the fraction field before the handler runs.
    Image Show(const Register& x) {
        ClearMessage(c);
        ClearFraction(c);
        c.reg(eRegX) = x;
        Refresh(c);
        return Shown();
    }

    Calc c;
};

// --- Finished values ---

struct Settings {
    // Each ShownValue test copies all five fields into the calculator before Show, so rows that
    // give no Settings run with these values.
    int decimals = -2;
    int accuracy = 3;
    bool fixedFraction = false;
    bool fineFraction = false;
    bool linearDecimal = false;
};

struct ValueCase {
    const char* name;
    const char* value;
    std::uint8_t unit;
    Image expected;
    Settings settings{};
};

std::ostream& operator<<(std::ostream& out, const ValueCase& row) {
    return out << row.name;
}

class ShownValue : public DisplayImage, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ShownValue, BuildsTheFourFields) {
    const ValueCase& row = GetParam();
    c.giDisplayDecimals = static_cast<std::int16_t>(row.settings.decimals);
    c.gixDenominatorAccuracy = static_cast<std::uint8_t>(row.settings.accuracy);
    c.gbFixedFraction = row.settings.fixedFraction;
    c.gbFineFraction = row.settings.fineFraction;
    c.gbLinearDecimal = row.settings.linearDecimal;
    EXPECT_EQ(Show(Num(row.value, row.unit)), row.expected);
}

// The row name becomes the suffix of the test name, so names must be unique across a table and
// made of letters and digits, as gtest requires.
std::string CaseName(const ::testing::TestParamInfo<ValueCase>& info) {
    return info.param.name;
}

const ValueCase kPlainNumbers[] = {
    {"Zero", "0", 0, {kBlankLabel, "       0.", kNoFraction, kNoWords}},
    {"TwelveAndAHalf", "12.5", 0, {kBlankLabel, "     12.5", kNoFraction, kNoWords}},
    {"WholeNumberShowsItsPoint", "5", 0, {kBlankLabel, "       5.", kNoFraction, kNoWords}},
    {"Half", "0.5", 0, {kBlankLabel, "      0.5", kNoFraction, kNoWords}},
    {"EightSignificantDigits", "123456.789", 0, {kBlankLabel, "123456.79", kNoFraction, kNoWords}},
    {"EightDigitInteger", "12345678", 0, {kBlankLabel, "12345678.", kNoFraction, kNoWords}},
    {"BelowHalfOfTheSeventhDecimal", "0.000000049", 0, {kBlankLabel, "       0.", kNoFraction, kNoWords}},
    {"HalfOfTheSeventhDecimal", "0.00000005", 0, {kBlankLabel, "0.0000001", kNoFraction, kNoWords}},
    {"LargeNumberDecimalsInFraction", "1234567.891", 0, {kBlankLabel, " 1234567.", "89    ", kNoWords}},
    {"LargestThatFits", "99999999.99", 0, {kBlankLabel, "99999999.", "99    ", kNoWords}},
    {"LargeNumberWithNoDecimals", "1000000", 0, {kBlankLabel, " 1000000.", kNoFraction, kNoWords}},
    {"Overflow", "99999999.995", 0, {kBlankLabel, "  OFLO  ", kNoFraction, kNoWords}},
    {"NegativeGetsTheFirstCharacter", "-1234.5", 0, {kBlankLabel, "-  1234.5", kNoFraction, kNoWords}},
    {"NegativeFullFieldMarksTheLabel", "-12345678", 0, {"    _", "12345678.", kNoFraction, kNoWords}},
    {"NegativeRoundedToZeroHasNoSign", "-0.00000001", 0, {kBlankLabel, "       0.", kNoFraction, kNoWords}},
    // Fixed decimals.
    {"FixedTwo", "12.5", 0, {kBlankLabel, "    12.50", kNoFraction, kNoWords}, {.decimals = 2}},
    {"FixedTwoOfWhole", "5", 0, {kBlankLabel, "     5.00", kNoFraction, kNoWords}, {.decimals = 2}},
    {"FixedTwoRoundsHalfUp", "2.345", 0, {kBlankLabel, "     2.35", kNoFraction, kNoWords}, {.decimals = 2}},
    {"FixedTwoRoundsDown", "2.3449", 0, {kBlankLabel, "     2.34", kNoFraction, kNoWords}, {.decimals = 2}},
    {"FixedTwoOfTooSmall", "0.001", 0, {kBlankLabel, "     0.00", kNoFraction, kNoWords}, {.decimals = 2}},
    {"FixedNoneRoundsHalfUp", "12.5", 0, {kBlankLabel, "      13.", kNoFraction, kNoWords}, {.decimals = 0}},
    {"FixedFourLimitedToEightDigits",
     "123456.123456",
     0,
     {kBlankLabel, "123456.12", kNoFraction, kNoWords},
     {.decimals = 4}},
    {"FixedNineKeepsEightDigits",
     "1.23456789",
     0,
     {kBlankLabel, "1.2345679", kNoFraction, kNoWords},
     {.decimals = 9}},
    {"LargeNumberIgnoresFixedDecimals",
     "1234567.891",
     0,
     {kBlankLabel, " 1234567.", "89    ", kNoWords},
     {.decimals = 4}},
};
INSTANTIATE_TEST_SUITE_P(PlainNumbers, ShownValue, ::testing::ValuesIn(kPlainNumbers), CaseName);

// Values are shown converted: 66 held in inches shows 5.5 feet (66 / 12), 150000000 inches shows
// 12500000 feet, 200000000 pounds shows 100000 tons and 100000000 at code 13 shows 100000 metres.
// 1200000000 inches is 100000000 feet, nine digits, so it overflows but keeps the FEET word.
const ValueCase kUnits[] = {
    {"Millimetres", "12.5", 13, {kBlankLabel, "     12.5", kNoFraction, Words(22, "MM", 12)}},
    {"MillimetresStepToMetres", "100000000", 13, {kBlankLabel, "  100000.", kNoFraction, Words(22, "M", 13)}},
    {"Centimetres", "2.54", 17, {kBlankLabel, "     2.54", kNoFraction, Words(21, "CM", 13)}},
    {"SquareCentimetres", "10", 18, {kBlankLabel, "      10.", kNoFraction, Words(19, "SQ CM", 13)}},
    {"CubicDecimalInches",
     "1728",
     35,
     {kBlankLabel, "    1728.", kNoFraction, Words(17, "CU         INCH", 4)}},
    {"DecimalFeetHeldInInches", "66", 25, {kBlankLabel, "      5.5", kNoFraction, kFeetWords}},
    {"FeetInDecimalFormShowFeet",
     "66",
     9,
     {kBlankLabel, "      5.5", kNoFraction, kFeetWords},
     {.linearDecimal = true}},
    {"SquareFeet", "288", 10, {kBlankLabel, "       2.", kNoFraction, Words(19, "SQ   FEET", 8)}},
    {"SquareFeetInDecimalForm",
     "288",
     10,
     {kBlankLabel, "       2.", kNoFraction, Words(19, "SQ   FEET", 8)},
     {.linearDecimal = true}},
    {"InchesStepToDecimalFeet", "150000000", 33, {kBlankLabel, "12500000.", kNoFraction, kFeetWords}},
    {"InchesBeyondFeetOverflow", "1200000000", 33, {kBlankLabel, "  OFLO  ", kNoFraction, kFeetWords}},
    {"Pounds", "12.5", kUnitPound, {"LBS  ", "     12.5", kNoFraction, kNoWords}},
    {"PoundsStepToTons", "200000000", kUnitPound, {"TON  ", "  100000.", kNoFraction, kNoWords}},
    {"Grams", "500", kUnitGram, {"GRAM ", "     500.", kNoFraction, kNoWords}},
    {"Kilograms", "2.5", kUnitKilogram, {"KG   ", "      2.5", kNoFraction, kNoWords}},
};
INSTANTIATE_TEST_SUITE_P(Units, ShownValue, ::testing::ValuesIn(kUnits), CaseName);

// The remainder is rounded to the nearest step of the denominator: 0.54 × 16 = 8.64 gives 9/16,
// 0.54 × 64 = 34.56 gives 35/64 with fineFraction, and 0.8 × 4 = 3.2 gives 3/4 at accuracy 1. In
// these rows " / " goes with a one-digit denominator and "//" with a two-digit one. Feet-inch
// values split at twelve inches (63.9375 shows 5- 3 15/16), a value that rounds to zero loses its
// minus, and 120000 inches (10000 feet) falls back to decimal feet.
const ValueCase kFractions[] = {
    {"InchSixteenths", "2.54", 37, {kBlankLabel, "       2.", " 9//16", kInchWords}},
    {"InchInFractionForm", "2.54", 5, {kBlankLabel, "       2.", " 9//16", kInchWords}},
    {"InchInDecimalForm",
     "2.54",
     5,
     {kBlankLabel, "     2.54", kNoFraction, kInchWords},
     {.linearDecimal = true}},
    {"HalfReduced", "0.5", 37, {kBlankLabel, "       0.", " 1 / 2", kInchWords}},
    {"HalfWithFixedDenominator",
     "0.5",
     37,
     {kBlankLabel, "       0.", " 8//16", kInchWords},
     {.fixedFraction = true}},
    {"FineFractionShowsSixtyFourths",
     "2.54",
     37,
     {kBlankLabel, "       2.", "35//64", kInchWords},
     {.fineFraction = true}},
    {"QuarterInches", "2.8", 37, {kBlankLabel, "       2.", " 3 / 4", kInchWords}, {.accuracy = 1}},
    {"WholeInchesShowNoFraction", "2", 37, {kBlankLabel, "       2.", kNoFraction, kInchWords}},
    {"NegativeBelowTheFractionHasNoSign", "-0.001", 37, {kBlankLabel, "       0.", kNoFraction, kInchWords}},
    {"NegativeFraction", "-0.5", 37, {kBlankLabel, "-      0.", " 1 / 2", kInchWords}},
    {"FeetInchFifteenSixteenths", "63.9375", 29, {kBlankLabel, "    5- 3", "15//16", kFeetInchWords}},
    {"FeetInFractionForm", "66.375", 9, {kBlankLabel, "    5- 6", " 3 / 8", kFeetInchWords}, {.accuracy = 2}},
    {"InchesBelowAFoot", "7", 29, {kBlankLabel, "    0- 7", kNoFraction, kFeetInchWords}},
    {"WholeFeet", "60", 29, {kBlankLabel, "    5- 0", kNoFraction, kFeetInchWords}},
    {"NegativeFeetInch", "-63.9375", 29, {kBlankLabel, "-   5- 3", "15//16", kFeetInchWords}},
    {"FeetInchFromTenThousandFeetIsDecimal",
     "120000",
     29,
     {kBlankLabel, "   10000.", kNoFraction, kFeetWords}},
};
INSTANTIATE_TEST_SUITE_P(Fractions, ShownValue, ::testing::ValuesIn(kFractions), CaseName);

// 12.51 degrees is 12 degrees and 30.6 minutes, so 30 minutes and 0.6 × 60 = 36 seconds. From
// 10000 degrees DMS falls back to decimal degrees without the DMS label and keeps as many decimals
// as eight digits allow (12345.4994 shows 12345.499).
const ValueCase kAngles[] = {
    {"Degrees", "30.5", kUnitDegrees, {kBlankLabel, "     30.5", kDegreeFraction, kNoWords}},
    {"DegreesRoundAtTheSixthDecimal",
     "1.0000004",
     kUnitDegrees,
     {kBlankLabel, "       1.", kDegreeFraction, kNoWords}},
    {"DmsThirtyAndAHalf", "30.5", kUnitDms, {"DMS  ", " 30.30.00", kNoFraction, kNoWords}},
    {"DmsWithSeconds", "12.51", kUnitDms, {"DMS  ", " 12.30.36", kNoFraction, kNoWords}},
    {"DmsBelowOneDegreeKeepsItsSign", "-0.5", kUnitDms, {"DMS  ", "- 0.30.00", kNoFraction, kNoWords}},
    {"DmsFromTenThousandIsDegrees", "10000", kUnitDms, {kBlankLabel, "   10000.", kDegreeFraction, kNoWords}},
    {"DmsFallbackKeepsItsDecimals",
     "12345.4994",
     kUnitDms,
     {kBlankLabel, "12345.499", kDegreeFraction, kNoWords}},
};
INSTANTIATE_TEST_SUITE_P(Angles, ShownValue, ::testing::ValuesIn(kAngles), CaseName);

TEST_F(DisplayImage, ZeroWithItsSignBitSetShowsNoMinus) {
    EXPECT_EQ(Show(Reg("-000000000000@76")), (Image{kBlankLabel, "       0.", kNoFraction, kNoWords}));
    EXPECT_FALSE(c.gaiAnnunciator[kIndicatorNegative]);
}

TEST_F(DisplayImage, LargeNumberModeLightsItsIndicator) {
    // 1234567.891 needs seven integer digits plus decimals and lights the large-number indicator;
    // 999999.99 fits in eight digits, and clearing the indicators in between shows that the second
    // Show does not light it.
    Show(Num("1234567.891"));
    EXPECT_TRUE(c.gaiAnnunciator[kIndicatorLargeNumber]);
    c.gaiAnnunciator.fill(false);
    EXPECT_EQ(Show(Num("999999.99")), (Image{kBlankLabel, "999999.99", kNoFraction, kNoWords}));
    EXPECT_FALSE(c.gaiAnnunciator[kIndicatorLargeNumber]);
}

TEST_F(DisplayImage, OverflowInFeetIsMarkedDecimalFeet) {
    // 1200000000 inches is nine digits of feet, so the main field overflows, and the unit code
    // left in X is kUnitDecimalFeet + 1.
    Show(Num("1200000000", 29));
    EXPECT_EQ(Shown().main, "  OFLO  ");
    EXPECT_EQ(UnitCode(c, eRegX), kUnitDecimalFeet + 1);
}

TEST_F(DisplayImage, FractionFieldKeepsTheShownFraction) {
    // Without the indicator, fixedFraction would give " 8//16"; the 1/2 that is shown is also kept
    // in gbyFractionNumerator and gbyFractionDenominator.
    c.gbFixedFraction = true;
    c.gaiAnnunciator[kIndicatorReduceFraction] = true;  // forces the reduction all the same
    EXPECT_EQ(Show(Num("0.5", 37)).fraction, " 1 / 2");
    EXPECT_EQ(c.gbyFractionNumerator, 1);
    EXPECT_EQ(c.gbyFractionDenominator, 2);
}

// --- Messages, labels and indicators ---

TEST_F(DisplayImage, MessageReplacesTheNumberAndDropsItsUnit) {
    // A message set before Refresh takes the main field and gsLabelPending becomes the label; no
    // fraction or words show, and the unit code in X is reset to kUnitNone.
    SetMessage(c, " Error  ");
    c.gsLabelPending = "MATH ";
    c.reg(eRegX) = Num("12.5", 13);
    Refresh(c);
    EXPECT_EQ(Shown(), (Image{"MATH ", " Error  ", kNoFraction, kNoWords}));
    EXPECT_EQ(UnitCode(c, eRegX), kUnitNone);
}

TEST_F(DisplayImage, PendingLabelMovesItsLeadingSpacesToTheEnd) {
    // "  1_0" shows as "1_0  ", and the pending label is also copied into gsLabel.
    c.gsLabelPending = "  1_0";
    EXPECT_EQ(Show(Num("1")).label, "1_0  ");
    EXPECT_EQ(c.gsLabel, "1_0  ");
}

TEST_F(DisplayImage, PrefixKeysOwnTheLabel) {
    struct Row {
        std::uint8_t flags;
        const char* label;
    };
    // Each row starts from the label TOTAL and the key flags override it; with both kKeySecond and
    // kKeyRcl set, CONV is what shows.
    const Row rows[] = {
        {kKeySecond, "CONV "}, {kKeyRcl, "RCL  "}, {kKeyStore, "STORE"}, {kKeySecond | kKeyRcl, "CONV "}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        c.gbyKeyFlags = row.flags;
        c.gsLabel = "TOTAL";
        EXPECT_EQ(Show(Num("3")).label, row.label);
    }
}

TEST_F(DisplayImage, WeightWordWaitsWhileConvOrRclIsPending) {
    c.gsLabel = kBlankLabel;
    // While RCL is pending the weight word is not written into gsLabel at all; under STORE it is
    // written to gsLabel, although STORE is what shows.
    c.gbyKeyFlags = kKeyRcl;
    EXPECT_EQ(Show(Num("2", kUnitPound)).label, "RCL  ");
    EXPECT_EQ(c.gsLabel, kBlankLabel);
    c.gbyKeyFlags = kKeyStore;
    EXPECT_EQ(Show(Num("2", kUnitPound)).label, "STORE");
    EXPECT_EQ(c.gsLabel, "LBS  ");
}

TEST_F(DisplayImage, WeightPerVolumeLabel) {
    c.gaiAnnunciator[kIndicatorS] = true;
    c.gaiAnnunciator[kIndicatorCu] = true;
    c.gaiAnnunciator[kIndicatorFeet] = true;
    c.gaiAnnunciator[kIndicatorPerVolume] = true;
    // The columns follow the fixed word layout: S at 1, CU at 17 and FEET at 24, with the dark
    // words before each one kept as spaces.
    EXPECT_EQ(Show(Num("490", kUnitPoundPerCubicFoot)),
              (Image{"LBS/ ", "     490.", kNoFraction,
                     " S" + Spaces(15) + "CU" + Spaces(5) + "FEET" + Spaces(8)}));
}

TEST_F(DisplayImage, AllSegmentsPattern) {
    c.gaiAnnunciator[kIndicatorAllSegments] = true;
    // All four fields become eights: eight digits each with a point, an 88//88 fraction, and a
    // 40-character line of every word, parted at S MM, DRILL SIZE, SQ CM and FEET INCH (36 + 4).
    EXPECT_EQ(Show(Num("5")),
              (Image{"88888", "8.8.8.8.8.8.8.8.", "88//88", "MS MM/REVDRILL SIZECUSQ CMMFEET INCH/MIN"}));
}

TEST_F(DisplayImage, MemoryIndicator) {
    // A count of 1 in eMemoryCount lights M at column 0 of the line.
    c.reg(eMemoryCount) = Num("1");
    EXPECT_EQ(Show(Num("5")).line, "M" + Spaces(35));
    EXPECT_TRUE(c.gaiAnnunciator[kIndicatorMemory]);
}

TEST_F(DisplayImage, WordsThatTouchArePartedOnTheLine) {
    struct Row {
        std::vector<int> lit;
        std::string line;
    };
    // The /REV and /MIN row checks that words which do not touch keep their own columns: 4 spaces,
    // /REV, 24 spaces, /MIN.
    const Row rows[] = {
        {{kIndicatorS, kIndicatorMm}, " S MM" + Spaces(32)},
        {{kIndicatorDrill, kIndicatorSize}, Spaces(8) + "DRILL SIZE" + Spaces(19)},
        {{kIndicatorPerRev, kIndicatorPerMin}, Spaces(4) + "/REV" + Spaces(24) + "/MIN"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        c.gaiAnnunciator.fill(false);
        for (int index : row.lit) c.gaiAnnunciator[static_cast<std::size_t>(index)] = true;
        EXPECT_EQ(Show(Num("1")).line, row.line);
    }
}

// Every combination of lit words: the line is the words side by side, then each run of touching words that
// reads as one ("FEETINCH", "SMM", "DRILLSIZE", "SQCM") is parted where the words meet.
TEST_F(DisplayImage, EveryCombinationOfWordsIsPartedWhereTheyTouch) {
    // Words are listed in line order with their texts; each of the three single-letter M words
    // takes one column.
    const std::pair<int, std::string_view> words[] = {
        {kIndicatorMemory, "M"},    {kIndicatorS, "S"},         {kIndicatorMm, "MM"},
        {kIndicatorPerRev, "/REV"}, {kIndicatorDrill, "DRILL"}, {kIndicatorSize, "SIZE"},
        {kIndicatorCu, "CU"},       {kIndicatorSq, "SQ"},       {kIndicatorC, "C"},
        {kIndicatorM, "M"},         {kIndicatorMetricM, "M"},   {kIndicatorFeet, "FEET"},
        {kIndicatorInch, "INCH"},   {kIndicatorPerMin, "/MIN"}};
    // Each pattern is parted at its first occurrence only, in this order, and every parting found
    // makes the expected line one character longer.
    const std::pair<std::string_view, std::string_view> partings[] = {
        {"FEETINCH", "FEET INCH"}, {"SMM", "S MM"}, {"DRILLSIZE", "DRILL SIZE"}, {"SQCM", "SQ CM"}};
    int failures = 0;
    // 14 words give 16384 masks; ADD_FAILURE reports each mismatch without ending the test, and
    // the loop stops after ten failures so a broken layout does not flood the output.
    for (unsigned mask = 0; mask < (1u << std::size(words)) && failures < 10; ++mask) {
        c.gaiAnnunciator.fill(false);
        std::string expected;
        for (std::size_t i = 0; i < std::size(words); ++i) {
            const bool lit = (mask >> i & 1u) != 0;
            c.gaiAnnunciator[static_cast<std::size_t>(words[i].first)] = lit;
            // A dark word keeps its columns as spaces of its own width.
            expected += lit ? std::string(words[i].second) : Spaces(static_cast<int>(words[i].second.size()));
        }
        for (const auto& [from, to] : partings) {
            if (const auto at = expected.find(from); at != std::string::npos)
                expected.replace(at, from.size(), to);
        }
        const std::string line = Show(Num("1")).line;
        if (line != expected) {
            ++failures;
            ADD_FAILURE() << "lit words " << mask << ": [" << line << "], expected [" << expected << "]";
        }
    }
}

TEST_F(DisplayImage, CalculatorOffShowsNothing) {
    // The first Show, with the calculator on and a unit, fills the fields; after the calculator is
    // switched off, all four come back empty.
    Show(Num("12.5", 5));
    c.gbCalculatorOn = false;
    c.gaiAnnunciator[kIndicatorFeet] = true;
    c.gsLabel = "TOTAL";
    EXPECT_EQ(Show(Num("12.5")), (Image{"", "", "", ""}));
    // The image copy is still taken.
    EXPECT_TRUE(c.gaiSavedAnnunciator[kIndicatorFeet]);
    EXPECT_EQ(c.gsSavedLabel, "TOTAL");
}

TEST_F(DisplayImage, SavedImageComesBackForPrefixKeys) {
    c.gsLabel = "TOTAL";
    c.gaiAnnunciator[kIndicatorSize] = true;
    Show(Num("7"));
    c.gsLabel = kBlankLabel;
    c.gaiAnnunciator.fill(false);

    // RestoreIndicators restores only when gbKeepAnnunciators is set; it then brings back the
    // indicators and label copied at the last Refresh, and after ClearSavedImage it brings back
    // none, so the label stays blank.
    c.gbKeepAnnunciators = false;
    RestoreIndicators(c);
    EXPECT_FALSE(c.gaiAnnunciator[kIndicatorSize]);

    c.gbKeepAnnunciators = true;
    RestoreIndicators(c);
    EXPECT_TRUE(c.gaiAnnunciator[kIndicatorSize]);
    EXPECT_EQ(c.gsLabel, "TOTAL");

    ClearSavedImage(c);
    c.gaiAnnunciator.fill(false);
    RestoreIndicators(c);
    EXPECT_FALSE(c.gaiAnnunciator[kIndicatorSize]);
    EXPECT_EQ(c.gsLabel, kBlankLabel);
}

// --- The number being keyed in ---

struct EntryCase {
    const char* name;
    const char* digits;  // the entry register: twelve digits, "-" in front for a negative entry
    int count;           // decimal count: 0 no point, 1 point, n point and n - 1 decimals
    std::uint8_t unit;
    EntryBuffer buffer;
    Image expected;
};

std::ostream& operator<<(std::ostream& out, const EntryCase& row) {
    return out << row.name;
}

class ShownEntry : public DisplayImage, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(ShownEntry, BuildsTheFourFields) {
    const EntryCase& row = GetParam();
    // The Reg form is the digits, then '@' and the count, e.g. "000000000250@3" for 2.50.
    std::string form = std::string(row.digits) + "@" + std::to_string(row.count);
    c.reg(eRegEntry) = Reg(form, row.unit);
    c.gtEntry = row.buffer;
    c.gbEntering = true;
    c.gbLinearDecimal = true;  // the entry shows its own form whatever the preference
    Refresh(c);
    EXPECT_EQ(Shown(), row.expected);
}

std::string EntryName(const ::testing::TestParamInfo<EntryCase>& info) {
    return info.param.name;
}

// The feet digits come from the entry register; the inches text and the state come from the
// buffer.
EntryBuffer Feet(std::int16_t state, const char* inches) {
    EntryBuffer e;
    e.gbEntryFeet = true;
    e.giEntryState = state;
    e.gsEntryInches = inches;
    return e;
}

// Built on Feet(3, " 6"), so the 6 inches stay in gsEntryInches while the 3/8 sits in the
// numerator and denominator fields.
EntryBuffer FeetInchFraction() {
    EntryBuffer e = Feet(3, " 6");
    e.gbEntryInch = true;
    e.gbEntryBar = true;
    e.gsEntryNumerator = " 3";
    e.gsEntryDenominator = " 8";
    return e;
}

// Before the bar the state is 2 and the denominator is blank, which shows as " 1    "; after the
// bar the state is 3 and the denominator is " 2".
EntryBuffer InchFraction(bool bar) {
    EntryBuffer e;
    e.gbEntryInch = true;
    e.giEntryState = bar ? 3 : 2;
    e.gbEntryBar = bar;
    e.gsEntryNumerator = " 1";
    e.gsEntryDenominator = bar ? " 2" : "  ";
    return e;
}

// A DMS entry reuses the inch fields: minutes go in gsEntryInches and seconds in gsEntryNumerator.
EntryBuffer Dms(const char* minutes, const char* seconds) {
    EntryBuffer e;
    e.gbEntryPoint = true;
    e.gbEntryDms = true;
    e.giEntryState = 2;
    e.gsEntryInches = minutes;
    e.gsEntryNumerator = seconds;
    return e;
}

// Decimals typed past the digit limit are held in gsEntryInches and shown in the fraction field,
// e.g. "89" beside 1234567.
EntryBuffer Overflow(const char* decimals) {
    EntryBuffer e;
    e.gbEntryPoint = true;
    e.gbEntryOverflow = true;
    e.giEntryState = 1;
    e.gsEntryInches = decimals;
    return e;
}

// Count n shows n - 1 decimals taken from the right of the entry digits, so 250 with count 3 is
// 2.50 with its trailing zero kept; with count 0 no point shows and the field is eight characters.
// A full eight-digit negative moves its minus to the label, and DMS shows degrees, minutes and
// seconds with points between them, ten characters for 1234 degrees.
const EntryCase kEntries[] = {
    {"DigitsWithoutPoint", "000000000005", 0, 0, {}, {kBlankLabel, "       5", kNoFraction, kNoWords}},
    {"PointKeyed", "000000000005", 1, 0, {}, {kBlankLabel, "       5.", kNoFraction, kNoWords}},
    {"ZeroAndPoint", "000000000000", 1, 0, {}, {kBlankLabel, "       0.", kNoFraction, kNoWords}},
    {"HalfKeyed", "000000000005", 2, 0, {}, {kBlankLabel, "      0.5", kNoFraction, kNoWords}},
    {"TrailingZeroTyped", "000000000250", 3, 0, {}, {kBlankLabel, "     2.50", kNoFraction, kNoWords}},
    {"SevenDecimals", "000000000005", 8, 0, {}, {kBlankLabel, "0.0000005", kNoFraction, kNoWords}},
    {"EightDigitsSevenDecimals", "000012345678", 8, 0, {}, {kBlankLabel, "1.2345678", kNoFraction, kNoWords}},
    {"EightDigits", "000012345678", 0, 0, {}, {kBlankLabel, "12345678", kNoFraction, kNoWords}},
    {"Negative", "-000000000125", 2, 0, {}, {kBlankLabel, "-    12.5", kNoFraction, kNoWords}},
    {"NegativeFullField", "-000012345678", 0, 0, {}, {"    _", "12345678", kNoFraction, kNoWords}},
    {"Millimetres", "000000000125", 2, 13, {}, {kBlankLabel, "     12.5", kNoFraction, Words(22, "MM", 12)}},
    {"FeetKeyed", "000000000005", 0, 9, Feet(0, "  "), {kBlankLabel, "       5", kNoFraction, kFeetWords}},
    {"FiveFeetSix", "000000000005", 0, 9, Feet(1, " 6"), {kBlankLabel, "    5- 6", kNoFraction, kFeetWords}},
    {"NoFeetSix", "000000000000", 0, 9, Feet(1, " 6"), {kBlankLabel, "    0- 6", kNoFraction, kFeetWords}},
    {"FeetInchFraction",
     "000000000005",
     0,
     9,
     FeetInchFraction(),
     {kBlankLabel, "    5- 6", " 3 / 8", kFeetInchWords}},
    {"InchNumeratorBeforeTheBar",
     "000000000003",
     0,
     5,
     InchFraction(false),
     {kBlankLabel, "       3", " 1    ", kInchWords}},
    {"InchFractionAfterTheBar",
     "000000000003",
     0,
     5,
     InchFraction(true),
     {kBlankLabel, "       3", " 1 / 2", kInchWords}},
    {"DegreesMinutesSeconds",
     "000000000005",
     1,
     kUnitDegrees,
     Dms("30", "15"),
     {"DMS  ", "  5.30.15", kNoFraction, kNoWords}},
    {"DegreesMinutesSecondsLarge",
     "000000001234",
     1,
     kUnitDegrees,
     Dms("00", " 7"),
     {"DMS  ", "1234.00. 7", kNoFraction, kNoWords}},
    {"DecimalsBeyondTheDigitLimit",
     "000001234567",
     1,
     0,
     Overflow("89"),
     {kBlankLabel, " 1234567.", "89    ", kNoWords}},
};
INSTANTIATE_TEST_SUITE_P(Entry, ShownEntry, ::testing::ValuesIn(kEntries), EntryName);

// --- Writers ---

class DisplayWriters : public DisplayImage {
  protected:
    // Clears the message first, so the writes in each test start from an empty message.
    DisplayWriters() { ClearMessage(c); }
    std::string MainAfterRefresh() {
        Refresh(c);
        return c.gasDisplayField[1];
    }
};

TEST_F(DisplayWriters, MessageCountersPlacePoints) {
    // The point marked after 12 has 3, 4 and 5 after it and ends up as 4 in the low nibble of
    // points; the point after 3 has 4 and 5 after it and ends up as 3 in the high nibble.
    for (char ch : std::string("12")) ShiftIntoMessage(c, ch);
    MarkPoint(c);
    ShiftIntoMessage(c, '3');
    MarkPoint(c);
    ShiftIntoMessage(c, '4');
    ShiftIntoMessage(c, '5');
    EXPECT_EQ(c.gtMessage.text, "   12345");
    EXPECT_EQ(c.gtMessage.length, 5);
    EXPECT_EQ(c.gtMessage.points, 0x34);
    // Two points: the field is padded to nine characters only.
    EXPECT_EQ(MainAfterRefresh(), "  12.3.45");
}

// A message's point counters put points in counted from the right of the text as it stands (one less once it
// holds a point), before the leading spaces go and the text is right-justified.
TEST_F(DisplayWriters, MessagePointsAndJustification) {
    struct Row {
        std::string_view text;
        std::uint8_t points;
        std::string_view main;
    };
    // The low nibble places the first point and the high nibble the second. On "   12345", a 3
    // puts a point two characters from the right (123.45), and a high 4 on that pointed text lands
    // beside the same digit, giving 123..45. On "nonE", a 9 is past its length and puts the point
    // first.
    constexpr std::array<Row, 14> kRows{{
        {"  12345 ", 0x00, "  12345 "},
        {"   12345", 0x03, "   123.45"},
        {"   12345", 0x43, "  123..45"},  // the second point lands on the first
        {"12345678", 0x01, "12345678."},
        {"12345678", 0x0F, ".12345678"},   // a counter past the text puts the point first
        {"12345678", 0xF1, ".12345678."},  // the second point before the first
        {"  1.5   ", 0x00, "   1.5   "},   // a point in the text widens the field too
        {"  1.5   ", 0x02, "  1.5   ."},
        {"nonE", 0x01, "    nonE."},
        {"nonE", 0x09, "    .nonE"},
        {"        ", 0x01, "        ."},
        {"        ", 0x00, "        "},
        {"", 0x01, "        ."},
        {"8.8.8.8.8.8.8.8.", 0x21, "8.8.8.8..8..8.8.8."},  // longer than the field: nothing cut
    }};
    for (const Row& row : kRows) {
        SCOPED_TRACE(std::string(row.text) + " points " + std::to_string(row.points));
        SetMessage(c, row.text);
        c.gtMessage.length = 1;  // shown even when empty
        c.gtMessage.points = row.points;
        EXPECT_EQ(MainAfterRefresh(), row.main);
    }
}

TEST_F(DisplayWriters, SetAndClearMessage) {
    // The point marked before SetMessage is dropped, because SetMessage sets points to 0 and
    // length to the length of the text.
    MarkPoint(c);
    SetMessage(c, "nonE");
    EXPECT_EQ(c.gtMessage.points, 0);
    EXPECT_EQ(c.gtMessage.length, 4);
    EXPECT_EQ(MainAfterRefresh(), "    nonE");
    ClearMessage(c);
    EXPECT_EQ(c.gtMessage.text, "        ");
    EXPECT_EQ(c.gtMessage.length, 0);
}

TEST_F(DisplayWriters, DigitCount) {
    struct Row {
        const char* value;
        int count;
    };
    // The count includes zeros on either side of the point as shown: 0.001 has four digits, 100
    // has three, and 1234567.891 is held to eight.
    const Row rows[] = {{"0", 1}, {"0.5", 2}, {"12.5", 3}, {"100", 3}, {"1234567.891", 8}, {"0.001", 4}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        c.reg(eRegY) = Num(row.value);
        EXPECT_EQ(DigitCount(c, eRegY), row.count);
    }
    // A number being keyed in, as register 0 holds it: 2.50 has the digits 2 and 5.
    c.reg(eRegX) = Reg("000000000250@67");
    EXPECT_EQ(DigitCount(c, eRegX), 2);
}

TEST_F(DisplayWriters, WriteNumber) {
    struct Row {
        const char* value;
        int minDigits;
        const char* main;
    };
    // With no minimum, 123456789 keeps its first eight digits; a minimum of 3 pads 5 to 5.00.
    const Row rows[] = {
        {"12", 0, "      12"},   // units digit last and no minimum: no point
        {"12", 2, "      12."},  // a minimum keeps the point
        {"12.5", 0, "     12.5"}, {"5", 3, "     5.00"}, {"123456789", 0, "12345678"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.value) + " min " + std::to_string(row.minDigits));
        ClearMessage(c);
        c.reg(eRegY) = Num(row.value);
        WriteNumber(c, row.minDigits, eRegY);
        EXPECT_EQ(MainAfterRefresh(), row.main);
    }
}

TEST_F(DisplayWriters, WriteSmallNumberLeavesTheRegistersAlone) {
    c.reg(eRegX) = Num("7.5");
    // 255 is written straight into the main field without a point, and X is compared afterwards to
    // show it is untouched.
    WriteSmallNumber(c, 255);
    EXPECT_EQ(c.reg(eRegX), Num("7.5"));
    EXPECT_EQ(MainAfterRefresh(), "     255");
}

TEST_F(DisplayWriters, WriteXKeepsTypedZeros) {
    // While entering with a point, the typed form in eRegEntry is shown and keeps 2.50; once
    // gbEntering is false, the finished X value drops the zero.
    c.reg(eRegEntry) = Reg("000000000250@3");
    c.reg(eRegX) = Reg("000000000250@67");
    c.gbEntering = true;
    c.gbEntryHasPoint = true;
    WriteX(c);
    EXPECT_EQ(MainAfterRefresh(), "     2.50");

    ClearMessage(c);
    c.gbEntering = false;
    c.reg(eRegX) = Num("2.5");
    WriteX(c);
    EXPECT_EQ(MainAfterRefresh(), "      2.5");
}

TEST_F(DisplayWriters, LabelWriters) {
    c.gsLabelPending = "     ";
    // Each ShiftIntoLabel drops the leftmost character and appends one at the right: "     "
    // becomes "    X", then "   X-", and the 7 makes "  X-7".
    ShiftIntoLabel(c, 'X');
    ShiftIntoLabel(c, '-');
    WriteSmallNumberToLabel(c, 7);
    EXPECT_EQ(c.gsLabelPending, "  X-7");
    c.reg(eRegY) = Num("123456.7");
    // Only the last five integer digits fit, so 123456.7 gives "23456" and 0.25 gives "    0".
    WriteIntegerToLabel(c, eRegY);
    EXPECT_EQ(c.gsLabelPending, "23456");
    c.gsLabelPending = "     ";
    c.reg(eRegY) = Num("0.25");
    WriteIntegerToLabel(c, eRegY);
    EXPECT_EQ(c.gsLabelPending, "    0");
    // A pending label of another length is cut or padded to five characters first.
    for (auto [pending, shifted] : {std::pair{"TOOLONG", "OOLOX"}, {"AB", "B   X"}, {"", "    X"}}) {
        // "TOOLONG" is cut to "TOOLO" before the X goes in, and "AB" is padded to "AB   ".
        c.gsLabelPending = pending;
        ShiftIntoLabel(c, 'X');
        EXPECT_EQ(c.gsLabelPending, shifted) << pending;
    }
}

TEST_F(DisplayWriters, FractionWriters) {
    c.reg(eRegY) = Num("7.9");
    // Slot 0 gets the integer part of Y as two characters, so 7.9 gives " 7", and slot 2 gets 16;
    // flags 0x13 then print them with "//" between.
    PutFractionDigits(c, 0, eRegY);
    c.reg(eRegY) = Num("16");
    PutFractionDigits(c, 2, eRegY);
    SetFractionFlags(c, 0x13);
    Refresh(c);
    EXPECT_EQ(c.gasDisplayField[2], " 7//16");

    ClearFraction(c);
    SetFractionText(c, "20");
    Refresh(c);
    EXPECT_EQ(c.gasDisplayField[2], "20    ");

    // Fixed separators.
    for (auto [flags, field] :
         {std::pair{0x0F, "12//34"}, {0x07, "12 /34"}, {0x0B, "12/ 34"}, {0x03, "12  34"}}) {
        // Flag 0x08 adds the left slash and 0x04 the right one: 0x0F shows both, 0x07 only the
        // right, 0x0B only the left and 0x03 neither.
        SCOPED_TRACE(field);
        c.gtFraction.slot[0] = "12";
        c.gtFraction.slot[2] = "34";
        SetFractionFlags(c, static_cast<std::uint8_t>(flags));
        Refresh(c);
        EXPECT_EQ(c.gasDisplayField[2], field);
    }
}

TEST_F(DisplayWriters, PutFractionDigitsRefusesAHundred) {
    c.reg(eRegY) = Num("100");
    // 100 does not fit the two characters of a slot, so the call throws CalcAbort.
    EXPECT_THROW(PutFractionDigits(c, 0, eRegY), CalcAbort);
}

TEST_F(DisplayWriters, SixtyFourths) {
    struct Row {
        const char* y;
        const char* x;
        int numerator;
        int denominator;
    };
    // The fraction is taken from Y - X in sixty-fourths and reduced: 0.3125 × 64 = 20 gives 5/16,
    // 0.2 × 64 = 12.8 rounds to 13/64, 3 - 1 is whole and gives 0/1, and 2.25 has 0.25 × 64 = 16,
    // which gives 1/4. X and Y are left as they were.
    const Row rows[] = {
        {"1.3125", "0", 5, 16},  // 1 5/16
        {"0.2", "0", 13, 64},    // 12.8 64ths rounds up
        {"3", "1", 0, 1},        // whole
        {"2.75", "0.5", 1, 4},   // Y - X
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.y) + " - " + row.x);
        c.reg(eRegX) = Num(row.x, 37);
        c.reg(eRegY) = Num(row.y, 37);
        SixtyFourths(c);
        EXPECT_EQ(c.gbyFractionNumerator, row.numerator);
        EXPECT_EQ(c.gbyFractionDenominator, row.denominator);
        EXPECT_EQ(c.reg(eRegX), Num(row.x, 37));
        EXPECT_EQ(c.reg(eRegY), Num(row.y, 37));
    }
}

}  // namespace
}  // namespace torvane
