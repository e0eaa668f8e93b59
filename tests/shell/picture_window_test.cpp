// The desktop program on the offscreen platform: hot spots, marks, keyboard, paste and copy, sizes, models,
// fonts, the missing-picture path, reset and exit, and the program's command line.
#include "shell/picture_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/key_codes.h"
#include "face/face_layout.h"
#include "settings/memory_settings_store.h"
#include "shell/picture_view.h"
#include "shell/shell_fonts.h"
#include "shell/shell_options.h"

using namespace torvane;
using namespace torvane::shell;

// Registers FaceSize with Qt's meta-type system, so that QTest::addColumn<FaceSize> and QFETCH can
// carry it through the data rows of the size-driven tests.
Q_DECLARE_METATYPE(torvane::FaceSize)

namespace {

// The folder named by the build through TORVANE_FACE_DIR. It is the default picture folder for
// each Harness, and the source of the reference pictures that shown pixmaps and screenshots are
// compared against.
const QString kFaceDir = QStringLiteral(TORVANE_FACE_DIR);

// Passes the length explicitly, so each byte of the std::string becomes one Latin-1 character.
// Bytes above 0x7F, such as the degree byte handed to the display, map one to one, and an embedded
// NUL does not cut the text short.
QString Latin1(const std::string& s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

// One window on a settings store of its own, with the message boxes and waits recorded instead of shown.
struct Harness {
    // The defaults are the face folder, a 700-pixel screen and the recording wait. The available
    // area is 4000 wide and exactly screenHeight tall, so the tests that vary the screen only vary
    // its height.
    explicit Harness(QString folder = kFaceDir, double screenHeight = 700, bool realWait = false) {
        ShellEnvironment env;
        env.pictureFolder = std::move(folder);
        env.screenHeight = screenHeight;
        env.availableScreen = QSize(4000, static_cast<int>(screenHeight));
        // Records each critical message as a (title, text) pair instead of showing a box. Tests
        // then count the messages and compare their wording.
        env.critical = [this](const QString& title, const QString& text) {
            criticals.push_back({title, text});
        };
        // Records the question and returns confirmAnswer as it stands at call time. A test can
        // flip the answer between two triggers of the same command, as
        // resetCommandAsksAndSavesMemory does.
        env.confirm = [this](const QString& title, const QString& text) {
            questions.push_back({title, text});
            return confirmAnswer;
        };
        // With realWait the environment's wait is left as ShellEnvironment sets it. This lets a
        // test act during the window's own delay, which pressAnimationTakesOtherKeys needs.
        if (!realWait) {
            // The recording wait returns at once, and the time asked for is logged. A snapshot of
            // which key outlines are visible at that moment is also taken, so the press flash can
            // be checked without a real pause. It dereferences window, so it must only run after
            // makeWindow has set it.
            env.wait = [this](int ms) {
                waits.push_back(ms);
                std::vector<int> visible;
                for (int code : FaceKeyCodes()) {
                    if (window->view()->outline(code)->isVisible()) visible.push_back(code);
                }
                outlinesDuringWait.push_back(visible);
            };
        }
        // Captures env by copy and is mutable, so fontUsable is read at each creation: a test may
        // set it after building the harness but before start. Each call replaces the window on the
        // same store, which is how the tests model a later start. Each reported key is logged
        // together with whether the window was pasting at that moment.
        makeWindow = [this, env]() mutable {
            if (fontUsable) env.fontUsable = fontUsable;
            window = std::make_unique<PictureWindow>(store, env);
            QObject::connect(window.get(), &PictureWindow::keyReported, [this](int code) {
                reported.push_back(code);
                pastingAtKey.push_back(window->pasting());
            });
        };
    }

    // Creates the window and runs its start-up.
    bool start() {
        // Builds a fresh window each time, so calling start twice gives a second program start
        // that reads whatever the first one saved in the store.
        makeWindow();
        return window->startUp();
    }
    // Starts the window and gives it a size; with shown, waits until the window system shows it.
    bool startAt(FaceSize size, bool shown) {
        // Fails early if start-up or the size change fails. Without shown, the window stays hidden
        // and its widgets are still laid out for direct calls and grabs.
        if (!start() || !window->sizeCommand(size)) return false;
        if (!shown) return true;
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }
    // Clears only the per-key records. criticals and questions are kept, because several tests
    // count them across a whole start.
    void clearRecords() {
        reported.clear();
        pastingAtKey.clear();
        waits.clear();
        outlinesDuringWait.clear();
    }
    // Reads a value from the "Settings" section of the harness's store, the section the window
    // writes its choices and memories to.
    std::string setting(const char* key) const { return store.Get("Settings", key); }
    // Indexes the engine's current display fields directly. The tests use indices 0 to 3: label,
    // main number, fraction and the last element.
    std::string field(int i) const { return window->engine().DisplayFields()[static_cast<std::size_t>(i)]; }

    // Declared before window, so members are destroyed in reverse order and the window goes first.
    // The store therefore outlives every window that makeWindow creates on it.
    MemorySettingsStore store;
    std::unique_ptr<PictureWindow> window;
    // Replaceable: savedSizeUsedOnlyWhereItFits swaps in its own builder to vary the available
    // screen height. That builder keeps no keyReported connection and no confirm callback.
    std::function<void()> makeWindow;
    // Left empty unless a test sets it. Only a non-empty function is copied into the environment,
    // so the window's own font check runs otherwise.
    std::function<bool(const QString&)> fontUsable;
    std::vector<std::pair<QString, QString>> criticals;
    std::vector<std::pair<QString, QString>> questions;
    bool confirmAnswer = true;
    std::vector<int> reported;
    // Parallel to reported: one entry per reported key, true when the key ran while a paste was
    // under way.
    std::vector<bool> pastingAtKey;
    std::vector<int> waits;
    // Parallel to waits: for each wait, the codes whose outlines were visible, in FaceKeyCodes
    // order.
    std::vector<std::vector<int>> outlinesDuringWait;
};

// The hot spot a person would find by its accessible name.
HotSpot* HotSpotNamed(PictureView* view, const QString& name) {
    // Returns the first HotSpot child whose accessible name matches, or nullptr. The caller turns
    // nullptr into a failure that names the missing key.
    for (HotSpot* spot : view->findChildren<HotSpot*>()) {
        if (spot->accessibleName() == name) return spot;
    }
    return nullptr;
}

// Looks the action up by object name. A missing name yields nullptr, and most tests dereference
// the result straight away.
QAction* Action(PictureWindow* w, const char* name) {
    return w->findChild<QAction*>(QString::fromLatin1(name));
}

// The left and top edges and the right and bottom edges are rounded separately, and the size is
// the difference. For left 10.4 and width 20.4 this gives left 10 and right round(30.8) = 31, so
// width 21 rather than round(20.4) = 20. This matches geometries placed edge by edge.
QRect Rounded(const FaceRect& r) {
    const int left = static_cast<int>(std::lround(r.left));
    const int top = static_cast<int>(std::lround(r.top));
    return QRect(left, top, static_cast<int>(std::lround(r.right())) - left,
                 static_cast<int>(std::lround(r.bottom())) - top);
}

// Lets a braced list become the std::vector<int> that the recorded codes are compared with;
// Codes({}) is the empty list.
std::vector<int> Codes(std::initializer_list<int> codes) {
    return std::vector<int>(codes);
}

// The data of a test run once in each picture size.
void EverySize() {
    // Adds the size column and one named row each for Small, Medium and Large, so a test whose
    // _data slot calls this runs three times.
    QTest::addColumn<FaceSize>("size");
    for (const auto& [size, name] :
         {std::pair{FaceSize::Small, "Small"}, std::pair{FaceSize::Medium, "Medium"},
          std::pair{FaceSize::Large, "Large"}}) {
        QTest::newRow(name) << size;
    }
}

// A click as a person makes it; the window acts on it once the mouse event has been handled.
void Click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {},
           QPoint at = QPoint()) {
    // QPoint() is the null point (0, 0), so a click exactly at a widget's top-left corner cannot
    // be asked for; it falls back to the centre. processEvents then runs whatever the window
    // posted in reply.
    QTest::mouseClick(widget, button, modifiers, at.isNull() ? widget->rect().center() : at);
    QCoreApplication::processEvents();
}

}  // namespace

