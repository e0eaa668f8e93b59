#include "face/help_documents.h"

#include <gtest/gtest.h>

#include <string>

namespace torvane {
namespace {

TEST(HelpDocuments, UserGuideOfEachModelAndLanguage) {
    struct Case {
        const char* model;
        GuideLanguage language;
        const char* file;
    };
    const Case cases[] = {
        {"6141", GuideLanguage::English, "UG6141E-B.pdf"}, {"6141", GuideLanguage::German, "UG6141E-B.pdf"},
        {"6145", GuideLanguage::English, "UG6145E-A.pdf"}, {"6145", GuideLanguage::French, "UG6145F-A.pdf"},
        {"6145", GuideLanguage::German, "UG6145G-A.pdf"},  {"6145", GuideLanguage::Spanish, "UG6145S-A.pdf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UserGuideFile(c.model, c.language), c.file)
            << c.model << ' ' << static_cast<int>(c.language);
    }
}

TEST(HelpDocuments, AddressesFromTheSettingsOrTheReportingSection) {
    struct Case {
        const char* name;
        HelpTarget (*target)(std::string_view);
        const char* setting;
        const char* address;  // "": the help page's reporting section
    };
    const Case cases[] = {
        {"FeedbackEmpty", FeedbackTarget, "", ""},
        {"FeedbackBlank", FeedbackTarget, "  \t", ""},
        {"FeedbackWithScheme", FeedbackTarget, "http://example.org/f?x=1", "http://example.org/f?x=1"},
        {"FeedbackWithoutScheme", FeedbackTarget, " example.org/feedback ", "https://example.org/feedback"},
        {"PageEmpty", SupportPageTarget, "", ""},
        {"PageWithoutScheme", SupportPageTarget, "example.org", "https://example.org"},
        {"MailEmpty", SupportMailTarget, "", ""},
        {"MailAddress", SupportMailTarget, "help@example.org", "mailto:help@example.org"},
        {"MailAlreadyAUrl", SupportMailTarget, "MAILTO:help@example.org", "MAILTO:help@example.org"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HelpTarget t = c.target(c.setting);
        EXPECT_EQ(t.address, c.address);
        if (std::string(c.address).empty()) {
            EXPECT_EQ(t.document, kHelpPageFile);
            EXPECT_EQ(t.section, kReportProblemSection);
        } else {
            EXPECT_TRUE(t.document.empty());
        }
    }
}

TEST(HelpDocuments, ReadsTheDesktopsAnswerOnAProgram) {
    EXPECT_EQ(ReadHandlerQuery(true, 0, "reader.desktop\n"), HandlerAnswer::Registered);
    EXPECT_EQ(ReadHandlerQuery(true, 0, ""), HandlerAnswer::NotRegistered);
    EXPECT_EQ(ReadHandlerQuery(true, 0, " \n"), HandlerAnswer::NotRegistered);
    // A query that failed or never ended knows nothing: the document is opened all the same.
    EXPECT_EQ(ReadHandlerQuery(true, 3, ""), HandlerAnswer::Unknown);
    EXPECT_EQ(ReadHandlerQuery(false, 0, ""), HandlerAnswer::Unknown);
}

TEST(HelpDocuments, MessageBeforeOpening) {
    struct Case {
        const char* name;
        HelpEntry entry;
        const char* file;
        HandlerAnswer handler;
        bool exists;
        const char* message;  // "": go on and open
    };
    using H = HandlerAnswer;
    const Case cases[] = {
        {"GuidePresent", HelpEntry::UserGuide, "UG6141E-B.pdf", H::Registered, true, ""},
        {"GuideAnswerUnknown", HelpEntry::UserGuide, "UG6141E-B.pdf", H::Unknown, true, ""},
        {"GuideMissing", HelpEntry::UserGuide, "UG6141E-B.pdf", H::Registered, false,
         "User guide could not be opened."},
        {"GuideMissingAnswerUnknown", HelpEntry::UserGuide, "UG6141E-B.pdf", H::Unknown, false,
         "User guide could not be opened."},
        // No program for PDF files outweighs a missing guide.
        {"GuideNoViewer", HelpEntry::UserGuide, "UG6145S-A.pdf", H::NotRegistered, false,
         "Please install a PDF viewer."},
        {"HelpMissing", HelpEntry::SoftwareHelp, "help.html", H::Registered, false, "Cannot open file."},
        {"HelpNoBrowser", HelpEntry::SoftwareHelp, "help.html", H::NotRegistered, true,
         "Please install a web browser."},
        {"FeedbackSectionMissing", HelpEntry::Feedback, "help.html", H::Unknown, false,
         "Feedback form could not be opened."},
        {"ViewerSectionMissing", HelpEntry::AddViewer, "help.html", H::Registered, false,
         "URL could not be opened."},
        {"MailSectionMissing", HelpEntry::SupportMail, "help.html", H::Registered, false,
         "Link could not be opened."},
        {"UnknownTypeNoProgram", HelpEntry::SupportPage, "notes.txt", H::NotRegistered, true,
         "URL could not be opened."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MessageBeforeOpening(c.entry, DocumentMimeType(c.file), c.handler, c.exists), c.message);
    }
}

TEST(HelpDocuments, AboutTextNamesVersionModelsAndFirmware) {
    const std::string text = AboutText("1.0.1");
    EXPECT_EQ(text.substr(0, text.find('\n')), "Torvane\xAE v1.0.1");
    EXPECT_NE(text.find("6141"), std::string::npos);
    EXPECT_NE(text.find("6145"), std::string::npos);
    EXPECT_NE(text.find("firmware version 1.1"), std::string::npos);
    EXPECT_EQ(text.find("Windows"), std::string::npos);
    // One item per line, blank lines between the groups.
    EXPECT_NE(text.find("\n\n"), std::string::npos);
    EXPECT_EQ(text.find("\n\n\n"), std::string::npos);
}

}  // namespace
}  // namespace torvane
