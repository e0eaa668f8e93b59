/*
 * Mirrors and drives the picture window's engine: key buttons, jumper boxes, the model menu,
 * auxiliary buttons and typed characters act on the engine, and refresh() copies the engine's
 * state back into every view. Refreshes caused by the picture window's signals go through a
 * zero-interval single-shot timer, so a burst of signals gives one refresh once control returns to
 * the event loop. The refreshing_ flag keeps refresh()'s own writes to the jumper boxes from
 * feeding back into the engine. The constructor routes the tape's operator texts into the
 * developer record, and the destructor removes that handler again.
 */
#include "shell/bench_window.h"

#include <QAction>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "engine/key_table.h"
#include "engine/rom_tables.h"
#include "shell/key_map_window.h"
#include "shell/picture_window.h"

namespace torvane::shell {
namespace {

// Each byte becomes one character; the explicit length means the view needs no terminating zero.
QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Keys per grid row; each row of keys takes two grid rows, buttons above their second-legend
// labels.
constexpr int kKeyColumns = 8;
constexpr std::array<const char*, 4> kFieldNames{"Display label", "Display main field", "Display fraction",
                                                 "Display indicator line"};

// Creates each item the first time its cell is written and reuses it afterwards; items are enabled
// and selectable but never editable.
void FillTable(QTableWidget* table, int row, const std::vector<std::string>& cells) {
    for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
        auto* item = table->item(row, column);
        if (item == nullptr) {
            item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            table->setItem(row, column, item);
        }
        item->setText(Latin1(cells[static_cast<std::size_t>(column)]));
    }
}

// The name serves as both object name and accessible name; tables start hidden until Show Calc
// Stack is checked.
QTableWidget* MakeTable(QWidget* parent, const QString& name, int rows, const QStringList& headers) {
    auto* table = new QTableWidget(rows, static_cast<int>(headers.size()), parent);
    table->setObjectName(name);
    table->setAccessibleName(name);
    table->setHorizontalHeaderLabels(headers);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setVisible(false);
    return table;
}

}  // namespace