// Each private slot runs as one test in declaration order; a slot ending in _data supplies the
// rows of the slot of the same name.
class PictureWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // Loads the shell's fonts once before any window exists, because several tests check the
    // families the display elements end up with.
    void initTestCase() { LoadShellFonts(); }

    void clickOnEveryHotSpotPressesItsKey_data();
    void clickOnEveryHotSpotPressesItsKey();
    void anyMouseButtonPresses();
    void marksPressTheirKeys();
    void resetSpotRunsTheHardwareReset();
    void clicksOnTheShownWindowReachKeysBeforeTheResetSpot_data();
    void clicksOnTheShownWindowReachKeysBeforeTheResetSpot();
    void segmentFontsFitTheirElements_data();
    void segmentFontsFitTheirElements();
    void typedCharacters_data();
    void typedCharacters();
    void enterIsEquals();
    void pasteFeedsKeys_data();
    void pasteFeedsKeys();
    void copyText_data();
    void copyText();
    void sizeCommandLaysOutThePicture_data();
    void sizeCommandLaysOutThePicture();
    void modelSwitching();
    void showHotKeysUnderInternationalStaysClear();
    void firstRun();
    void savedSizeUsedOnlyWhereItFits();
    void startFallsBackFromAModelWithoutPictures();
    void largePasteIsCutAndPaintedOnce();
    void namedAndKeypadKeys_data();
    void namedAndKeypadKeys();
    void typedKeysReachTheCalculatorUnlessAMenuIsOpen();
    void helpAndVersionNeedNoDisplay();
    void waylandRunsThroughXWayland();
    void missingPictureAtStart();
    void missingPictureAtSizeChange();
    void fontCommandAndFallback();
    void stackedFractionAndMainText();
    void pressAnimationTakesOtherKeys();
    void resetCommandAsksAndSavesMemory();
    void exitSavesMemory();
    void settingsProblemsAreShownInTheWindowOnce();
    void settingsValuesThatCannotBeUsedAreShown();
    void alwaysOnTop();
    void everyMenuEntryEnabled();
    void commandLine_data();
    void commandLine();
    void screenshotOfTheProgram();
    void pressOutlineShowsOnEveryKeyColour_data();
    void pressOutlineShowsOnEveryKeyColour();
    void pictureFolderBesideOrInstalled_data();
    void pictureFolderBesideOrInstalled();
};

void PictureWindowTest::clickOnEveryHotSpotPressesItsKey_data() {
    EverySize();
}

// For each face key, the hot spot is found the way assistive tools would find it: by accessible
// name. Its tooltip and rounded layout rectangle are checked, then one click must report exactly
// that code and flash only its outline.
void PictureWindowTest::clickOnEveryHotSpotPressesItsKey() {
    QFETCH(FaceSize, size);
    Harness h;
    QVERIFY(h.startAt(size, true));
    PictureView* view = h.window->view();
    for (int code : FaceKeyCodes()) {
        const QString name = Latin1(KeyName(code));
        HotSpot* spot = HotSpotNamed(view, name);
        QVERIFY2(spot, qPrintable(name));
        QCOMPARE(spot->toolTip(), name);
        QCOMPARE(spot->geometry(), Rounded(*HotSpotRect(size, code)));
        // Nothing lies over the hot spot: a click at its centre reaches it.
        const QPoint centre = spot->geometry().center();
        // childAt returns the topmost child at the point, so this fails if a mark, outline or
        // other sibling lies over the spot's centre.
        QCOMPARE(view->childAt(centre), static_cast<QWidget*>(spot));
        h.clearRecords();
        // The centre is in the view's coordinates; mapFrom converts it to the spot's own, which is
        // what QTest::mouseClick expects for a widget.
        Click(spot, Qt::LeftButton, {}, spot->mapFrom(view, centre));
        QCOMPARE(h.reported, Codes({code}));
        // The press flash: the key's outline alone is shown during the 500 ms wait, hidden after it.
        QVERIFY(!h.waits.empty());
        QCOMPARE(h.waits.back(), 500);
        QCOMPARE(h.outlinesDuringWait.back(), Codes({code}));
        // By the time Click returns, the recording wait has already run, so a still-visible
        // outline would mean the flash is never hidden.
        QVERIFY(!view->outline(code)->isVisible());
        QCOMPARE(view->outline(code)->geometry(), Rounded(*OutlineRect(size, code)));
    }
    // Key 17 has no place on the picture.
    QVERIFY(view->hotSpot(keys::kKeyTimeout) == nullptr);
}

// Right and middle buttons with Shift held must press the key like the left button. A press whose
// release falls outside the spot must press nothing.
void PictureWindowTest::anyMouseButtonPresses() {
    Harness h;
    QVERIFY(h.start());
    HotSpot* seven = h.window->view()->hotSpot(keys::kKey7);
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        h.clearRecords();
        Click(seven, button, Qt::ShiftModifier);
        QCOMPARE(h.reported, Codes({keys::kKey7}));
    }
    // A button released outside the hot spot presses nothing.
    h.clearRecords();
    QTest::mousePress(seven, Qt::LeftButton, {}, seven->rect().center());
    // The release is at (-5, -5) in the spot's coordinates, outside its rectangle, so the press is
    // abandoned.
    QTest::mouseRelease(seven, Qt::LeftButton, {}, QPoint(-5, -5));
    QCoreApplication::processEvents();
    QVERIFY(h.reported.empty());
}

// Hotkeys is saved as True before start, so the marks are visible from the start-up alone rather
// than after a command.
void PictureWindowTest::marksPressTheirKeys() {
    Harness h;
    h.store.Put("Settings", "Hotkeys", "True");
    QVERIFY(h.start());
    QVERIFY(h.window->hotKeysChecked());
    PictureView* view = h.window->view();
    int marks = 0;
    for (int code : FaceKeyCodes()) {
        HotKeyMark* mark = view->mark(code);
        // A mark exists for a code exactly when KeyHasMark says it should, so no key lacks its
        // mark and no key gains a stray one.
        QCOMPARE(mark != nullptr, KeyHasMark(code));
        if (!mark) continue;
        ++marks;
        QVERIFY(mark->isVisibleTo(view));
        // Under its letter, inside the key's hot spot.
        const FaceRect cell = *HotKeyMarkRect(h.window->size(), code);
        // The centre is computed in doubles as left + width / 2.0 instead of QRect::center, which
        // rounds down. A 1-pixel tolerance then absorbs the rounding of the mark's geometry.
        const double markCentre = mark->geometry().left() + mark->geometry().width() / 2.0;
        QVERIFY2(std::abs(markCentre - cell.centreX()) <= 1.0,
                 qPrintable(QStringLiteral("key %1: mark centre %2, letter centre %3")
                                .arg(code)
                                .arg(markCentre)
                                .arg(cell.centreX())));
        QVERIFY(view->hotSpot(code)->geometry().contains(mark->geometry().center()));
        h.clearRecords();
        Click(mark);
        QCOMPARE(h.reported, Codes({code}));
    }
    // Pins the number of marked keys, so a key silently gaining or losing its mark changes the
    // count.
    QCOMPARE(marks, 24);
    // The command hides them and saves the choice.
    h.window->showHotKeysCommand();
    QVERIFY(!view->mark(keys::kKeyOnC)->isVisibleTo(view));
    QCOMPARE(h.setting("Hotkeys"), std::string("False"));
    QVERIFY(!Action(h.window.get(), "mnuShowHotKeys")->isChecked());
}

// The reference engine runs on a store of its own, so the window's settings cannot leak into the
// display it is compared with.
void PictureWindowTest::resetSpotRunsTheHardwareReset() {
    Harness h;
    QVERIFY(h.start());
    h.window->typeText("57", false);
    // The same keys on an engine alone, then its hardware reset: the display the picture must show.
    MemorySettingsStore refStore;
    Engine reference(refStore);
    reference.StartUp();
    reference.PressKey(keys::kKey5);
    reference.PressKey(keys::kKey7);
    reference.HardwareReset();

    h.clearRecords();
    HotSpot* reset = h.window->view()->resetSpot();
    // The reset spot's place is pinned in pixels for the size the window starts at, since no size
    // command is given here.
    QCOMPARE(reset->geometry(), QRect(168, 200, 17, 19));
    Click(reset);
    // The reset is not a key: nothing is reported, yet the four fields must equal the reference
    // engine's after its HardwareReset.
    QVERIFY(h.reported.empty());
    for (int i = 0; i < 4; ++i) QCOMPARE(h.field(i), reference.DisplayFields()[static_cast<std::size_t>(i)]);
    // Makes sure the reset changed something: the entry of 57 is gone from the main field.
    QVERIFY(h.field(1) != "      57");
    // The main element shows the engine's field as Latin-1 text, so the picture and the engine
    // agree after the reset.
    QCOMPARE(h.window->view()->element(1)->text(), Latin1(h.field(1)));
}

void PictureWindowTest::clicksOnTheShownWindowReachKeysBeforeTheResetSpot_data() {
    EverySize();
}

