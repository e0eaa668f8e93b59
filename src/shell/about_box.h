// The about box: the program's name and version, the models it emulates, its trademark and support lines
// beside the logo. Modeless, above other windows while open; Escape or its close box closes it.
#pragma once

#include <QDialog>

class QLabel;

namespace torvane::shell {

// The background of the about box and the technical-support window.
inline constexpr QRgb kInfoWindowBackground = qRgb(224, 223, 227);

// Gives a window the information windows' background.
void SetInfoBackground(QWidget& window);

class AboutBox : public QDialog {
    Q_OBJECT
  public:
    explicit AboutBox(QWidget* parent = nullptr);
    QLabel* textLabel() const { return text_; }

  private:
    QLabel* text_ = nullptr;
};

}  // namespace torvane::shell
