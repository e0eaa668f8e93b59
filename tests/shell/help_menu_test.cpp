// The Help menu on the offscreen platform: each entry with its document present and missing, with the desktop
// answering that a program is registered or not, the addresses from the settings and their fallback, the
// about box and the technical-support window. The open action and the MIME query are recorders.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>
#include <vector>

#include "settings/memory_settings_store.h"
#include "shell/about_box.h"
#include "shell/desktop_open.h"
#include "shell/picture_window.h"
#include "shell/support_window.h"
#include "version/version.h"

using namespace torvane;
using namespace torvane::shell;

// Registering HandlerAnswer as a metatype lets it be a QTest data column, read back with QFETCH.
Q_DECLARE_METATYPE(torvane::HandlerAnswer)

namespace {

// kHelpPage is the help document's name in the documents folder. Tests put it there to make the
// help-page fallback available.
const QString kFaceDir = QStringLiteral(TORVANE_FACE_DIR);
const QString kHelpPage = QStringLiteral("help.html");

// A window whose documents are in a folder of its own, with every message, open and MIME question recorded.
struct Harness {
    // Both critical and message are recorded in the same list, so a test checks the text without
    // knowing which was used. openUrl and handlerFor record their argument and return openResult
    // and handler as they are at call time. A test can therefore change those fields after
    // construction, right up to triggering an entry. The lambdas capture this, so a Harness must
    // stay where it was made. The window is built here but not started.
    Harness() {
        ShellEnvironment env;
        env.pictureFolder = kFaceDir;
        env.documentFolder = documents.path();
        env.screenHeight = 700;
        env.availableScreen = QSize(4000, 700);
        env.critical = [this](const QString& title, const QString& text) {
            messages.push_back({title, text});
        };
        env.confirm = [](const QString&, const QString&) { return true; };
        env.wait = [](int) {};
        env.message = [this](const QString& title, const QString& text) {
            messages.push_back({title, text});
        };
        env.openUrl = [this](const QUrl& url) {
            opened.push_back(url);
            return openResult;
        };
        env.handlerFor = [this](const QString& mimeType) {
            asked.push_back(mimeType);
            return handler;
        };
        window = std::make_unique<PictureWindow>(store, env);
    }
    // The default model needs only startUp. For any other model, modelCommand must also succeed.
    // The result is false if either step fails.
    bool start(const char* model = "6141") {
        if (!window->startUp()) return false;
        return QString::fromLatin1(model) == QStringLiteral("6141") || window->modelCommand(model);
    }
    // The result tells whether the window was exposed on the offscreen platform, so geometry
    // checks can follow.
    bool showWindow() {
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }
    // Any content will do, since only the file's presence is tested. A failed QVERIFY here returns
    // from this helper alone, but it still marks the test failed.
    void putDocument(const QString& name) {
        QFile file(documents.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("document");
    }
    QAction* action(const QString& name) const { return window->findChild<QAction*>(name); }
    // Values go under the Settings group as Latin-1, the same group the window reads its addresses
    // from.
    void setSetting(const char* key, const QString& value) {
        store.Put("Settings", key, value.toLatin1().toStdString());
    }

    // The documents folder and the store are declared before the window, so they are destroyed
    // after it and stay valid for its whole life.
    QTemporaryDir documents;
    MemorySettingsStore store;
    std::unique_ptr<PictureWindow> window;
    std::vector<std::pair<QString, QString>> messages;
    std::vector<QUrl> opened;
    std::vector<QString> asked;
    // By default every open succeeds and the desktop reports a registered program. Each test
    // changes only what its case needs.
    bool openResult = true;
    HandlerAnswer handler = HandlerAnswer::Registered;
};

// Pixels of a widget's picture that are plainly blue.
int BluePixels(QWidget* widget) {
    // A pixel counts when blue is above 150 and red and green are both below 90. Pure blue (0, 0,
    // 255) counts, while grey (128, 128, 128) or black does not.
    const QImage image = widget->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > 150 && c.red() < 90 && c.green() < 90) ++count;
        }
    }
    return count;
}

}  // namespace