// Unlike Click, which targets a widget directly, these clicks go to the top-level window. Qt then
// delivers each one to whichever child is topmost at that point, as with a real pointer.
void PictureWindowTest::clicksOnTheShownWindowReachKeysBeforeTheResetSpot() {
    // Clicks go through the window system to whatever lies on top at the point, as a person's clicks do.
    QFETCH(FaceSize, size);
    Harness h;
    QVERIFY(h.startAt(size, true));
    PictureWindow* w = h.window.get();
    PictureView* view = w->view();
    const auto clickAt = [&](QPointF at) {
        // mapTo converts the view point into the top-level widget's coordinates, which are the
        // coordinates the window handle takes.
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, view->mapTo(w, at.toPoint()));
        QCoreApplication::processEvents();
    };
    const FaceRect spot = ResetSpotRect();
    for (int code : FaceKeyCodes()) {
        // The centre and the corners of the drawn key, and where the key's hot spot overlaps the reset spot.
        const FaceRect cap = FaceKey(size, code).body;
        // Corners are inset by 1.5 pixels, so rounding cannot carry the point off the drawn cap
        // onto a neighbour or the background.
        std::vector<QPointF> points{{cap.centreX(), cap.centreY()},
                                    {cap.left + 1.5, cap.top + 1.5},
                                    {cap.right() - 1.5, cap.top + 1.5},
                                    {cap.left + 1.5, cap.bottom() - 1.5},
                                    {cap.right() - 1.5, cap.bottom() - 1.5}};
        const FaceRect hot = *HotSpotRect(size, code);
        // Where a key's hot spot overlaps the reset spot, the centre of the overlap is also
        // clicked. For a hot spot from x 100 to 130 and a reset spot from 120 to 140, the point's
        // x is (120 + 130) / 2 = 125.
        if (hot.intersects(spot)) {
            points.emplace_back((std::max(hot.left, spot.left) + std::min(hot.right(), spot.right())) / 2,
                                (std::max(hot.top, spot.top) + std::min(hot.bottom(), spot.bottom())) / 2);
        }
        for (const QPointF& at : points) {
            h.clearRecords();
            clickAt(at);
            // A click at the overlap must still report the key, so the key's hot spot has to lie
            // above the reset spot.
            QVERIFY2(h.reported == Codes({code}),
                     qPrintable(QStringLiteral("key %1 at %2, %3").arg(code).arg(at.x()).arg(at.y())));
        }
    }
    // The pinhole resets.
    w->typeText("n57", false);
    QCOMPARE(h.field(1), std::string("      57"));
    const FaceCircle hole = ResetPinhole(size);
    h.clearRecords();
    // The pinhole's centre is used, so the click misses any key's hot spot and lands on the reset
    // spot.
    clickAt(QPointF(hole.centreX, hole.centreY));
    QVERIFY(h.reported.empty());
    QVERIFY(h.field(1) != "      57");
}

void PictureWindowTest::segmentFontsFitTheirElements_data() {
    EverySize();
}

// The 1080 screen lets every size be chosen, and Font "0" selects the segment font before start,
// so the element fonts are the ones under test from the first layout.
void PictureWindowTest::segmentFontsFitTheirElements() {
    QFETCH(FaceSize, size);
    Harness h(kFaceDir, 1080);
    h.store.Put("Settings", "Font", "0");
    QVERIFY(h.startAt(size, false));
    PictureWindow* w = h.window.get();
    PictureView* view = w->view();
    // Label, main field and fraction: each field's cells of digits fit its element, and a space is drawn as
    // a blank cell, while the text the user reads (and copies) keeps its spaces.
    const int cells[] = {5, 8, 2};
    // The fraction is given in the engine's form with "//". The element stacks it over three
    // lines, as the read text for field 2 shows.
    const char* fields[] = {"    _", "     12.5", " 3//4 "};
    for (int field = 0; field < 3; ++field) {
        QLabel* element = view->element(field);
        const QFontMetricsF metrics(element->font());
        // The advance of '8' is taken as one cell. The element must be at least as wide as its
        // cell count times that advance.
        const double cell = metrics.horizontalAdvance(QLatin1Char('8'));
        QVERIFY2(cells[field] * cell <= element->width(),
                 qPrintable(QStringLiteral("field %1: %2 cells of %3 in %4")
                                .arg(field)
                                .arg(cells[field])
                                .arg(cell)
                                .arg(element->width())));
        QCOMPARE(element->font().pixelSize(), static_cast<int>(std::lround(DisplayFontPixels(size, field))));
        w->displayFieldChanged(field, fields[field]);
        const QString read = field == 2 ? QStringLiteral(" 3\n--\n4 ") : QString::fromLatin1(fields[field]);
        QCOMPARE(w->elementText(field), read);
        QCOMPARE(element->accessibleName(), read);
        const QStringList drawn = element->text().split(QLatin1Char('\n'));
        // Each space of the read text is replaced by '8' before measuring. Equal advances per line
        // then show that spaces are drawn as full blank cells, not as narrow font spaces.
        const QStringList cellsRead =
            QString(read).replace(QLatin1Char(' '), QLatin1Char('8')).split(QLatin1Char('\n'));
        QCOMPARE(drawn.size(), cellsRead.size());
        for (qsizetype line = 0; line < drawn.size(); ++line) {
            QCOMPARE(metrics.horizontalAdvance(drawn[line]), metrics.horizontalAdvance(cellsRead[line]));
        }
    }
    // Copy writes the engine's value, not the texts handed to the elements here.
    w->copyCommand();
    // The texts handed to the elements came straight from the test, so the clipboard must hold the
    // engine's CopyText instead of anything shown on screen.
    QCOMPARE(QGuiApplication::clipboard()->text(), Latin1(w->engine().CopyText()));
    // The plain font is drawn as it is.
    w->fontCommand(DisplayFont::Arial);
    for (int field = 0; field < 4; ++field) {
        QCOMPARE(view->element(field)->font().stretch(), static_cast<int>(QFont::AnyStretch));
        QCOMPARE(view->element(field)->text(), w->elementText(field));
    }
    QCOMPARE(view->element(0)->text(), QStringLiteral("    _"));
}

void PictureWindowTest::typedCharacters_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<std::vector<int>>("codes");
    QTest::newRow("digits and operators") << "2+3=" << Codes({2, 11, 3, 14});
    // Rows map typed characters to reported codes. Upper case folds to lower case, yet both 'k'
    // and 'K' press nothing, and characters without a mapping are skipped.
    QTest::newRow("upper case folds") << "A" << Codes({keys::kKeyAdjacent});
    QTest::newRow("k is ignored") << "k" << Codes({});
    QTest::newRow("K is ignored") << "K" << Codes({});
    QTest::newRow("space is M+") << " " << Codes({keys::kKeyMPlus});
    QTest::newRow("backslash is the fraction bar") << "\\" << Codes({keys::kKeyFractionBar});
    QTest::newRow("double quote is thousandths") << "\"" << Codes({keys::kKeyThousandths});
    QTest::newRow("unmapped characters") << "jqx" << Codes({});
}

void PictureWindowTest::typedCharacters() {
    QFETCH(QString, typed);
    QFETCH(std::vector<int>, codes);
    Harness h;
    QVERIFY(h.start());
    h.clearRecords();
    // keyClicks sends a press and release for each character of the row to the view, in order.
    QTest::keyClicks(h.window->view(), typed);
    QCOMPARE(h.reported, codes);
    // Typed keys flash like clicked ones.
    QCOMPARE(h.waits.size(), codes.size());
}

// Return and the keypad's Enter both press equals. After "2+3" the main element shows the result
// with its trailing point.
void PictureWindowTest::enterIsEquals() {
    Harness h;
    QVERIFY(h.start());
    QTest::keyClicks(h.window->view(), QStringLiteral("2+3"));
    h.clearRecords();
    QTest::keyClick(h.window->view(), Qt::Key_Return);
    QCOMPARE(h.reported, Codes({keys::kKeyEquals}));
    QCOMPARE(h.window->view()->element(1)->text(), QStringLiteral("       5."));
    h.clearRecords();
    QTest::keyClick(h.window->view(), Qt::Key_Enter);
    QCOMPARE(h.reported, Codes({keys::kKeyEquals}));
}

void PictureWindowTest::pasteFeedsKeys_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<std::vector<int>>("codes");
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("fraction");
    // The sign change comes after the first digit, so that the new entry keeps it.
    QTest::newRow("negative decimal") << "-2.5" << Codes({16, 2, 15, 10, 19, 5}) << "-     2.5"
                                      << "  \n  \n  ";
    QTest::newRow("mixed fraction") << "5 3/4" << Codes({16, 5, 39, 3, 40, 4}) << "       5"
                                    << " 3\n--\n 4";
    // Extra spaces around the whole number, the numerator and the bar change nothing: the same
    // keys as the tightly written mixed fraction.
    QTest::newRow("spaced mixed fraction") << "5  3 / 4" << Codes({16, 5, 39, 3, 40, 4}) << "       5"
                                           << " 3\n--\n 4";
    QTest::newRow("negative mixed fraction") << "-5 3/4" << Codes({16, 5, 15, 10, 39, 3, 40, 4}) << "-      5"
                                             << " 3\n--\n 4";
    QTest::newRow("letters skipped") << "12abc.5x" << Codes({16, 1, 2, 19, 5}) << "     12.5"
                                     << "  \n  \n  ";
    QTest::newRow("unicode minus") << QString(QChar(0x2212)) + "2.5" << Codes({16, 2, 15, 10, 19, 5})
                                   << "-     2.5"
                                   << "  \n  \n  ";
    // Uses the prime, a no-break space and the double prime. The main field shows the feet with a
    // dash before the inches, and the fraction field holds the half.
    QTest::newRow("feet and inches") << "5\u2032 3\u00A01/2\u2033" << Codes({16, 5, 15, 7, 3, 39, 1, 40, 2})
                                     << "    5- 3"
                                     << " 1\n--\n 2";
}

