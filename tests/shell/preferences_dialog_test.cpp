// The preference dialog on the offscreen platform: opened from the View menu, changed, accepted, cancelled
// and restored, with the settings file read back; the weight check, the tab switch, values it has no entry
// for, always-on-top, and the keyboard and screen-reader view of its controls.
#include "shell/preferences_dialog.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "settings/ini_settings_store.h"
#include "shell/picture_window.h"
#include "shell/shell_fonts.h"

using namespace torvane;
using namespace torvane::shell;

namespace {

// One picture window on a settings file of its own; questions and messages are recorded and answered.
struct Harness {
    Harness() : file(folder.filePath(QStringLiteral("torvane.ini")).toStdString()) {}

    // Starts the program on the file as it is (a first run when there is none).
    bool start() {
        store = std::make_unique<IniSettingsStore>(file);
        ShellEnvironment env;
        env.pictureFolder = QStringLiteral(TORVANE_FACE_DIR);
        env.screenHeight = 700;
        env.wait = [](int) {};
        env.confirm = [this](const QString& title, const QString& text) {
            questions.push_back(title + ": " + text);
            return confirmAnswer;
        };
        env.message = [this](const QString& title, const QString& text) {
            messages.push_back(title + ": " + text);
        };
        window = std::make_unique<PictureWindow>(*store, env);
        return window->startUp();
    }

    // Opens the dialog from the View menu.
    PreferencesDialog* open() {
        QAction* entry = window->findChild<QAction*>(QStringLiteral("mnuPreferences"));
        if (!entry || !entry->isEnabled()) return nullptr;
        entry->trigger();
        return window->preferencesDialog();
    }

    // Waits until the dialog has gone (it is deleted once closed).
    bool closed() {
        return QTest::qWaitFor([this] { return window->preferencesDialog() == nullptr; }, 2000);
    }

    // The settings file as a new store reads it.
    std::string stored(const std::string& key) const {
        IniSettingsStore reader(file);
        return reader.Get("Settings", key);
    }
    QByteArray fileBytes() const {
        QFile f(QString::fromStdString(file.string()));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    std::filesystem::path file;
    std::unique_ptr<IniSettingsStore> store;
    std::unique_ptr<PictureWindow> window;
    std::vector<QString> questions;
    std::vector<QString> messages;
    bool confirmAnswer = true;
};

void Choose(QComboBox* list, const QString& caption) {
    list->setCurrentIndex(list->findText(caption));
}

const QString kTitle = QStringLiteral("Torvane");

}  // namespace

class PreferencesDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { LoadShellFonts(); }

