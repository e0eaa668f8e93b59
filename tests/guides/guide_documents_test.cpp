// The help page and the user guides as built: every worked example of every source gives the display the
// document says, each PDF holds its title and every key legend of the key table, and the help page's links
// lead to anchors it has.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/key_map.h"
#include "face/face_layout.h"
#include "face/guide_text.h"
#include "machinist/shop_functions.h"
#include "settings/memory_settings_store.h"

namespace torvane {
namespace {

namespace fs = std::filesystem;

const fs::path kSources = TORVANE_DOCS_SOURCE_DIR;
const fs::path kBuilt = TORVANE_DOCS_BUILD_DIR;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Utf8(std::string_view latin1) {
    std::string out;
    for (char c : latin1) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
        } else {
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

// Runs of white space as one space, so that a legend broken over two lines of a table cell still matches.
std::string Squeezed(std::string_view text) {
    std::string out;
    for (char c : text) {
        const bool space = c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f';
        if (space) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<fs::path> SourceFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(kSources)) {
        if (entry.is_regular_file() && entry.path().extension() == ".html") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> GuideNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kSources / "guides")) {
        if (entry.path().extension() == ".html") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The display a document example ends on: a fresh store, the model chosen and reset as File > Reset
// Calculator does, then the keys typed through the default keyboard map.
struct Shown {
    std::string display;
    std::string label;
    std::string indicators;
};
Shown RunExample(const DocumentExample& example) {
    MemorySettingsStore store;
    Engine engine(store);
    machinist::RegisterShopFunctions(engine);
    engine.StartUp();
    engine.SelectCalculatorModel(example.model);
    engine.HardwareReset();
    const KeyMap map = DefaultKeyMap();
    for (char c : example.keys) {
        for (int code : KeysForCharacter(map, c)) engine.PressKey(code);
    }
    const auto& f = engine.DisplayFields();
    std::string label = f[0];
    label.erase(label.find_last_not_of(' ') + 1);
    label.erase(0, label.find_first_not_of(' '));
    return {Utf8(ExampleDisplayText(f[1], f[2])), Utf8(label), Utf8(ExampleIndicatorsText(f[3]))};
}

TEST(DocumentSources, ThereAreGuidesAndExamples) {
    EXPECT_EQ(GuideNames(),
              (std::vector<std::string>{"UG6141E-B", "UG6145E-A", "UG6145F-A", "UG6145G-A", "UG6145S-A"}));
    std::size_t examples = 0;
    for (const fs::path& file : SourceFiles()) examples += DocumentExamples(ReadFile(file)).size();
    EXPECT_GT(examples, 0u);
}

class DocumentSource : public ::testing::TestWithParam<fs::path> {};

TEST_P(DocumentSource, EveryExampleShowsItsDisplay) {
    for (const DocumentExample& example : DocumentExamples(ReadFile(GetParam()))) {
        SCOPED_TRACE("model " + example.model + " keys " + example.keys);
        ASSERT_TRUE(example.model == "6141" || example.model == "6145");
        ASSERT_FALSE(example.keys.empty());
        const Shown shown = RunExample(example);
        EXPECT_EQ(shown.display, example.display);
        if (example.checksLabel) {
            EXPECT_EQ(shown.label, example.label);
        }
        if (example.checksIndicators) {
            EXPECT_EQ(shown.indicators, example.indicators);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Docs, DocumentSource, ::testing::ValuesIn(SourceFiles()),
                         [](const ::testing::TestParamInfo<fs::path>& info) {
                             std::string name = info.param.stem().string();
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

class BuiltGuide : public ::testing::TestWithParam<std::string> {};

std::string PdfText(const fs::path& pdf) {
    const std::string command = std::string(TORVANE_PDFTOTEXT) + " -enc UTF-8 '" + pdf.string() + "' -";
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        std::size_t n = 0;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) text.append(buffer.data(), n);
        EXPECT_EQ(pclose(pipe), 0) << command;
    }
    return text;
}

TEST_P(BuiltGuide, PdfHoldsItsTitleAndEveryKeyLegend) {
    const fs::path pdf = kBuilt / (GetParam() + ".pdf");
    ASSERT_TRUE(fs::is_regular_file(pdf)) << pdf;
    const std::string text = Squeezed(PdfText(pdf));
    const std::string title = DocumentTitle(ReadFile(kSources / "guides" / (GetParam() + ".html")));
    ASSERT_FALSE(title.empty());
    EXPECT_NE(text.find(title), std::string::npos) << title;
    EXPECT_EQ(text.find("{{"), std::string::npos) << "a placeholder was left unfilled";
    for (int code : FaceKeyCodes()) {
        for (const std::string& legend : {FaceLegend(code), FaceSecondLegend(code)}) {
            if (!legend.empty()) {
                EXPECT_NE(text.find(Squeezed(Utf8(legend))), std::string::npos) << legend;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Docs, BuiltGuide, ::testing::ValuesIn(GuideNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(BuiltHelpPage, HoldsTheAnchorsTheMenuOpensAndEveryLinkLeadsSomewhere) {
    const std::string html = ReadFile(kBuilt / "help.html");
    ASSERT_FALSE(html.empty());
    EXPECT_EQ(html.find("{{"), std::string::npos) << "a placeholder was left unfilled";
    EXPECT_EQ(DocumentTitle(html), DocumentTitle(ReadFile(kSources / "help.html")));
    const std::vector<std::string> anchors = DocumentAnchors(html);
    const std::set<std::string> unique(anchors.begin(), anchors.end());
    EXPECT_EQ(unique.size(), anchors.size()) << "an id given twice";
    for (const char* wanted : {"install-pdf-viewer", "report-a-problem", "settings", "keyboard", "cli"}) {
        EXPECT_TRUE(unique.count(wanted)) << wanted;
    }
    for (const std::string& link : DocumentLocalLinks(html)) EXPECT_TRUE(unique.count(link)) << "#" << link;
    // The settings the Help menu reads are documented.
    for (const char* key : {"FeedbackPage", "SupportPage", "SupportMail"}) {
        EXPECT_NE(html.find(key), std::string::npos) << key;
    }
    // Every key of the face is in its table, with its keyboard character.
    for (int code : FaceKeyCodes()) {
        EXPECT_NE(html.find("<kbd>" + EscapeHtml(Utf8(FaceLegend(code))) + "</kbd>"), std::string::npos)
            << FaceLegend(code);
    }
}

}  // namespace
}  // namespace torvane
