#include "shell/preferences_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "face/preference_choices.h"
#include "shell/picture_window.h"

namespace torvane::shell {

namespace {

QString Text(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QComboBox* ChoiceList(std::span<const PreferenceChoice> choices, const QString& name) {
    auto* list = new QComboBox;
    for (const PreferenceChoice& c : choices) list->addItem(Text(c.caption), c.value);
    list->setAccessibleName(name);
    return list;
}

// Selects the entry of value; none when no entry stands for it.
void Select(QComboBox* list, std::span<const PreferenceChoice> choices, int value) {
    list->setCurrentIndex(ChoiceIndex(choices, value));
}

// The value of the selected entry, or fallback when none is selected.
int Selected(const QComboBox* list, int fallback) {
    return list->currentIndex() < 0 ? fallback : list->currentData().toInt();
}

// Ticks the option of index; none at all for -1.
void Tick(QButtonGroup* group, int index) {
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons()) b->setChecked(group->id(b) == index);
    group->setExclusive(true);
}

// A label naming the control it stands beside, so that a screen reader reads it with the control.
QLabel* Buddy(const QString& caption, QWidget* control) {
    auto* label = new QLabel(caption);
    label->setBuddy(control);
    control->setAccessibleName(caption);
    return label;
}

}  // namespace

PreferencesDialog::PreferencesDialog(Engine& engine, PreferencesEnvironment environment, QWidget* parent)
    : QDialog(parent), engine_(engine), env_(std::move(environment)) {
    if (!env_.confirm) {
        env_.confirm = [this](const QString& title, const QString& text) {
            return QMessageBox::question(this, title, text, QMessageBox::Ok | QMessageBox::Cancel) ==
                   QMessageBox::Ok;
        };
    }
    if (!env_.inform) {
        env_.inform = [this](const QString& title, const QString& text) {
            QMessageBox::information(this, title, text);
        };
    }
    setWindowTitle(QString::fromLatin1(kWindowTitle));
    setObjectName(QStringLiteral("frmPreferences"));
    setModal(false);

    tabs_ = new QTabWidget(this);
    tabs_->setAccessibleName(QStringLiteral("Preferences"));
    tabs_->addTab(buildCalculatorPage(), Text(kCalculatorPageCaption));
    tabs_->addTab(buildTapePage(), Text(kTapePageCaption));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    loadCalculatorPage();
    loadTapePage();
    pageChanged(kCalculatorPage);
    connect(tabs_, &QTabWidget::currentChanged, this, &PreferencesDialog::pageChanged);
}

QWidget* PreferencesDialog::buildCalculatorPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("frmCalculatorPreferences"));

    auto* accuracyFrame = new QGroupBox(QStringLiteral("Fraction Accuracy"));
    auto* accuracyLayout = new QVBoxLayout(accuracyFrame);
    accuracyGroup_ = new QButtonGroup(page);
    for (std::size_t i = 0; i < kAccuracyChoices.size(); ++i) {
        accuracy_[i] = new QRadioButton(Text(kAccuracyChoices[i].caption));
        accuracy_[i]->setAccessibleName(
            QStringLiteral("Fraction accuracy %1").arg(Text(kAccuracyChoices[i].caption)));
        accuracyGroup_->addButton(accuracy_[i], kAccuracyChoices[i].value);
        accuracyLayout->addWidget(accuracy_[i]);
    }
    accuracyLayout->addStretch();

    auto* unitsFrame = new QGroupBox(QStringLiteral("Preferred Units"));
    auto* unitsLayout = new QFormLayout(unitsFrame);
    area_ = ChoiceList(kAreaChoices, QStringLiteral("Area"));
    volume_ = ChoiceList(kVolumeChoices, QStringLiteral("Volume"));
    unitsLayout->addRow(Buddy(QStringLiteral("Area"), area_), area_);
    unitsLayout->addRow(Buddy(QStringLiteral("Volume"), volume_), volume_);

    auto* miscFrame = new QGroupBox(QStringLiteral("Miscellaneous"));
    auto* miscLayout = new QFormLayout(miscFrame);
    math_ = ChoiceList(kMathChoices, QStringLiteral("Math"));
    fractionalMode_ = ChoiceList(kFractionalModeChoices, QStringLiteral("Fractional Mode"));
    rounding_ = ChoiceList(kRoundingChoices, QStringLiteral("Functional Rounding"));
    unitFormat_ = ChoiceList(kUnitFormatChoices, QStringLiteral("Unit Format"));
    for (QComboBox* list : {math_, fractionalMode_, rounding_, unitFormat_})
        miscLayout->addRow(Buddy(list->accessibleName(), list), list);

    auto* storedFrame = new QGroupBox(QStringLiteral("Stored Values"));
    auto* storedLayout = new QGridLayout(storedFrame);
    weight_ = new QLineEdit;
    weight_->setObjectName(QStringLiteral("txtWeightPerVolume"));
    weightUnit_ = ChoiceList(kWeightUnitChoices, QStringLiteral("Weight per Volume unit"));
    storedLayout->addWidget(Buddy(QStringLiteral("Weight per Volume"), weight_), 0, 0);
    storedLayout->addWidget(weight_, 0, 1);
    storedLayout->addWidget(weightUnit_, 0, 2);

    auto* ok = new QPushButton(QStringLiteral("&OK"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"));
    auto* restore = new QPushButton(QStringLiteral("Restore &Default"));
    buttons_[kCalculatorPage] = {ok, cancel, restore};
    connect(ok, &QPushButton::clicked, this, &PreferencesDialog::calculatorOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(restore, &QPushButton::clicked, this, &PreferencesDialog::calculatorRestoreDefault);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    for (QPushButton* b : {ok, cancel, restore}) buttonRow->addWidget(b);

    auto* grid = new QGridLayout(page);
    grid->addWidget(accuracyFrame, 0, 0, 2, 1);
    grid->addWidget(unitsFrame, 0, 1);
    grid->addWidget(miscFrame, 1, 1);
    grid->addWidget(storedFrame, 2, 0, 1, 2);
    grid->addLayout(buttonRow, 3, 0, 1, 2);
    return page;
}

QWidget* PreferencesDialog::buildTapePage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("frmTapeTablePreferences"));

    auto* placesFrame = new QGroupBox(QStringLiteral("Decimal Places"));
    auto* placesLayout = new QHBoxLayout(placesFrame);
    placesGroup_ = new QButtonGroup(page);
    for (std::size_t i = 0; i < kTapePlacesChoices.size(); ++i) {
        places_[i] = new QRadioButton(Text(kTapePlacesChoices[i].caption));
        places_[i]->setAccessibleName(
            QStringLiteral("Decimal places %1").arg(Text(kTapePlacesChoices[i].caption)));
        placesGroup_->addButton(places_[i], kTapePlacesChoices[i].value);
        placesLayout->addWidget(places_[i]);
    }
    trailingZeros_ = new QCheckBox(QStringLiteral("Trailing 0's"));
    trailingZeros_->setAccessibleName(QStringLiteral("Trailing zeros"));

    auto* ok = new QPushButton(QStringLiteral("&OK"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"));
    auto* restore = new QPushButton(QStringLiteral("Restore &Default"));
    buttons_[kTapePage] = {ok, cancel, restore};
    connect(ok, &QPushButton::clicked, this, &PreferencesDialog::tapeOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(restore, &QPushButton::clicked, this, &PreferencesDialog::tapeRestoreDefault);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    for (QPushButton* b : {ok, cancel, restore}) buttonRow->addWidget(b);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(placesFrame);
    layout->addWidget(trailingZeros_);
    layout->addStretch();
    layout->addLayout(buttonRow);
    return page;
}

QPushButton* PreferencesDialog::button(Page page, int which) const {
    return buttons_[static_cast<std::size_t>(page)][static_cast<std::size_t>(which)];
}

void PreferencesDialog::showPage(Page page) {
    tabs_->setCurrentIndex(page);
}

void PreferencesDialog::pageChanged(int index) {
    // The page shown is the stored values again; the other page's unsaved changes are gone.
    loadCalculatorPage();
    loadTapePage();
    for (std::size_t p = 0; p < buttons_.size(); ++p)
        buttons_[p][0]->setDefault(static_cast<int>(p) == index);
}

void PreferencesDialog::loadCalculatorPage() {
    const PreferenceValues v = engine_.Preferences();
    Tick(accuracyGroup_, ChoiceIndex(kAccuracyChoices, v.fractionAccuracy));
    Select(area_, kAreaChoices, v.areaUnit);
    Select(volume_, kVolumeChoices, v.volumeUnit);
    Select(math_, kMathChoices, v.chain ? 1 : 0);
    Select(fractionalMode_, kFractionalModeChoices, v.fixedFraction ? 1 : 0);
    Select(rounding_, kRoundingChoices, v.functionalRounding);
    Select(unitFormat_, kUnitFormatChoices, v.metric ? 1 : 0);
    weight_->setText(Text(v.weightPerVolume));
    Select(weightUnit_, kWeightUnitChoices, v.weightPerVolumeUnit);
}

void PreferencesDialog::loadTapePage() {
    const TapeFormat format = engine_.SavedTapeFormat();
    Tick(placesGroup_, ChoiceIndex(kTapePlacesChoices, format.decimalPlaces));
    trailingZeros_->setChecked(format.trailingZeros);
}

void PreferencesDialog::calculatorOk() {
    const QByteArray weight = weight_->text().toLatin1();
    const std::string_view weightText(weight.constData(), static_cast<std::size_t>(weight.size()));
    if (!engine_.WeightPerVolumeAccepted(weightText)) {
        env_.inform(QString::fromLatin1(kWindowTitle), Text(kWeightNotNumericMessage));
        weight_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A control without a choice (a stored value it has no entry for) keeps the value as it is.
    PreferenceValues v = engine_.Preferences();
    if (accuracyGroup_->checkedId() >= 0) v.fractionAccuracy = accuracyGroup_->checkedId();
    v.areaUnit = Selected(area_, v.areaUnit);
    v.volumeUnit = Selected(volume_, v.volumeUnit);
    v.chain = Selected(math_, v.chain ? 1 : 0) == 1;
    v.fixedFraction = Selected(fractionalMode_, v.fixedFraction ? 1 : 0) == 1;
    v.functionalRounding = Selected(rounding_, v.functionalRounding);
    v.metric = Selected(unitFormat_, v.metric ? 1 : 0) == 1;
    v.weightPerVolume = std::string(weightText);
    v.weightPerVolumeUnit = Selected(weightUnit_, v.weightPerVolumeUnit);
    if (!engine_.WritePreferences(v)) {
        env_.inform(QString::fromLatin1(kWindowTitle), Text(kWeightNotNumericMessage));
        return;
    }
    accept();
}

void PreferencesDialog::calculatorRestoreDefault() {
    if (!env_.confirm(QString::fromLatin1(kWindowTitle), Text(kResetPreferencesQuestion))) return;
    const PreferenceValues d = DefaultPreferences();
    Tick(accuracyGroup_, ChoiceIndex(kAccuracyChoices, d.fractionAccuracy));
    Select(area_, kAreaChoices, d.areaUnit);
    Select(volume_, kVolumeChoices, d.volumeUnit);
    Select(math_, kMathChoices, d.chain ? 1 : 0);
    Select(fractionalMode_, kFractionalModeChoices, d.fixedFraction ? 1 : 0);
    Select(rounding_, kRoundingChoices, d.functionalRounding);
    Select(unitFormat_, kUnitFormatChoices, d.metric ? 1 : 0);
    weight_->setText(Text(d.weightPerVolume));
    Select(weightUnit_, kWeightUnitChoices, d.weightPerVolumeUnit);
    calculatorOk();
}

void PreferencesDialog::tapeOk() {
    TapeFormat format;
    // No option ticked (a stored value none of them stands for) saves 0.
    format.decimalPlaces = std::max(placesGroup_->checkedId(), 0);
    format.trailingZeros = trailingZeros_->isChecked();
    engine_.WriteTapePreferences(format);
    accept();
}

void PreferencesDialog::tapeRestoreDefault() {
    if (!env_.confirm(QString::fromLatin1(kWindowTitle), Text(kResetTapePreferencesQuestion))) return;
    Tick(placesGroup_, ChoiceIndex(kTapePlacesChoices, kDefaultTapeFormat.decimalPlaces));
    trailingZeros_->setChecked(kDefaultTapeFormat.trailingZeros);
    tapeOk();
}

}  // namespace torvane::shell
