// What the engine needs from the program around it. Every member has a default that does nothing, so a
// front end or a test overrides only what it uses; the engine works the same without any host.
#pragma once

#include <string>
#include <string_view>

namespace torvane {

class EngineHost {
  public:
    virtual ~EngineHost() = default;

    // Called by the engine after a display rebuild (and by the fault handler), once for each of the four
    // fields whose text changed since the last call: 0 label, 1 main, 2 fraction, 3 indicator line.
    // Texts are Latin-1, one byte a character; an empty text means the calculator is off.
    virtual void DisplayFieldChanged(int field, const std::string& text) {
        (void)field;
        (void)text;
    }

    // Called by ProcessKey at the start of every key cycle with the key code, for the bench's "Key: n".
    virtual void KeyReported(int code) { (void)code; }

    // Called when something failed that the user cannot see on the display: an unexpected fault inside a
    // key (its description, for the bench's solution box), or a step of start-up or model selection.
    virtual void FaultReported(std::string_view description) { (void)description; }

    // Called when the settings store could not be used as asked: a value read back that cannot be used (it
    // is skipped and its default kept), or a change that could not be saved (the store keeps it and tries
    // again with its next write). The text names the key or the reason; the same text may come again.
    virtual void SettingsReported(std::string_view description) { (void)description; }

    // Called when the engine wants time to pass: 1000 ms for a reset message ("Show Mess" jumper), 500 ms for
    // the press flash. The engine never sleeps; the host decides whether and how to wait. Keys that arrive
    // meanwhile may be handed to PressKey at once (during the press flash) or queued.
    virtual void Wait(int milliseconds) { (void)milliseconds; }

    // Press animation of PressKey(code, true): the outline of the key is shown (true) before the 500 ms wait
    // and hidden (false) after it.
    virtual void ShowKeyOutline(int code, bool visible) {
        (void)code;
        (void)visible;
    }

    // Called by the resets after a layout was applied: model index 0 or 1 and its model-list name. Keys
    // whose main legend is empty in that layout are hidden (KeyVisible).
    virtual void ModelApplied(int model, std::string_view name) {
        (void)model;
        (void)name;
    }
};

}  // namespace torvane
