// The fonts of the desktop program: the segment fonts of the display and the plain sans and mono fonts,
// loaded from the system's font folders so that they are found whatever the font configuration says.
#pragma once

#include <QString>

namespace torvane::shell {

// Adds the font files the program draws with to the application's font database. Needs a QGuiApplication.
// Files that are missing are skipped: the display then falls back to the plain font.
void LoadShellFonts();

// Whether a family can be used for drawing (known to the font database).
bool FontUsable(const QString& family);

}  // namespace torvane::shell
