// The engine's one state record and register file, held in one object that callers create.
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <string_view>

#include "numeric/register.h"
#include "numeric/state.h"

namespace torvane {

// The abort raised by CalcError; only the key cycle catches it.
struct CalcAbort : std::exception {
    explicit CalcAbort(int kind_ = 0, std::int16_t fault_ = 32767) : kind(kind_), fault(fault_) {}
    const char* what() const noexcept override { return "calculator abort"; }
    int kind;
    std::int16_t fault;
};

// Error kinds of CalcError.
inline constexpr int kErrMath = 2;
inline constexpr int kErrDim = 3;
inline constexpr int kErrEntry = 4;
inline constexpr int kErrPercentDim = 5;
inline constexpr int kErrTrig = 6;
inline constexpr int kErrStack = 8;
inline constexpr int kErrInternal = 98;
inline constexpr int kErrUnimplemented = 254;

struct Calc : CalcState {
    Calc() = default;
    virtual ~Calc() = default;
    Calc(const Calc&) = default;
    Calc& operator=(const Calc&) = default;

    // Shows the error and aborts the current key; never returns. The numeric core alone throws CalcAbort;
    // the engine overrides this with the full error routine of the key cycle.
    [[noreturn]] virtual void CalcError(int kind) { throw CalcAbort(kind); }

    // Persist a value of section "Settings" the moment it changes: SaveSetting one key, SaveRegisterSetting
    // register r under the four keys of name (" mantissa", " decimal", " flags", " flags2"). A bare Calc
    // keeps nothing; the engine writes them to its settings store.
    virtual void SaveSetting(std::string_view key, std::string_view value) {
        (void)key;
        (void)value;
    }
    virtual void SaveRegisterSetting(std::string_view name, int r) {
        (void)name;
        (void)r;
    }

    // Register file and its stores.
    std::array<Register, kRegisterCount> gaRegister{};
    std::int16_t giSaveDepth = 0;
    std::int16_t giMaxSaveDepth = 0;  // greatest depth reached, for the bench
    std::array<std::int16_t, 3> gaiCursor{};
    std::uint8_t gbyKeyFlags = 0;
    std::uint8_t gbyValueFlags = 0;

    // Coefficient table of the rational approximations and its cursor.
    std::array<Register, 101> gaApproxCoef{};
    std::int16_t giCoefCursor = 0;

    // Unit table factors as registers by unit code, parsed once from their texts (LoadUnitDefinitions).
    std::array<Register, 50> gaUnitFactor{};
    bool gbUnitFactorsLoaded = false;

    // Locale decimal separator used by number texts; the bench's "Update Debug" option.
    char gcDecimalSeparator = '.';
    bool gbUpdateDebug = true;

    Register& reg(int r) { return gaRegister[static_cast<std::size_t>(r)]; }
    const Register& reg(int r) const { return gaRegister[static_cast<std::size_t>(r)]; }
};

// The pending prefixes SECOND, RCL and STORE, and the unit marks SAMEUNITS and UNITRESULT, of gbyKeyFlags.
inline constexpr std::uint8_t kKeyPrefixes = kKeySecond | kKeyRcl | kKeyStore;
inline constexpr std::uint8_t kKeyUnitMix = kKeySameUnits | kKeyUnitResult;

// Whether any bit of mask is set in gbyKeyFlags.
inline bool HasKeyFlag(const Calc& c, std::uint8_t mask) {
    return (c.gbyKeyFlags & mask) != 0;
}
inline void SetKeyFlags(Calc& c, std::uint8_t mask) {
    c.gbyKeyFlags |= mask;
}
inline void ClearKeyFlags(Calc& c, std::uint8_t mask) {
    c.gbyKeyFlags &= static_cast<std::uint8_t>(~mask);
}
inline void ToggleKeyFlags(Calc& c, std::uint8_t mask) {
    c.gbyKeyFlags ^= mask;
}

}  // namespace torvane
