// What assistive technologies (screen readers) see of the calculator picture: every key a button named by its
// legend that can be pressed, the display one text that reads as the display shows, and the drawings
// (picture, display elements, hot-key marks) left out.
#pragma once

class QWidget;

namespace torvane::shell {

// Installs the accessible interfaces of the picture's widgets; installing again changes nothing.
void InstallAccessibility();

// A widget that only draws what another one tells (the picture, a display element, a hot-key mark): hidden
// from assistive technologies.
void MarkAsDecoration(QWidget* widget);

}  // namespace torvane::shell