class HelpMenuTest : public QObject {
    Q_OBJECT
  private slots:
    void entryOpensItsDocument_data();
    void entryOpensItsDocument();
    void addressesFromTheSettings_data();
    void addressesFromTheSettings();
    void everyHelpEntryIsAvailable();
    void aboutBox();
    void supportWindowShowsItsTextsAndLinks();
    void supportWindowTakesTheTopFromThePicture();
    void desktopIsAskedThroughXdgMime_data();
    void desktopIsAskedThroughXdgMime();
};

// The situations of an entry opening its document.
enum Situation { Opens, AnswerUnknown, Missing, NoProgram, MissingAndNoProgram, OpenFails };

// Eight entries times six situations give 48 rows, each named "action/situation", for example
// "mnuFeedback/openFails".
void HelpMenuTest::entryOpensItsDocument_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("situation");

    const QString pdf = QStringLiteral("Please install a PDF viewer.");
    const QString guideFailure = QStringLiteral("User guide could not be opened.");
    struct Entry {
        const char* action;
        const char* model;
        const char* file;
        const char* section;
        QString failure;
    };
    // Each entry is tested under the model whose Help menu shows it. The language entries use the
    // model that shows the submenu.
    const Entry entries[] = {
        {"mnuUserGuide", "6141", "UG6141E-B.pdf", "", guideFailure},
        {"mnuUserGuideEnglish", "6145", "UG6145E-A.pdf", "", guideFailure},
        {"mnuUserGuideFrench", "6145", "UG6145F-A.pdf", "", guideFailure},
        {"mnuUserGuideGerman", "6145", "UG6145G-A.pdf", "", guideFailure},
        {"mnuUserGuideSpanish", "6145", "UG6145S-A.pdf", "", guideFailure},
        {"mnuSoftwareHelp", "6141", "help.html", "", QStringLiteral("Cannot open file.")},
        {"mnuFeedback", "6145", "help.html", "report-a-problem",
         QStringLiteral("Feedback form could not be opened.")},
        {"mnuAddReader", "6141", "help.html", "install-pdf-viewer",
         QStringLiteral("URL could not be opened.")},
    };
    const std::pair<Situation, const char*> situations[] = {
        {Opens, "opens"},
        {AnswerUnknown, "answerUnknown"},
        {Missing, "missing"},
        {NoProgram, "noProgram"},
        {MissingAndNoProgram, "missingAndNoProgram"},
        {OpenFails, "openFails"},
    };
    for (const Entry& e : entries) {
        for (const auto& [situation, name] : situations) {
            QTest::addRow("%s/%s", e.action, name)
                << QString::fromLatin1(e.action) << QString::fromLatin1(e.model)
                << QString::fromLatin1(e.file) << QString::fromLatin1(e.section) << e.failure
                << static_cast<int>(situation);
        }
    }
}

void HelpMenuTest::entryOpensItsDocument() {
    QFETCH(QString, action);
    QFETCH(QString, model);
    QFETCH(QString, file);
    QFETCH(QString, section);
    QFETCH(QString, failure);
    QFETCH(int, situation);

    Harness h;
    QVERIFY(h.start(model.toLatin1().constData()));
    // A situation sets up the document's presence, the desktop's answer and the open result. Each
    // one changes only the parts named in it.
    const bool present = situation != Missing && situation != MissingAndNoProgram;
    if (present) h.putDocument(file);
    if (situation == NoProgram || situation == MissingAndNoProgram) h.handler = HandlerAnswer::NotRegistered;
    if (situation == AnswerUnknown) h.handler = HandlerAnswer::Unknown;
    h.openResult = situation != OpenFails;

    // The model shows one user-guide entry or the language submenu, never both.
    const bool international = model == QStringLiteral("6145");
    QCOMPARE(h.action(QStringLiteral("mnuUserGuide"))->isVisible(), !international);
    QCOMPARE(h.action(QStringLiteral("mnuUserGuideLanguages"))->isVisible(), international);
    QAction* entry = h.action(action);
    QVERIFY(entry);
    // The entry is enabled even when its document is missing. A failure is reported only once it
    // is chosen.
    QVERIFY(entry->isEnabled());
    entry->trigger();

    // In every situation the desktop is asked exactly once, with the MIME type taken from the
    // file's extension. That happens even when the document is missing.
    const bool isPdf = file.endsWith(QStringLiteral(".pdf"));
    QCOMPARE(h.asked,
             std::vector<QString>{isPdf ? QStringLiteral("application/pdf") : QStringLiteral("text/html")});
    QString expected;
    // With no program, the install message wins even when the document is also missing. Unknown
    // counts as no objection: it gives no message, as with Opens.
    if (situation == NoProgram || situation == MissingAndNoProgram) {
        expected = isPdf ? QStringLiteral("Please install a PDF viewer.")
                         : QStringLiteral("Please install a web browser.");
    } else if (situation == Missing || situation == OpenFails) {
        expected = failure;
    }
    if (expected.isEmpty()) {
        QVERIFY(h.messages.empty());
    } else {
        QCOMPARE(h.messages.size(), std::size_t{1});
        QCOMPARE(h.messages[0].first, QStringLiteral("Error"));
        QCOMPARE(h.messages[0].second, expected);
    }
    // Opened only when the checks let it: the document in the documents folder, at its section.
    const bool tried = situation == Opens || situation == AnswerUnknown || situation == OpenFails;
    QCOMPARE(h.opened.size(), std::size_t{tried ? 1u : 0u});
    if (tried) {
        QVERIFY(h.opened[0].isLocalFile());
        // The URL is a local file in the documents folder. Its fragment is the section, and an
        // empty section leaves no fragment.
        QCOMPARE(h.opened[0].toLocalFile(), QDir(h.documents.path()).filePath(file));
        QCOMPARE(h.opened[0].fragment(), section);
    }
}

