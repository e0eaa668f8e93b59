#include "face/guide_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/key_codes.h"
#include "face/face_layout.h"

namespace torvane {
namespace {

using namespace keys;

std::string Kbd(const std::string& text) {
    return "<kbd>" + EscapeHtml(text) + "</kbd>";
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(GuideText, PlaceholdersTakeTheKeyTablesLegendsAndCharacters) {
    const std::string source =
        "<meta name=\"torvane-space\" content=\"Espace\">"
        "[{{legend:23}}][{{second:23}}][{{char:23}}][{{char:22}}][{{key:41}}][{{conv:28}}][{{version}}]";
    const FilledDocument doc = FillDocument(source, "9.8.7");
    EXPECT_TRUE(doc.errors.empty());
    const std::string expected =
        "<meta name=\"torvane-space\" content=\"Espace\">[" + FaceLegend(kKeyCutSpeed) + "][" +
        FaceSecondLegend(kKeyCutSpeed) + "][t][Espace][" + Kbd(FaceLegend(kKeyThousandths)) + "][" +
        Kbd(FaceLegend(kKeyConv)) + " " + Kbd(FaceSecondLegend(kKeyTeeth)) + "][9.8.7]";
    EXPECT_EQ(doc.html, expected);
}

TEST(GuideText, KeyTableHasEveryKeyOfTheFaceOnce) {
    const FilledDocument doc = FillDocument("{{keytable:Key|Second|Keyboard}}", "");
    EXPECT_TRUE(doc.errors.empty());
    EXPECT_EQ(Count(doc.html, "<tr>"), FaceKeyCodes().size() + 1);
    EXPECT_NE(doc.html.find("<th>Key</th><th>Second</th><th>Keyboard</th>"), std::string::npos);
    for (int code : FaceKeyCodes()) {
        EXPECT_NE(doc.html.find("<tr><td>" + Kbd(FaceLegend(code)) + "</td>"), std::string::npos) << code;
    }
    // The space bar is named, not left blank.
    EXPECT_NE(doc.html.find("<kbd>Space</kbd>"), std::string::npos);
}

TEST(GuideText, ExampleShowsItsKeysAndKeepsWhatTheTestReads) {
    const std::string source =
        "<code class=\"example\" data-model=\"6145\" data-keys=\"12.5v73i1\\2&lt;\" data-display=\"7-10 "
        "1/4\" "
        "data-label=\"DMS\" data-indicators=\"FEET INCH\"></code>";
    const FilledDocument doc = FillDocument(source, "");
    EXPECT_TRUE(doc.errors.empty());
    // A number keyed is one key group; Conv and the key after it are named by the Conv legend.
    const std::string keys = "<kbd>12.5</kbd> " + Kbd(FaceLegend(kKeyConv)) + " " +
                             Kbd(FaceSecondLegend(kKey7)) + " <kbd>3</kbd> " + Kbd(FaceLegend(kKeyInch)) +
                             " <kbd>1</kbd> " + Kbd(FaceLegend(kKeyFractionBar)) + " <kbd>2</kbd> " +
                             Kbd(FaceLegend(kKeyBackspace));
    EXPECT_NE(doc.html.find(keys + " \u2192 <samp>DMS"), std::string::npos) << doc.html;
    EXPECT_NE(doc.html.find("FEET INCH</samp></code>"), std::string::npos) << doc.html;

    const std::vector<DocumentExample> examples = DocumentExamples(doc.html);
    ASSERT_EQ(examples.size(), 1u);
    EXPECT_EQ(examples[0].model, "6145");
    EXPECT_EQ(examples[0].keys, "12.5v73i1\\2<");
    EXPECT_EQ(examples[0].display, "7-10 1/4");
    EXPECT_TRUE(examples[0].checksLabel);
    EXPECT_EQ(examples[0].label, "DMS");
    EXPECT_TRUE(examples[0].checksIndicators);
    EXPECT_EQ(examples[0].indicators, "FEET INCH");

    const std::vector<DocumentExample> plain =
        DocumentExamples("<code class=\"example\" data-keys=\"2+3=\" data-display=\"5.\"></code>");
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].model, "6141");
    EXPECT_FALSE(plain[0].checksLabel);
    EXPECT_FALSE(plain[0].checksIndicators);
}

TEST(GuideText, FaultsOfASourceAreReported) {
    const char* sources[] = {
        "{{legend:17}}",  // no place on the face
        "{{legend:x}}",
        "{{legend:99}}",
        "{{second:16}}",  // On/C has no Conv function
        "{{conv:16}}",
        "{{nosuch:1}}",
        "{{version:1}}",
        "{{keytable:Key|Second}}",
        "{{keys:2k}}",  // k presses no key
        "{{legend:23",
        "<code class=\"example\" data-keys=\"2\"></code>",
        "<code class=\"example\" data-keys=\"2\" data-display=\"2\">2</code>",
        "<code class=\"example\" data-keys=\"2\" data-display=\"2\">",
    };
    for (const char* source : sources) {
        EXPECT_FALSE(FillDocument(source, "1.0.1").errors.empty()) << source;
    }
}

TEST(GuideText, DisplayAndIndicatorTextsAsTheExamplesNameThem) {
    struct Case {
        const char* main;
        const char* fraction;
        const char* display;
    };
    const Case cases[] = {
        {"      14.", "      ", "14."},
        {"       0.", "21//64", "0. 21/64"},
        {"    7-10", " 1 / 4", "7-10 1/4"},
        {"53.130102", "\xBA     ", "53.130102 \xBA"},
        {"", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ExampleDisplayText(c.main, c.fraction), c.display) << c.main;
    EXPECT_EQ(ExampleIndicatorsText(" S                   SQ   FEET        "), "S SQ FEET");
    EXPECT_EQ(ExampleIndicatorsText("                            INCH/MIN"), "INCH/MIN");
    EXPECT_EQ(ExampleIndicatorsText("     "), "");
}

TEST(GuideText, EntitiesAndLinks) {
    struct Case {
        const char* text;
        const char* decoded;
    };
    const Case cases[] = {
        {"a&amp;b&lt;c&gt;&quot;&apos;", "a&b<c>\"'"},
        {"&#176;&#xB0;", "\xC2\xB0\xC2\xB0"},
        {"&#8594;", "\xE2\x86\x92"},
        {"&nosuch; & &#0; &#x110000;", "&nosuch; & &#0; &#x110000;"},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeEntities(c.text), c.decoded) << c.text;
    EXPECT_EQ(EscapeHtml("<a href=\"x\">&</a>"), "&lt;a href=&quot;x&quot;&gt;&amp;&lt;/a&gt;");

    const std::string html =
        "<title> A &amp; B </title><h2 id=\"one\">x</h2><p id=\"two\"><a href=\"#one\">1</a> "
        "<a href=\"#three\">3</a> <a href=\"other.pdf\">p</a></p>";
    EXPECT_EQ(DocumentTitle(html), "A & B");
    EXPECT_EQ(DocumentAnchors(html), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(DocumentLocalLinks(html), (std::vector<std::string>{"one", "three"}));
}

}  // namespace
}  // namespace torvane
