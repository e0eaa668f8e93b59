// The developer bench and the key-map window on the offscreen platform: the bench keyboard, the record and
// its recording rule, the jumper entry, the key map's check and its survival of a restart.
#include "shell/bench_window.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>
#include <string>

#include "engine/key_codes.h"
#include "face/key_map_text.h"
#include "settings/memory_settings_store.h"
#include "shell/key_map_window.h"
#include "shell/picture_window.h"
#include "shell/shell_options.h"

using namespace torvane;
using namespace torvane::shell;

namespace {

// A picture window on a settings store that outlives it, so that a second window is a restart.
struct Program {
    // Each call builds a new PictureWindow over the same store and returns nullptr when startUp
    // fails, so every test can QVERIFY the result. The critical, confirm and wait callbacks do
    // nothing, and confirm always answers yes, so no dialog or pause can hold up the offscreen
    // run.
    std::unique_ptr<PictureWindow> start() {
        ShellEnvironment env;
        // The picture folder comes from the TORVANE_FACE_DIR build definition. The screen sizes
        // are fixed, so the window is placed against the same screen on every machine.
        env.pictureFolder = QStringLiteral(TORVANE_FACE_DIR);
        env.screenHeight = 700;
        env.availableScreen = QSize(4000, 700);
        env.critical = [](const QString&, const QString&) {};
        env.confirm = [](const QString&, const QString&) { return true; };
        env.wait = [](int) {};
        auto window = std::make_unique<PictureWindow>(store, env);
        if (!window->startUp()) return nullptr;
        return window;
    }
    // Each test creates Program before its windows, so the store is destroyed after them. Whatever
    // one window writes is what the next start() reads, and that is what makes a second window a
    // restart.
    MemorySettingsStore store;
};

// Display field 1 is read as Latin-1 and trimmed of its padding, so comparisons such as "5." or
// "0" ignore the field's width.
QString Main(PictureWindow& w) {
    return QString::fromLatin1(w.engine().DisplayFields()[1]).trimmed();
}

// Types on the bench with no text field holding the focus.
void TypeOnBench(BenchWindow* bench, const char* text) {
    // Focus goes to the 0 key button rather than the record. The clicks then reach the bench's own
    // key handling and are not taken as typing in a text field.
    bench->keyButton(keys::kKey0)->setFocus();
    QTest::keyClicks(bench, QString::fromLatin1(text));
}

}  // namespace

class BenchWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void keysTypedOnTheBenchPressThemAndRecordOnlyWhileRecording();
    void theRecordRefusesTypingWhileRecording();
    void jumperEntrySetsEveryVisibleJumper();
    void everyControlIsNamedAndEscapeLeavesTheBenchOpen();
    void aMapGivingACharacterToTwoKeysIsRefused();
    void aSavedMapSurvivesARestartAndADamagedOneIsTold();
    void benchOpensByShortcutAndOption();
};

// The record is filled in beforehand. This shows that keys typed while not recording leave it
// alone, and that recorded text goes after what is already there.
void BenchWindowTest::keysTypedOnTheBenchPressThemAndRecordOnlyWhileRecording() {
    Program program;
    auto window = program.start();
    QVERIFY(window);
    BenchWindow* bench = window->openBench();
    bench->record()->setPlainText(QStringLiteral("notes"));

    // Typed keys reach the same engine as the picture, so the result shows on the main display and
    // on the bench's copy of field 1.
    TypeOnBench(bench, "2+3=_");
    QCOMPARE(Main(*window), QStringLiteral("5."));
    QCOMPARE(bench->record()->toPlainText(), QStringLiteral("notes"));
    QCOMPARE(bench->displayCopy(1)->text().trimmed(), QStringLiteral("5."));

    // Recording: the journal's operators and the display fields go into the record, behind the caret.
    bench->runAuxiliary(kAuxRecord);
    QVERIFY(bench->recording());
    TypeOnBench(bench, "4*2=_");
    QCOMPARE(Main(*window), QStringLiteral("8."));
    // Both fields are taken raw, untrimmed, each behind a "|", in the form the record is expected
    // to hold them.
    const QString fields = QStringLiteral("|") + QString::fromLatin1(window->engine().DisplayFields()[0]) +
                           QStringLiteral("|") + QString::fromLatin1(window->engine().DisplayFields()[1]);
    // Of "4*2=", only the operators are written: the multiplication sign U+00D7 and "=", followed
    // by the two fields. The digits are not written. Only the start of the record is checked.
    QVERIFY2(bench->record()->toPlainText().startsWith(QStringLiteral("notes") + QChar(0xD7) +
                                                       QStringLiteral("=") + fields),
             qPrintable(bench->record()->toPlainText()));
    // The caret is left at the end of the text, so the next recorded entry is added after the last
    // one.
    QCOMPARE(bench->record()->textCursor().position(), bench->record()->toPlainText().size());

    // A key button presses its key.
    bench->keyButton(keys::kKeyOnC)->click();
    QCOMPARE(Main(*window), QStringLiteral("0"));
}

