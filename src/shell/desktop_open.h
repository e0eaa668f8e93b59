// The desktop's side of opening documents and addresses: the URL of a Help entry's target and the question to
// the desktop's MIME database whether a program is registered for a file type.
#pragma once

#include <QString>
#include <QUrl>

#include "face/help_documents.h"

namespace torvane::shell {

// The URL of a target: a document of folder (at its section, if any), or the address itself.
QUrl HelpTargetUrl(const QString& folder, const HelpTarget& target);

// Asks `xdg-mime query default <type>` (run directly, without a shell). A desktop without xdg-mime, or a
// query that fails or hangs, answers Unknown.
HandlerAnswer QueryDefaultHandler(const QString& mimeType);

}  // namespace torvane::shell