void HelpMenuTest::addressesFromTheSettings_data() {
    QTest::addColumn<QString>("key");  // the setting, and what opens it: the menu entry or a support link
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("helpPagePresent");
    QTest::addColumn<bool>("openResult");
    QTest::addColumn<QString>("url");  // "": the help page's section on reporting a problem
    QTest::addColumn<QString>("message");

    const QString feedbackFailure = QStringLiteral("Feedback form could not be opened.");
    const QString pageFailure = QStringLiteral("URL could not be opened.");
    const QString mailFailure = QStringLiteral("Link could not be opened.");
    // A set address opens as it is, with no help page and no desktop question.
    QTest::newRow("feedbackSet") << "FeedbackPage"
                                 << "https://example.org/feedback" << false << true
                                 << "https://example.org/feedback"
                                 << "";
    QTest::newRow("feedbackFails") << "FeedbackPage"
                                   << "https://example.org/feedback" << false << false
                                   << "https://example.org/feedback" << feedbackFailure;
    // An empty address falls back to the help page's section on reporting a problem. With the help
    // page missing, nothing opens and the key's own failure message appears.
    QTest::newRow("feedbackEmpty") << "FeedbackPage"
                                   << "" << true << true << ""
                                   << "";
    QTest::newRow("feedbackEmptyNoHelpPage") << "FeedbackPage"
                                             << "" << false << true << "" << feedbackFailure;
    // An address without a scheme is opened with https added in front.
    QTest::newRow("pageWithoutScheme") << "SupportPage"
                                       << "example.org/help" << false << true << "https://example.org/help"
                                       << "";
    QTest::newRow("pageFails") << "SupportPage"
                               << "https://example.org/help" << false << false << "https://example.org/help"
                               << pageFailure;
    QTest::newRow("pageEmpty") << "SupportPage"
                               << "" << true << true << ""
                               << "";
    // A mail address is opened with mailto: in front.
    QTest::newRow("mailSet") << "SupportMail"
                             << "help@example.org" << false << true << "mailto:help@example.org"
                             << "";
    QTest::newRow("mailFails") << "SupportMail"
                               << "help@example.org" << false << false << "mailto:help@example.org"
                               << mailFailure;
    QTest::newRow("mailEmpty") << "SupportMail"
                               << "" << true << true << ""
                               << "";
    QTest::newRow("mailEmptyNoHelpPage") << "SupportMail"
                                         << "" << false << true << "" << mailFailure;
}

