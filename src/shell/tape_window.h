// The tape window: the expanded tape's rows in a grid that grows up from the bottom, a heading for the
// company or project, and the commands that clear, save, print and copy the tape.
#pragma once

#include <QAbstractTableModel>
#include <QWidget>
#include <functional>

#include "engine/engine.h"
#include "journal/expanded_tape.h"
#include "settings/settings_store.h"

class QAction;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QTableView;

namespace torvane::shell {

// The left edge of the tape window beside the picture: at the picture's right edge, or, when the window
// would pass the screen's right edge, with its right edge at the picture's left edge.
inline int TapeWindowLeft(int pictureLeft, int pictureWidth, int tapeWidth, int screenWidth) {
    return pictureLeft + pictureWidth + tapeWidth > screenWidth ? pictureLeft - tapeWidth
                                                                : pictureLeft + pictureWidth;
}

// What the window needs from its surroundings; every member has a working default. Tests replace the
// dialogs and message boxes.
struct TapeEnvironment {
    // An OK/Cancel question (title, text); true for OK.
    std::function<bool(const QString&, const QString&)> confirm;
    // The save dialog (title, folder, filter); the chosen file, or empty when cancelled.
    std::function<QString(const QString&, const QString&, const QString&)> saveFileName;
    // The print dialog for the printer; false when cancelled.
    std::function<bool(QPrinter&)> choosePrinter;
    // A failure told to the user (title, text).
    std::function<void(const QString&, const QString&)> warn;
};

// The grid's view of the tape: its rows and the empty row that receives the next one.
class TapeModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit TapeModel(const ExpandedTape& tape, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The tape changed from row first on.
    void rowsChanged(std::size_t first);

  private:
    const ExpandedTape& tape_;
    int shownRows_ = 0;  // rows of the tape the view knows of
};

class TapeWindow : public QWidget {
    Q_OBJECT
  public:
    TapeWindow(SettingsStore& settings, ExpandedTape& tape, TapeEnvironment environment,
               QWidget* parent = nullptr);

    // The window's load, once the settings store holds the first run's defaults: the heading and the
    // gridlines as saved.
    void loadSettings();

    // --- Commands ---
    void clearCommand();  // asks first
    // Save: false when cancelled or failed (the failure was told).
    bool saveCommand();
    // Print, also the picture window's "Print Expanded Tape": false when cancelled or failed (told).
    bool printTape();
    void copyCommand();
    void selectAllCommand();
    void gridlinesCommand();

    // Prints to a printer already set up (the print dialog's part done).
    bool printTo(QPrinter& printer);

    // The program is ending: closing the window no longer counts as the user hiding the tape.
    void setExiting() { exiting_ = true; }

    QTableView* grid() const { return grid_; }
    QPlainTextEdit* heading() const { return heading_; }
    bool gridlines() const { return gridlines_; }
    // The heading as the user wrote it (UTF-8).
    std::string headingText() const;

  signals:
    // The user closed the window with its close box.
    void closedByUser();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void rowsChanged(std::size_t first);
    void growGrid();
    void setColumnWidths();
    void colourHeading();
    void applyGridlines(bool on);
    std::string setting(Setting key) const;
    void putSetting(Setting key, std::string_view value);

    SettingsStore& settings_;
    ExpandedTape& tape_;
    TapeEnvironment env_;
    TapeModel* model_ = nullptr;
    QPlainTextEdit* heading_ = nullptr;
    QTableView* grid_ = nullptr;
    QWidget* gridSpace_ = nullptr;
    QPushButton* clearButton_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QAction* actGridlines_ = nullptr;
    bool gridlines_ = false;
    bool exiting_ = false;
};

}  // namespace torvane::shell