void PictureWindowTest::pasteFeedsKeys() {
    QFETCH(QString, clipboard);
    QFETCH(std::vector<int>, codes);
    QFETCH(QString, main);
    QFETCH(QString, fraction);
    Harness h;
    QVERIFY(h.start());
    // "9*" is typed first, so the paste enters a number after a pending operation rather than into
    // a freshly started calculator.
    h.window->typeText("9*", false);
    QGuiApplication::clipboard()->setText(clipboard);
    h.clearRecords();
    // The clipboard is set just before, so the pasted text is this row's and not whatever an
    // earlier test left there.
    h.window->pasteCommand();
    QCOMPARE(h.reported, codes);
    // Every pasted key runs while pasting is marked (the tape writes no rows for them), without a flash.
    QCOMPARE(h.pastingAtKey, std::vector<bool>(codes.size(), true));
    QVERIFY(!h.window->pasting());
    QVERIFY(h.waits.empty());
    QCOMPARE(h.window->view()->element(1)->text(), main);
    QCOMPARE(h.window->view()->element(2)->text(), fraction);
}

void PictureWindowTest::copyText_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("copied");
    QTest::newRow("decimal") << "12.5"
                             << ""
                             << "12.5";
    // A row either types keys or pastes text, and names the text copy must produce. A result is
    // copied without the trailing point the display shows.
    QTest::newRow("result") << "2+3="
                            << ""
                            << "5";
    QTest::newRow("mixed fraction") << ""
                                    << "5 3/4"
                                    << "5 3/4";
    QTest::newRow("negative") << ""
                              << "-2.5"
                              << "-2.5";
}

void PictureWindowTest::copyText() {
    QFETCH(QString, keys);
    QFETCH(QString, pasted);
    QFETCH(QString, copied);
    Harness h;
    QVERIFY(h.start());
    h.window->typeText(keys.toStdString(), false);
    if (!pasted.isEmpty()) {
        QGuiApplication::clipboard()->setText(pasted);
        h.window->pasteCommand();
    }
    h.window->copyCommand();
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    // What was copied pastes back and copies as the same text (the machinist tests check the values).
    h.window->typeText("9", false);
    h.window->pasteCommand();
    h.window->copyCommand();
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
}

void PictureWindowTest::sizeCommandLaysOutThePicture_data() {
    QTest::addColumn<FaceSize>("size");
    QTest::addColumn<QString>("action");
    // Each row pairs a size with the action whose trigger must select it. The test checks that
    // exactly that action ends up ticked.
    QTest::newRow("Small") << FaceSize::Small << "mnuMedium";
    QTest::newRow("Medium") << FaceSize::Medium << "mnuLarge";
    QTest::newRow("Large") << FaceSize::Large << "mnuHuge";
}

void PictureWindowTest::sizeCommandLaysOutThePicture() {
    QFETCH(FaceSize, size);
    QFETCH(QString, action);
    Harness h(kFaceDir, 1080);  // a screen tall enough for every size
    QVERIFY(h.start());
    // From another size, through the menu entry.
    QVERIFY(h.window->sizeCommand(size == FaceSize::Large ? FaceSize::Small : FaceSize::Large));
    h.window->findChild<QAction*>(action)->trigger();
    QCOMPARE(h.window->size(), size);
    // The saved Size setting is the text SizeSettingText gives for the new size.
    QCOMPARE(h.setting("Size"), std::string(SizeSettingText(size)));
    for (const char* name : {"mnuMedium", "mnuLarge", "mnuHuge"}) {
        QCOMPARE(Action(h.window.get(), name)->isChecked(), QString::fromLatin1(name) == action);
    }
    PictureView* view = h.window->view();
    QCOMPARE(view->size(), QSize(PictureWidth(size), PictureHeight(size)));
    // The shown pixmap is converted to the file's own format before comparing, since QImage
    // equality also compares formats.
    const QImage face(QDir(kFaceDir).filePath(QString::fromStdString(PictureFileName("6141", size))));
    QCOMPARE(view->findChild<QLabel*>(QStringLiteral("imgPhoto"))
                 ->pixmap()
                 .toImage()
                 .convertToFormat(face.format()),
             face);
    for (int field = 0; field < 4; ++field) {
        QLabel* element = view->element(field);
        QRect expected = Rounded(DisplayElementRect(size, field));
        // At Small the last element is laid out across the whole picture width instead of its
        // layout rectangle.
        if (size == FaceSize::Small && field == 3) expected.setWidth(PictureWidth(size));
        QCOMPARE(element->geometry(), expected);
        QCOMPARE(element->font().pixelSize(), static_cast<int>(std::lround(DisplayFontPixels(size, field))));
    }
    for (int code : FaceKeyCodes())
        QCOMPARE(view->hotSpot(code)->geometry(), Rounded(*HotSpotRect(size, code)));
    // The display survives the change.
    h.window->typeText("42", false);
    // Typing after the change shows the new digits in the resized main element, so the engine and
    // the display outlive the layout.
    QCOMPARE(view->element(1)->text(), QStringLiteral("      42"));
}

