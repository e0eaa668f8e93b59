// The engine's decimal register: twelve digit characters, a decimal-position byte and two flag bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace torvane {

inline constexpr int kDigits = 12;

// Decimal-position bytes: one integer digit (1 is 100000000000 with 76), the point before the first digit.
inline constexpr std::uint8_t kOneDigitDecimal = 76;
inline constexpr std::uint8_t kPointFirst = 77;
// Highest decimal position a register holds (magnitudes down to about 10^-51); above it a value is zero.
inline constexpr int kDecimalLimit = 128;

// value = (-1)^sign x 0.d1..d12 x 10^(77 - decimal)
struct Register {
    std::array<char, kDigits> mantissa{'0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0', '0'};
    std::uint8_t decimal = 76;
    std::uint8_t flags = 0;    // 0x80 sign, 0x7f unit code
    std::uint8_t flags2 = 31;  // 0x1f pending operator, 0xe0 chain marks
    std::string debugText;     // readable value for the bench; never read by the arithmetic

    std::string digits() const { return std::string(mantissa.begin(), mantissa.end()); }
    bool operator==(const Register&) const = default;
};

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