void HelpMenuTest::addressesFromTheSettings() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(bool, helpPagePresent);
    QFETCH(bool, openResult);
    QFETCH(QString, url);
    QFETCH(QString, message);

    Harness h;
    QVERIFY(h.start());
    // The setting is written after start. The address is therefore read when the entry or link is
    // used, not at start-up.
    h.setSetting(key.toLatin1().constData(), value);
    if (helpPagePresent) h.putDocument(kHelpPage);
    h.openResult = openResult;

    // The feedback address is reached from the menu. The support page and mail are reached through
    // the links in the support window.
    if (key == QStringLiteral("FeedbackPage")) {
        h.action(QStringLiteral("mnuFeedback"))->trigger();
    } else {
        h.action(QStringLiteral("mnuTechSupport"))->trigger();
        SupportWindow* support = h.window->supportWindow();
        QVERIFY(support && support->isVisible());
        LinkButton* link = key == QStringLiteral("SupportPage") ? support->pageLink() : support->mailLink();
        // The link shows the address set, or what opens in its stead.
        if (!value.isEmpty()) QCOMPARE(link->text(), value);
        if (value.isEmpty()) QVERIFY(link->text().contains(QStringLiteral("help page")));
        QTest::mouseClick(link, Qt::LeftButton);
    }

    // Nothing opens only when there is no address and no help page to fall back on.
    QCOMPARE(h.opened.size(), std::size_t{url.isEmpty() && !helpPagePresent ? 0u : 1u});
    if (!h.opened.empty()) {
        // An empty address of any of the three keys leads to the same section of the help page.
        if (url.isEmpty()) {
            QCOMPARE(h.opened[0].toLocalFile(), QDir(h.documents.path()).filePath(kHelpPage));
            QCOMPARE(h.opened[0].fragment(), QStringLiteral("report-a-problem"));
        } else {
            QCOMPARE(h.opened[0].toString(), url);
        }
    }
    // Only the help page is asked about: an address goes straight to the open action.
    QCOMPARE(h.asked.size(), std::size_t{url.isEmpty() ? 1u : 0u});
    if (message.isEmpty()) {
        QVERIFY(h.messages.empty());
    } else {
        QCOMPARE(h.messages.size(), std::size_t{1});
        QCOMPARE(h.messages[0], std::make_pair(QStringLiteral("Error"), message));
    }
}

void HelpMenuTest::everyHelpEntryIsAvailable() {
    // Under either model every entry the menu shows can be chosen; the user guide is one entry or a submenu.
    for (const char* model : {"6141", "6145"}) {
        Harness h;
        QVERIFY(h.start(model));
        QMenu* help = nullptr;
        // The Help menu is found by its caption, mnemonic included. If several match, the last one
        // found is kept.
        for (QMenu* menu : h.window->findChildren<QMenu*>()) {
            if (menu->title() == QStringLiteral("&Help")) help = menu;
        }
        QVERIFY(help);
        QStringList captions;
        // Hidden actions are skipped, such as the user-guide entry the model does not show. An
        // action with a submenu gets " >" so the two forms can be told apart.
        for (QAction* a : help->actions()) {
            if (!a->isVisible()) continue;
            QVERIFY2(a->isEnabled(), qPrintable(a->text()));
            captions << a->text() + (a->menu() ? QStringLiteral(" >") : QString());
        }
        const QString guide = QString::fromLatin1(model) == QStringLiteral("6145")
                                  ? QStringLiteral("&User Guide >")
                                  : QStringLiteral("&User Guide");
        QCOMPARE(captions, QStringList({"&Technical Support", guide, "&Software Help", "&Feedback",
                                        "A&dd a PDF Viewer", "&About"}));
        // No address we do not own: the addresses are empty until the user sets them.
        for (const char* key : {"FeedbackPage", "SupportPage", "SupportMail"})
            QCOMPARE(h.store.Get("Settings", key), "");
    }
}