void PictureWindowTest::modelSwitching() {
    Harness h;
    h.store.Put("Settings", "Hotkeys", "True");
    QVERIFY(h.start());
    PictureWindow* w = h.window.get();
    PictureView* view = w->view();
    // The picture is grabbed under the standard model, so the switch can later be shown to change
    // what is drawn.
    const QImage standard = w->grabPicture();
    QVERIFY(view->mark(keys::kKeyOnC)->isVisibleTo(view));

    h.clearRecords();
    // The marks are on before the switch. The international model must hide them, disable the
    // hot-key entry and swap the user-guide entries, while the title stays the same.
    Action(w, "mnuInternational")->trigger();
    QCOMPARE(w->model(), std::string("6145"));
    QCOMPARE(h.setting("Calc"), std::string("6145"));
    // Conv, Conv, On/C without a flash.
    QCOMPARE(h.reported, Codes({15, 15, 16}));
    QVERIFY(h.waits.empty());
    QVERIFY(Action(w, "mnuInternational")->isChecked());
    QVERIFY(!Action(w, "mnuTorvane")->isChecked());
    QVERIFY(!Action(w, "mnuShowHotKeys")->isEnabled());
    QVERIFY(!view->mark(keys::kKeyOnC)->isVisibleTo(view));
    QVERIFY(!Action(w, "mnuUserGuide")->isVisible());
    QVERIFY(Action(w, "mnuUserGuideLanguages")->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Torvane"));
    // The 700-pixel default screen gives Small, so the international model's Small picture is the
    // one expected.
    const QImage face(QDir(kFaceDir).filePath(QStringLiteral("6145S.png")));
    QCOMPARE(view->findChild<QLabel*>(QStringLiteral("imgPhoto"))
                 ->pixmap()
                 .toImage()
                 .convertToFormat(face.format()),
             face);
    QVERIFY(w->grabPicture() != standard);

    // Switching back saves 6141 and restores the hot-key entry, the marks and the single
    // user-guide entry.
    Action(w, "mnuTorvane")->trigger();
    QCOMPARE(h.setting("Calc"), std::string("6141"));
    QVERIFY(Action(w, "mnuShowHotKeys")->isEnabled());
    QVERIFY(view->mark(keys::kKeyOnC)->isVisibleTo(view));
    QVERIFY(Action(w, "mnuUserGuide")->isVisible());
    QVERIFY(!Action(w, "mnuUserGuideLanguages")->isVisible());

    // The saved model comes back at the next start.
    h.store.Put("Settings", "Calc", "6145");
    QVERIFY(h.start());
    QCOMPARE(h.window->model(), std::string("6145"));
    QVERIFY(Action(h.window.get(), "mnuInternational")->isChecked());
}

// Under the international model the hot-key setting stays checked, but the marks stay hidden.
// Turning it off there clears the tick without writing the setting, so marks do not return on the
// standard model either.
void PictureWindowTest::showHotKeysUnderInternationalStaysClear() {
    Harness h;
    h.store.Put("Settings", "Hotkeys", "True");
    QVERIFY(h.start());
    PictureView* view = h.window->view();
    QVERIFY(h.window->modelCommand("6145"));
    QVERIFY(h.window->hotKeysChecked());
    QVERIFY(!view->mark(keys::kKeyOnC)->isVisibleTo(view));
    // The saved value is taken before the command, so an unwanted write by the command shows as a
    // difference.
    const std::string saved = h.setting("Hotkeys");
    h.window->showHotKeysCommand();
    QVERIFY(!h.window->hotKeysChecked());
    QVERIFY(!Action(h.window.get(), "mnuShowHotKeys")->isChecked());
    QVERIFY(!view->mark(keys::kKeyOnC)->isVisibleTo(view));
    QCOMPARE(h.setting("Hotkeys"), saved);
    // Back on the standard model the marks stay hidden: the entry is clear.
    QVERIFY(h.window->modelCommand("6141"));
    QVERIFY(!view->mark(keys::kKeyOnC)->isVisibleTo(view));
}

// An empty store on a 700-pixel screen: the window picks Small, the plain font and the standard
// model, and writes all three choices at once.
void PictureWindowTest::firstRun() {
    Harness h(kFaceDir, 700);
    QVERIFY(h.start());
    QCOMPARE(h.window->size(), FaceSize::Small);
    QCOMPARE(h.window->displayFont(), DisplayFont::Arial);
    QCOMPARE(h.window->model(), std::string("6141"));
    QCOMPARE(h.setting("Calc"), std::string("6141"));
    QCOMPARE(h.setting("Size"), std::string("1"));
    QCOMPARE(h.setting("Font"), std::string("1"));
    // The calculator is on, the display shows it.
    QVERIFY(!h.field(1).empty());
    QCOMPARE(h.window->view()->element(1)->text(), Latin1(h.field(1)));
    QVERIFY(Action(h.window.get(), "mnuFontArial")->isChecked());
    // On this screen the entry named mnuMedium is offered and mnuLarge is not. A 1080 screen below
    // starts Medium and offers mnuHuge.
    QVERIFY(Action(h.window.get(), "mnuMedium")->isEnabled());
    QVERIFY(!Action(h.window.get(), "mnuLarge")->isEnabled());
    QVERIFY(h.criticals.empty());

    // A tall screen without a saved size starts Medium.
    Harness tall(kFaceDir, 1080);
    QVERIFY(tall.start());
    QCOMPARE(tall.window->size(), FaceSize::Medium);
    QVERIFY(Action(tall.window.get(), "mnuHuge")->isEnabled());
}

// The screen height stays 1080 while only the available height shrinks, so the choice depends on
// the free height alone.
void PictureWindowTest::savedSizeUsedOnlyWhereItFits() {
    // A saved Large on screens of decreasing free height: the largest size whose window fits.
    const struct {
        int available;
        FaceSize expected;
    } cases[] = {
        {PictureHeight(FaceSize::Large) + 150, FaceSize::Large},
        {PictureHeight(FaceSize::Large) - 1, FaceSize::Medium},
        {PictureHeight(FaceSize::Medium) - 1, FaceSize::Small},
        {300, FaceSize::Small},
    };
    for (const auto& c : cases) {
        Harness h(kFaceDir, 1080);
        h.store.Put("Settings", "Size", "3");
        // Captures the harness by reference and the case's height by value. start then builds the
        // window on this environment instead of the one the constructor made.
        h.makeWindow = [&h, available = c.available] {
            ShellEnvironment env;
            env.pictureFolder = kFaceDir;
            env.screenHeight = 1080;
            env.availableScreen = QSize(2000, available);
            env.critical = [&h](const QString& t, const QString& m) { h.criticals.push_back({t, m}); };
            env.wait = [](int) {};
            h.window = std::make_unique<PictureWindow>(h.store, env);
        };
        QVERIFY(h.start());
        QCOMPARE(h.window->size(), c.expected);
        // The ticked size entry must follow the size actually chosen, not the saved Large.
        QVERIFY(Action(h.window.get(), c.expected == FaceSize::Large    ? "mnuHuge"
                                       : c.expected == FaceSize::Medium ? "mnuLarge"
                                                                        : "mnuMedium")
                    ->isChecked());
        QCOMPARE(h.window->view()->size(), QSize(PictureWidth(c.expected), PictureHeight(c.expected)));
    }
}

void PictureWindowTest::startFallsBackFromAModelWithoutPictures() {
    // The folder holds only the standard model's three pictures, so a saved 6145 has none to show.
    QTemporaryDir standardOnly;
    QVERIFY(standardOnly.isValid());
    for (const char* name : {"6141S.png", "6141M.png", "6141L.png"}) {
        QVERIFY(QFile::copy(QDir(kFaceDir).filePath(QString::fromLatin1(name)),
                            QDir(standardOnly.path()).filePath(QString::fromLatin1(name))));
    }
    Harness h(standardOnly.path());
    h.store.Put("Settings", "Calc", "6145");
    QVERIFY(h.start());
    // Start must still succeed on 6141, save it, show no critical box, and name both the model and
    // the folder in the status bar.
    QCOMPARE(h.window->model(), std::string("6141"));
    QCOMPARE(h.setting("Calc"), std::string("6141"));
    QVERIFY(h.criticals.empty());
    const QString told = h.window->statusBar()->currentMessage();
    QVERIFY2(told.contains(QStringLiteral("6145")) && told.contains(standardOnly.path()), qPrintable(told));
}

// The window is shown and exposed first, so paints can happen at all and their absence during the
// paste means something.
void PictureWindowTest::largePasteIsCutAndPaintedOnce() {
    Harness h;
    QVERIFY(h.start());
    h.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
    // 200 KB of halves: only the first 10,000 characters (2,500 halves) are pressed.
    QString text;
    // 50,000 copies of the four characters "1/2 " make 200,000 characters. The first 10,000 are
    // 2,500 halves of three keys each, so 7,501 reports with the opening key.
    for (int i = 0; i < 50000; ++i) text += QStringLiteral("1/2 ");
    QGuiApplication::clipboard()->setText(text);
    QLabel* main = h.window->view()->element(1);
    // Counts paint events reaching the main element. Returning false lets every event through, so
    // painting itself is unchanged.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++paints;
            return false;
        }
    } counter;
    main->installEventFilter(&counter);
    h.clearRecords();
    h.window->pasteCommand();
    // Read as soon as pasteCommand returns, before the event loop runs, so any paint here would
    // have been made key by key.
    QCOMPARE(counter.paints, 0);  // nothing painted key by key
    QCOMPARE(h.reported.size(), std::size_t{1 + 3 * 2500});
    QCOMPARE(h.reported.front(), keys::kKeyOnC);
    QVERIFY(h.window->statusBar()->currentMessage().contains(QStringLiteral("10,000")));
    // QTRY_VERIFY spins the event loop until the deferred repaint arrives.
    QTRY_VERIFY(counter.paints >= 1);  // and painted once the paste is over
    main->removeEventFilter(&counter);

    // A paste within the limit says nothing.
    h.window->statusBar()->clearMessage();
    QGuiApplication::clipboard()->setText(QStringLiteral("12.5"));
    h.window->pasteCommand();
    QVERIFY(h.window->statusBar()->currentMessage().isEmpty());
    QCOMPARE(h.field(1), std::string("     12.5"));
}

void PictureWindowTest::namedAndKeypadKeys_data() {
    // Modifiers are carried as an int column and cast back when sent. Delete acts like Backspace,
    // and Ctrl+V must report no key here.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<std::vector<int>>("codes");
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << Codes({keys::kKeyBackspace});
    QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << Codes({keys::kKeyBackspace});
    QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << Codes({keys::kKeyOnC});
    QTest::newRow("keypad 7") << int(Qt::Key_7) << int(Qt::KeypadModifier) << Codes({keys::kKey7});
    QTest::newRow("keypad plus") << int(Qt::Key_Plus) << int(Qt::KeypadModifier) << Codes({keys::kKeyPlus});
    QTest::newRow("keypad comma") << int(Qt::Key_Comma) << int(Qt::KeypadModifier)
                                  << Codes({keys::kKeyPoint});
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier)
                                  << Codes({keys::kKeyEquals});
    QTest::newRow("Ctrl+V is no key") << int(Qt::Key_V) << int(Qt::ControlModifier) << Codes({});
}

void PictureWindowTest::namedAndKeypadKeys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(std::vector<int>, codes);
    Harness h;
    QVERIFY(h.start());
    // "12" gives Backspace and the other keys an entry to act on.
    h.window->typeText("12", false);
    h.clearRecords();
    QTest::keyClick(h.window->view(), static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(h.reported, codes);
}

void PictureWindowTest::typedKeysReachTheCalculatorUnlessAMenuIsOpen() {
    Harness h;
    QVERIFY(h.start());
    h.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
    QMenuBar* bar = h.window->menuBar();
    // The menu bar holding the keyboard (after Alt, or a menu closed with Escape): its mnemonics f, e, c, v
    // and h do not take the calculator's letters.
    bar->setFocus(Qt::MenuBarFocusReason);
    h.clearRecords();
    QTest::keyClicks(bar, QStringLiteral("5v7"));
    QCOMPARE(h.reported, Codes({5, 15, 7}));
    QVERIFY(QApplication::activePopupWidget() == nullptr);

    // F10 opens the menus; while one is open, typing belongs to it.
    QTest::keyClick(h.window.get(), Qt::Key_F10);
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    h.clearRecords();
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_5);
    QVERIFY(h.reported.empty());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
}

