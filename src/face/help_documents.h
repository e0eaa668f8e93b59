// The Help menu without Qt: which document or address each entry opens, the messages shown when that fails,
// the texts of the about box, and the reading of the desktop's answer on a file type's program.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace torvane {

enum class GuideLanguage : std::uint8_t { English, French, German, Spanish };

// The documents beside the program.
inline constexpr std::string_view kHelpPageFile = "help.html";
// Sections of the help page.
inline constexpr std::string_view kInstallViewerSection = "install-pdf-viewer";
inline constexpr std::string_view kReportProblemSection = "report-a-problem";

// The user guide of a model: the 6141 has one (the language is not asked), the 6145 one per language.
std::string_view UserGuideFile(std::string_view model, GuideLanguage language);

// The entries of the Help menu and of the technical-support window that open something.
enum class HelpEntry : std::uint8_t {
    UserGuide,
    SoftwareHelp,
    Feedback,
    AddViewer,
    SupportPage,
    SupportMail
};

// What an entry opens: a document of the documents folder, at a section or at its top, or an address.
struct HelpTarget {
    std::string document;  // file name in the documents folder; empty for an address
    std::string section;   // the document's section, or empty
    std::string address;   // a web page or a mail URL; empty for a document
};

HelpTarget DocumentTarget(std::string_view file, std::string_view section = {});
// The feedback and support entries: the address the user set (a page without a scheme is taken as https, a
// mail address gets "mailto:"), or, while none is set, the help page's section on reporting a problem.
HelpTarget FeedbackTarget(std::string_view page);
HelpTarget SupportPageTarget(std::string_view page);
HelpTarget SupportMailTarget(std::string_view mail);

// The message of an entry whose target cannot be opened (a missing document included).
std::string_view FailureMessage(HelpEntry entry);

// The MIME type of a document, by its suffix, as the desktop's MIME database names it; "" when unknown.
std::string_view DocumentMimeType(std::string_view file);

// Whether the desktop has a program registered for a MIME type.
enum class HandlerAnswer : std::uint8_t { Registered, NotRegistered, Unknown };

// Reads the answer of `xdg-mime query default <type>`: the desktop file of the program, or nothing when none
// is registered. A query that did not run to its end or failed knows nothing.
HandlerAnswer ReadHandlerQuery(bool finished, int exitCode, std::string_view output);

// The message that stops an entry before its document is opened, or "" to go on and open it. No program
// registered for the document's type asks for one to be installed; a missing document is the entry's failure.
std::string_view MessageBeforeOpening(HelpEntry entry, std::string_view mimeType, HandlerAnswer handler,
                                      bool documentExists);

// The about box's text (Latin-1), one item per line with blank lines between the groups, for the program's
// version ("major.minor.revision").
std::string AboutText(std::string_view version);

}  // namespace torvane
