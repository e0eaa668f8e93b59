// A process that writes settings for the process tests.
//   settings_writer churn FILE KEYS     writes generation after generation of KEYS keys "k0".."k<KEYS-1>",
//                                       one durable Put each, reporting "<generation> <key>" on standard
//                                       output after each (a key that already holds its value is skipped);
//                                       it never stops by itself before its alarm.
//   settings_writer keys FILE SECTION PREFIX COUNT
//                                       writes COUNT keys PREFIX0.. each with the value "value-" + key.
// Either stops itself after 20 seconds, so that a test can never hang on it.
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "settings/ini_settings_store.h"

namespace {

// The value of key index k in generation g: long, so that a write takes a while, and different in every
// generation, so that a torn write could not pass for a whole one.
std::string churnValue(long generation) {
    return std::to_string(generation) + ":" + std::string(300, static_cast<char>('a' + generation % 26));
}

int churn(const char* file, int keys) {
    torvane::IniSettingsStore store(file);
    // Finish the generation a killed writer left half done, then go on.
    const std::string first = store.Get("Settings", "k0");
    long generation = first.empty() ? 1 : std::stol(first);
    for (;; ++generation) {
        for (int k = 0; k < keys; ++k) {
            const std::string key = "k" + std::to_string(k);
            // Only Puts that change the file are made and reported.
            if (store.Get("Settings", key) == churnValue(generation)) continue;
            store.Put("Settings", key, churnValue(generation));
            const std::string line = std::to_string(generation) + " " + std::to_string(k) + "\n";
            if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
                return 1;
        }
    }
}

int keys(const char* file, const char* section, const std::string& prefix, int count) {
    torvane::IniSettingsStore store(file);
    for (int i = 0; i < count; ++i) {
        const std::string key = prefix + std::to_string(i);
        store.Put(section, key, "value-" + key);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    ::alarm(20);
    const std::string mode = argc > 1 ? argv[1] : "";
    try {
        if (mode == "churn" && argc == 4) return churn(argv[2], std::atoi(argv[3]));
        if (mode == "keys" && argc == 6) return keys(argv[2], argv[3], argv[4], std::atoi(argv[5]));
    } catch (const std::exception& e) {
        std::cerr << "settings_writer: " << e.what() << "\n";
        return 1;
    }
    std::cerr << "usage: settings_writer churn FILE KEYS | keys FILE SECTION PREFIX COUNT\n";
    return 2;
}