// The platform variable is removed and both display variables are emptied, so no display can be
// reached. Each option must still exit 0 and print its text, within a 60-second limit.
void PictureWindowTest::helpAndVersionNeedNoDisplay() {
    for (const char* option : {"--help", "--version"}) {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("DISPLAY"), QString());
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), QString());
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(TORVANE_PROGRAM), {QString::fromLatin1(option)});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        QVERIFY2(out.startsWith(QString::fromLatin1(option) == QStringLiteral("--help")
                                    ? QStringLiteral("usage: torvane")
                                    : QStringLiteral("torvane ")),
                 qPrintable(out));
    }
}

void PictureWindowTest::waylandRunsThroughXWayland() {
    const struct {
        const char* qpa;
        const char* wayland;
        const char* display;
        std::vector<std::string> args;
        const char* platform;
    } cases[] = {
        {nullptr, "wayland-0", ":0", {}, "xcb"},
        {"", "wayland-0", ":0", {}, "xcb"},
        {"wayland", "wayland-0", ":0", {}, ""},  // the user's choice
        {nullptr, "wayland-0", ":0", {"-platform", "wayland"}, ""},
        {nullptr, nullptr, ":0", {}, ""},         // an X session
        {nullptr, "wayland-0", nullptr, {}, ""},  // no XWayland to run through
    };
    // ForcedPlatform is called with the raw pointers, so an unset variable reaches it as nullptr
    // and not as an empty string.
    for (const auto& c : cases) {
        QCOMPARE(QString::fromStdString(ForcedPlatform(c.qpa, c.wayland, c.display, c.args)),
                 QString::fromLatin1(c.platform));
    }
}

void PictureWindowTest::missingPictureAtStart() {
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    // An empty folder fails the start. failed() is set, and exactly one box is shown with the
    // fixed title and the message naming the folder.
    Harness h(empty.path());
    QVERIFY(!h.start());
    QVERIFY(h.window->failed());
    QCOMPARE(h.criticals.size(), std::size_t{1});
    QCOMPARE(h.criticals[0].first, QStringLiteral("Error locating file..."));
    QCOMPARE(h.criticals[0].second, MissingPictureMessage(empty.path()));
    // Two spaces after the first sentence; the folder searched is named.
    QCOMPARE(MissingPictureMessage(QStringLiteral("/opt/torvane")),
             QStringLiteral(
                 "One or more of the required .png files that accompany this program could not be opened.  "
                 "They were looked for in this folder: /opt/torvane"));

    // The first picture is there but is no picture: the same message, whatever the saved size.
    QTemporaryDir spoilt;
    QVERIFY(spoilt.isValid());
    for (const char* name : {"6141S.png", "6141L.png", "6145S.png", "6145M.png", "6145L.png"}) {
        QVERIFY(QFile::copy(QDir(kFaceDir).filePath(QString::fromLatin1(name)),
                            QDir(spoilt.path()).filePath(QString::fromLatin1(name))));
    }
    // The medium picture is overwritten with text, so the file exists but cannot be read as an
    // image.
    QFile notAPicture(QDir(spoilt.path()).filePath(QStringLiteral("6141M.png")));
    QVERIFY(notAPicture.open(QIODevice::WriteOnly));
    notAPicture.write("not a picture\n");
    notAPicture.close();
    Harness bad(spoilt.path());
    // Size "1" is Small, as firstRun shows, and Small's picture is intact. The start still fails
    // with one box because the spoilt medium picture is in the folder.
    bad.store.Put("Settings", "Size", "1");
    QVERIFY(!bad.start());
    QCOMPARE(bad.criticals.size(), std::size_t{1});
    QCOMPARE(bad.criticals[0].second, MissingPictureMessage(spoilt.path()));
}

void PictureWindowTest::missingPictureAtSizeChange() {
    QTemporaryDir partial;
    QVERIFY(partial.isValid());
    // Only Small and Medium of the standard model exist. The 700-pixel start on Small works, and
    // asking for Large then fails with one box and marks the window failed.
    for (const char* name : {"6141S.png", "6141M.png"}) {
        QVERIFY(QFile::copy(QDir(kFaceDir).filePath(QString::fromLatin1(name)),
                            QDir(partial.path()).filePath(QString::fromLatin1(name))));
    }
    Harness h(partial.path());
    QVERIFY(h.start());
    QVERIFY(h.criticals.empty());
    QVERIFY(!h.window->sizeCommand(FaceSize::Large));
    QVERIFY(h.window->failed());
    QCOMPARE(h.criticals.size(), std::size_t{1});
    QCOMPARE(h.criticals[0].second, MissingPictureMessage(partial.path()));
    // The model command fails the same way.
    Harness model(partial.path());
    QVERIFY(model.start());
    // A second harness on the same folder: the model change fails the same way and leaves the
    // saved model at 6141.
    QVERIFY(!model.window->modelCommand("6145"));
    QCOMPARE(model.criticals.size(), std::size_t{1});
    // The model whose pictures are missing was not saved: the next start shows the one that works.
    QCOMPARE(model.setting("Calc"), std::string("6141"));
}

void PictureWindowTest::fontCommandAndFallback() {
    Harness h;
    h.store.Put("Settings", "Font", "0");
    QVERIFY(h.start());
    PictureView* view = h.window->view();
    QCOMPARE(h.window->displayFont(), DisplayFont::Calculator);
    QVERIFY(Action(h.window.get(), "mnuFontCalculator")->isChecked());
    // Under the segment choice the label uses the 14-segment family and the main and fraction
    // fields the 7-segment one. The main field is bold, and the last element keeps the plain
    // family.
    QCOMPARE(view->element(0)->font().family(), QStringLiteral("DSEG14 Classic"));
    QCOMPARE(view->element(1)->font().family(), QStringLiteral("DSEG7 Classic"));
    QVERIFY(view->element(1)->font().bold());
    QCOMPARE(view->element(2)->font().family(), QStringLiteral("DSEG7 Classic"));
    QCOMPARE(view->element(3)->font().family(), QStringLiteral("Liberation Sans"));

    // The plain choice saves Font "1", and each of the four elements switches to the plain family,
    // Liberation Sans.
    Action(h.window.get(), "mnuFontArial")->trigger();
    QCOMPARE(h.setting("Font"), std::string("1"));
    for (int field = 0; field < 4; ++field)
        QCOMPARE(view->element(field)->font().family(), QStringLiteral("Liberation Sans"));
    QVERIFY(!h.window->fontMenuHidden());

    // Without the segment fonts the calculator choice falls back to the plain font and hides the menu.
    Harness missing;
    // Any family starting with DSEG counts as unusable. Start must then hide the font menu and
    // fall back to the plain family even though the segment choice is saved.
    missing.fontUsable = [](const QString& family) { return !family.startsWith(QStringLiteral("DSEG")); };
    missing.store.Put("Settings", "Font", "0");
    QVERIFY(missing.start());
    QVERIFY(missing.window->fontMenuHidden());
    QVERIFY(!Action(missing.window.get(), "mnuFont")->isVisible());
    for (int field = 0; field < 4; ++field) {
        QCOMPARE(missing.window->view()->element(field)->font().family(), QStringLiteral("Liberation Sans"));
    }
}

void PictureWindowTest::stackedFractionAndMainText() {
    Harness h;
    QVERIFY(h.start());
    PictureWindow* w = h.window.get();
    // The engine's " 3//4 " becomes three lines; six spaces become three lines of two spaces,
    // keeping the fraction's cell width.
    w->displayFieldChanged(2, " 3//4 ");
    QCOMPARE(w->view()->element(2)->text(), QStringLiteral(" 3\n--\n4 "));
    w->displayFieldChanged(2, "      ");
    QCOMPARE(w->view()->element(2)->text(), QStringLiteral("  \n  \n  "));
    // A degree sign is shown in the plain font under the calculator choice.
    w->displayFieldChanged(2, "  \xB0   ");
    w->fontCommand(DisplayFont::Calculator);
    QCOMPARE(w->view()->element(2)->font().family(), QStringLiteral("Liberation Sans"));
    w->displayFieldChanged(2, " 1//2 ");
    w->fontCommand(DisplayFont::Calculator);
    QCOMPARE(w->view()->element(2)->font().family(), QStringLiteral("DSEG7 Classic"));
    // Arial upper-cases the main text until the next change.
    w->displayFieldChanged(1, " Error  ");
    w->fontCommand(DisplayFont::Arial);
    QCOMPARE(w->view()->element(1)->text(), QStringLiteral(" ERROR  "));
    w->displayFieldChanged(1, " Error  ");
    QCOMPARE(w->view()->element(1)->text(), QStringLiteral(" Error  "));
    w->displayFieldChanged(0, "RCL  ");
    QCOMPARE(w->view()->element(0)->text(), QStringLiteral("RCL  "));
    w->displayFieldChanged(3, "FEET INCH");
    QCOMPARE(w->view()->element(3)->text(), QStringLiteral("FEET INCH"));
}

