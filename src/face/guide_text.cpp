/*
 * Fills the help and guide HTML sources from the calculator's key tables, and reads worked
 * examples, the title, anchors and local links back out of a filled page. FillDocument makes two
 * passes over the source. The first replaces every {{name:argument}} placeholder through
 * Placeholder. The second appends the keys, rendered by RenderKeys, and the display text after
 * each empty example code element's start tag. A problem never stops the fill: it is pushed onto
 * the errors list and the text around it is kept. Attribute values are decoded with DecodeEntities
 * when read, and text written into the HTML is escaped with EscapeHtml.
 */
#include "face/guide_text.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

#include "engine/key_codes.h"
#include "engine/key_map.h"
#include "face/face_layout.h"
#include "settings/settings_store.h"

namespace torvane {
namespace {

// Matched as a prefix, so more attributes may follow, but class must be the first attribute after
// a single space; FillDocument and DocumentExamples both search for this exact spelling.
constexpr std::string_view kExampleOpen = "<code class=\"example\"";
// FillDocument requires this to follow the start tag's '>' directly, with no content between.
constexpr std::string_view kExampleClose = "</code>";

// Encodes one code point as one to four UTF-8 bytes chosen by range; e.g. U+00E9 gives 0xC0|0x03
// and 0x80|0x29, the bytes 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The engine's texts are one byte a character (Latin-1); the documents are UTF-8.
std::string Latin1ToUtf8(std::string_view text) {
    std::string out;
    // The unsigned char cast keeps bytes 0x80..0xFF positive, so each becomes code point 128..255
    // and takes at most two UTF-8 bytes.
    for (char c : text) AppendUtf8(out, static_cast<unsigned char>(c));
    return out;
}

// Only the space character is trimmed, not tabs or newlines; empty or all-space input gives "".
std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// The whole text must be a decimal code in 0..kKeyMapSize-1; "" fails in from_chars, "12 " fails
// the end check, and "-3" parses but fails the sign check.
std::optional<int> KeyCode(std::string_view text) {
    int code = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), code);
    if (ec != std::errc() || end != text.data() + text.size() || code < 0 || code >= kKeyMapSize) {
        return std::nullopt;
    }
    return code;
}

// The value of name="..." inside a start tag, entities decoded; nullopt when the tag has none.
std::optional<std::string> Attribute(std::string_view tag, std::string_view name) {
    // The leading space keeps name from matching the tail of a longer attribute, such as "keys"
    // inside "data-keys". The value ends at the next double quote, so a quote inside it must be
    // written as &quot;, which is decoded afterwards.
    const std::string key = " " + std::string(name) + "=\"";
    const auto at = tag.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    const auto start = at + key.size();
    const auto end = tag.find('"', start);
    if (end == std::string_view::npos) return std::nullopt;
    return DecodeEntities(tag.substr(start, end - start));
}

// The text is escaped here, so callers pass raw UTF-8, not HTML.
std::string Kbd(std::string_view utf8) {
    return "<kbd>" + EscapeHtml(utf8) + "</kbd>";
}

// Looks in the default keyboard map, not a user's map. '\0' means the key has no character and
// gives "". The space gives spaceWord unchanged, and SpaceWord has already escaped it.
std::string KeyboardCharacter(int code, std::string_view spaceWord) {
    const char c = DefaultKeyMap()[static_cast<std::size_t>(code)];
    if (c == '\0') return {};
    if (c == ' ') return std::string(spaceWord);
    return Latin1ToUtf8(std::string(1, c));
}

// The typed characters as the keys they press: a run of digits and points is the number it keys in, Conv
// and the key after it are named by that key's Conv legend.
std::string RenderKeys(std::string_view typed, std::vector<std::string>& errors) {
    std::vector<std::string> parts;
    std::string number;
    // Closes the pending run of digits and points as one key. It runs before every other part so
    // the order is kept, and once after the loop.
    auto flush = [&] {
        if (!number.empty()) parts.push_back("<kbd>" + number + "</kbd>");
        number.clear();
    };
    for (std::size_t i = 0; i < typed.size(); ++i) {
        // A character no key types is reported and left out of the output.
        const int code = KeyForCharacter(typed[i]);
        if (code < 0) {
            errors.push_back("no key is typed as '" + std::string(1, typed[i]) + "'");
            continue;
        }
        // Conv pairs with the next key only when that key has a second legend, and ++i consumes
        // both. Otherwise Conv falls through and is shown alone by its own legend. E.g. "12.5+"
        // gives <kbd>12.5</kbd> followed by the '+' key's legend.
        if (code == keys::kKeyConv && i + 1 < typed.size()) {
            const int next = KeyForCharacter(typed[i + 1]);
            if (next >= 0 && !FaceSecondLegend(next).empty()) {
                flush();
                parts.push_back(Kbd(FaceLegend(code)));
                parts.push_back(Kbd(Latin1ToUtf8(FaceSecondLegend(next))));
                ++i;
                continue;
            }
        }
        if ((code >= keys::kKey0 && code <= keys::kKey9) || code == keys::kKeyPoint) {
            // Typed digits and points are added raw; they need no escaping.
            number += typed[i];
            continue;
        }
        flush();
        parts.push_back(Kbd(Latin1ToUtf8(FaceLegend(code))));
    }
    flush();
    std::string out;
    // Parts are joined with single spaces and no leading space.
    for (const std::string& part : parts) out += (out.empty() ? "" : " ") + part;
    return out;
}