void BenchWindowTest::theRecordRefusesTypingWhileRecording() {
    Program program;
    auto window = program.start();
    QVERIFY(window);
    BenchWindow* bench = window->openBench();
    QPlainTextEdit* record = bench->record();

    // Not recording: the record is a text field that keeps its own typing; the calculator gets none of it.
    record->setFocus();
    QTest::keyClicks(record, QStringLiteral("5c"));
    QCOMPARE(record->toPlainText(), QStringLiteral("5c"));
    QCOMPARE(Main(*window), QStringLiteral("0"));

    bench->runAuxiliary(kAuxRecord);
    // While recording, both typed characters and Backspace are dropped. "5c" stays as it was, and
    // the display is unchanged, so the keys do not reach the calculator either.
    QTest::keyClicks(record, QStringLiteral("7x"));
    QTest::keyClick(record, Qt::Key_Backspace);
    QCOMPARE(record->toPlainText(), QStringLiteral("5c"));
    QCOMPARE(Main(*window), QStringLiteral("0"));

    // The second toggle ends recording. Typing then appends "9" at the caret, which is still after
    // "5c".
    bench->runAuxiliary(kAuxRecord);
    QVERIFY(!bench->recording());
    QTest::keyClicks(record, QStringLiteral("9"));
    QCOMPARE(record->toPlainText(), QStringLiteral("5c9"));
}

void BenchWindowTest::jumperEntrySetsEveryVisibleJumper() {
    Program program;
    auto window = program.start();
    QVERIFY(window);
    BenchWindow* bench = window->openBench();
    // Jumper 5 starts ticked. The entry below must turn it off, which shows that an entry replaces
    // every visible jumper instead of adding to them.
    QVERIFY(bench->jumperBox(5)->isChecked());  // "Show Mess" by default

    // Recording is on so that the entry's own text can be checked in the record afterwards.
    bench->runAuxiliary(kAuxRecord);
    // "&05" is two hexadecimal digits: 05 sets bits 0 and 2 (1 + 4). That ticks jumpers 0 and 2
    // and clears the others, including the default jumper 5.
    TypeOnBench(bench, "&05");
    const std::array<bool, 8> expected{true, false, true, false, false, false, false, false};
    for (int j = 0; j < 8; ++j) {
        // The box and the engine's gaiJumpers entry must agree for every jumper, so the entry
        // reaches both.
        QCOMPARE(bench->jumperBox(j)->isChecked(), expected[static_cast<std::size_t>(j)]);
        QCOMPARE(window->engine().State().gaiJumpers[static_cast<std::size_t>(j)],
                 expected[static_cast<std::size_t>(j)]);
    }
    // The record holds exactly the entry as typed, with no operators or display fields after it.
    QCOMPARE(bench->record()->toPlainText(), QStringLiteral("&05"));

    // Every bit of two digits set: the hidden eighth jumper (bit 100 hexadecimal) still stays.
    TypeOnBench(bench, "&ff");
    for (int j = 0; j < 7; ++j) QVERIFY(bench->jumperBox(j)->isChecked());
    QVERIFY(!bench->jumperBox(7)->isChecked());
    QVERIFY(!window->engine().State().gaiJumpers[7]);
    QVERIFY(bench->jumperBox(7)->isHidden());

    // A box ticked by hand sets its jumper.
    bench->jumperBox(1)->setChecked(false);
    QVERIFY(!window->engine().State().gaiJumpers[1]);
    QVERIFY(window->engine().State().gaiJumpers[0]);
}

