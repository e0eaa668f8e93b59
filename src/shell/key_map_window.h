// The key-map window: one character per key for the picture window's keyboard map, checked and saved, and
// the display elements' font sizes and fonts, and the picture sizes.
#pragma once

#include <QDialog>
#include <array>

#include "engine/key_map.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace torvane::shell {

class PictureWindow;

class KeyMapWindow : public QDialog {
    Q_OBJECT
  public:
    explicit KeyMapWindow(PictureWindow& picture, QWidget* parent = nullptr);

    // Fills the fields from the picture window's map and its elements' font sizes.
    void load();
    // SetKeyMap: the map of fields 0..42 checked and, when sound, used and saved; false with the reason shown
    // in the window when refused.
    bool setKeyMap();
    // The map the fields hold now.
    KeyMap fieldsMap() const;

    QLineEdit* field(int code) const { return fields_[static_cast<std::size_t>(code)]; }
    QPushButton* setKeyMapButton() const { return setButton_; }
    QLabel* problem() const { return problem_; }
    QSpinBox* sizeField(int element) const { return sizes_[static_cast<std::size_t>(element)]; }

  private:
    PictureWindow& picture_;
    std::array<QLineEdit*, 44> fields_{};
    std::array<QSpinBox*, 4> sizes_{};
    QPushButton* setButton_ = nullptr;
    QLabel* problem_ = nullptr;
};

}  // namespace torvane::shell
