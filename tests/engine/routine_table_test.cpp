// The routine table's shop rows: "UNIM" until the machinist layer registers a handler, then the handler runs
// on the engine's state with the key code; and the machinist framework's after-key handler.
#include "engine/routine_table.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine_fixture.h"
#include "engine/key_table.h"
#include "engine/operations.h"
#include "numeric/primitives.h"

namespace torvane::testing {
namespace {

using namespace keys;

// Every key of the full layout whose normal or Conv routine is a shop function, with Conv for the latter.
struct ShopKey {
    bool conv;
    int code;
    Routine routine;
};

std::vector<ShopKey> ShopKeys() {
    std::vector<ShopKey> found;
    for (int code = 0; code < kKeyCount; ++code) {
        if (IsShopRoutine(NormalRoutine(kModelFull, code)))
            found.push_back({false, code, NormalRoutine(kModelFull, code)});
        if (IsShopRoutine(SecondRoutine(kModelFull, code)))
            found.push_back({true, code, SecondRoutine(kModelFull, code)});
    }
    return found;
}

TEST_F(EngineTest, EveryShopKeyAnswersUnimWhileNoHandlerIsRegistered) {
    const std::vector<ShopKey> shop = ShopKeys();
    EXPECT_EQ(shop.size(), 22u);  // 14 keys, 8 of them with a shop function on Conv as well (Angle its own)
    for (const ShopKey& key : shop) {
        SCOPED_TRACE(std::string(RoutineName(key.routine)));
        Press({kKeyOnC, kKey5, kKeyPlus, kKey3});
        if (key.conv) Press({kKeyConv});
        Press({key.code});
        EXPECT_EQ(Shown(), (Fields{"UNIM ", " Error  ", kBlankFraction, kBlankIndicators}));
    }
}

TEST_F(EngineTest, ARegisteredShopHandlerRunsOnTheStateWithItsKeyCode) {
    std::vector<int> codes;
    const auto handler = [&codes](Calc& state, int code) {
        codes.push_back(code);
        LoadSmall(state, eRegX, 42);
        PutLabel(state, "SHOP");
        state.gbValuePlaced = true;
    };
    engine.RegisterShopFunction(Routine::CuttingSpeed, handler);
    engine.RegisterShopFunction(Routine::ThreadClass, handler);  // Conv Bolt Pattern

    Press({kKeyCutSpeed});
    EXPECT_EQ(Label(), "SHOP ");
    EXPECT_EQ(Main(), "      42.");
    Press({kKeyPlus, kKey8, kKeyEquals});  // the placed value is an operand like any result
    EXPECT_EQ(Main(), "      50.");

    Press({kKeyConv, kKeyBoltPattern});
    EXPECT_EQ(Label(), "SHOP ");
    EXPECT_EQ(codes, (std::vector<int>{kKeyCutSpeed, kKeyBoltPattern}));

    Press({kKeyBoltPattern});  // Bolt Pattern itself has no handler yet
    EXPECT_EQ(Label(), "UNIM ");
}

TEST_F(EngineTest, AShopHandlerReportsErrorsThroughTheErrorRoutine) {
    engine.RegisterShopFunction(Routine::Diameter, [](Calc& state, int) { state.CalcError(kErrEntry); });
    Press({kKey5, kKeyPlus, kKeyDiameter});
    EXPECT_EQ(Shown(), (Fields{"ENTRY", " Error  ", kBlankFraction, kBlankIndicators}));
    EXPECT_EQ(State().giStackTop, -1);
    EXPECT_TRUE(host.faults.empty());
}

TEST_F(EngineTest, OnlyShopRoutinesTakeAHandler) {
    for (Routine routine :
         {Routine::None, Routine::Digit, Routine::Add, Routine::Sine, Routine::SquareRoot}) {
        SCOPED_TRACE(std::string(RoutineName(routine)));
        EXPECT_THROW(engine.RegisterShopFunction(routine, [](Calc&, int) {}), std::invalid_argument);
    }
    EXPECT_THROW(engine.RegisterShopFunction(static_cast<Routine>(kRoutineCount), [](Calc&, int) {}),
                 std::invalid_argument);
    Press({kKey2, kKeyPlus, kKey3, kKeyEquals});
    EXPECT_EQ(Main(), "       5.");
}

TEST_F(EngineTest, TheAfterKeyHandlerRunsAfterEveryKeyBeforeTheDisplayIsBuilt) {
    int calls = 0;
    engine.RegisterAfterKeyHandler([&calls](Calc& state) {
        ++calls;
        state.gaiAnnunciator[5] = true;  // "SIZE"
    });
    Press({kKey4, kKeyPlus});
    EXPECT_EQ(calls, 2);
    EXPECT_NE(Shown()[3].find("SIZE"), std::string::npos) << Shown()[3];
}

}  // namespace
}  // namespace torvane::testing
