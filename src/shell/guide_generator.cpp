// torvane-guides: fills the help page and the user guides from their sources with the key legends and
// characters of the engine's key table, writes the help page as HTML and each guide as a PDF.
//   torvane-guides OUTPUT-FOLDER SOURCE.html...
// A source named help.html is written as help.html; any other as a PDF of its own base name. A source takes
// in a shared part with {{include:PATH}}, PATH relative to its own folder.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>
#include <string>

#include "face/guide_text.h"
#include "shell/shell_fonts.h"
#include "version/version.h"

namespace {

void Fail(const QString& what) {
    std::fprintf(stderr, "torvane-guides: %s\n", what.toLocal8Bit().constData());
}

bool ReadSource(const QString& path, std::string& text) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Fail(path + QStringLiteral(": ") + file.errorString());
        return false;
    }
    text = file.readAll().toStdString();
    return true;
}

// The source with every {{include:PATH}} replaced by that file's text (included files may include others).
bool ExpandIncludes(const QDir& folder, std::string& text, int depth = 0) {
    const std::string open = "{{include:";
    for (auto at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
        const auto close = text.find("}}", at);
        if (close == std::string::npos || depth > 4) {
            Fail(QStringLiteral("bad or too deeply nested include"));
            return false;
        }
        const QString path =
            folder.filePath(QString::fromStdString(text.substr(at + open.size(), close - at - open.size())));
        std::string part;
        if (!ReadSource(path, part) || !ExpandIncludes(QFileInfo(path).dir(), part, depth + 1)) return false;
        text.replace(at, close + 2 - at, part);
        at += part.size();
    }
    return true;
}

bool WriteHtml(const QString& path, const std::string& html) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(html.data(), static_cast<qint64>(html.size())) != static_cast<qint64>(html.size()) ||
        !file.flush()) {
        Fail(path + QStringLiteral(": ") + file.errorString());
        return false;
    }
    return true;
}

// The guide laid out on A4 pages with numbered pages, in the plain sans font the face uses too.
bool WritePdf(const QString& path, const std::string& html) {
    QTextDocument document;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(10);
    document.setDefaultFont(font);
    // Keys and displays in the monospaced face of the same family, whatever the system's monospace is.
    document.setDefaultStyleSheet(QStringLiteral("kbd, code, samp { font-family: \"Liberation Mono\"; }"));
    document.setHtml(QString::fromStdString(html));
    QPdfWriter writer(path);
    writer.setTitle(QString::fromStdString(torvane::DocumentTitle(html)));
    writer.setCreator(QStringLiteral("Torvane"));
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(18, 15, 18, 15), QPageLayout::Millimeter));
    document.print(&writer);
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0) {
        Fail(path + QStringLiteral(": the PDF was not written"));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: torvane-guides OUTPUT-FOLDER SOURCE.html...\n");
        return 2;
    }
    torvane::shell::LoadShellFonts();
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (int i = 2; i < argc; ++i) {
        const QString source = QString::fromLocal8Bit(argv[i]);
        std::string text;
        if (!ReadSource(source, text) || !ExpandIncludes(QFileInfo(source).dir(), text)) return 1;
        const torvane::FilledDocument filled = torvane::FillDocument(text, torvane::Version().text);
        for (const std::string& error : filled.errors)
            Fail(source + QStringLiteral(": ") + QString::fromStdString(error));
        if (!filled.errors.empty()) return 1;
        const QFileInfo info(source);
        const bool ok =
            info.fileName() == QStringLiteral("help.html")
                ? WriteHtml(folder.filePath(info.fileName()), filled.html)
                : WritePdf(folder.filePath(info.completeBaseName() + QStringLiteral(".pdf")), filled.html);
        if (!ok) return 1;
    }
    return 0;
}
