/*
 * Turns a Help target into a URL and asks the desktop through xdg-mime which program handles a
 * MIME type. HelpTargetUrl only builds the URL; QueryDefaultHandler blocks the caller with a wait
 * cursor for up to two seconds to start, three to run and one after a kill, then hands the exit
 * state and output to ReadHandlerQuery.
 */
#include "shell/desktop_open.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>

namespace torvane::shell {

namespace {
QString FromStd(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
}  // namespace

QUrl HelpTargetUrl(const QString& folder, const HelpTarget& target) {
    // TolerantMode accepts common slips in a hand-written address, such as spaces.
    if (target.document.empty()) return QUrl(FromStd(target.address), QUrl::TolerantMode);
    // A relative document name resolves against folder; an absolute one stays as it is.
    QUrl url = QUrl::fromLocalFile(QDir(folder).absoluteFilePath(FromStd(target.document)));
    if (!target.section.empty()) url.setFragment(FromStd(target.section));
    return url;
}

HandlerAnswer QueryDefaultHandler(const QString& mimeType) {
    // The query is a shell script that takes a moment: the pointer says so.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard restores the cursor on every return, including the early Unknown one.
    struct RestoreCursor {
        ~RestoreCursor() { QGuiApplication::restoreOverrideCursor(); }
    } restore;
    QProcess query;
    query.setProcessChannelMode(QProcess::SeparateChannels);
    // Input comes from the null device so the tool cannot wait on input.
    query.setStandardInputFile(QProcess::nullDevice());
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!query.waitForStarted(2000)) return HandlerAnswer::Unknown;
    const bool finished = query.waitForFinished(3000) && query.exitStatus() == QProcess::NormalExit;
    // A hung or crashed query is killed; its exit code is then passed as -1.
    if (!finished) {
        query.kill();
        query.waitForFinished(1000);
    }
    const QByteArray output = query.readAllStandardOutput();
    return ReadHandlerQuery(finished, finished ? query.exitCode() : -1,
                            std::string_view(output.constData(), static_cast<std::size_t>(output.size())));
}

}  // namespace torvane::shell