    void opensWithTheStoredValuesAndOkWritesTheChanges() {
        Harness h;
        QVERIFY(h.start());
        PreferencesDialog* d = h.open();
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), kTitle);
        QCOMPARE(d->tabs()->tabText(0), QStringLiteral("Calculator Preferences "));
        QCOMPARE(d->tabs()->tabText(1), QStringLiteral("Tape Preferences "));
        QCOMPARE(d->tabs()->currentIndex(), 0);
        QCOMPARE(d->pos(), h.window->pos());
        // The first run's values.
        QVERIFY(d->accuracyOption(5)->isChecked());
        QCOMPARE(d->accuracyOption(3)->text(), QStringLiteral("1/16\""));
        QCOMPARE(d->areaList()->currentText(), QStringLiteral("Standard"));
        QCOMPARE(d->mathList()->currentText(), QStringLiteral("Order of Operations"));
        QCOMPARE(d->roundingList()->currentText(), QStringLiteral("0.0000"));
        QCOMPARE(d->unitFormatList()->currentText(), QStringLiteral("U.S."));
        QCOMPARE(d->weightBox()->text(), QStringLiteral("490"));
        QCOMPARE(d->weightUnitList()->currentText(), QStringLiteral("Pounds per Cubic Foot"));
        // Opening twice brings the same dialog forward.
        QCOMPARE(h.open(), d);

        d->accuracyOption(3)->click();
        Choose(d->areaList(), QStringLiteral("Square Meters"));
        Choose(d->volumeList(), QStringLiteral("Cubic Inches"));
        Choose(d->mathList(), QStringLiteral("Chaining"));
        Choose(d->fractionalModeList(), QStringLiteral("Constant"));
        Choose(d->roundingList(), QStringLiteral("Float"));
        Choose(d->unitFormatList(), QStringLiteral("Metric"));
        d->weightBox()->setText(QStringLiteral("7.85"));
        Choose(d->weightUnitList(), QStringLiteral("Metric Tons per Cubic Meter"));
        d->button(PreferencesDialog::kCalculatorPage, 0)->click();
        QVERIFY(h.closed());

        const std::map<std::string, std::string> expected{{"gixDenominatorAccuracy", "3"},
                                                          {"gixPermanentDenominatorAccuracy", "3"},
                                                          {"gaixPreferredDisplayUnit2", "20"},
                                                          {"gaixPreferredDisplayUnit3", "4"},
                                                          {"gbIsOrderChain", "True"},
                                                          {"gbFixedFraction", "True"},
                                                          {"mixPreferedFunctionalRounding", "2"},
                                                          {"gbPreferenceIsMetric", "True"},
                                                          {"gixCurrentWeightPerCubic", "44"},
                                                          {"gixCurrentWeightUnit", "44"},
                                                          {"eWeightPerCubic mantissa", "785000000000"},
                                                          {"eWeightPerCubic flags", "44"}};
        for (const auto& [key, value] : expected) QCOMPARE(h.stored(key), value);
        // The calculator shows the accuracy chosen.
        QCOMPARE(h.window->shownFields()[0], std::string("FRAC "));
        QVERIFY(h.questions.empty());
        QVERIFY(h.messages.empty());
    }

    void cancelWritesNothing_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel button") << false;
        QTest::newRow("Escape in the weight box") << true;
    }
    void cancelWritesNothing() {
        QFETCH(bool, escape);
        Harness h;
        QVERIFY(h.start());
        const QByteArray before = h.fileBytes();
        const auto shown = h.window->shownFields();
        PreferencesDialog* d = h.open();
        QVERIFY(d);
        d->accuracyOption(0)->click();
        Choose(d->mathList(), QStringLiteral("Chaining"));
        d->weightBox()->setText(QStringLiteral("12"));
        if (escape) {
            d->weightBox()->setFocus();
            QTest::keyClick(d->weightBox(), Qt::Key_Escape);
        } else {
            d->button(PreferencesDialog::kCalculatorPage, 1)->click();
        }
        QVERIFY(h.closed());
        QCOMPARE(h.fileBytes(), before);
        QCOMPARE(h.window->shownFields(), shown);
        QCOMPARE(h.window->engine().Preferences().fractionAccuracy, 5);
    }

    void restoreDefaultAsksThenWritesTheDefaults_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("question");
        QTest::newRow("calculator") << int(PreferencesDialog::kCalculatorPage)
                                    << QStringLiteral("Reset preferences?");
        QTest::newRow("tape") << int(PreferencesDialog::kTapePage)
                              << QStringLiteral("Reset tape preferences?");
    }
    void restoreDefaultAsksThenWritesTheDefaults() {
        QFETCH(int, page);
        QFETCH(QString, question);
        Harness h;
        QVERIFY(h.start());
        PreferenceValues changed = h.window->engine().Preferences();
        changed.fractionAccuracy = 1;
        changed.areaUnit = 8;
        changed.chain = true;
        changed.metric = true;
        changed.weightPerVolume = "0.3";
        changed.weightPerVolumeUnit = 41;
        QVERIFY(h.window->engine().WritePreferences(changed));
        h.window->engine().WriteTapePreferences({2, true});
        const QByteArray before = h.fileBytes();

        PreferencesDialog* d = h.open();
        QVERIFY(d);
        d->showPage(static_cast<PreferencesDialog::Page>(page));
        auto* restore = d->button(static_cast<PreferencesDialog::Page>(page), 2);
        h.confirmAnswer = false;
        restore->click();
        QCOMPARE(h.questions, std::vector<QString>{kTitle + ": " + question});
        QCOMPARE(h.fileBytes(), before);
        QVERIFY(h.window->preferencesDialog());

        h.confirmAnswer = true;
        restore->click();
        QVERIFY(h.closed());
        if (page == PreferencesDialog::kCalculatorPage) {
            const std::map<std::string, std::string> expected{
                {"gixDenominatorAccuracy", "5"},    {"gaixPreferredDisplayUnit2", "0"},
                {"gbIsOrderChain", "False"},        {"gbPreferenceIsMetric", "False"},
                {"gixCurrentWeightPerCubic", "43"}, {"eWeightPerCubic mantissa", "490000000000"},
                {"eWeightPerCubic decimal", "74"},  {"eWeightPerCubic flags", "43"},
                {"TapeDecimalPlaces", "2"},         {"TapeTrailingZero", "True"}};
            for (const auto& [key, value] : expected) QCOMPARE(h.stored(key), value);
        } else {
            QCOMPARE(h.stored("TapeDecimalPlaces"), std::string("5"));
            QCOMPARE(h.stored("TapeTrailingZero"), std::string("False"));
            QCOMPARE(h.stored("gixDenominatorAccuracy"), std::string("1"));
        }
    }

    void nonNumericWeightIsRefusedAndNothingWritten_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("letters") << QStringLiteral("abc");
        QTest::newRow("empty") << QString();
        QTest::newRow("two points") << QStringLiteral("1.2.5");
        QTest::newRow("negative") << QStringLiteral("-490");
    }
    void nonNumericWeightIsRefusedAndNothingWritten() {
        QFETCH(QString, text);
        Harness h;
        QVERIFY(h.start());
        const QByteArray before = h.fileBytes();
        PreferencesDialog* d = h.open();
        QVERIFY(d);
        d->accuracyOption(2)->click();
        d->weightBox()->setText(text);
        d->button(PreferencesDialog::kCalculatorPage, 0)->click();
        QCOMPARE(h.messages,
                 std::vector<QString>{kTitle + ": Please enter a numeric value for Weight per Volume"});
        QVERIFY(d->isVisible());
        QCOMPARE(h.fileBytes(), before);
        // Corrected, it goes through.
        d->weightBox()->setText(QStringLiteral("500"));
        d->button(PreferencesDialog::kCalculatorPage, 0)->click();
        QVERIFY(h.closed());
        QCOMPARE(h.stored("gixDenominatorAccuracy"), std::string("2"));
        QCOMPARE(h.stored("eWeightPerCubic mantissa"), std::string("500000000000"));
    }

    void tabSwitchShowsTheStoredValuesAgain() {
        Harness h;
        QVERIFY(h.start());
        PreferencesDialog* d = h.open();
        QVERIFY(d);
        d->accuracyOption(3)->click();
        d->weightBox()->setText(QStringLiteral("12"));
        d->showPage(PreferencesDialog::kTapePage);
        QVERIFY(d->placesOption(5)->isChecked());
        d->placesOption(1)->click();
        d->trailingZerosBox()->setChecked(true);
        d->showPage(PreferencesDialog::kCalculatorPage);
        QVERIFY(d->accuracyOption(5)->isChecked());
        QVERIFY(!d->accuracyOption(3)->isChecked());
        QCOMPARE(d->weightBox()->text(), QStringLiteral("490"));
        d->showPage(PreferencesDialog::kTapePage);
        QVERIFY(d->placesOption(5)->isChecked());
        QVERIFY(!d->trailingZerosBox()->isChecked());
    }

    void tapeOkTakesEffectForLaterRows() {
        Harness h;
        QVERIFY(h.start());
        h.window->typeText("1/4=", false);
        PreferencesDialog* d = h.open();
        QVERIFY(d);
        d->showPage(PreferencesDialog::kTapePage);
        d->placesOption(3)->click();
        d->trailingZerosBox()->setChecked(true);
        d->button(PreferencesDialog::kTapePage, 0)->click();
        QVERIFY(h.closed());
        QCOMPARE(h.stored("TapeDecimalPlaces"), std::string("3"));
        QCOMPARE(h.stored("TapeTrailingZero"), std::string("True"));
        h.window->typeText("1/2=", false);
        const auto& rows = h.window->tape().Rows();
        QVERIFY(rows.size() >= 6);
        QCOMPARE(rows[2].value, std::string("0.25"));
        QCOMPARE(rows.back().value, std::string("0.500"));
    }

    void storedValuesWithoutAnEntryShowNone() {
        Harness h;
        QVERIFY(h.start());
        h.window.reset();
        h.store.reset();
        {
            IniSettingsStore writer(h.file);
            writer.Put("Settings", "TapeDecimalPlaces", "9");
            writer.Put("Settings", "gaixPreferredDisplayUnit2", "28");  // a length family with no area entry
        }
        QVERIFY(h.start());
        PreferencesDialog* d = h.open();
        QVERIFY(d);
        QCOMPARE(d->areaList()->currentIndex(), -1);
        // Every other control is filled on its own.
        QCOMPARE(d->volumeList()->currentText(), QStringLiteral("Standard"));
        QVERIFY(d->accuracyOption(5)->isChecked());
        QCOMPARE(d->weightBox()->text(), QStringLiteral("490"));
        d->showPage(PreferencesDialog::kTapePage);
        for (int i = 0; i < 6; ++i) QVERIFY(!d->placesOption(i)->isChecked());
        d->button(PreferencesDialog::kTapePage, 0)->click();
        QVERIFY(h.closed());
        QCOMPARE(h.stored("TapeDecimalPlaces"), std::string("0"));

        // The area list without a choice keeps the stored code.
        d = h.open();
        QVERIFY(d);
        d->button(PreferencesDialog::kCalculatorPage, 0)->click();
        QVERIFY(h.closed());
        QCOMPARE(h.stored("gaixPreferredDisplayUnit2"), std::string("28"));
    }

    void alwaysOnTopGivesWayToTheDialog_data() {
        QTest::addColumn<bool>("onTop");
        QTest::newRow("off") << false;
        QTest::newRow("on") << true;
    }
    void alwaysOnTopGivesWayToTheDialog() {
        QFETCH(bool, onTop);
        Harness h;
        QVERIFY(h.start());
        h.window->show();
        if (onTop) h.window->alwaysOnTopCommand();
        QCOMPARE(h.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        PreferencesDialog* d = h.open();
        QVERIFY(d);
        QVERIFY(d->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!h.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        d->reject();
        QVERIFY(h.closed());
        QCOMPARE(h.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        QVERIFY(h.window->isVisible());
        QCOMPARE(h.stored("AlwaysOnTop"), std::string(onTop ? "True" : "False"));
    }

    void controlsAreNamedAndTheKeyboardStaysInTheDialog() {
        Harness h;
        QVERIFY(h.start());
        h.window->show();
        PreferencesDialog* d = h.open();
        QVERIFY(d);
        QVERIFY(QTest::qWaitForWindowExposed(d));
        for (QWidget* w : d->findChildren<QWidget*>()) {
            if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QComboBox*>(w) &&
                !qobject_cast<QLineEdit*>(w))
                continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            QVERIFY(a);
            QVERIFY2(!a->text(QAccessible::Name).isEmpty(), qPrintable(w->metaObject()->className()));
        }
        QCOMPARE(QAccessible::queryAccessibleInterface(d->weightBox())->text(QAccessible::Name),
                 QStringLiteral("Weight per Volume"));

        // Letters, Backspace and digits typed in the weight box are the box's; the calculator sees none.
        const auto shown = h.window->shownFields();
        d->activateWindow();
        d->weightBox()->setFocus();
        d->weightBox()->selectAll();
        QTest::keyClicks(d->weightBox(), QStringLiteral("5v7"));
        QTest::keyClick(d->weightBox(), Qt::Key_Backspace);
        QTest::keyClicks(d->weightBox(), QStringLiteral("12"));
        QCOMPARE(d->weightBox()->text(), QStringLiteral("5v12"));
        QCOMPARE(h.window->shownFields(), shown);

        // The buttons' mnemonics: Alt+C is Cancel on the page shown.
        QVERIFY(QTest::qWaitForWindowActive(d));
        QTest::keyClick(d->weightBox(), Qt::Key_C, Qt::AltModifier);
        QVERIFY(h.closed());
        QCOMPARE(h.stored("gixDenominatorAccuracy"), std::string("5"));
    }
};

QTEST_MAIN(PreferencesDialogTest)
#include "preferences_dialog_test.moc"
