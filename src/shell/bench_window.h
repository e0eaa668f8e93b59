// The developer bench: a button per key with its second legend, the auxiliary commands, the jumpers, copies
// of the display fields, the developer record, the solution text, the operation stack and tape ring, the
// model list and the key-map window. It works on the picture window's engine.
#pragma once

#include <QMainWindow>
#include <array>
#include <string_view>

#include "face/bench_text.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTimer;

namespace torvane::shell {

class KeyMapWindow;
class PictureWindow;

class BenchWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit BenchWindow(PictureWindow& picture, QWidget* parent = nullptr);
    ~BenchWindow() override;

    // A character typed on the bench (outside its text fields): a key, a command or a jumper entry.
    void typeCharacter(char c);
    // Runs an auxiliary command by index (9..14; others do nothing).
    void runAuxiliary(int index);
    // Appends a text (Latin-1) to the developer record while recording; the caret goes behind it.
    void recordAppend(std::string_view text);
    bool recording() const { return recording_; }

    // Brings every view up to the engine's state: key captions and visibility, display copies, jumpers, the
    // solution text while the calculator is on, the stack views, the model list. Runs after every refresh.
    void refresh();

    QPlainTextEdit* record() const { return record_; }
    QPlainTextEdit* solution() const { return solution_; }
    QPushButton* keyButton(int code) const { return keys_[static_cast<std::size_t>(code)]; }
    QCheckBox* jumperBox(int i) const { return jumpers_[static_cast<std::size_t>(i)]; }
    QLineEdit* displayCopy(int field) const { return copies_[static_cast<std::size_t>(field)]; }
    QGroupBox* keyOptions() const { return keyOptions_; }
    QTableWidget* stackView() const { return stackView_; }
    QTableWidget* ringView() const { return ringView_; }
    KeyMapWindow* openKeyMap();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void scheduleRefresh();
    void setJumpersFromBoxes();
    void fillStackViews();

    PictureWindow& picture_;
    BenchKeyboard keyboard_;
    bool recording_ = false;
    QString fault_;  // the last unexpected fault of the current key, shown under the solution text
    bool refreshing_ = false;
    std::array<QPushButton*, 47> keys_{};
    std::array<QLabel*, 47> seconds_{};
    std::array<QPushButton*, kAuxiliaryCount> aux_{};
    std::array<QCheckBox*, 8> jumpers_{};
    std::array<QLineEdit*, 4> copies_{};
    std::array<QAction*, 16> models_{};
    QLabel* keyIndicator_ = nullptr;
    QLabel* calculatorName_ = nullptr;
    QGroupBox* keyOptions_ = nullptr;
    QPlainTextEdit* record_ = nullptr;
    QPlainTextEdit* solution_ = nullptr;
    QCheckBox* showStack_ = nullptr;
    QTableWidget* stackView_ = nullptr;
    QTableWidget* ringView_ = nullptr;
    QTimer* refreshTimer_ = nullptr;
    KeyMapWindow* keyMap_ = nullptr;
};

}  // namespace torvane::shell
