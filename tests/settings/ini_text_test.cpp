// The INI text: what parses, what does not (and at which line), escapes, and the UTF-8 edge.
#include "settings/ini_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace torvane {
namespace {

TEST(IniEncoding, Latin1GoesOutAsUtf8) {
    EXPECT_EQ(latin1ToUtf8("abc"), "abc");
    EXPECT_EQ(latin1ToUtf8("\xB0"), "\xC2\xB0");
    EXPECT_EQ(latin1ToUtf8("\xFF\x80"), "\xC3\xBF\xC2\x80");
}

TEST(IniEncoding, Utf8ComesBackAsLatin1AndOtherBytesAsThemselves) {
    const struct {
        const char* name;
        std::string utf8;
        std::string latin1;
    } cases[] = {
        {"ascii", "Calc", "Calc"},
        {"two-byte Latin-1", "25\xC2\xB0 \xC3\xA9", "25\xB0 \xE9"},
        {"beyond Latin-1 (euro, emoji)",
         "\xE2\x82\xAC"
         "5 \xF0\x9F\x98\x80",
         "?5 ?"},
        {"lone Latin-1 bytes", "25\xB0 caf\xE9", "25\xB0 caf\xE9"},
        {"truncated sequence", "\xC3", "\xC3"},
        {"overlong encoding", "\xC0\xAF", "\xC0\xAF"},
        {"surrogate", "\xED\xA0\x80", "\xED\xA0\x80"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\xF4\x90\x80\x80"},
        {"stray continuation", "\x80x", "\x80x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8ToLatin1(c.utf8), c.latin1);
    }
}

TEST(IniEncoding, CaseFoldingCoversLatin1Letters) {
    EXPECT_TRUE(equalsIgnoreCase("Settings", "sETTINGS"));
    EXPECT_TRUE(equalsIgnoreCase("\xC4rger", "\xE4RGER"));
    EXPECT_FALSE(equalsIgnoreCase("\xD7", "\xF7"));  // multiplication and division signs are not letters
    EXPECT_FALSE(equalsIgnoreCase("Size", "Sizes"));
    EXPECT_FALSE(equalsIgnoreCase("[", "{"));
}

TEST(IniValueEscapes, WrittenFormKeepsEveryValueOnOneLine) {
    const struct {
        std::string value;
        std::string written;
    } cases[] = {
        {"plain text", "plain text"},
        {"a\nb", "a\\nb"},
        {"a\r\nb", "a\\r\\nb"},
        {"tab\there", "tab\\there"},
        {"back\\slash", "back\\\\slash"},
        {" both ends ", "\\sboth ends\\s"},
        {std::string("\x00\x1B\x7F", 3), "\\x00\\x1B\\x7F"},
        {"25\xB0", "25\xC2\xB0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        const std::string written = escapeValue(c.value);
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(written.find('\n'), std::string::npos);
        std::string error;
        EXPECT_EQ(unescapeValue(written, &error), c.value);
    }
}

TEST(IniValueEscapes, UnknownOrUnfinishedEscapesAreErrors) {
    for (const char* text : {"a\\q", "ends\\", "\\x4", "\\xZZ", "\\0"}) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(unescapeValue(text, &error).has_value());
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_EQ(unescapeValue("\\x41\\x62", &error), "Ab");
}

TEST(IniParse, ReadsWhatPeopleAndOtherProgramsWrite) {
    const std::string text =
        "\xEF\xBB\xBF"
        "; written by hand\r\n"
        "# another comment\n"
        "\n"
        "[ Settings ]\n"
        "  Calc = 6145  \n"
        "Size=\t2\n"
        "empty=\n"
        "Company=Caf\xC3\xA9 \xB0 \xE2\x82\xAC\n"
        "eq=a=b\n"
        "[Other]\n"
        "Calc=1";
    const IniParseResult parsed = parseIni(text);
    ASSERT_TRUE(parsed.problems.empty()) << parsed.problems.front().message;
    const IniDocument& doc = parsed.document;
    ASSERT_NE(doc.find("settings", "calc"), nullptr);
    EXPECT_EQ(*doc.find("settings", "calc"), "6145");
    EXPECT_EQ(*doc.find("Settings", "Size"), "2");
    EXPECT_EQ(*doc.find("Settings", "empty"), "");
    EXPECT_EQ(*doc.find("Settings", "Company"), "Caf\xE9 \xB0 ?");
    EXPECT_EQ(*doc.find("Settings", "eq"), "a=b");
    EXPECT_EQ(*doc.find("Other", "Calc"), "1");
    EXPECT_EQ(doc.find("Settings", "Font"), nullptr);
    EXPECT_EQ(doc.find("Missing", "Calc"), nullptr);
}

TEST(IniParse, EmptyTextIsAnEmptyDocument) {
    const IniParseResult parsed = parseIni("");
    EXPECT_TRUE(parsed.problems.empty());
    EXPECT_EQ(parsed.document.text(), "");
}

// A damaged text: the line that cannot be read, and what the rest still gives.
struct BadText {
    const char* name;
    std::string text;
    std::size_t line;
    const char* messagePart;
    std::vector<std::pair<std::string, std::string>>
        read;  // keys of [Settings] still read, with their values
};

void PrintTo(const BadText& c, std::ostream* out) {
    *out << c.name;
}

class IniParseProblems : public ::testing::TestWithParam<BadText> {};

TEST_P(IniParseProblems, SkipOnlyTheLineThatCannotBeRead) {
    const IniParseResult parsed = parseIni(GetParam().text);
    ASSERT_EQ(parsed.problems.size(), 1u);
    EXPECT_EQ(parsed.problems[0].line, GetParam().line);
    EXPECT_NE(parsed.problems[0].message.find(GetParam().messagePart), std::string::npos)
        << parsed.problems[0].message;
    for (const auto& [key, value] : GetParam().read) {
        const std::string* found = parsed.document.find("Settings", key);
        ASSERT_NE(found, nullptr) << key;
        EXPECT_EQ(*found, value) << key;
    }
    // What is written back holds no trace of the skipped line and reads without a problem.
    EXPECT_TRUE(parseIni(parsed.document.text()).problems.empty()) << parsed.document.text();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniParseProblems,
    ::testing::Values(
        BadText{"StrayText",
                "[Settings]\nCalc=6141\nthis is not ini\nSize=2\n",
                3,
                "neither",
                {{"Calc", "6141"}, {"Size", "2"}}},
        BadText{"KeyBeforeSection",
                "; top\nCalc=6141\n[Settings]\nSize=2\n",
                2,
                "before the first [section]",
                {{"Size", "2"}}},
        BadText{"MissingKey", "[Settings]\n=6141\nSize=2\n", 2, "without a key", {{"Size", "2"}}},
        BadText{"UnclosedHeader",
                "[Settings]\nSize=2\n[Other\nCalc=1\n",
                3,
                "closing",
                {{"Size", "2"}, {"Calc", "1"}}},
        BadText{"EmptyHeader", "[Settings]\n[ ]\nSize=2\n", 2, "without a name", {{"Size", "2"}}},
        BadText{"TextAfterHeader", "[Settings]\nSize=2\n[Other] x\n", 3, "closing", {{"Size", "2"}}},
        BadText{"DuplicateSection",
                "[Settings]\na=1\n[other]\n[SETTINGS]\nb=2\n",
                4,
                "first at line 1",
                {{"a", "1"}, {"b", "2"}}},
        BadText{"DuplicateKey",
                "[Settings]\nCalc=1\nSize=2\ncalc=3\n",
                4,
                "first at line 2",
                {{"Calc", "1"}, {"Size", "2"}}},
        BadText{"UnknownEscape", "[Settings]\nPath=C:\\temp\\q\nSize=2\n", 2, "\\q", {{"Size", "2"}}},
        BadText{"NulBytesOfATruncatedWrite",
                std::string("[Settings]\nSize=2\nCalc=61\0\0\0\0", 26),
                3,
                "NUL",
                {{"Size", "2"}}},
        BadText{"TruncatedLastLine", "[Settings]\nSize=2\nM5 manti", 3, "neither", {{"Size", "2"}}},
        BadText{"ControlByte",
                "[Settings]\nCalc=6\x01"
                "141\nSize=2\n",
                2,
                "0x01",
                {{"Size", "2"}}},
        BadText{"CarriageReturnInsideLine", "[Settings]\nCalc=61\r41\nSize=2\n", 2, "0x0D", {{"Size", "2"}}}),
    [](const ::testing::TestParamInfo<BadText>& info) { return std::string(info.param.name); });

TEST(IniParse, ProblemsNameTheKeyOfASkippedLine) {
    const IniParseResult parsed = parseIni("Calc=6141\n[Settings]\nCompanyInfo=C:\\x\n");
    ASSERT_EQ(parsed.problems.size(), 2u);
    EXPECT_EQ(parsed.problems[0].key, "Calc");
    EXPECT_EQ(parsed.problems[1].key, "CompanyInfo");
}

TEST(IniDocument, ChangesOnlyTheLinesItWritesAndKeepsTheRest) {
    const std::string text =
        "; my settings\n"
        "[Settings]\n"
        "  calc = 6141   ; not a comment\n"
        "Weird=Caf\xE9\n"
        "\n"
        "# keep this\n"
        "[Other]\n"
        "x = 1\n";
    IniParseResult parsed = parseIni(text);
    ASSERT_TRUE(parsed.problems.empty());
    IniDocument& doc = parsed.document;
    EXPECT_EQ(doc.text(), text);
    // Setting a value to what it already is changes nothing.
    EXPECT_FALSE(doc.set("SETTINGS", "CALC", "6141   ; not a comment"));
    EXPECT_TRUE(doc.set("Settings", "Calc", "6145"));
    EXPECT_TRUE(doc.set("Settings", "Size", " 2"));
    EXPECT_TRUE(doc.set("New", "Key", "a\nb"));
    EXPECT_EQ(doc.text(),
              "; my settings\n"
              "[Settings]\n"
              "calc=6145\n"
              "Weird=Caf\xE9\n"
              "Size=\\s2\n"
              "\n"
              "# keep this\n"
              "[Other]\n"
              "x = 1\n"
              "\n"
              "[New]\n"
              "Key=a\\nb\n");
    const IniParseResult again = parseIni(doc.text());
    ASSERT_TRUE(again.problems.empty());
    EXPECT_EQ(*again.document.find("Settings", "Size"), " 2");
    EXPECT_EQ(*again.document.find("New", "Key"), "a\nb");
}

}  // namespace
}  // namespace torvane
