// The main window: the calculator picture with its menus. It starts the engine, turns clicks, typed
// characters and pasted text into key presses, and shows the display fields the engine hands over.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QUrl>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/key_map.h"
#include "face/display_text.h"
#include "face/face_layout.h"
#include "face/help_documents.h"
#include "journal/expanded_tape.h"
#include "settings/settings_store.h"
#include "shell/preferences_dialog.h"
#include "shell/tape_window.h"

class QAccessibleEvent;
class QAction;
class QLabel;
class QMenu;
class QTimer;

namespace torvane::shell {

class AboutBox;
class BenchWindow;
class PictureView;
class ShellHost;
class SupportWindow;

// Title of the program's windows and of its questions.
inline constexpr const char* kWindowTitle = "Torvane";

// Characters of a paste beyond this many are not pasted (the user is told).
inline constexpr int kPasteLimit = 10000;

// What the window needs from its surroundings; every member has a working default. Tests replace the
// message boxes and the wait.
struct ShellEnvironment {
    QString pictureFolder;    // where the face pictures are; empty: FindPictureFolder of the program's folder
    double screenHeight = 0;  // 0: the primary screen's height in pixels
    QSize availableScreen;    // empty: the primary screen's area left by panels and docks
    // A critical-error message box (title, text).
    std::function<void(const QString&, const QString&)> critical;
    // An OK/Cancel question (title, text); true for OK.
    std::function<bool(const QString&, const QString&)> confirm;
    // The engine's waits (press flash, reset message): by default an event loop that keeps handling
    // window events, key presses included, until the time has passed.
    std::function<void(int)> wait;
    // Tells assistive technologies of a change (the display's new reading); by default Qt's accessibility
    // update, which reaches a screen reader when one is listening.
    std::function<void(QAccessibleEvent*)> accessibilityUpdate;
    // Whether a font family can be used; by default the font database decides.
    std::function<bool(const QString&)> fontUsable;
    // The tape window's dialogs and messages.
    TapeEnvironment tape;
    // Where the user guides and the help page are; empty: the picture folder.
    QString documentFolder;
    // A message with an OK button (title, text): the Help menu's errors and the preference dialog's refusals.
    std::function<void(const QString&, const QString&)> message;
    // The desktop's open action for a document or an address; true when it started a program. By default
    // QDesktopServices::openUrl.
    std::function<bool(const QUrl&)> openUrl;
    // Whether the desktop has a program registered for a MIME type; by default asked of xdg-mime.
    std::function<HandlerAnswer(const QString&)> handlerFor;
};

// The folder the face pictures are loaded from, for a program in programFolder: that folder itself when it
// holds them (a build tree), else the installed share folder beside it (<prefix>/share/torvane for
// <prefix>/bin); with neither holding them, the program's folder.
QString FindPictureFolder(const QString& programFolder);

// The message shown when a face picture cannot be loaded, naming the folder it was looked for in, and its
// title.
QString MissingPictureMessage(const QString& folder);
QString MissingPictureTitle();

class PictureWindow : public QMainWindow {
    Q_OBJECT
  public:
    PictureWindow(SettingsStore& settings, ShellEnvironment environment, QWidget* parent = nullptr);
    ~PictureWindow() override;

    // The start-up sequence: the picture's own load, the engine's start with the saved model, the Small
    // layout, the saved font and size, the window's place. False when a picture could not be loaded (the
    // message has been shown; the program ends).
    bool startUp();

    Engine& engine() { return *engine_; }
    ExpandedTape& tape() { return tape_; }
    TapeWindow* tapeWindow() const { return tapeWindow_; }
    bool expandedTapeChecked() const;
    PictureView* view() const { return view_; }

    // --- Commands of the menus, the picture and the keyboard ---