BenchWindow::BenchWindow(PictureWindow& picture, QWidget* parent) : QMainWindow(parent), picture_(picture) {
    setObjectName(QStringLiteral("frmBench"));
    setWindowTitle(QStringLiteral("Torvane - Developer Bench"));
    auto* central = new QWidget(this);
    auto* columns = new QHBoxLayout(central);
    setCentralWidget(central);

    // The keys: main legend with its bench letter, the second legend beneath.
    auto* keyBox = new QGroupBox(QStringLiteral("Keys"), central);
    auto* keyGrid = new QGridLayout(keyBox);
    // Example: code 10 puts its button in grid row 2*(10/8)=2 and its label in row 3, both in
    // column 10%8=2.
    for (int code = 0; code < keys::kKeyCount; ++code) {
        const auto i = static_cast<std::size_t>(code);
        keys_[i] = new QPushButton(keyBox);
        keys_[i]->setObjectName(QStringLiteral("CalcKey%1").arg(code));
        seconds_[i] = new QLabel(keyBox);
        seconds_[i]->setAlignment(Qt::AlignHCenter);
        keyGrid->addWidget(keys_[i], 2 * (code / kKeyColumns), code % kKeyColumns);
        keyGrid->addWidget(seconds_[i], 2 * (code / kKeyColumns) + 1, code % kKeyColumns);
        // A click presses the key on the engine and refreshes at once rather than waiting for the
        // timer.
        connect(keys_[i], &QPushButton::clicked, this, [this, code] {
            picture_.engine().PressKey(code, false);
            refresh();
        });
    }
    columns->addWidget(keyBox);

    auto* side = new QVBoxLayout;
    columns->addLayout(side);
    calculatorName_ = new QLabel(central);
    calculatorName_->setObjectName(QStringLiteral("lblCalculatorName"));
    keyIndicator_ = new QLabel(QStringLiteral("Key:"), central);
    keyIndicator_->setObjectName(QStringLiteral("lblKey"));
    auto* names = new QHBoxLayout;
    names->addWidget(calculatorName_);
    names->addWidget(keyIndicator_);
    side->addLayout(names);

    // Copies of the four display fields.
    auto* display = new QGroupBox(QStringLiteral("Display"), central);
    auto* displayGrid = new QGridLayout(display);
    for (int field = 0; field < 4; ++field) {
        const auto i = static_cast<std::size_t>(field);
        copies_[i] = new QLineEdit(display);
        copies_[i]->setReadOnly(true);
        copies_[i]->setObjectName(QStringLiteral("txtDisplay%1").arg(field));
        copies_[i]->setAccessibleName(QString::fromLatin1(kFieldNames[i]));
        copies_[i]->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        // mid(8) drops the leading "Display " (eight characters), so "Display fraction" is
        // labelled "fraction".
        auto* label = new QLabel(QString::fromLatin1(kFieldNames[i]).mid(8), display);
        label->setBuddy(copies_[i]);
        displayGrid->addWidget(label, field, 0);
        displayGrid->addWidget(copies_[i], field, 1);
    }
    side->addWidget(display);

    // The jumpers; the eighth exists but is never shown.
    auto* jumperBox = new QGroupBox(QStringLiteral("Calculator Jumpers"), central);
    auto* jumperGrid = new QGridLayout(jumperBox);
    for (int j = 0; j < kJumperCount; ++j) {
        const auto i = static_cast<std::size_t>(j);
        const JumperDef& def = kJumpers[i];
        jumpers_[i] = new QCheckBox(Latin1(def.caption), jumperBox);
        jumpers_[i]->setObjectName(QStringLiteral("chkCalcJumper%1").arg(j));
        // The bit is written in hexadecimal, so a bit of 16 reads as "10"; trimmed() removes the
        // trailing space left when the caption is empty.
        jumpers_[i]->setAccessibleName(QStringLiteral("Jumper %1 (bit %2) %3")
                                           .arg(j)
                                           .arg(def.bit, 0, 16)
                                           .arg(Latin1(def.caption))
                                           .trimmed());
        jumpers_[i]->setVisible(def.visible);
        jumperGrid->addWidget(jumpers_[i], j / 2, j % 2);
        // Toggles made by refresh() itself are ignored through refreshing_; only the user's
        // toggles rebuild the jumper word.
        connect(jumpers_[i], &QCheckBox::toggled, this, [this] {
            if (!refreshing_) setJumpersFromBoxes();
        });
    }
    side->addWidget(jumperBox);

    // The auxiliary commands 9..14; 0..8 have neither caption nor action.
    auto makeAux = [this](int index, QWidget* parent) {
        // Each button is stored at aux_[index] so runAuxiliary and later lines can reach it, and
        // its click runs the command of the same index.
        auto* button = new QPushButton(Latin1(AuxiliaryCaption(index)), parent);
        button->setObjectName(QStringLiteral("cmdAuxiliary%1").arg(index));
        aux_[static_cast<std::size_t>(index)] = button;
        connect(button, &QPushButton::clicked, this, [this, index] { runAuxiliary(index); });
        return button;
    };
    keyOptions_ = new QGroupBox(QStringLiteral("Key Options"), central);
    keyOptions_->setObjectName(QStringLiteral("fraKeyOptions"));
    auto* optionsRow = new QHBoxLayout(keyOptions_);
    optionsRow->addWidget(makeAux(kAuxLiftAllKeys, keyOptions_));
    optionsRow->addWidget(makeAux(kAuxHoldNextKey, keyOptions_));
    keyOptions_->setVisible(false);  // shown once the calculator is switched off
    side->addWidget(keyOptions_);
    auto* commands = new QHBoxLayout;
    commands->addWidget(makeAux(kAuxRecord, central));
    commands->addWidget(makeAux(kAuxRecordFields, central));
    commands->addWidget(makeAux(kAuxHardwareReset, central));
    // Must follow the makeAux call above, since aux_[kAuxRecordFields] is null until then.
    aux_[kAuxRecordFields]->setAccessibleName(QStringLiteral("Record the display fields"));
    side->addLayout(commands);

    // The developer record.
    record_ = new QPlainTextEdit(central);
    record_->setObjectName(QStringLiteral("txtRecord"));
    record_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* recordLabel = new QLabel(QStringLiteral("Developer &record"), central);
    // The buddy gives the label's Alt+R mnemonic to the record field.
    recordLabel->setBuddy(record_);
    record_->setAccessibleName(QStringLiteral("Developer record"));
    side->addWidget(recordLabel);
    side->addWidget(record_);

    // The solution box.
    auto* solutionBox = new QGroupBox(QStringLiteral("Solution Box"), central);
    auto* solutionColumn = new QVBoxLayout(solutionBox);
    solution_ = new QPlainTextEdit(solutionBox);
    solution_->setObjectName(QStringLiteral("txtSolution"));
    solution_->setAccessibleName(QStringLiteral("Solution text"));
    solution_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    solutionColumn->addWidget(solution_);
    solutionColumn->addWidget(makeAux(kAuxClearSolution, solutionBox));
    aux_[kAuxClearSolution]->setAccessibleName(QStringLiteral("Clear the solution text"));
    side->addWidget(solutionBox);

    // The operation stack and the tape ring.
    showStack_ = new QCheckBox(QStringLiteral("Show Calc &Stack"), central);
    showStack_->setObjectName(QStringLiteral("chkShowCalcStack"));
    side->addWidget(showStack_);
    // Fixed at 16 stack rows and 32 ring rows; FillTable writes only the rows it is given.
    stackView_ = MakeTable(central, QStringLiteral("Operation stack"), 16,
                           {"Top", "(", "Value", "Unit", "Dimension", "Operation"});
    ringView_ = MakeTable(central, QStringLiteral("Tape ring"), 32, {"Next", "Entry", "Code", "Value"});
    auto* stacks = new QHBoxLayout;
    stacks->addWidget(stackView_);
    stacks->addWidget(ringView_);
    side->addLayout(stacks);
    // The tables are filled only while shown, here on checking and in refresh() while the box
    // stays checked.
    connect(showStack_, &QCheckBox::toggled, this, [this](bool on) {
        stackView_->setVisible(on);
        ringView_->setVisible(on);
        if (on) fillStackViews();
    });

    // The model list: 16 entries, the first two named.
    QMenu* modelMenu = menuBar()->addMenu(QStringLiteral("&Model"));
    // Disabled entries cannot be chosen; refresh() checks only the current model's action, so the
    // menu behaves like a radio group without an action group.
    for (int m = 0; m < kModelListSize; ++m) {
        const ModelListEntry& entry = ModelList()[static_cast<std::size_t>(m)];
        QAction* action = modelMenu->addAction(Latin1(entry.name));
        action->setObjectName(QStringLiteral("mnuModel%1").arg(m));
        action->setCheckable(true);
        action->setEnabled(entry.enabled);
        models_[static_cast<std::size_t>(m)] = action;
        connect(action, &QAction::triggered, this, [this, m] {
            picture_.engine().SelectModel(m);
            refresh();
        });
    }
    QMenu* windows = menuBar()->addMenu(QStringLiteral("&Windows"));
    QAction* keyMapAction = windows->addAction(QStringLiteral("&Key Map..."));
    keyMapAction->setObjectName(QStringLiteral("mnuKeyMap"));
    connect(keyMapAction, &QAction::triggered, this, [this] { openKeyMap(); });

    // Every refresh of the engine's display, whatever pressed the key, refreshes the bench once.
    refreshTimer_ = new QTimer(this);
    // Calling start() while a timeout is pending only restarts it, so several signals in one pass
    // of the event loop give a single refresh.
    refreshTimer_->setSingleShot(true);
    refreshTimer_->setInterval(0);
    connect(refreshTimer_, &QTimer::timeout, this, [this] { refresh(); });
    connect(&picture_, &PictureWindow::displayChanged, this, [this] { scheduleRefresh(); });
    connect(&picture_, &PictureWindow::keyReported, this, [this](int code) {
        keyIndicator_->setText(QStringLiteral("Key: %1").arg(code));
        // A new key clears the previous fault, so fault_ always belongs to the current key.
        fault_.clear();
        scheduleRefresh();
    });
    connect(&picture_, &PictureWindow::faultReported, this, [this](const QString& description) {
        // Kept in fault_ because refresh() rewrites the solution text while the calculator is on
        // and then appends this again.
        fault_ = description;
        solution_->appendPlainText(description);
        scheduleRefresh();
    });
    // The handler captures this; the destructor clears it so the tape never calls into a destroyed
    // window.
    picture_.tape().SetOperatorHandler([this](std::string_view k) { recordAppend(k); });
    refresh();
}

