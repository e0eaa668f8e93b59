// torvane: the desktop calculator.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/settings_file.h"
#include "settings/ini_settings_store.h"
#include "shell/first_paint_exit.h"
#include "shell/picture_window.h"
#include "shell/shell_fonts.h"
#include "shell/shell_options.h"
#include "version/version.h"

using namespace torvane;
using namespace torvane::shell;

int main(int argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    // --help and --version need no display: answered before Qt looks for one.
    const std::vector<std::string> allArgs(argv + 1, argv + argc);
    if (const std::string answer = EarlyAnswer(allArgs, Version().text); !answer.empty()) {
        std::cout << answer;
        return 0;
    }
    // Under Wayland a program cannot place its windows: run through XWayland unless the user chose.
    if (const std::string platform = ForcedPlatform(
            std::getenv("QT_QPA_PLATFORM"), std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY"), allArgs);
        !platform.empty()) {
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(platform));
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("torvane"));
    QApplication::setApplicationVersion(
        QString::fromLatin1(Version().text.data(), static_cast<qsizetype>(Version().text.size())));

    // Qt has taken its own options out of argv.
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ShellParseResult parsed = ParseShellOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "torvane: " << parsed.error << '\n' << ShellUsageText();
        return 2;
    }
    const ShellOptions& opts = parsed.options;
    if (opts.help) {
        std::cout << ShellUsageText();
        return 0;
    }
    if (opts.version) {
        std::cout << "torvane " << Version().text << '\n';
        return 0;
    }

    // What the store has to say before the window exists is shown in it once it does.
    std::vector<std::string> early;
    std::unique_ptr<IniSettingsStore> store;
    try {
        store =
            OpenSettingsFile(opts.settingsFile, [&early](const std::string& text) { early.push_back(text); });
    } catch (const std::exception& e) {
        std::cerr << "torvane: " << e.what() << '\n';
        return 2;
    }

    LoadShellFonts();
    PictureWindow window(*store, ShellEnvironment{});
    for (const std::string& text : early) window.settingsNotice(text);
    store->setReport([&window](const std::string& text) { window.settingsNotice(text); });
    // The window goes before the store, whose last write may still have something to say.
    struct ReportToStandardError {
        IniSettingsStore& store;
        ~ReportToStandardError() {
            store.setReport([](const std::string& text) { std::cerr << "torvane: " << text << '\n'; });
        }
    } afterWindow{*store};
    if (!window.startUp()) return 1;
    window.typeText(opts.keys, false);

    if (opts.screenshot) {
        const QString target = QString::fromLocal8Bit(opts.screenshot->c_str());
        const bool saved = window.grabPicture().save(target, "PNG");
        window.close();
        if (!saved) {
            std::cerr << "torvane: cannot write the screenshot " << *opts.screenshot << '\n';
            return 1;
        }
        return 0;
    }
    if (opts.exitAfterFirstPaint) new FirstPaintExit(&window, &sinceStart);
    window.show();
    if (opts.bench) {
        window.setBenchEntryVisible(true);
        window.openBench();
    }
    const int code = QApplication::exec();

    // The window has closed and saved the memory: the process ends at once, so that a restart or a logout
    // never waits on the teardown of the window system's connection and of every object. The store makes its
    // last write of anything still unwritten first. Only a program that holds the clipboard goes through the
    // whole teardown, in which Qt hands the copied text to the desktop's clipboard manager.
    store->setReport([](const std::string& text) { std::cerr << "torvane: " << text << '\n'; });
    if (!QGuiApplication::clipboard()->ownsClipboard()) {
        store.reset();
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}
