#include "shell/shell_fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

namespace torvane::shell {

void LoadShellFonts() {
    // Debian's fonts-dseg and fonts-liberation2.
    static const char* const kFiles[] = {
        "/usr/share/fonts/truetype/dseg/DSEG7Classic-Regular.ttf",
        "/usr/share/fonts/truetype/dseg/DSEG7Classic-Bold.ttf",
        "/usr/share/fonts/truetype/dseg/DSEG14Classic-Regular.ttf",
        "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
        "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
        "/usr/share/fonts/truetype/liberation2/LiberationMono-Bold.ttf",
    };
    for (const char* file : kFiles) {
        if (QFile::exists(QString::fromLatin1(file)))
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    }
}

bool FontUsable(const QString& family) {
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

}  // namespace torvane::shell
