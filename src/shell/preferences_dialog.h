// The preference dialog: a calculator page and a tape page, each with OK, Cancel and Restore Default. The
// pages show the engine's values; OK hands them to the engine, which applies and saves them.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "engine/engine.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace torvane::shell {

// What the dialog needs from its surroundings. An empty member is a message box over the dialog.
struct PreferencesEnvironment {
    // An OK/Cancel question (title, text); true for OK.
    std::function<bool(const QString&, const QString&)> confirm;
    // A message with an OK button (title, text).
    std::function<void(const QString&, const QString&)> inform;
};

class PreferencesDialog : public QDialog {
    Q_OBJECT
  public:
    enum Page { kCalculatorPage = 0, kTapePage = 1 };

    PreferencesDialog(Engine& engine, PreferencesEnvironment environment, QWidget* parent = nullptr);

    // The page shown; choosing another shows the stored values again, unsaved changes lost.
    QTabWidget* tabs() const { return tabs_; }
    void showPage(Page page);

    // Each page's buttons: OK saves and closes, Cancel closes, Restore Default asks, then chooses the
    // defaults and saves.
    void calculatorOk();
    void calculatorRestoreDefault();
    void tapeOk();
    void tapeRestoreDefault();

    // The controls, for the tests.
    QRadioButton* accuracyOption(int index) const { return accuracy_[static_cast<std::size_t>(index)]; }
    QComboBox* areaList() const { return area_; }
    QComboBox* volumeList() const { return volume_; }
    QComboBox* mathList() const { return math_; }
    QComboBox* fractionalModeList() const { return fractionalMode_; }
    QComboBox* roundingList() const { return rounding_; }
    QComboBox* unitFormatList() const { return unitFormat_; }
    QLineEdit* weightBox() const { return weight_; }
    QComboBox* weightUnitList() const { return weightUnit_; }
    QRadioButton* placesOption(int index) const { return places_[static_cast<std::size_t>(index)]; }
    QCheckBox* trailingZerosBox() const { return trailingZeros_; }
    QPushButton* button(Page page, int which) const;  // 0 OK, 1 Cancel, 2 Restore Default

  private:
    QWidget* buildCalculatorPage();
    QWidget* buildTapePage();
    void loadCalculatorPage();
    void loadTapePage();
    void pageChanged(int index);

    Engine& engine_;
    PreferencesEnvironment env_;
    QTabWidget* tabs_ = nullptr;
    std::array<QRadioButton*, 6> accuracy_{};
    QButtonGroup* accuracyGroup_ = nullptr;
    QComboBox* area_ = nullptr;
    QComboBox* volume_ = nullptr;
    QComboBox* math_ = nullptr;
    QComboBox* fractionalMode_ = nullptr;
    QComboBox* rounding_ = nullptr;
    QComboBox* unitFormat_ = nullptr;
    QLineEdit* weight_ = nullptr;
    QComboBox* weightUnit_ = nullptr;
    std::array<QRadioButton*, 6> places_{};
    QButtonGroup* placesGroup_ = nullptr;
    QCheckBox* trailingZeros_ = nullptr;
    std::array<std::array<QPushButton*, 3>, 2> buttons_{};
};

}  // namespace torvane::shell
