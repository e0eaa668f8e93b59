// Copy then paste: every form the display shows a value in is copied as text that pastes back to the same
// value in the same form, in point and comma locales.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/engine.h"
#include "engine/key_map.h"
#include "machinist/shop_functions.h"
#include "settings/memory_settings_store.h"

namespace torvane {
namespace {

struct Form {
    const char* name;
    const char* keys;             // typed as on the desktop keyboard ("v" Conv, "i" Inch, "\" fraction bar)
    const char* copied;           // with "." as the separator; "," in the comma locale
    bool sameAfterEquals = true;  // the pasted value, finished with "=", shows as the original did
};

// Fixed decimals come from a function's rounding: "=" on the pasted value shows it floating.
constexpr Form kForms[] = {
    {"Plain", "12.5=", "12.5"},
    {"WholeNumber", "5=", "5"},
    {"Zero", "0=", "0"},
    {"BelowOne", ".5=", "0.5"},
    {"EightDigits", "1234.5678=", "1234.5678"},
    {"Negative", "0-12.5=", "-12.5"},
    {"NegativeFullWidth", "0-12345678=", "-12345678"},
    {"FixedDecimals", ".25z", "0.2500", false},
    {"LargeNumber", "1234567.891=", "1234567.89"},
    {"LargestNumber", "99999999.99+0=", "99999999.99"},
    {"NegativeLargeNumber", "0-1234567.891=", "-1234567.89"},
    {"MixedFraction", "3i3\\4=", "3 3/4"},
    {"FractionBelowOne", "1\\2=", "1/2"},
    {"NegativeFractionBelowOne", "0-1\\2=", "-1/2"},
    {"SixtyFourths", "2.54i=i", "2 35/64"},
    {"NegativeMixedFraction", "0-3i3\\4=", "-3 3/4"},
    {"FeetInchFraction", "5v73i1\\2=", "5' 3 1/2\""},
    {"FeetNoInchesFraction", "7v70i1\\2=", "7' 0 1/2\""},
    {"FeetElevenInches", "5v711i=", "5' 11\""},
    {"NegativeFeetInch", "0-5v73i1\\2=", "-5' 3 1/2\""},
    {"DegreesMinutesSeconds", "5.30.15=",
     "5\xB0"
     "30'15\""},
    {"DegreesConverted", "30.5v.",
     "30\xB0"
     "30'00\""},
    {"NegativeDegrees", "0-5.30.15=",
     "-5\xB0"
     "30'15\""},
};

class CopyPaste : public ::testing::TestWithParam<std::tuple<Form, char>> {
  protected:
    void SetUp() override {
        machinist::RegisterShopFunctions(engine);
        engine.StartUp();
        engine.SetDecimalSeparator(std::get<1>(GetParam()));
    }
    void Type(std::string_view keys) {
        for (char c : keys) {
            const int code = KeyForCharacter(c);
            ASSERT_GE(code, 0) << c;
            engine.PressKey(code);
        }
    }

    MemorySettingsStore store;
    Engine engine{store};
};

TEST_P(CopyPaste, CopyPasteCopyGivesTheSameTextAndValue) {
    const auto& [form, separator] = GetParam();
    Type(form.keys);
    const std::array<std::string, 4> original = engine.DisplayFields();
    std::string expected = form.copied;
    for (char& c : expected)
        if (c == '.') c = separator;

    const std::string copied = engine.CopyText();
    EXPECT_EQ(copied, expected);
    engine.Paste(copied);
    EXPECT_EQ(engine.CopyText(), copied) << "after the paste";
    if (form.sameAfterEquals) {
        Type("=");
        EXPECT_EQ(engine.DisplayFields(), original) << "the pasted value finished";
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, CopyPaste,
                         ::testing::Combine(::testing::ValuesIn(kForms), ::testing::Values('.', ',')),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == '.' ? "Point" : "Comma");
                         });

}  // namespace
}  // namespace torvane