void BenchWindowTest::everyControlIsNamedAndEscapeLeavesTheBenchOpen() {
    Program program;
    auto window = program.start();
    QVERIFY(window);
    BenchWindow* bench = window->openBench();
    // Opening the key map from the bench leaves the bench visible, so both windows are open for
    // the name check.
    KeyMapWindow* keyMap = bench->openKeyMap();
    QVERIFY(bench->isVisible());
    // Ticking the box found by its object name shows the stack view, whose cells are then filled,
    // as the check of row 0, column 5 shows.
    bench->findChild<QCheckBox*>(QStringLiteral("chkShowCalcStack"))->setChecked(true);
    QVERIFY(bench->stackView()->isVisible());
    QCOMPARE(bench->stackView()->item(0, 5)->text(), QStringLiteral("1F"));

    // The name check covers every visible control in both top-level windows.
    for (QWidget* top : {static_cast<QWidget*>(bench), static_cast<QWidget*>(keyMap)}) {
        for (QWidget* w : top->findChildren<QWidget*>()) {
            // Only these widget kinds count as controls. Labels, group boxes and plain containers
            // need no name.
            const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                                 qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                                 qobject_cast<QTableWidget*>(w);
            // A spin box's line edit and a table's corner button are parts of their control.
            if (!control || !w->isVisible() || w->parentWidget()->inherits("QAbstractSpinBox") ||
                w->parentWidget()->inherits("QAbstractItemView")) {
                continue;
            }
            // The accessible name comes first. Failing that, a button's caption is used; other
            // controls without an accessible name get an empty name.
            QString name = w->accessibleName().isEmpty() ? (qobject_cast<QAbstractButton*>(w)
                                                                ? qobject_cast<QAbstractButton*>(w)->text()
                                                                : QString())
                                                         : w->accessibleName();
            QString buddied;
            // A label whose buddy is the control also names it. If several labels point at it, the
            // last one found is used.
            for (QLabel* label : top->findChildren<QLabel*>())
                if (label->buddy() == w) buddied = label->text();
            // Mnemonic ampersands are removed, so a caption made only of "&" does not count as a
            // name. The buddy text is not stripped.
            name.remove(QLatin1Char('&'));
            // On failure, the object name and class of the unnamed control are printed.
            QVERIFY2(
                !name.isEmpty() || !buddied.isEmpty(),
                qPrintable(w->objectName() + QLatin1Char(' ') + QLatin1String(w->metaObject()->className())));
        }
    }

    // Escape leaves the bench open but closes the key map window.
    QTest::keyClick(bench, Qt::Key_Escape);
    QVERIFY(bench->isVisible());
    QTest::keyClick(keyMap, Qt::Key_Escape);
    QVERIFY(!keyMap->isVisible());
}

void BenchWindowTest::aMapGivingACharacterToTwoKeysIsRefused() {
    Program program;
    auto window = program.start();
    QVERIFY(window);
    KeyMapWindow* form = window->openBench()->openKeyMap();
    // The Set button stays disabled until a field differs from the map in use.
    QVERIFY(!form->setKeyMapButton()->isEnabled());

    // The text is selected first so that the typed "5" replaces key 7's character instead of
    // joining it.
    form->field(keys::kKey7)->setFocus();
    form->field(keys::kKey7)->selectAll();
    QTest::keyClicks(form->field(keys::kKey7), QStringLiteral("5"));
    QVERIFY(form->setKeyMapButton()->isEnabled());
    // Now "5" belongs to both key 5 and key 7. The problem text names the character in quotes and
    // both keys, as "5 and 7".
    form->setKeyMapButton()->click();

    const QString problem = form->problem()->text();
    QVERIFY2(problem.contains(QStringLiteral("\"5\"")) && problem.contains(QStringLiteral("5 and 7")),
             qPrintable(problem));
    // The refused map is not applied and nothing is written under Settings/KeyMap, so the store
    // still returns an empty string.
    QCOMPARE(window->keyMap(), DefaultKeyMap());
    QCOMPARE(program.store.Get("Settings", "KeyMap"), std::string());
    // Key 7 still answers to '7', which shows that the default map is still in force.
    window->typeCharacter('7', false);
    QCOMPARE(Main(*window), QStringLiteral("7"));
}

