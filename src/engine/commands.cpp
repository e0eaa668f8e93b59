// The front ends' commands that are more than one key: paste, copy and saving the memories at exit.
#include "engine/engine.h"
#include "engine/settings_keys.h"
#include "journal/copy_text.h"
#include "journal/paste.h"

namespace torvane {

void Engine::Paste(std::string_view text) {
    // The tape keeps no rows of the pasted keys, whatever ends the walk.
    struct Pasting {
        TapeJournal* journal;
        explicit Pasting(TapeJournal* j) : journal(j) {
            if (journal) journal->PastingChanged(true);
        }
        ~Pasting() {
            if (journal) journal->PastingChanged(false);
        }
    } pasting(journal_);
    PressKey(keys::kKeyOnC);
    for (int code : PasteKeys(NormalisePasteText(text), gcDecimalSeparator)) PressKey(code);
}

std::string Engine::CopyText() const {
    std::string text =
        torvane::CopyText(gasDisplayField[0], gasDisplayField[1], gasDisplayField[2], gcDecimalSeparator);
    // An entry keyed negative shows no minus while its whole part is zero (-1/2 keyed shows 0 1/2); the
    // copy carries the sign the value has.
    const bool number = !text.empty() && text.front() >= '0' && text.front() <= '9';
    if (number && gbEntering && (reg(eRegEntry).flags & kSignBit) != 0) text.insert(0, 1, '-');
    return text;
}

void Engine::SaveMemories() {
    SettingsBatch batch(settings_);
    SaveSettingRegister(*this, Setting::eMem1);
    SaveSettingRegister(*this, Setting::eMemoryCount);
    CommitBatch(batch);
}

}  // namespace torvane
