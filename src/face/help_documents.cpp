/*
 * Decides, without GUI code, what each Help entry opens and what to tell the user when it cannot.
 * Targets are either a document with an optional section or an address. Blank feedback,
 * support-page and mail settings fall back to the help page's report-a-problem section.
 * MessageBeforeOpening combines the MIME type, the handler answer read by ReadHandlerQuery and the
 * document's existence into a stop message, or "" to go on.
 */
#include "face/help_documents.h"

#include <array>
#include <cctype>

#include "engine/engine.h"

namespace torvane {
namespace {

// tolower gets unsigned char values, since a negative char other than EOF is undefined for it.
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           StartsWithIgnoreCase(text.substr(text.size() - suffix.size()), suffix);
}

// Trims spaces, tabs, CR and LF, more than guide_text's Trim does.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

HelpTarget ReportProblemTarget() {
    return DocumentTarget(kHelpPageFile, kReportProblemSection);
}

HelpTarget AddressTarget(std::string address) {
    HelpTarget target;
    target.address = std::move(address);
    return target;
}

HelpTarget PageTarget(std::string_view page) {
    page = Trimmed(page);
    if (page.empty()) return ReportProblemTarget();
    // A page typed as "example.org/support" is a web address.
    if (page.find("://") == std::string_view::npos) return AddressTarget("https://" + std::string(page));
    return AddressTarget(std::string(page));
}

}  // namespace

std::string_view UserGuideFile(std::string_view model, GuideLanguage language) {
    // Any model other than kModel6145, including "", gets the 6141 guide, and the language is
    // ignored.
    if (model != kModel6145) return "UG6141E-B.pdf";
    static constexpr std::array<std::string_view, 4> kGuides6145{"UG6145E-A.pdf", "UG6145F-A.pdf",
                                                                 "UG6145G-A.pdf", "UG6145S-A.pdf"};
    // Indexed by the enum's order, English, French, German, Spanish, which matches the array.
    return kGuides6145[static_cast<std::size_t>(language)];
}

HelpTarget DocumentTarget(std::string_view file, std::string_view section) {
    HelpTarget target;
    target.document = std::string(file);
    target.section = std::string(section);
    return target;
}

HelpTarget FeedbackTarget(std::string_view page) {
    return PageTarget(page);
}

HelpTarget SupportPageTarget(std::string_view page) {
    return PageTarget(page);
}

HelpTarget SupportMailTarget(std::string_view mail) {
    mail = Trimmed(mail);
    if (mail.empty()) return ReportProblemTarget();
    // The prefix is matched case-insensitively, so "MAILTO:a@b" is kept as typed.
    if (StartsWithIgnoreCase(mail, "mailto:")) return AddressTarget(std::string(mail));
    return AddressTarget("mailto:" + std::string(mail));
}

std::string_view FailureMessage(HelpEntry entry) {
    switch (entry) {
        case HelpEntry::UserGuide:
            return "User guide could not be opened.";
        case HelpEntry::SoftwareHelp:
            return "Cannot open file.";
        case HelpEntry::Feedback:
            return "Feedback form could not be opened.";
        case HelpEntry::AddViewer:
        case HelpEntry::SupportPage:
            return "URL could not be opened.";
        case HelpEntry::SupportMail:
            return "Link could not be opened.";
    }
    // Reached only for a value outside the enum's named entries.
    return "Cannot open file.";
}

std::string_view DocumentMimeType(std::string_view file) {
    if (EndsWithIgnoreCase(file, ".pdf")) return "application/pdf";
    if (EndsWithIgnoreCase(file, ".html") || EndsWithIgnoreCase(file, ".htm")) return "text/html";
    return "";
}

HandlerAnswer ReadHandlerQuery(bool finished, int exitCode, std::string_view output) {
    // A query that was cut off or failed gives Unknown; output that is only whitespace means no
    // program is registered.
    if (!finished || exitCode != 0) return HandlerAnswer::Unknown;
    return Trimmed(output).empty() ? HandlerAnswer::NotRegistered : HandlerAnswer::Registered;
}

std::string_view MessageBeforeOpening(HelpEntry entry, std::string_view mimeType, HandlerAnswer handler,
                                      bool documentExists) {
    // NotRegistered is checked before existence. Unknown and Registered both go on to the
    // existence check, so an unknown answer never stops the opening.
    if (handler == HandlerAnswer::NotRegistered) {
        if (mimeType == "application/pdf") return "Please install a PDF viewer.";
        if (mimeType == "text/html") return "Please install a web browser.";
        return FailureMessage(entry);
    }
    if (!documentExists) return FailureMessage(entry);
    return "";
}

std::string AboutText(std::string_view version) {
    std::string text = "Torvane\xAE v";
    text += version;
    text +=
        "\n\n"
        "Emulates the machinist's calculators 6141 and 6145 (6141 firmware version 1.1).\n"
        "\n"
        "Torvane is a trademark of the Torvane project.\n"
        "\n"
        "For help, choose Software Help or Technical Support in the Help menu.";
    return text;
}

}  // namespace torvane