void PictureWindowTest::pressAnimationTakesOtherKeys() {
    // realWait leaves the window's own wait in place, so a second click can arrive while the first
    // key's outline is showing.
    Harness h(kFaceDir, 700, true);
    QVERIFY(h.start());
    PictureView* view = h.window->view();
    h.clearRecords();
    std::vector<bool> sevenOutlineAtKey;
    // Records, at each reported key, whether 7's outline is visible. This tells when the report
    // happens relative to the flash.
    QObject::connect(h.window.get(), &PictureWindow::keyReported,
                     [&](int) { sevenOutlineAtKey.push_back(view->outline(keys::kKey7)->isVisible()); });
    h.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
    // A second key clicked while the first one's outline shows runs at once.
    QTimer::singleShot(100, [view] {
        HotSpot* eight = view->hotSpot(keys::kKey8);
        QTest::mouseClick(eight, Qt::LeftButton, {}, eight->rect().center());
    });
    Click(view->hotSpot(keys::kKey7));
    QCOMPARE(h.reported, Codes({keys::kKey7, keys::kKey8}));
    // False at 7's report shows the key runs before its outline appears. True at 8's report shows
    // 8 ran while 7 was still outlined.
    QCOMPARE(sevenOutlineAtKey, (std::vector<bool>{false, true}));
    QCOMPARE(view->element(1)->text(), QStringLiteral("      78"));
    QVERIFY(!view->outline(keys::kKey7)->isVisible());
    QVERIFY(!view->outline(keys::kKey8)->isVisible());
}

void PictureWindowTest::resetCommandAsksAndSavesMemory() {
    Harness h;
    QVERIFY(h.start());
    h.window->typeText("57", false);
    // The memory key is blanked first, so a later non-empty value proves the command wrote the
    // memory.
    h.store.Put("Settings", "eMem1 mantissa", "");
    // Declining still writes the memory, but leaves the 57 entry on the display.
    h.confirmAnswer = false;
    Action(h.window.get(), "mnuReset")->trigger();
    QCOMPARE(h.questions.size(), std::size_t{1});
    QCOMPARE(h.questions[0].first, QStringLiteral("Torvane"));
    QCOMPARE(h.questions[0].second, QStringLiteral("Reset calculator?"));
    QCOMPARE(h.field(1), std::string("      57"));
    QVERIFY(!h.setting("eMem1 mantissa").empty());

    h.store.Put("Settings", "eMem1 mantissa", "");
    // A fraction is put on the display before the confirmed reset, so the empty fraction element
    // afterwards shows the reset cleared it too.
    h.window->displayFieldChanged(2, " 1//2 ");
    h.confirmAnswer = true;
    Action(h.window.get(), "mnuReset")->trigger();
    QVERIFY(h.field(1) != "      57");
    QCOMPARE(h.window->view()->element(2)->text(), QString());
    QVERIFY(!h.setting("eMem1 mantissa").empty());
    QVERIFY(!h.setting("eMemoryCount mantissa").empty());
}

void PictureWindowTest::exitSavesMemory() {
    Harness h;
    QVERIFY(h.start());
    // "5 " enters 5 and then the space, which typedCharacters maps to M+, so a memory holds a
    // value to save.
    h.window->typeText("5 ", false);
    // The six memory keys are blanked, so each non-empty value after exit was written at exit.
    for (const char* key : {"eMem1 mantissa", "eMem1 decimal", "eMem1 flags", "eMem1 flags2",
                            "eMemoryCount mantissa", "eMemoryCount decimal"}) {
        h.store.Put("Settings", key, "");
    }
    Action(h.window.get(), "mnuExit")->trigger();
    QVERIFY(!h.window->isVisible());
    for (const char* key : {"eMem1 mantissa", "eMem1 decimal", "eMem1 flags", "eMem1 flags2",
                            "eMemoryCount mantissa", "eMemoryCount decimal"}) {
        QVERIFY2(!h.setting(key).empty(), key);
    }
    QVERIFY(h.criticals.empty());

    // A memory that cannot be saved is told before the window closes.
    Harness full;
    QVERIFY(full.start());
    // Writes fail with a given reason after a good start. Exit must show one box titled "Torvane"
    // whose text carries the reason.
    full.store.setFailWrites(true, "cannot save the settings: No space left on device");
    Action(full.window.get(), "mnuExit")->trigger();
    QCOMPARE(full.criticals.size(), std::size_t{1});
    QCOMPARE(full.criticals[0].first, QStringLiteral("Torvane"));
    QVERIFY(full.criticals[0].second.contains(QStringLiteral("No space left on device")));
}

void PictureWindowTest::settingsProblemsAreShownInTheWindowOnce() {
    Harness h;
    QVERIFY(h.start());
    h.window->show();
    // No notice after a clean start; the spy then counts each time the notice is shown.
    QVERIFY(h.window->settingsNoticeText().isEmpty());
    QSignalSpy shown(h.window.get(), &PictureWindow::settingsNoticeShown);
    h.store.setFailWrites(true, "cannot save the settings: No space left on device");
    // Memories and the size menu fail to save for the same reason: the user is told once.
    h.window->typeText("5s1", false);
    h.window->typeText("6s2", false);
    QVERIFY(h.window->sizeCommand(FaceSize::Medium));
    QCOMPARE(shown.count(), 1);
    QCOMPARE(h.window->settingsNoticeText(),
             QStringLiteral("cannot save the settings: No space left on device"));
    auto* notice = h.window->findChild<QLabel*>(QStringLiteral("lblSettingsNotice"));
    QVERIFY(notice != nullptr);
    QVERIFY(notice->isVisible());
    // Another reason is told again.
    h.store.setFailWrites(true, "cannot save the settings: Permission denied");
    h.window->typeText("7s3", false);
    QCOMPARE(shown.count(), 2);
    QCOMPARE(h.window->settingsNoticeText(), QStringLiteral("cannot save the settings: Permission denied"));
}

void PictureWindowTest::settingsValuesThatCannotBeUsedAreShown() {
    Harness first;
    QVERIFY(first.start());
    Harness h;
    // Copies a store that a full start has filled, so the one changed value is the only unusable
    // one.
    h.store = first.store;
    h.store.Put("Settings", "gixPermanentDenominatorAccuracy", "9");
    QVERIFY(h.start());
    // The notice names the setting whose value could not be used.
    QVERIFY2(h.window->settingsNoticeText().contains(QStringLiteral("gixPermanentDenominatorAccuracy")),
             qPrintable(h.window->settingsNoticeText()));
}