BenchWindow::~BenchWindow() {
    picture_.tape().SetOperatorHandler(nullptr);
}

void BenchWindow::scheduleRefresh() {
    refreshTimer_->start();
}

void BenchWindow::refresh() {
    // Stays true for the whole refresh so the setChecked calls on the jumper boxes do not reach
    // setJumpersFromBoxes, which would call SetJumpers and refresh again.
    refreshing_ = true;
    const Calc& c = picture_.engine().State();
    const int model = c.gixModel;
    for (int code = 0; code < keys::kKeyCount; ++code) {
        const auto i = static_cast<std::size_t>(code);
        const KeyDef& def = KeyDefinition(model, code);
        // A key hidden on the current model hides both its button and its second-legend label.
        const bool visible = KeyVisible(model, code);
        keys_[i]->setText(Latin1(def.mainLegend));
        keys_[i]->setAccessibleName(QString::fromStdString(KeyCaption(model, code)));
        keys_[i]->setAccessibleDescription(Latin1(def.secondLegend));
        keys_[i]->setVisible(visible);
        seconds_[i]->setText(Latin1(def.secondLegend));
        seconds_[i]->setVisible(visible);
    }
    const auto& fields = picture_.engine().DisplayFields();
    // The engine's field count must not exceed the four display copies.
    for (std::size_t f = 0; f < fields.size(); ++f) copies_[f]->setText(Latin1(fields[f]));
    for (std::size_t j = 0; j < jumpers_.size(); ++j) jumpers_[j]->setChecked(c.gaiJumpers[j]);
    // The solution text is rewritten only while the calculator is on; once off, the Key Options
    // group is shown and nothing here hides it again.
    if (c.gbCalculatorOn) {
        solution_->setPlainText(Latin1(SolutionText(c)));
        if (!fault_.isEmpty()) solution_->appendPlainText(fault_);
    } else {
        keyOptions_->setVisible(true);
    }
    for (std::size_t m = 0; m < models_.size(); ++m) models_[m]->setChecked(static_cast<int>(m) == model);
    calculatorName_->setText(Latin1(ModelName(model)));
    if (showStack_->isChecked()) fillStackViews();
    refreshing_ = false;
}