void HelpMenuTest::aboutBox() {
    Harness h;
    QVERIFY(h.start());
    QVERIFY(h.showWindow());
    // Moving a window can take effect after a delay, so QTRY_COMPARE waits until the frame reaches
    // the new place.
    h.window->move(130, 90);
    QTRY_COMPARE(h.window->frameGeometry().topLeft(), QPoint(130, 90));

    h.action(QStringLiteral("mnuAbout"))->trigger();
    AboutBox* box = h.window->aboutBox();
    QVERIFY(box);
    QVERIFY(QTest::qWaitForWindowExposed(box));
    QCOMPARE(box->windowTitle(), QStringLiteral("About Torvane"));
    // The box opens at the picture window's top-left, stays on top and uses the given background
    // colour.
    QCOMPARE(box->frameGeometry().topLeft(), QPoint(130, 90));
    QVERIFY(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(box->palette().color(QPalette::Window), QColor(224, 223, 227));

    const QString text = box->textLabel()->text();
    // The version text is copied with its explicit size, so no terminating null is assumed.
    const QString version =
        QString::fromLatin1(Version().text.data(), static_cast<qsizetype>(Version().text.size()));
    // The first line of the label is the product name with the registered sign, then " v" and the
    // version.
    QCOMPARE(text.section(QLatin1Char('\n'), 0, 0), QStringLiteral("Torvane\u00AE v") + version);
    for (const char* part : {"6141", "6145", "firmware version 1.1", "trademark"})
        QVERIFY2(text.contains(QLatin1String(part)), part);
    QVERIFY(!text.contains(QStringLiteral("Windows")));
    QCOMPARE(box->textLabel()->font().pointSizeF(), 9.75);

    // The logo is drawn: its gear shows on the grey background.
    QWidget* logo = box->findChild<QWidget*>(QStringLiteral("imgLogo"));
    QVERIFY(logo);
    QVERIFY(!logo->accessibleName().isEmpty());
    const QImage picture = logo->grab().toImage();
    QVERIFY(picture.width() > 16);
    // The pixel at half the width and a fifth of the height must have exactly this colour, so a
    // blank or grey logo fails.
    QCOMPARE(picture.pixelColor(picture.width() / 2, picture.height() / 5), QColor(52, 84, 122));

    // The menu entry again brings up the same box; Escape closes it.
    h.action(QStringLiteral("mnuAbout"))->trigger();
    QCOMPARE(h.window->findChildren<AboutBox*>().size(), 1);
    QTest::keyClick(box, Qt::Key_Escape);
    QVERIFY(!box->isVisible());
}

void HelpMenuTest::supportWindowShowsItsTextsAndLinks() {
    Harness h;
    QVERIFY(h.start());
    QVERIFY(h.showWindow());
    // The addresses are written before the window opens, so its links show them.
    h.setSetting("SupportPage", QStringLiteral("https://example.org/support"));
    h.setSetting("SupportMail", QStringLiteral("help@example.org"));
    h.action(QStringLiteral("mnuTechSupport"))->trigger();
    SupportWindow* support = h.window->supportWindow();
    QVERIFY(support);
    QVERIFY(QTest::qWaitForWindowExposed(support));
    QVERIFY(support->windowTitle().contains(QStringLiteral("Torvane")));
    QCOMPARE(support->frameGeometry().topLeft(), h.window->frameGeometry().topLeft());
    QCOMPARE(support->palette().color(QPalette::Window), QColor(224, 223, 227));

    QStringList labels;
    // The label texts must match exactly, including the trailing space in "or email ".
    for (QLabel* label : support->findChildren<QLabel*>()) labels << label->text();
    QVERIFY(labels.contains(QStringLiteral("Visit")));
    QVERIFY(labels.contains(QStringLiteral("or email ")));
    QVERIFY(labels.join(' ').contains(QStringLiteral("hours")));
    QVERIFY(support->findChild<QWidget*>(QStringLiteral("imgLogo")));

    // Links: the addresses, blue and underlined, named for a screen reader, reached and followed by keyboard.
    for (LinkButton* link : {support->pageLink(), support->mailLink()}) {
        QVERIFY(link->font().underline());
        // More than ten blue pixels means the link text is drawn in blue.
        QVERIFY2(BluePixels(link) > 10, qPrintable(link->text()));
        QVERIFY(link->accessibleName().contains(link->text()));
        // The link's focus policy must include Tab focus, so the keyboard can reach it.
        QVERIFY(link->focusPolicy() & Qt::TabFocus);
    }
    QCOMPARE(support->pageLink()->text(), QStringLiteral("https://example.org/support"));
    QCOMPARE(support->mailLink()->text(), QStringLiteral("help@example.org"));
    // The window must be active before keys are sent, or Return would not reach the focused link.
    support->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(support));
    support->mailLink()->setFocus();
    // Return on the mail link opens its mailto address exactly once.
    QTest::keyClick(support->mailLink(), Qt::Key_Return);
    QCOMPARE(h.opened.size(), std::size_t{1});
    QCOMPARE(h.opened[0].toString(), QStringLiteral("mailto:help@example.org"));
    QVERIFY(support->isVisible());  // Return on a link follows it, it does not press OK

    // Escape hides the window. The entry shows the same window again, and OK hides it too.
    QTest::keyClick(support, Qt::Key_Escape);
    QVERIFY(!support->isVisible());
    h.action(QStringLiteral("mnuTechSupport"))->trigger();
    QVERIFY(support->isVisible());
    QTest::mouseClick(support->okButton(), Qt::LeftButton);
    QVERIFY(!support->isVisible());
}