    // Calculator menu: "6141" or "6145". False when the picture could not be loaded.
    bool modelCommand(std::string_view model);
    // Size menu. False when the picture could not be loaded.
    bool sizeCommand(FaceSize size);
    void fontCommand(DisplayFont font);
    void copyCommand();
    void pasteCommand();
    // The paste command's work on a text: its first kPasteLimit characters pressed as keys, the display
    // painted once at the end; the user is told when the rest was left out.
    void pasteText(const QString& text);
    // File menu's reset: asks first; either way the memory registers are saved.
    void resetCommand();
    void alwaysOnTopCommand();
    void showHotKeysCommand();
    // View menu's "Expanded Tape": shows or hides the tape window; saved.
    void expandedTapeCommand();
    // Places the tape window beside the picture.
    void follow();
    // View menu's "Preferences": opens the preference dialog (or brings the open one forward) above every
    // window, the picture window no longer above the others while it is open.
    void preferencesCommand();
    PreferencesDialog* preferencesDialog() const { return preferences_; }

    // Help menu. The technical-support window and the about box are modeless and shown at the picture's
    // top-left corner.
    void technicalSupportCommand();
    void userGuideCommand(GuideLanguage language);
    void softwareHelpCommand();
    void feedbackCommand();
    void addViewerCommand();
    void aboutCommand();
    // Opens what a Help entry names through the desktop; shows the entry's message when that cannot be done.
    // False when nothing was opened.
    bool openHelp(HelpEntry entry, const HelpTarget& target);
    AboutBox* aboutBox() const { return aboutBox_; }
    SupportWindow* supportWindow() const { return supportWindow_; }

    // A key of the picture (hot spot or mark click).
    void pressKey(int code, bool animate);
    // A key press of the desktop keyboard: the calculator keys it means (face/desktop_keys.h), pressed with
    // the flash. False when it means nothing to the calculator.
    bool typeKey(const QKeyEvent& event);
    // A typed character through the keyboard map (every key whose map entry matches, in code order).
    void typeCharacter(char c, bool animate = true);
    void typeText(std::string_view text, bool animate);

    // --- State, for the program and its tests ---

    const std::string& model() const { return model_; }
    FaceSize size() const { return size_; }
    DisplayFont displayFont() const { return font_; }
    bool fontMenuHidden() const { return fontMenuHidden_; }
    bool hotKeysChecked() const { return hotKeys_; }
    bool alwaysOnTop() const { return alwaysOnTop_; }
    bool pasting() const { return pasting_; }
    bool failed() const { return failed_; }
    const KeyMap& keyMap() const { return keyMap_; }
    // A new keyboard map; the keys' descriptions for assistive technologies follow it.
    void setKeyMap(const KeyMap& map);
    // The key-map window's SetKeyMap: a map that gives a character to two keys (or one the keyboard cannot
    // type) is refused with the reason; otherwise it is used and saved as "KeyMap". Empty when taken.
    QString saveKeyMap(const KeyMap& map);

    // The developer bench (View menu entry with --bench, Ctrl+Shift+B): made on first use, then shown.
    BenchWindow* openBench();
    BenchWindow* bench() const { return bench_; }
    void setBenchEntryVisible(bool visible);

    // The display elements' fonts as the key-map window edits them: the pixel size of an element (0 label,
    // 1 main, 2 fraction, 3 indicator line), and a font chosen for it (family, size, bold, italic, underline,
    // strikethrough). A size command sets the sizes again.
    int elementPixels(int field) const { return elementPixels_[static_cast<std::size_t>(field)]; }
    void setElementPixels(int field, int pixels);
    void setElementFont(int field, const QFont& font);
    QFont elementFont(int field) const;
    // Whether the size menu offers a size on this screen.
    bool sizeEnabled(FaceSize size) const;
    // The texts the display elements show, Latin-1.
    const std::array<std::string, 4>& shownFields() const { return shown_; }
    // What a display element shows, as the user reads it (the segment fonts are given "!" for a blank cell).
    QString elementText(int field) const { return elementText_[static_cast<std::size_t>(field)]; }
    // The picture with the display and the visible marks, as the window shows it.
    QImage grabPicture() const;

    // Tells the user, in the window, what became of the settings: a change that could not be saved, values
    // that could not be used, a damaged file kept aside. A text is shown once; the same text again changes
    // nothing. Also written to standard error.
    void settingsNotice(const std::string& text);
    // A passing message in the status bar (the paste's cut, the model that could not be shown).
    void statusMessage(const QString& text);
    // The settings notice shown, or "" while there is none.
    QString settingsNoticeText() const;

