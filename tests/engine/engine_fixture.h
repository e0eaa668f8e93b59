// A fresh engine on an empty settings store, started as the front ends start it, with a host that records
// what the engine hands out.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/operations.h"
#include "settings/memory_settings_store.h"

namespace torvane::testing {

// Field texts of a display as the engine builds them.
using Fields = std::array<std::string, 4>;

inline const std::string kBlankLabel = "     ";
inline const std::string kBlankFraction = "      ";
inline const std::string kBlankIndicators(36, ' ');

class RecordingHost : public EngineHost {
  public:
    void DisplayFieldChanged(int field, const std::string& text) override {
        events.push_back("field " + std::to_string(field) + " [" + text + "]");
    }
    void KeyReported(int code) override { keys.push_back(code); }
    void FaultReported(std::string_view description) override { faults.emplace_back(description); }
    void SettingsReported(std::string_view description) override {
        settingsReports.emplace_back(description);
    }
    void Wait(int milliseconds) override { events.push_back("wait " + std::to_string(milliseconds)); }
    void ShowKeyOutline(int code, bool visible) override {
        events.push_back("outline " + std::to_string(code) + (visible ? " on" : " off"));
    }

    std::vector<std::string> events;
    std::vector<int> keys;
    std::vector<std::string> faults;
    std::vector<std::string> settingsReports;
};

// The engine with its state open for writing, for the few tests that set a state no key sequence reaches.
class TestEngine : public Engine {
  public:
    using Engine::Engine;
    Calc& Raw() { return *this; }
};

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override { engine.StartUp(); }

    void Press(std::initializer_list<int> codes) {
        for (int code : codes) engine.PressKey(code);
    }

    const Fields& Shown() const { return engine.DisplayFields(); }
    std::string Main() const { return engine.DisplayFields()[1]; }
    std::string Label() const { return engine.DisplayFields()[0]; }
    std::string Setting(std::string_view key) const { return store.Get("Settings", key); }
    const Calc& State() const { return engine.State(); }

    MemorySettingsStore store;
    RecordingHost host;
    TestEngine engine{store, &host};
};

}  // namespace torvane::testing