void BenchWindow::fillStackViews() {
    const Calc& c = picture_.engine().State();
    const std::vector<StackRow> stack = StackRows(c);
    for (int r = 0; r < static_cast<int>(stack.size()); ++r) {
        const StackRow& row = stack[static_cast<std::size_t>(r)];
        FillTable(stackView_, r,
                  {row.top, row.parenthesis, row.text, row.unit, row.dimension, row.operation});
    }
    const std::vector<RingRow> ring = RingRows(c);
    for (int r = 0; r < static_cast<int>(ring.size()); ++r) {
        const RingRow& row = ring[static_cast<std::size_t>(r)];
        FillTable(ringView_, r, {row.next, row.number, row.code, row.text});
    }
}

void BenchWindow::setJumpersFromBoxes() {
    unsigned value = 0;
    // Example: boxes whose bits are 1 and 4 give a word of 5.
    for (std::size_t j = 0; j < jumpers_.size(); ++j)
        if (jumpers_[j]->isChecked()) value |= kJumpers[j].bit;
    picture_.engine().SetJumpers(value);
    // Re-reads the engine so the boxes show the jumper state the engine holds.
    refresh();
}

void BenchWindow::recordAppend(std::string_view text) {
    // Nothing is written unless recording; moving the cursor to the end first means the text
    // always lands at the end wherever the user clicked, and the caret is left after it.
    if (!recording_ || text.empty()) return;
    QTextCursor cursor = record_->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(Latin1(text));
    record_->setTextCursor(cursor);
}