std::string KeyTable(std::string_view headings, std::string_view spaceWord,
                     std::vector<std::string>& errors) {
    std::vector<std::string> heads;
    std::size_t start = 0;
    while (true) {
        // Splits on every '|', so "Key|Conv|Keyboard" gives three headings; "A|B" or "A|B|C|D" is
        // refused with an empty table.
        const auto bar = headings.find('|', start);
        heads.emplace_back(headings.substr(start, bar == std::string_view::npos ? bar : bar - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    if (heads.size() != 3) {
        errors.push_back("keytable needs three headings: " + std::string(headings));
        return {};
    }
    // std::map orders by (row, column), so the table runs row by row, left to right. Keys without
    // a grid place are left out, and a later key at the same place replaces an earlier one.
    std::map<std::pair<int, int>, int> byPlace;
    for (int code : FaceKeyCodes()) {
        if (const auto place = KeyGridPlace(code)) byPlace[{place->row, place->column}] = code;
    }
    std::string out = "<table class=\"keys\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n<tr>";
    for (const std::string& head : heads) out += "<th>" + head + "</th>";
    out += "</tr>\n";
    for (const auto& [place, code] : byPlace) {
        // A key without a second legend gets an empty middle cell rather than an empty kbd.
        const std::string second = Latin1ToUtf8(FaceSecondLegend(code));
        out += "<tr><td>" + Kbd(Latin1ToUtf8(FaceLegend(code))) + "</td><td>" +
               (second.empty() ? std::string() : Kbd(second)) + "</td><td>" +
               Kbd(KeyboardCharacter(code, spaceWord)) + "</td></tr>\n";
    }
    return out + "</table>";
}

std::string SpaceWord(std::string_view source) {
    // Uses the first torvane-space meta; a meta without a content attribute also gives "Space".
    // The word comes back escaped because it goes into the HTML as it is.
    const auto meta = source.find("<meta name=\"torvane-space\"");
    if (meta == std::string_view::npos) return "Space";
    const auto end = source.find('>', meta);
    const auto word = Attribute(source.substr(meta, end - meta), "content");
    return word ? EscapeHtml(*word) : "Space";
}

std::string Placeholder(std::string_view name, std::string_view argument, std::string_view version,
                        std::string_view spaceWord, std::vector<std::string>& errors) {
    // These two take no argument; "{{version:x}}" falls through to the unknown-placeholder error.
    if (name == "version" && argument.empty()) return EscapeHtml(version);
    if (name == "settingsfile" && argument.empty())
        return EscapeHtml(defaultSettingsApplicationName() + ".ini");
    // The sequence is decoded so that a character written as an entity in the source, such as
    // &lt;, counts as typed.
    if (name == "keys") return RenderKeys(DecodeEntities(argument), errors);
    if (name == "keytable") return KeyTable(argument, spaceWord, errors);
    if (name == "legend" || name == "second" || name == "char" || name == "key" || name == "conv") {
        const auto code = KeyCode(argument);
        // One check serves all five key-code placeholders: a bad number or a key not on the face
        // records an error and gives empty text.
        if (!code || !KeyOnFace(*code)) {
            errors.push_back("no key on the face has the code " + std::string(argument));
            return {};
        }
        if (name == "char") return EscapeHtml(KeyboardCharacter(*code, spaceWord));
        if (name == "key") return Kbd(Latin1ToUtf8(FaceLegend(*code)));
        if (name == "conv") {
            const std::string second = Latin1ToUtf8(FaceSecondLegend(*code));
            // The error is recorded, but the Conv pair is still returned, with an empty second
            // key.
            if (second.empty()) errors.push_back("key " + std::string(argument) + " has no Conv function");
            return Kbd(Latin1ToUtf8(FaceLegend(keys::kKeyConv))) + " " + Kbd(second);
        }
        const std::string legend =
            Latin1ToUtf8(name == "legend" ? FaceLegend(*code) : FaceSecondLegend(*code));
        if (legend.empty()) errors.push_back("key " + std::string(argument) + " has no " + std::string(name));
        return EscapeHtml(legend);
    }
    // An argument-less "{{foo}}" is reported as "{{foo:}}".
    errors.push_back("unknown placeholder {{" + std::string(name) + ":" + std::string(argument) + "}}");
    return {};
}

}  // namespace

// An '&' is decoded only when a ';' follows within ten characters. Unknown names, &#0; and code
// points from 0x110000 upward stay literal: the '&' is copied and scanning resumes after it.
// Output is not rescanned, so "&amp;lt;" gives "&lt;". "&#x41;" reads the hex digits 41 and gives
// 'A'.
std::string DecodeEntities(std::string_view text) {
    static const std::map<std::string_view, char32_t> kNamed = {
        {"amp", U'&'}, {"lt", U'<'}, {"gt", U'>'}, {"quot", U'"'}, {"apos", U'\''}, {"nbsp", 0xA0}};
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto semi = text.find(';', i);
        if (text[i] != '&' || semi == std::string_view::npos || semi - i > 10) {
            out += text[i];
            continue;
        }
        const std::string_view name = text.substr(i + 1, semi - i - 1);
        char32_t c = 0;
        if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            std::uint32_t value = 0;
            const auto [end, ec] =
                std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
            if (ec == std::errc() && end == digits.data() + digits.size() && value > 0 && value < 0x110000)
                c = value;
        } else if (const auto it = kNamed.find(name); it != kNamed.end()) {
            c = it->second;
        }
        if (c == 0) {
            out += text[i];
            continue;
        }
        AppendUtf8(out, c);
        // Jumps to the ';' so that the loop's ++i moves past it.
        i = semi;
    }
    return out;
}

