#include "machinist/shop_functions.h"

#include <array>

#include "machinist/circle_keys.h"
#include "machinist/drill_keys.h"
#include "machinist/exact_decimal.h"
#include "machinist/geometry_keys.h"
#include "machinist/speeds_feeds.h"
#include "machinist/thread_keys.h"

namespace torvane::machinist {
namespace {

// A shop routine and the function that runs its key on the engine's state.
struct ShopRow {
    Routine routine;
    void (*handler)(Calc& state, int code);
};

// The shop functions built so far, a row each.
constexpr auto kShopRows = std::to_array<ShopRow>({
    {Routine::CuttingSpeed, CuttingSpeedKey},
    {Routine::SpindleSpeed, SpindleSpeedKey},
    {Routine::FeedRate, FeedRateKey},
    {Routine::NumberOfTeeth, NumberOfTeethKey},
    {Routine::FeedPerTooth, FeedPerToothKey},
    {Routine::CuttingFeed, CutFeedKey},
    {Routine::RadialChipThinning, RadialChipThinningKey},
    {Routine::Diameter, DiameterKey},
    {Routine::Radius, RadiusKey},
    {Routine::DrillSize, DrillSizeKey},
    {Routine::DrillPoint, DrillPointKey},
    {Routine::Adjacent, TriangleSideKey},
    {Routine::Opposite, TriangleSideKey},
    {Routine::Hypotenuse, TriangleSideKey},
    {Routine::Angle, AngleKey},
    {Routine::BoltPattern, BoltPatternKey},
    {Routine::ThreadSize, ThreadSizeKey},
    {Routine::PercentThread, PercentThreadKey},
    {Routine::ThreadClass, ThreadClassKey},
    {Routine::WireSize, WireSizeKey},
    {Routine::ThreeWireMeasure, ThreeWireMeasureKey},
});

// A step of a shop key whose exact decimals leave their range (a huge typed size, pitch or wire) ends in
// the math error, as an overflow of the register arithmetic does.
template <typename Step>
void WithinRange(Calc& c, Step&& step) {
    try {
        step();
    } catch (const ExactDecimal::OutOfRange&) {
        c.CalcError(kErrMath);
    }
}

}  // namespace

void RegisterShopFunctions(Engine& engine) {
    for (const ShopRow& row : kShopRows) {
        engine.RegisterShopFunction(row.routine, [handler = row.handler](Calc& c, int code) {
            WithinRange(c, [&] { handler(c, code); });
        });
    }
    engine.RegisterAfterKeyHandler([](Calc& c) {
        WithinRange(c, [&] {
            ShowAlphaLetter(c);
            ThreadAfterKey(c);
        });
    });
}

}  // namespace torvane::machinist