void PictureWindowTest::alwaysOnTop() {
    Harness h;
    QVERIFY(h.start());
    QVERIFY(!h.window->alwaysOnTop());
    // The command sets the flag, the window's stays-on-top hint, the tick and the saved True
    // together.
    Action(h.window.get(), "mnuAlwaysOnTop")->trigger();
    QVERIFY(h.window->alwaysOnTop());
    QVERIFY(h.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(Action(h.window.get(), "mnuAlwaysOnTop")->isChecked());
    QCOMPARE(h.setting("AlwaysOnTop"), std::string("True"));
    // Saved, it is applied at the next start.
    QVERIFY(h.start());
    QVERIFY(h.window->alwaysOnTop());
    QVERIFY(h.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    Action(h.window.get(), "mnuAlwaysOnTop")->trigger();
    QCOMPARE(h.setting("AlwaysOnTop"), std::string("False"));
    QVERIFY(!h.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

void PictureWindowTest::everyMenuEntryEnabled() {
    Harness h;
    QVERIFY(h.start());
    // Every entry that either model shows, in every menu and submenu, can be used.
    for (const char* model : {"6141", "6145"}) {
        QVERIFY(h.window->modelCommand(model));
        // Menus are walked depth-first with an explicit stack: the top-level menus first, then
        // each visible submenu as it is met.
        std::vector<QMenu*> menus;
        for (QAction* top : h.window->menuBar()->actions())
            if (top->menu()) menus.push_back(top->menu());
        int entries = 0;
        while (!menus.empty()) {
            QMenu* menu = menus.back();
            menus.pop_back();
            for (QAction* action : menu->actions()) {
                if (action->isSeparator() || !action->isVisible()) continue;
                // The sizes are offered by the screen's height, the hot keys by the model (tested on their
                // own).
                if (menu->title() == QStringLiteral("Si&ze")) continue;
                if (action->objectName() == QStringLiteral("mnuShowHotKeys") &&
                    QString::fromLatin1(model) == "6145")
                    continue;
                ++entries;
                QVERIFY2(action->isEnabled(),
                         qPrintable(QStringLiteral("%1: %2").arg(model, action->text())));
                if (action->menu()) menus.push_back(action->menu());
            }
        }
        // More than 20 entries must be counted, so a walk that found too few menus cannot pass
        // vacuously.
        QVERIFY2(entries > 20, model);
    }
    QCOMPARE(Action(h.window.get(), "mnuPrintTape")->text(), QStringLiteral("&Print Expanded Tape"));
}

void PictureWindowTest::commandLine_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("screenshot");
    QTest::addColumn<bool>("exitAfterFirstPaint");
    QTest::newRow("nothing") << QStringList{} << ""
                             << ""
                             << ""
                             << "" << false;
    // Both "--option value" and "--option=value" are accepted. Two --keys values are joined in
    // order, so "2+" and "3=" give "2+3=".
    QTest::newRow("all") << QStringList{"--settings", "a.ini",        "--keys", "2+",
                                        "--keys=3=",  "--screenshot", "s.png",  "--exit-after-first-paint"}
                         << ""
                         << "a.ini"
                         << "2+3="
                         << "s.png" << true;
    // Four error rows: a value missing at the end, an empty file name after "=", a value given to
    // a flag, and an unknown argument quoted in the message.
    QTest::newRow("missing value") << QStringList{"--keys"} << "option --keys needs a value"
                                   << ""
                                   << ""
                                   << "" << false;
    QTest::newRow("empty settings") << QStringList{"--settings="} << "option --settings needs a file name"
                                    << ""
                                    << ""
                                    << "" << false;
    QTest::newRow("flag with a value")
        << QStringList{"--exit-after-first-paint=1"} << "option --exit-after-first-paint takes no value"
        << ""
        << ""
        << "" << false;
    QTest::newRow("unknown") << QStringList{"--tape"} << "unknown argument \"--tape\""
                             << ""
                             << ""
                             << "" << false;
}

void PictureWindowTest::commandLine() {
    QFETCH(QStringList, args);
    QFETCH(QString, error);
    QFETCH(QString, settings);
    QFETCH(QString, keys);
    QFETCH(QString, screenshot);
    QFETCH(bool, exitAfterFirstPaint);
    std::vector<std::string> list;
    for (const QString& a : args) list.push_back(a.toStdString());
    const ShellParseResult parsed = ParseShellOptions(list);
    QCOMPARE(QString::fromStdString(parsed.error), error);
    // On an error the options are not looked at, because only the message is specified.
    if (!error.isEmpty()) return;
    QCOMPARE(QString::fromStdString(parsed.options.settingsFile.value_or("")), settings);
    QCOMPARE(QString::fromStdString(parsed.options.keys), keys);
    QCOMPARE(QString::fromStdString(parsed.options.screenshot.value_or("")), screenshot);
    QCOMPARE(parsed.options.exitAfterFirstPaint, exitAfterFirstPaint);
}

void PictureWindowTest::screenshotOfTheProgram() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString settings = dir.filePath(QStringLiteral("torvane.ini"));
    const QString shot = dir.filePath(QStringLiteral("shot.png"));
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Runs the built program as a separate process on the offscreen platform, with its settings in
    // a temporary folder. A 120-second limit allows for start-up.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(TORVANE_PROGRAM),
                  {QStringLiteral("--settings"), settings, QStringLiteral("--keys"), QStringLiteral("2+3="),
                   QStringLiteral("--screenshot"), shot});
    QVERIFY(program.waitForFinished(120000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    const QImage image(shot);
    QVERIFY(!image.isNull());
    const QImage face(QDir(kFaceDir).filePath(QStringLiteral("6141S.png")));
    // The screenshot is the size of the standard Small picture.
    QCOMPARE(image.size(), face.size());
    // The display is drawn over the picture: the main element's area differs, the keys' do not.
    const QRect main = Rounded(DisplayElementRect(FaceSize::Small, 1));
    const QRect key = Rounded(*HotSpotRect(FaceSize::Small, keys::kKey7));
    const QImage shotRgb = image.convertToFormat(QImage::Format_RGB32);
    const QImage faceRgb = face.convertToFormat(QImage::Format_RGB32);
    // The main element's area differs from the bare picture because the result is drawn there; the
    // 7 key's area must match the picture exactly.
    QVERIFY(shotRgb.copy(main) != faceRgb.copy(main));
    QCOMPARE(shotRgb.copy(key), faceRgb.copy(key));
    // The settings file was written there, with the memory saved at exit.
    QFile ini(settings);
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray text = ini.readAll();
    // The settings file written by the process holds the model and a saved memory entry.
    QVERIFY(text.contains("Calc=6141"));
    QVERIFY(text.contains("eMem1 mantissa="));

    // The benchmark aid: the program shows its window and ends by itself once it has been painted.
    program.start(QStringLiteral(TORVANE_PROGRAM),
                  {QStringLiteral("--settings"), settings, QStringLiteral("--exit-after-first-paint")});
    QVERIFY(program.waitForFinished(120000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(program.readAllStandardError().contains("first paint"));

    // A usage error ends with status 2 before any window.
    program.start(QStringLiteral(TORVANE_PROGRAM), {QStringLiteral("--bogus")});
    QVERIFY(program.waitForFinished(120000));
    QCOMPARE(program.exitCode(), 2);
}

void PictureWindowTest::pressOutlineShowsOnEveryKeyColour_data() {
    EverySize();
}

void PictureWindowTest::pressOutlineShowsOnEveryKeyColour() {
    QFETCH(FaceSize, size);
    Harness h;
    QVERIFY(h.startAt(size, true));
    PictureView* view = h.window->view();
    // A light key (7) and a dark one (Store): the pressed picture differs clearly from the resting one
    // (a channel apart by more than 100) along the key's whole outline, and nowhere else.
    for (int code : {keys::kKey7, keys::kKeyStore}) {
        // Each key is grabbed at rest and with its outline shown, and the outline is hidden again
        // before the next key. This way the second key's resting grab is clean.
        const QImage resting = h.window->grabPicture().convertToFormat(QImage::Format_RGB32);
        view->showOutline(code, true);
        const QImage pressed = h.window->grabPicture().convertToFormat(QImage::Format_RGB32);
        view->showOutline(code, false);
        QCOMPARE(pressed.size(), resting.size());
        const QRect key = view->outline(code)->geometry();
        int clear = 0;
        for (int y = 0; y < resting.height(); ++y) {
            for (int x = 0; x < resting.width(); ++x) {
                const QRgb a = resting.pixel(x, y);
                const QRgb b = pressed.pixel(x, y);
                const int apart = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                            std::abs(qBlue(a) - qBlue(b))});
                if (apart == 0) continue;
                // Any changed pixel outside the outline's geometry fails at once, so the outline
                // must not spill onto neighbours.
                QVERIFY2(key.contains(x, y), qPrintable(QStringLiteral("change outside key %1").arg(code)));
                if (apart > 100) ++clear;
            }
        }
        // Most of the perimeter, two pixels wide, changes clearly.
        const int perimeter = 2 * (key.width() + key.height());
        QVERIFY2(clear > perimeter,
                 qPrintable(QStringLiteral("key %1: %2 pixels clearly changed, perimeter %3")
                                .arg(code)
                                .arg(clear)
                                .arg(perimeter)));
    }
}

void PictureWindowTest::pictureFolderBesideOrInstalled_data() {
    // Which of <prefix>/bin and <prefix>/share/torvane hold the pictures; the folder expected.
    QTest::addColumn<bool>("inBin");
    QTest::addColumn<bool>("inShare");
    QTest::addColumn<QString>("expected");
    // Each row says whether bin, share/torvane or both hold the Small picture. The folder found is
    // beside the program when both do, and beside it when neither does.
    QTest::newRow("build tree") << true << false << "bin";
    QTest::newRow("installed") << false << true << "share/torvane";
    QTest::newRow("both: beside the program first") << true << true << "bin";
    QTest::newRow("neither: the program's folder") << false << false << "bin";
}

void PictureWindowTest::pictureFolderBesideOrInstalled() {
    QFETCH(bool, inBin);
    QFETCH(bool, inShare);
    QFETCH(QString, expected);
    QTemporaryDir prefix;
    QVERIFY(prefix.isValid());
    const QDir root(prefix.path());
    // Both folders are made in every row, so only the presence of the picture decides the result.
    QVERIFY(root.mkpath(QStringLiteral("bin")) && root.mkpath(QStringLiteral("share/torvane")));
    const QString picture = Latin1(PictureFileName("6141", FaceSize::Small));
    for (const auto& [holds, folder] :
         {std::pair{inBin, QStringLiteral("bin")}, std::pair{inShare, QStringLiteral("share/torvane")}}) {
        if (holds)
            QVERIFY(QFile::copy(QDir(kFaceDir).filePath(picture), root.filePath(folder + "/" + picture)));
    }
    // FindPictureFolder is given the bin folder as the program's folder, and must return the full
    // path of the folder expected.
    QCOMPARE(FindPictureFolder(root.filePath(QStringLiteral("bin"))), root.filePath(expected));
}

// QTEST_MAIN creates the application and runs the slots. The moc include provides the Q_OBJECT
// code for a class defined in this source file.
QTEST_MAIN(PictureWindowTest)
#include "picture_window_test.moc"