// Apostrophes pass through unchanged, so the output suits element content and double-quoted
// attribute values.
std::string EscapeHtml(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

FilledDocument FillDocument(std::string_view source, std::string_view version) {
    FilledDocument doc;
    const std::string spaceWord = SpaceWord(source);
    // The placeholders first; the examples' keys are attributes and stay as written.
    std::string text;
    // Pass one replaces the placeholders, copying the text between them unchanged.
    for (std::size_t i = 0; i < source.size();) {
        const auto open = source.find("{{", i);
        if (open == std::string_view::npos) {
            text += source.substr(i);
            break;
        }
        text += source.substr(i, open - i);
        const auto close = source.find("}}", open);
        if (close == std::string_view::npos) {
            // Quotes up to 40 characters from the "{{", then copies the rest of the source without
            // filling it.
            doc.errors.push_back("unclosed placeholder: " + std::string(source.substr(open, 40)));
            text += source.substr(open);
            break;
        }
        const std::string_view inner = source.substr(open + 2, close - open - 2);
        const auto colon = inner.find(':');
        // The name is everything before the first colon and the argument everything after it, so
        // "keytable:A|B|C" splits into keytable and "A|B|C", and an argument may itself contain
        // colons.
        const std::string_view name = inner.substr(0, colon);
        const std::string_view argument = colon == std::string_view::npos ? "" : inner.substr(colon + 1);
        text += Placeholder(name, argument, version, spaceWord, doc.errors);
        i = close + 2;
    }
    // Pass two works on the filled text, so placeholders inside example attributes are already
    // filled.
    for (std::size_t i = 0; i < text.size();) {
        const auto open = text.find(kExampleOpen, i);
        if (open == std::string::npos) {
            doc.html += text.substr(i);
            break;
        }
        const auto tagEnd = text.find('>', open);
        const auto close = text.find(kExampleClose, open);
        // close < tagEnd means the first "</code>" comes before the start tag's '>'; the rest of
        // the text is then copied unchanged.
        if (tagEnd == std::string::npos || close == std::string::npos || close < tagEnd) {
            doc.errors.push_back("unclosed example: " + text.substr(open, 60));
            doc.html += text.substr(i);
            break;
        }
        const std::string_view tag(text.data() + open, tagEnd + 1 - open);
        const auto keys = Attribute(tag, "data-keys");
        const auto display = Attribute(tag, "data-display");
        // A nonconforming example is still copied through. Content is added only when both
        // attributes exist, and any existing content stays.
        if (!keys || !display || close != tagEnd + 1) {
            doc.errors.push_back("an example needs data-keys, data-display and no content: " +
                                 std::string(tag));
        }
        // Copies from i through the start tag's '>'; the "</code>" is copied by a later iteration,
        // after the inserted content.
        doc.html += text.substr(i, tagEnd + 1 - i);
        if (keys && display) {
            std::string shown = EscapeHtml(*display);
            if (const auto label = Attribute(tag, "data-label"))
                shown = EscapeHtml(*label) + "&#160;&#160;" + shown;
            if (const auto words = Attribute(tag, "data-indicators"))
                shown += "&#160;&#160;" + EscapeHtml(*words);
            doc.html += RenderKeys(*keys, doc.errors) + " \u2192 <samp>" + shown + "</samp>";
        }
        i = tagEnd + 1;
    }
    return doc;
}

// Reads the attributes of every example start tag, filled or not; keys and display become "" when
// missing, and model keeps its default unless data-model is given. Restarting at at + 1 finds each
// tag once.
std::vector<DocumentExample> DocumentExamples(std::string_view html) {
    std::vector<DocumentExample> examples;
    for (auto at = html.find(kExampleOpen); at != std::string_view::npos;
         at = html.find(kExampleOpen, at + 1)) {
        const auto end = html.find('>', at);
        // A start tag with no '>' takes the rest of the html.
        const std::string_view tag = html.substr(at, end == std::string_view::npos ? end : end - at);
        DocumentExample example;
        example.keys = Attribute(tag, "data-keys").value_or("");
        example.display = Attribute(tag, "data-display").value_or("");
        if (const auto model = Attribute(tag, "data-model")) example.model = *model;
        if (const auto label = Attribute(tag, "data-label")) {
            example.label = *label;
            example.checksLabel = true;
        }
        if (const auto indicators = Attribute(tag, "data-indicators")) {
            example.indicators = *indicators;
            example.checksIndicators = true;
        }
        examples.push_back(example);
    }
    return examples;
}

// Uses the first <title> and the first </title>; 7 is the length of "<title>". The text is
// decoded, then only spaces are trimmed. A missing or reversed pair gives "".
std::string DocumentTitle(std::string_view html) {
    const auto open = html.find("<title>");
    const auto close = html.find("</title>");
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) return {};
    return Trim(DecodeEntities(html.substr(open + 7, close - open - 7)));
}

