// Test helpers for registers: the exact form "[-]dddddddddddd@dec" and the plain decimal value, both ways.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "numeric/calc.h"
#include "numeric/register.h"

namespace torvane::test {

// "[-]dddddddddddd@dec": the twelve digits, the decimal byte, and "-" in front when the sign bit is set.
inline Register Reg(std::string_view form, std::uint8_t unit = 0) {
    Register r;
    bool negative = false;
    if (!form.empty() && form.front() == '-') {
        negative = true;
        form.remove_prefix(1);
    }
    const auto at = form.find('@');
    if (at != static_cast<std::size_t>(kDigits))
        throw std::invalid_argument("register form: " + std::string(form));
    for (std::size_t i = 0; i < static_cast<std::size_t>(kDigits); ++i) {
        if (form[i] < '0' || form[i] > '9')
            throw std::invalid_argument("register digits: " + std::string(form));
        r.mantissa[i] = form[i];
    }
    r.decimal = static_cast<std::uint8_t>(std::stoi(std::string(form.substr(at + 1))));
    r.flags = static_cast<std::uint8_t>((negative ? kSignBit : 0) | (unit & kUnitMask));
    return r;
}

inline std::string Form(const Register& r) {
    std::string out = (r.flags & kSignBit) != 0 ? "-" : "";
    out += r.digits();
    out += '@';
    out += std::to_string(r.decimal);
    return out;
}

// A decimal text ("-3.75", "1e-20", ".5") as a normalised register; zero in the zero form.
inline Register Num(std::string_view text, std::uint8_t unit = 0) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int exponent = 0;
    if (const auto e = text.find_first_of("eE"); e != std::string_view::npos) {
        exponent = std::stoi(std::string(text.substr(e + 1)));
        text = text.substr(0, e);
    }
    std::string digitText;
    int integerDigits = 0;
    bool point = false;
    for (const char ch : text) {
        if (ch == '.') {
            point = true;
        } else if (ch >= '0' && ch <= '9') {
            digitText += ch;
            if (!point) ++integerDigits;
        } else {
            throw std::invalid_argument("decimal text: " + std::string(text));
        }
    }
    integerDigits += exponent;
    while (!digitText.empty() && digitText.front() == '0') {
        digitText.erase(digitText.begin());
        --integerDigits;
    }
    while (!digitText.empty() && digitText.back() == '0') digitText.pop_back();
    Register r;
    if (digitText.empty()) {
        r.flags = unit & kUnitMask;
        return r;
    }
    if (digitText.size() > static_cast<std::size_t>(kDigits))
        throw std::invalid_argument("more than twelve digits");
    digitText.resize(kDigits, '0');
    for (std::size_t i = 0; i < digitText.size(); ++i) r.mantissa[i] = digitText[i];
    r.decimal = static_cast<std::uint8_t>(77 - integerDigits);
    r.flags = static_cast<std::uint8_t>((negative ? kSignBit : 0) | (unit & kUnitMask));
    return r;
}

// The value in plain decimal notation, shortest form: "-3.75", "0.00123", "1000000000000", "0".
inline std::string Value(const Register& r) {
    std::string digitText = r.digits();
    int integerDigits = 77 - r.decimal;
    while (!digitText.empty() && digitText.front() == '0') {
        digitText.erase(digitText.begin());
        --integerDigits;
    }
    while (!digitText.empty() && digitText.back() == '0') digitText.pop_back();
    if (digitText.empty()) return "0";
    std::string out = (r.flags & kSignBit) != 0 ? "-" : "";
    const int count = static_cast<int>(digitText.size());
    if (integerDigits <= 0) {
        out += "0." + std::string(static_cast<std::size_t>(-integerDigits), '0') + digitText;
    } else if (integerDigits >= count) {
        out += digitText + std::string(static_cast<std::size_t>(integerDigits - count), '0');
    } else {
        out += digitText.substr(0, static_cast<std::size_t>(integerDigits)) + "." +
               digitText.substr(static_cast<std::size_t>(integerDigits));
    }
    return out;
}

// Runs f, expecting it to raise the engine error `kind` through CalcError.
template <class F>
void ExpectCalcError(int kind, F&& f) {
    try {
        f();
        ADD_FAILURE() << "no error raised, expected " << kind;
    } catch (const CalcAbort& abort) {
        EXPECT_EQ(abort.kind, kind);
    }
}

}  // namespace torvane::test