    // --- Called by the engine's host ---

    void displayFieldChanged(int field, const std::string& text);
    void showKeyOutline(int code, bool visible);
    void wait(int milliseconds);

  signals:
    // The engine has begun the key cycle of a key code (every key, from any source).
    void keyReported(int code);
    // A new settings notice is shown in the window.
    void settingsNoticeShown(const QString& text);
    // A display field has changed (after the engine's refresh).
    void displayChanged();
    // An unexpected fault inside a key, described for the bench's solution box.
    void faultReported(const QString& description);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void buildMenus();
    QString pictureFile(std::string_view model, FaceSize size, int pixelRatio = 1) const;
    bool pictureReadable(std::string_view model, FaceSize size) const;
    bool loadPicture(std::string_view model, FaceSize size);
    void pictureMissing();
    bool applyModelToShell(std::string_view model);
    void fontResize(FaceSize size);
    void applyElementFont(int field);
    void showElementText(int field);
    void fixFont();
    void setElementText(int field, const std::string& text);
    void loadSharpPicture();
    void describeKeys();
    void queueReading();
    void showReading();
    void reportSettingsFailure(const std::exception& e);
    std::string getSetting(Setting key) const;
    void putSetting(Setting key, std::string_view value);
    bool fontUsable(std::string_view family) const;
    double screenHeight() const;
    QSize availableScreen() const;
    bool modelPicturesReadable(std::string_view model) const;
    std::vector<int> keysFor(const QKeyEvent& event) const;

    SettingsStore& settings_;
    ShellEnvironment env_;
    std::unique_ptr<ShellHost> host_;
    ExpandedTape tape_;  // before the engine, which writes to it until its end
    std::unique_ptr<Engine> engine_;
    TapeWindow* tapeWindow_ = nullptr;
    QTimer* moveTimer_ = nullptr;
    QPoint lastPlace_;
    void setTapeShown(bool shown);
    void setTopmost(bool topmost);
    bool supportShown() const;
    QString documentFolder() const;
    AboutBox* aboutBox_ = nullptr;
    SupportWindow* supportWindow_ = nullptr;
    PictureView* view_ = nullptr;
    QPointer<PreferencesDialog> preferences_;
    PreferencesEnvironment preferencesEnv_;  // the questions and messages as the environment gave them

    std::string model_ = std::string(kModel6141);
    FaceSize size_ = FaceSize::Small;
    DisplayFont font_ = DisplayFont::Arial;
    bool fontMenuHidden_ = false;
    bool alwaysOnTop_ = false;
    bool hotKeys_ = false;
    bool pasting_ = false;
    bool failed_ = false;
    bool exiting_ = false;
    KeyMap keyMap_{};
    std::array<std::string, 4> shown_{};
    bool readingQueued_ = false;  // the display's reading is told once the key's display is complete
    // What each display element shows, as the user reads it: the field, the fraction stacked, the main field
    // upper-cased after a change to the plain font.
    std::array<QString, 4> elementText_{};
    std::array<QString, 4> elementFamily_{};
    std::array<int, 4> elementPixels_{};
    // A font chosen for an element in the key-map window: its style is kept over the size commands.
    struct ElementStyle {
        bool chosen = false;
        bool bold = false, italic = false, underline = false, strikeOut = false;
    };
    std::array<ElementStyle, 4> elementStyle_{};
    BenchWindow* bench_ = nullptr;
    QAction* actBench_ = nullptr;
    std::string lastSettingsNotice_;
    int settingsReports_ = 0;           // every settings report, the same text again included
    QLabel* settingsNotice_ = nullptr;  // made with the first notice

    QMenu* fontMenu_ = nullptr;
    QMenu* userGuideMenu_ = nullptr;
    QAction* actStandard_ = nullptr;
    QAction* actInternational_ = nullptr;
    std::array<QAction*, 2> actFont_{};
    std::array<QAction*, 3> actSize_{};
    QAction* actExpandedTape_ = nullptr;
    QAction* actAlwaysOnTop_ = nullptr;
    QAction* actShowHotKeys_ = nullptr;
    QAction* actUserGuide_ = nullptr;
};

}  // namespace torvane::shell
