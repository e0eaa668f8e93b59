// The help page and the user guides are written with placeholders for everything the calculator itself
// decides (key legends, keyboard characters, the version), filled here from the engine's key table so that
// the documents cannot drift from the calculator. Worked examples carry their keys and the display they
// end on as attributes, so that a test can run each one through the engine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torvane {

// Placeholders of a document source (UTF-8 HTML); N is a key code:
//   {{legend:N}}   the legend printed on the key
//   {{second:N}}   the Conv function's legend printed above it
//   {{char:N}}     the keyboard character that presses it
//   {{key:N}}      the legend as a key: <kbd>legend</kbd>
//   {{conv:N}}     the Conv function as the two keys that run it: <kbd>Conv</kbd> <kbd>second legend</kbd>
//   {{keys:SEQ}}   the typed characters SEQ shown as the keys they press
//   {{keytable:KEY|CONV|KEYBOARD}}  a table of every key of the face, row by row, with these headings
//   {{version}}    the program's version, as given
//   {{settingsfile}}  the name of the per-user settings file
// A <code class="example" data-keys="SEQ" data-display="TEXT" ...></code> element gets the keys of SEQ and
// the display TEXT as its content. The word for the space bar is the content of
// <meta name="torvane-space" content="...">, "Space" when the source has none.
struct FilledDocument {
    std::string html;
    std::vector<std::string> errors;  // unknown placeholders, bad key codes, unclosed examples
};
FilledDocument FillDocument(std::string_view source, std::string_view version);

// A worked example of a document: the typed keys, from a calculator of the model just reset (File > Reset
// Calculator), and what the display then shows (ExampleDisplayText); the label field trimmed and the
// indicator words (ExampleIndicatorsText) when the example names them.
struct DocumentExample {
    std::string model = "6141";
    std::string keys;
    std::string display;
    std::string label;
    bool checksLabel = false;
    std::string indicators;
    bool checksIndicators = false;
};
std::vector<DocumentExample> DocumentExamples(std::string_view html);

// The text of the document's <title>, entities decoded.
std::string DocumentTitle(std::string_view html);

// Every id="..." of the document, and every href="#..." it links to (without the "#").
std::vector<std::string> DocumentAnchors(std::string_view html);
std::vector<std::string> DocumentLocalLinks(std::string_view html);

// The text with &amp; &lt; &gt; &quot; &apos; &#N; and &#xN; decoded (UTF-8).
std::string DecodeEntities(std::string_view text);
// The text with & < > and " escaped.
std::string EscapeHtml(std::string_view text);

// The display as a document example names it: the main field trimmed and, when the fraction field is not
// blank, one space and the fraction as it is copied ("1//64" as "1/64", spaces taken out).
std::string ExampleDisplayText(std::string_view main, std::string_view fraction);
// The indicator line's words, one space between them.
std::string ExampleIndicatorsText(std::string_view indicators);

}  // namespace torvane
