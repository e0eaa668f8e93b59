// What every settings store promises the engine: the memory store and the file store alike.
#include "settings/settings_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "settings/ini_settings_store.h"
#include "settings/memory_settings_store.h"
#include "settings/temp_dir.h"
#include "version/version.h"

namespace torvane {
namespace {

struct MemoryStoreMaker {
    MemorySettingsStore store;
    // The memory store keeps nothing between instances.
    void reopen() {}
    SettingsStore& current() { return store; }
    std::size_t writeCount() const { return store.writeCount(); }
};

struct IniStoreMaker {
    testing::TempDir dir;
    std::ostringstream diagnostics;
    std::unique_ptr<IniSettingsStore> ini = open();

    std::unique_ptr<IniSettingsStore> open() {
        return std::make_unique<IniSettingsStore>(dir.path() / "torvane_101.ini", diagnostics);
    }
    // A later run of the program reads what this one wrote.
    void reopen() { ini = open(); }
    SettingsStore& current() { return *ini; }
    std::size_t writeCount() const { return ini->writeCount(); }
};

template <class Maker>
class SettingsStoreContract : public ::testing::Test {
  protected:
    Maker maker;
    SettingsStore& store() { return maker.current(); }
};

using StoreMakers = ::testing::Types<MemoryStoreMaker, IniStoreMaker>;
TYPED_TEST_SUITE(SettingsStoreContract, StoreMakers);

TYPED_TEST(SettingsStoreContract, ValuesRoundTripAndOverwrite) {
    this->store().Put("Settings", "Calc", "6141");
    this->store().Put("Settings", "eMem1 mantissa", "123456789012");
    this->store().Put("Settings", "Calc", "6145");
    this->maker.reopen();
    EXPECT_EQ(this->store().Get("Settings", "Calc"), "6145");
    EXPECT_EQ(this->store().Get("Settings", "eMem1 mantissa"), "123456789012");
}

TYPED_TEST(SettingsStoreContract, NeverWrittenKeyReadsEmpty) {
    EXPECT_EQ(this->store().Get("Settings", "Calc"), "");
    this->store().Put("Settings", "Size", "2");
    EXPECT_EQ(this->store().Get("Settings", "Calc"), "");
    EXPECT_EQ(this->store().Get("Other", "Size"), "");
}

TYPED_TEST(SettingsStoreContract, SectionsAndKeysCompareWithoutCase) {
    this->store().Put("Settings", "Size", "2");
    EXPECT_EQ(this->store().Get("settings", "Size"), "2");
    EXPECT_EQ(this->store().Get("SETTINGS", "size"), "2");
    // Writing through another spelling changes the same value.
    this->store().Put("settings", "SIZE", "3");
    this->maker.reopen();
    EXPECT_EQ(this->store().Get("Settings", "Size"), "3");
    EXPECT_EQ(this->store().Get("Settings", "Sizes"), "");
}

TYPED_TEST(SettingsStoreContract, AnyLatin1TextRoundTrips) {
    std::string allBytes;
    for (int c = 1; c < 256; ++c) allBytes += static_cast<char>(c);
    const struct {
        const char* key;
        std::string value;
    } cases[] = {
        {"empty", ""},
        {"degrees", "45\xB0 30' 10\""},
        {"latin1 letters", "\xC4\xD6\xDC\xE4\xF6\xFC\xDF \xE9\xE8\xEA \xA3\xA9\xFF"},
        {"spaces at the ends", "  Company name  "},
        {"only a space", " "},
        {"line ends", "first\nsecond\r\nthird\r"},
        {"escape lookalikes", "C:\\temp\\new \\s \\x41 \\"},
        {"ini punctuation", "[Settings] a=b ; not a comment # nor this"},
        {"control bytes", std::string("\x01\x1F\x7F\t", 4)},
        {"every byte", allBytes},
    };
    for (const auto& c : cases) this->store().Put("Settings", c.key, c.value);
    this->maker.reopen();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(this->store().Get("Settings", c.key), c.value);
    }
}

TYPED_TEST(SettingsStoreContract, BatchWritesOnceAtOutermostCommit) {
    auto& maker = this->maker;
    const std::size_t before = maker.writeCount();
    this->store().beginBatch();
    this->store().Put("Settings", "gixDenominatorAccuracy", "4");
    this->store().beginBatch();
    this->store().Put("Settings", "gixPermanentDenominatorAccuracy", "4");
    this->store().commitBatch();
    // Reads inside the batch already see its values; nothing is written yet.
    EXPECT_EQ(this->store().Get("Settings", "gixDenominatorAccuracy"), "4");
    EXPECT_EQ(maker.writeCount(), before);
    this->store().commitBatch();
    EXPECT_EQ(maker.writeCount(), before + 1);
    maker.reopen();
    EXPECT_EQ(this->store().Get("Settings", "gixDenominatorAccuracy"), "4");
    EXPECT_EQ(this->store().Get("Settings", "gixPermanentDenominatorAccuracy"), "4");
}

TYPED_TEST(SettingsStoreContract, BatchGuardCommitsWhenLeftByException) {
    const std::size_t before = this->maker.writeCount();
    try {
        SettingsBatch batch(this->store());
        this->store().Put("Settings", "gbIsOrderChain", "True");
        throw std::runtime_error("key aborted");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(this->maker.writeCount(), before + 1);
    {
        SettingsBatch batch(this->store());
        this->store().Put("Settings", "gbFixedFraction", "True");
        batch.commit();
        EXPECT_THROW(batch.commit(), std::logic_error);
    }
    EXPECT_EQ(this->maker.writeCount(), before + 2);
    this->maker.reopen();
    EXPECT_EQ(this->store().Get("Settings", "gbIsOrderChain"), "True");
    EXPECT_EQ(this->store().Get("Settings", "gbFixedFraction"), "True");
}

TYPED_TEST(SettingsStoreContract, CommitWithoutBeginIsAnError) {
    EXPECT_THROW(this->store().commitBatch(), std::logic_error);
    this->store().beginBatch();
    this->store().commitBatch();
    EXPECT_THROW(this->store().commitBatch(), std::logic_error);
}

TYPED_TEST(SettingsStoreContract, NamesAFileCannotHoldAreRejected) {
    const struct {
        const char* section;
        const char* key;
    } cases[] = {
        {"", "Calc"},          {"Settings", ""},      {"Set]tings", "Calc"},  {"[Settings", "Calc"},
        {" Settings", "Calc"}, {"Settings", "Calc "}, {"Settings", "a=b"},    {"Settings", ";Calc"},
        {"Settings", "#Calc"}, {"Settings", "[Calc"}, {"Settings", "Ca\nlc"}, {"Sett\tings\n", "Calc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " / " + c.key);
        EXPECT_THROW(this->store().Put(c.section, c.key, "1"), std::invalid_argument);
    }
    // Spaces and punctuation inside a key are fine.
    this->store().Put("Settings", "M1 flags2", "1");
    EXPECT_EQ(this->store().Get("Settings", "M1 flags2"), "1");
}

TEST(MemorySettingsStore, FailedWriteThrowsAndKeepsValue) {
    MemorySettingsStore store;
    store.setFailWrites(true);
    EXPECT_THROW(store.Put("Settings", "Calc", "6145"), SettingsError);
    EXPECT_EQ(store.Get("Settings", "Calc"), "6145");
    store.beginBatch();
    store.Put("Settings", "Size", "2");
    EXPECT_THROW(store.commitBatch(), SettingsError);
    EXPECT_EQ(store.Get("Settings", "Size"), "2");
    store.setFailWrites(false);
    store.Put("Settings", "Font", "1");
    EXPECT_EQ(store.writeCount(), 1u);
    ASSERT_EQ(store.putLog().size(), 3u);
    EXPECT_EQ(store.putLog()[1].key, "Size");
}

TEST(MemorySettingsStore, WithoutPutLogKeepsValuesAndWrites) {
    MemorySettingsStore store;
    store.setKeepPutLog(false);
    store.Put("Settings", "Calc", "6141");
    store.Put("Other", "Calc", "x");
    store.Put("SETTINGS", "calc", "6145");
    EXPECT_EQ(store.Get("settings", "CALC"), "6145");
    EXPECT_EQ(store.Get("Other", "Calc"), "x");
    EXPECT_EQ(store.Get("Settings", "Other"), "");
    EXPECT_EQ(store.writeCount(), 3u);
    EXPECT_TRUE(store.putLog().empty());
}

TEST(SettingsNames, ApplicationNameJoinsBaseNameAndVersionDigits) {
    EXPECT_EQ(settingsApplicationName("torvane", 1, 0, 1), "torvane_101");
    EXPECT_EQ(settingsApplicationName("Ostrel", 2, 10, 3), "Ostrel_2103");
    std::string digits;
    for (char c : Version().text) {
        if (c != '.') digits += c;
    }
    EXPECT_EQ(defaultSettingsApplicationName(), "torvane_" + digits);
}

TEST(SettingsNames, FileLivesInTheXdgConfigDirectory) {
    const struct {
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/x/cfg", "/home/u", "/x/cfg/torvane_101.ini"},
        {nullptr, "/home/u", "/home/u/.config/torvane_101.ini"},
        {"", "/home/u", "/home/u/.config/torvane_101.ini"},
        {"relative/cfg", "/home/u", "/home/u/.config/torvane_101.ini"},
        {"/x/cfg", nullptr, "/x/cfg/torvane_101.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + ", " + (c.home ? c.home : "(unset)"));
        EXPECT_EQ(settingsFilePath("torvane_101", c.xdg, c.home), std::filesystem::path(c.expected));
    }
    EXPECT_THROW(settingsFilePath("torvane_101", nullptr, nullptr), SettingsError);
    EXPECT_THROW(settingsFilePath("torvane_101", "", ""), SettingsError);
}

}  // namespace
}  // namespace torvane
