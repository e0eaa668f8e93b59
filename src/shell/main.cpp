// torvane: the desktop calculator.
#include <QApplication>
#include <QElapsedTimer>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "settings/ini_settings_store.h"
#include "settings/settings_store.h"
#include "shell/first_paint_exit.h"
#include "shell/picture_window.h"
#include "shell/shell_fonts.h"
#include "shell/shell_options.h"
#include "version/version.h"

namespace fs = std::filesystem;
using namespace torvane;
using namespace torvane::shell;

namespace {

// The settings file to use, or an empty path with a message on standard error.
fs::path SettingsFile(const ShellOptions& opts) {
    try {
        fs::path file;
        if (opts.settingsFile) {
            file = *opts.settingsFile;
            const fs::path parent = fs::absolute(file).parent_path();
            if (!fs::is_directory(parent)) {
                std::cerr << "torvane: settings file " << file << " cannot be used: no folder " << parent
                          << '\n';
                return {};
            }
        } else {
            file = defaultSettingsFilePath(defaultSettingsApplicationName());
            fs::create_directories(file.parent_path());
        }
        if (fs::is_directory(file)) {
            std::cerr << "torvane: settings file " << file << " cannot be used: it is a folder\n";
            return {};
        }
        return file;
    } catch (const std::exception& e) {
        std::cerr << "torvane: no settings file can be used: " << e.what() << '\n';
        return {};
    }
}

}  // namespace

int main(int argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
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

    const fs::path file = SettingsFile(opts);
    if (file.empty()) return 2;
    IniSettingsStore store(file, std::cerr);

    LoadShellFonts();
    PictureWindow window(store, ShellEnvironment{});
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
    return QApplication::exec();
}