namespace {

// The prefix includes the leading space and the opening quote, as in " href=\"#", so the value
// starts after them. Scanning stops at the first value without a closing quote. Duplicates are
// kept, in document order.
std::vector<std::string> AttributeValues(std::string_view html, std::string_view prefix) {
    std::vector<std::string> values;
    for (auto at = html.find(prefix); at != std::string_view::npos; at = html.find(prefix, at + 1)) {
        const auto start = at + prefix.size();
        const auto end = html.find('"', start);
        if (end == std::string_view::npos) break;
        values.push_back(DecodeEntities(html.substr(start, end - start)));
    }
    return values;
}

}  // namespace

std::vector<std::string> DocumentAnchors(std::string_view html) {
    return AttributeValues(html, " id=\"");
}

std::vector<std::string> DocumentLocalLinks(std::string_view html) {
    return AttributeValues(html, " href=\"#");
}

// Spaces are dropped from the fraction and a "//" pair becomes one '/'. E.g. main " 3 " and
// fraction "1//64 " give "3" and "1/64", so the result is "3 1/64".
std::string ExampleDisplayText(std::string_view main, std::string_view fraction) {
    std::string text = Trim(main);
    std::string frac;
    for (std::size_t i = 0; i < fraction.size(); ++i) {
        if (fraction[i] == ' ') continue;
        if (fraction[i] == '/' && i + 1 < fraction.size() && fraction[i + 1] == '/') ++i;
        frac += fraction[i];
    }
    if (!frac.empty()) text += (text.empty() ? "" : " ") + frac;
    return text;
}

// Splits on runs of spaces and joins the words with one space, so "  DEG   M " gives "DEG M".
std::string ExampleIndicatorsText(std::string_view indicators) {
    std::string text;
    std::size_t i = 0;
    while (i < indicators.size()) {
        const auto start = indicators.find_first_not_of(' ', i);
        if (start == std::string_view::npos) break;
        const auto end = std::min(indicators.find(' ', start), indicators.size());
        text += (text.empty() ? "" : " ") + std::string(indicators.substr(start, end - start));
        i = end;
    }
    return text;
}

}  // namespace torvane