void BenchWindowTest::aSavedMapSurvivesARestartAndADamagedOneIsTold() {
    Program program;
    {
        auto window = program.start();
        QVERIFY(window);
        KeyMapWindow* form = window->openBench()->openKeyMap();
        // setText fills the field without typing. setKeyMap returns true for the valid map, and
        // the upper-case "Q" is kept and shown as lower-case "q".
        form->field(keys::kKey5)->setText(QStringLiteral("Q"));
        QVERIFY(form->setKeyMap());
        // Once saved, the map in use equals the form again, so the Set button is disabled.
        QVERIFY(!form->setKeyMapButton()->isEnabled());
        QCOMPARE(form->field(keys::kKey5)->text(), QStringLiteral("q"));
    }
    QVERIFY(!program.store.Get("Settings", "KeyMap").empty());

    auto restarted = program.start();
    QVERIFY(restarted);
    // The restarted window loads the saved map, so key 5 answers to 'q'.
    QCOMPARE(restarted->keyMap()[keys::kKey5], 'q');
    // Typing "5q" shows a single 5: only one of the two characters presses the key, and the
    // display would read "55" if both did.
    restarted->typeText("5q", false);
    QCOMPARE(Main(*restarted), QStringLiteral("5"));
    // A valid saved map raises no settings notice.
    QVERIFY(restarted->settingsNoticeText().isEmpty());

    // A stored map that gives one character to two keys is not used, and the user is told.
    program.store.Put("Settings", "KeyMap", "49" + KeyMapText(DefaultKeyMap()).substr(2));
    auto damaged = program.start();
    QVERIFY(damaged);
    // The damaged map is not used: the window falls back to the default, and the notice names the
    // KeyMap setting.
    QCOMPARE(damaged->keyMap(), DefaultKeyMap());
    QVERIFY2(damaged->settingsNoticeText().contains(QStringLiteral("KeyMap")),
             qPrintable(damaged->settingsNoticeText()));
}

void BenchWindowTest::benchOpensByShortcutAndOption() {
    // The bench opens from Ctrl+Shift+B on the picture; its View menu entry shows only with --bench.
    Program program;
    auto window = program.start();
    QVERIFY(window);
    // Both actions are found by object name. The shortcut action exists even though the menu entry
    // is hidden.
    auto* shortcut = window->findChild<QAction*>(QStringLiteral("actBenchShortcut"));
    QVERIFY(shortcut);
    QCOMPARE(shortcut->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B));
    auto* entry = window->findChild<QAction*>(QStringLiteral("mnuBench"));
    // Until the shortcut is triggered there is no bench at all, so bench() returns nullptr.
    QVERIFY(entry && !entry->isVisible());
    QVERIFY(window->bench() == nullptr);
    shortcut->trigger();
    QVERIFY(window->bench() && window->bench()->isVisible());
    // The View menu entry's visibility is set separately from opening the bench.
    window->setBenchEntryVisible(true);
    QVERIFY(entry->isVisible());

    // A bare --bench sets the option. With no arguments it stays false. A value after "=" is an
    // error with this exact message, and the usage text lists the option.
    QVERIFY(ParseShellOptions({"--bench"}).options.bench);
    QVERIFY(!ParseShellOptions({}).options.bench);
    QCOMPARE(QString::fromStdString(ParseShellOptions({"--bench=1"}).error),
             QStringLiteral("option --bench takes no value"));
    QVERIFY(ShellUsageText().find("--bench") != std::string::npos);
}

// QTEST_MAIN creates the application and runs each private slot as a test. The .moc include is
// needed because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(BenchWindowTest)
#include "bench_window_test.moc"
