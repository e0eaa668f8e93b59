// The engine's decimal register: twelve digit characters, a decimal-position byte and two flag bytes.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <type_traits>

namespace torvane {

inline constexpr int kDigits = 12;

// Decimal-position bytes: one integer digit (1 is 100000000000 with 76), the point before the first digit.
inline constexpr std::uint8_t kOneDigitDecimal = 76;
inline constexpr std::uint8_t kPointFirst = 77;
// Highest decimal position a register holds (magnitudes down to about 10^-51); above it a value is zero.
inline constexpr int kDecimalLimit = 128;

// The readable text of a register as last rebuilt, for the bench. It is kept as what it is built from (the
// register's digits, decimal and flags at that moment, the decimal separator, and whether the register is
// register 11, whose text has no unit words) and written out only when read: rebuilding it after every change
// then costs a few bytes copied, and a register stays a plain record that copies as one block.
struct RegisterText {
    std::array<char, kDigits> mantissa{};
    std::uint8_t decimal = 0;
    std::uint8_t flags = 0;
    char separator = '.';
    bool built = false;     // false: never built, the text is empty
    bool unitless = false;  // register 11: neither "SQ "/"CU " nor the unit name

    // The text: "-", the digits with the separator, the feet value, the unit words (debug_text.cpp).
    std::string str() const;
    explicit operator std::string() const { return str(); }
    bool operator==(const RegisterText&) const = default;
    friend bool operator==(const RegisterText& text, std::string_view other) { return text.str() == other; }
    friend std::ostream& operator<<(std::ostream& out, const RegisterText& text);
};

// value = (-1)^sign x 0.d1..d12 x 10^(77 - decimal)
struct Register {
    std::array<char, kDigits> mantissa{'0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0'};
    std::uint8_t decimal = 76;
    std::uint8_t flags = 0;    // 0x80 sign, 0x7f unit code
    std::uint8_t flags2 = 31;  // 0x1f pending operator, 0xe0 chain marks
    RegisterText debugText;    // readable value for the bench; never read by the arithmetic

    std::string digits() const { return std::string(mantissa.begin(), mantissa.end()); }
    bool operator==(const Register&) const = default;
};
// The register file and the save stack copy registers all the time: they must stay plain blocks of bytes.
static_assert(std::is_trivially_copyable_v<Register>);

inline constexpr std::uint8_t kSignBit = 0x80;
inline constexpr std::uint8_t kUnitMask = 0x7f;
inline constexpr std::uint8_t kOperatorMask = 0x1f;

// Fixed slots of the register file.
enum RegisterIndex : int {
    eRegX = 0,
    eRegY = 1,
    eRegEntry = 2,
    eRegQuotient = 6,
    eRegNormal = 7,
    eRegFraction = 8,
    eMem1 = 9,
    eMemoryCount = 10,
    eWeightPerCubic = 11,
    eRegDiameter = 12,
    eRegArc = 13,
    eRegLastAngle = 14,
    eRegAngle = 15,
    eRegAdjacent = 16,
    eRegOpposite = 17,
    eRegHypotenuse = 18,
    eRegCutSpeed = 22,
    eRegRPM = 23,
    eRegNumberOfTeeth = 24,
    eRegFeedPerTooth = 25,
    eRegCutFeed = 26,
    eRegFeedRate = 27,
    eRegDrillSize = 33,
    eRegDrillPoint = 34,
    eRegBoltCount = 36,
    eRegRadialDepth = 49,
    eRegM1 = 40,
    eRegTypedAngle = 50,  // the triangle's angle as keyed in, in degrees, until the angle is solved
    eRegStack = 51,
    eRegChain = 59,  // operation stack slot -1; slot s is register 60 + s
    eRegLn10 = 76,
    eRegTenthPower = 77,
    eRegSolverWork = 87,  // 87..90: the solvers' working copies of registers 15..18
    kRegisterCount = 177,
};

// gbyKeyFlags bits.
inline constexpr std::uint8_t kKeySecond = 0x01;
inline constexpr std::uint8_t kKeyRcl = 0x02;
inline constexpr std::uint8_t kKeyOperand = 0x04;
inline constexpr std::uint8_t kKeyStore = 0x08;
inline constexpr std::uint8_t kKeyUnitScaled = 0x20;
inline constexpr std::uint8_t kKeySameUnits = 0x40;
inline constexpr std::uint8_t kKeyUnitResult = 0x80;

// gbyValueFlags bits.
inline constexpr std::uint8_t kValueRecalled = 0x01;
inline constexpr std::uint8_t kValueInserted = 0x02;
inline constexpr std::uint8_t kValueCalculated = 0x04;
inline constexpr std::uint8_t kValuePercent = 0x08;

}  // namespace torvane