void HelpMenuTest::supportWindowTakesTheTopFromThePicture() {
    for (const bool onTop : {true, false}) {
        Harness h;
        QVERIFY(h.start());
        QVERIFY(h.showWindow());
        // alwaysOnTopCommand makes the picture topmost for the first pass. The second pass leaves
        // it as it starts.
        if (onTop) h.window->alwaysOnTopCommand();
        QCOMPARE(h.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);

        h.action(QStringLiteral("mnuTechSupport"))->trigger();
        SupportWindow* support = h.window->supportWindow();
        // While the support window is up, it holds the stay-on-top hint and the picture gives it
        // up. In Qt, changing window flags can hide a widget, so the picture's visibility is
        // checked as well.
        QVERIFY(support->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!h.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(h.window->isVisible());
        QTest::mouseClick(support->okButton(), Qt::LeftButton);
        QVERIFY(!support->isVisible());
        // Topmost again only when "Always on Top" is ticked.
        QCOMPARE(h.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        QVERIFY(h.window->isVisible());
    }
}

// Each row gives the script's body. A script that prints a name means a program is registered. One
// that prints nothing and succeeds means none is. A failing script, or none on the path, means the
// answer is unknown.
void HelpMenuTest::desktopIsAskedThroughXdgMime_data() {
    QTest::addColumn<QString>("script");  // the body of a stand-in xdg-mime; "": none on the path
    QTest::addColumn<HandlerAnswer>("answer");
    QTest::newRow("registered") << "echo reader.desktop" << HandlerAnswer::Registered;
    QTest::newRow("noneRegistered") << "true" << HandlerAnswer::NotRegistered;
    QTest::newRow("queryFails") << "exit 3" << HandlerAnswer::Unknown;
    QTest::newRow("noXdgMime") << "" << HandlerAnswer::Unknown;
}

void HelpMenuTest::desktopIsAskedThroughXdgMime() {
    QFETCH(QString, script);
    QFETCH(HandlerAnswer, answer);
    // A stand-in xdg-mime, alone on the path, that writes down its arguments one per line.
    QTemporaryDir bin;
    // The script writes its arguments to this file, and the test reads them back after the query.
    const QString arguments = bin.filePath(QStringLiteral("arguments"));
    if (!script.isEmpty()) {
        QFile tool(bin.filePath(QStringLiteral("xdg-mime")));
        QVERIFY(tool.open(QIODevice::WriteOnly));
        // The script's first line writes each argument on a line of its own into the file, with
        // the path in single quotes. Then the row's body runs.
        tool.write(
            QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n%2\n").arg(arguments, script).toUtf8());
        tool.close();
        // The owner must be able to run the script, or it could not be started from the path.
        QVERIFY(tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    // PATH is replaced by the temporary folder alone, so no other xdg-mime can be found. It is
    // restored before the comparison, so a failing check cannot leave PATH changed.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit());
    const HandlerAnswer got = QueryDefaultHandler(QStringLiteral("application/pdf"));
    qputenv("PATH", path);
    QCOMPARE(got, answer);
    if (!script.isEmpty()) {
        // Run directly, with its arguments as given.
        QFile written(arguments);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // The query passes exactly three arguments: query, default and the MIME type.
        QCOMPARE(written.readAll(), QByteArray("query\ndefault\napplication/pdf\n"));
    }
}

// QTEST_MAIN creates the application and runs each private slot, and each data function supplies
// its slot's rows.
QTEST_MAIN(HelpMenuTest)
#include "help_menu_test.moc"