void BenchWindow::runAuxiliary(int index) {
    Engine& engine = picture_.engine();
    switch (index) {
        case kAuxRecord:
            recording_ = !recording_;
            // The caption follows the new recording state.
            aux_[kAuxRecord]->setText(Latin1(AuxiliaryCaption(kAuxRecord, recording_)));
            // While recording, the record takes no typing of its own.
            record_->setReadOnly(recording_);
            break;
        case kAuxRecordFields:
            // Goes through recordAppend, so the field snapshot is written only while recording.
            recordAppend(DisplayFieldsRecord(engine.DisplayFields()));
            break;
        case kAuxClearSolution:
            // Clearing fault_ too keeps the next refresh from putting the fault back.
            fault_.clear();
            solution_->clear();
            break;
        case kAuxLiftAllKeys:
            engine.LiftAllKeys();
            break;
        case kAuxHoldNextKey:
            engine.HoldNextKey();
            break;
        case kAuxHardwareReset:
            engine.HardwareReset();
            refresh();
            break;
        // Indices 0..8, and any other value, do nothing.
        default:
            break;
    }
}

void BenchWindow::typeCharacter(char c) {
    // The keyboard maps the character under the current model; its record text is appended before
    // the action runs.
    const BenchAction action = keyboard_.Type(c, picture_.engine().State().gixModel);
    recordAppend(action.record);
    switch (action.kind) {
        case BenchAction::Kind::Key:
            picture_.engine().PressKey(action.value, false);
            refresh();
            break;
        case BenchAction::Kind::Auxiliary:
            runAuxiliary(action.value);
            break;
        case BenchAction::Kind::Jumpers:
            // The action's value is the whole jumper word.
            picture_.engine().SetJumpers(static_cast<unsigned>(action.value));
            refresh();
            break;
        case BenchAction::Kind::None:
            break;
    }
}

void BenchWindow::keyPressEvent(QKeyEvent* event) {
    // A text field keeps its own typing (the record refuses it while recording); shortcuts stay the menus'.
    QWidget* focus = focusWidget();
    const bool inText =
        qobject_cast<QPlainTextEdit*>(focus) != nullptr || qobject_cast<QLineEdit*>(focus) != nullptr;
    const bool shortcut =
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
    const QString text = event->text();
    // Passed on: typing in text fields, Ctrl/Alt/Meta shortcuts, keys whose text is empty or
    // longer than one character (such as arrows and function keys), and characters beyond Latin-1;
    // 'é' (0xE9) still passes here as one byte.
    if (inText || shortcut || text.size() != 1 || text.at(0).unicode() > 255) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    typeCharacter(static_cast<char>(text.at(0).unicode()));
}

KeyMapWindow* BenchWindow::openKeyMap() {
    // Created once on first use with the bench as parent, then reloaded, shown and raised on every
    // call.
    if (keyMap_ == nullptr) keyMap_ = new KeyMapWindow(picture_, this);
    keyMap_->load();
    keyMap_->show();
    keyMap_->raise();
    return keyMap_;
}

}  // namespace torvane::shell
