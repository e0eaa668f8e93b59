// An exact decimal loaded into a register straight from its digits gives the register its text would.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "machinist/exact_decimal.h"
#include "machinist/framework.h"
#include "numeric/primitives.h"

namespace torvane {
namespace {

// The register of the value's text with its trailing zeros and point dropped, read as typed text.
Register ThroughText(Calc& c, ExactDecimal value) {
    std::string text = value.Text(ExactDecimal::kPlaces);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    ParseText(c, eRegY, text);
    return c.reg(eRegY);
}

void ExpectSameRegister(Calc& c, ExactDecimal value) {
    machinist::LoadDecimal(c, eRegX, value);
    const Register direct = c.reg(eRegX);
    const Register text = ThroughText(c, value);
    SCOPED_TRACE(value.Text(ExactDecimal::kPlaces));
    EXPECT_EQ(direct.digits(), text.digits());
    EXPECT_EQ(int{direct.decimal}, int{text.decimal});
    EXPECT_EQ(int{direct.flags}, int{text.flags});
    EXPECT_EQ(direct.debugText, text.debugText);
}

TEST(LoadDecimal, GivesTheRegisterOfTheValuesText) {
    Calc c;
    // Zero, the last place, values around one, twelve and thirteen digits before the point (the text keeps
    // twelve digits and stops), and the largest magnitudes the type holds.
    for (const char* text :
         {"0", "0.000000000000001", "-0.000000000000001", "1", "-1", "0.999999999999999", "10", "0.0123",
          "123456789012", "123456789012.5", "1234567890123", "-9999999999999.999", "25.4", "0.1",
          "100000000000000000000", "-99999999999999999999999.999999999999999"}) {
        ExpectSameRegister(c, ExactDecimal::Parse(text));
    }
    // Random decimals of up to 23 digits before the point (the type holds 10^23) and up to fifteen after.
    std::mt19937_64 random(17);
    for (int i = 0; i < 20000; ++i) {
        const auto whole = static_cast<std::size_t>(random() % 24);
        const auto places = static_cast<std::size_t>(random() % 16);
        std::string text = random() % 2 != 0 ? "-" : "";
        for (std::size_t k = 0; k < whole; ++k) text += static_cast<char>('0' + random() % 10);
        if (whole == 0) text += '0';
        if (places > 0) text += '.';
        for (std::size_t k = 0; k < places; ++k) text += static_cast<char>('0' + random() % 10);
        ExpectSameRegister(c, ExactDecimal::Parse(text));
    }
}

}  // namespace
}  // namespace torvane
