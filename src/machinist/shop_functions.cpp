#include "machinist/shop_functions.h"

#include <array>

namespace torvane::machinist {
namespace {

// A shop routine and the function that runs its key on the engine's state.
struct ShopRow {
    Routine routine;
    void (*handler)(Calc& state, int code);
};

// The shop functions built so far, a row each.
constexpr std::array<ShopRow, 0> kShopRows{};

}  // namespace

void RegisterShopFunctions(Engine& engine) {
    for (const ShopRow& row : kShopRows) engine.RegisterShopFunction(row.routine, row.handler);
}

}  // namespace torvane::machinist
