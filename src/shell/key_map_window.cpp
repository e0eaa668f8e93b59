/*
 * Builds a dialog over a PictureWindow held by reference, which must outlive it, with 44
 * one-character key fields, a problem label, the SetKeyMap and default buttons, one row per
 * display element, and three picture-size buttons. load copies the picture window's map and
 * element sizes into the widgets and disables SetKeyMap. Any edit enables the button again.
 * setKeyMap builds a KeyMap from the fields, hands it to saveKeyMap, shows the refusal text, and
 * reloads on success. The element rows and size buttons act on the picture window at once, with no
 * SetKeyMap step.
 */
#include "shell/key_map_window.h"

#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "engine/key_table.h"
#include "face/key_map_text.h"
#include "shell/picture_window.h"

namespace torvane::shell {
namespace {

// Must match the 44 entries of fields_; only the first kKeyMapSize fields enter the map.
constexpr int kFieldCount = 44;
// Four key and field pairs fill each grid row, two columns per pair.
constexpr int kMapColumns = 4;

// The size fields and their buttons, in the order the window shows them, with the element each applies to.
struct ElementRow {
    // The field number indexes sizes_ and is what the picture window's element calls receive, so
    // the rows' order here differs from their indices.
    int field;  // display element: 0 label, 1 main, 2 fraction, 3 indicator line
    const char* name;
    const char* apply;
    const char* font;
};
constexpr std::array<ElementRow, 4> kElements{{{1, "Main field", "Numbers", "F_Num"},
                                               {0, "Label field", "Enn0", "F_En0"},
                                               {2, "Fraction field", "Enn1", "F_En1"},
                                               {3, "Indicator line", "Enn2", "F_En2"}}};

}  // namespace

KeyMapWindow::KeyMapWindow(PictureWindow& picture, QWidget* parent) : QDialog(parent), picture_(picture) {
    setObjectName(QStringLiteral("frmMaster"));
    setWindowTitle(QStringLiteral("Master - map output"));
    auto* column = new QVBoxLayout(this);

    auto* note = new QLabel(
        QStringLiteral(
            "Each key answers the character in its field; the defaults are the keys' own characters. "
            "Change a field and press SetKeyMap to use the map. A character given to two keys is "
            "refused, since one keystroke would press both. Letters are taken in lower case, so "
            "Shift makes no difference."),
        this);
    note->setWordWrap(true);
    column->addWidget(note);
    auto* saved = new QLabel(QStringLiteral("Changes are saved for you and used at every start."), this);
    column->addWidget(saved);

    auto* grid = new QGridLayout;
    for (int code = 0; code < kFieldCount; ++code) {
        const auto i = static_cast<std::size_t>(code);
        fields_[i] = new QLineEdit(this);
        fields_[i]->setObjectName(QStringLiteral("txtKey%1").arg(code));
        fields_[i]->setMaxLength(1);
        fields_[i]->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("MMM")));
        const QString legend = QString::fromStdString(KeyMapKeyName(code));
        auto* label = new QLabel(legend, this);
        label->setBuddy(fields_[i]);
        fields_[i]->setAccessibleName(QStringLiteral("Character of key %1, %2").arg(code).arg(legend));
        // The map holds keys 0..42; the last field only shows the spare key's character.
        if (code >= kKeyMapSize) fields_[i]->setEnabled(false);
        // Code 13 lands in row 3, with its label in column 2 and its field in column 3.
        grid->addWidget(label, code / kMapColumns, 2 * (code % kMapColumns));
        grid->addWidget(fields_[i], code / kMapColumns, 2 * (code % kMapColumns) + 1);
        // setButton_ and problem_ are created further down the constructor; the slot only runs on
        // a user edit, after both exist. An edit clears any earlier refusal.
        connect(fields_[i], &QLineEdit::textEdited, this, [this] {
            setButton_->setEnabled(true);
            problem_->clear();
        });
    }
    column->addLayout(grid);

    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("lblKeyMapProblem"));
    problem_->setWordWrap(true);
    problem_->setStyleSheet(QStringLiteral("color: #b00000"));
    column->addWidget(problem_);
    auto* mapButtons = new QHBoxLayout;
    setButton_ = new QPushButton(QStringLiteral("SetKeyMap"), this);
    setButton_->setObjectName(QStringLiteral("cmdSetKeyMap"));
    setButton_->setEnabled(false);
    connect(setButton_, &QPushButton::clicked, this, [this] { setKeyMap(); });
    auto* defaults = new QPushButton(QStringLiteral("&Default Characters"), this);
    defaults->setObjectName(QStringLiteral("cmdDefaultKeyMap"));
    // Fills the editable fields with DefaultKeyMap but saves nothing; SetKeyMap must still be
    // pressed. A '\0' entry shows as an empty field.
    connect(defaults, &QPushButton::clicked, this, [this] {
        const KeyMap map = DefaultKeyMap();
        for (int code = 0; code < kKeyMapSize; ++code) {
            const char c = map[static_cast<std::size_t>(code)];
            fields_[static_cast<std::size_t>(code)]->setText(c == '\0' ? QString() : QString(QLatin1Char(c)));
        }
        setButton_->setEnabled(true);
    });
    mapButtons->addWidget(setButton_);
    mapButtons->addWidget(defaults);
    column->addLayout(mapButtons);

    // The display elements: a size field with its apply button, and a font dialog.
    auto* fonts = new QGroupBox(QStringLiteral("Display fonts (pixels)"), this);
    auto* fontGrid = new QGridLayout(fonts);
    for (std::size_t row = 0; row < kElements.size(); ++row) {
        const ElementRow& e = kElements[row];
        auto* label = new QLabel(QString::fromLatin1(e.name), fonts);
        auto* size = new QSpinBox(fonts);
        size->setRange(1, 400);
        size->setAccessibleName(QStringLiteral("%1 font size").arg(QString::fromLatin1(e.name)));
        label->setBuddy(size);
        // Indexed by element number rather than row, so sizeField(1) is the Main field even though
        // it is shown first.
        sizes_[static_cast<std::size_t>(e.field)] = size;
        auto* apply = new QPushButton(QString::fromLatin1(e.apply), fonts);
        apply->setObjectName(QStringLiteral("cmd%1").arg(QString::fromLatin1(e.apply)));
        apply->setAccessibleName(QStringLiteral("Apply the %1 font size").arg(QString::fromLatin1(e.name)));
        auto* font = new QPushButton(QString::fromLatin1(e.font), fonts);
        font->setObjectName(QStringLiteral("cmd%1").arg(QString::fromLatin1(e.font)));
        font->setAccessibleName(QStringLiteral("Choose the %1 font").arg(QString::fromLatin1(e.name)));
        const int field = e.field;
        connect(apply, &QPushButton::clicked, this,
                [this, field, size] { picture_.setElementPixels(field, size->value()); });
        connect(font, &QPushButton::clicked, this, [this, field, size] {
            bool ok = false;
            const QFont chosen = QFontDialog::getFont(&ok, picture_.elementFont(field), this);
            if (!ok) return;  // cancelled: nothing changes
            picture_.setElementFont(field, chosen);
            // The spin box is refreshed from the picture window, because a chosen font can change
            // the element's pixel size.
            size->setValue(picture_.elementPixels(field));
        });
        const int r = static_cast<int>(row);
        fontGrid->addWidget(label, r, 0);
        fontGrid->addWidget(size, r, 1);
        fontGrid->addWidget(apply, r, 2);
        fontGrid->addWidget(font, r, 3);
    }
    column->addWidget(fonts);

    // The picture sizes, as the size menu offers them.
    auto* sizeRow = new QHBoxLayout;
    const std::array<std::pair<FaceSize, const char*>, 3> sizeButtons{
        {{FaceSize::Small, "&Small"}, {FaceSize::Medium, "&Medium"}, {FaceSize::Large, "&Large"}}};
    for (const auto& [faceSize, caption] : sizeButtons) {
        auto* button = new QPushButton(QString::fromLatin1(caption), this);
        button->setObjectName(QStringLiteral("cmdSize%1").arg(static_cast<int>(faceSize)));
        // Read once at construction; the buttons' enabled state is not updated afterwards.
        button->setEnabled(picture_.sizeEnabled(faceSize));
        const FaceSize s = faceSize;
        connect(button, &QPushButton::clicked, this, [this, s] {
            picture_.sizeCommand(s);
            // load re-reads everything from the picture window, so unsaved key field edits are
            // discarded.
            load();
        });
        sizeRow->addWidget(button);
    }
    column->addLayout(sizeRow);
    load();
}

void KeyMapWindow::load() {
    const KeyMap& map = picture_.keyMap();
    for (int code = 0; code < kFieldCount; ++code) {
        // The spare field shows the full model's default character for that key, since the map has
        // no entry for it.
        const char c = code < kKeyMapSize ? map[static_cast<std::size_t>(code)]
                                          : KeyDefinition(kModelFull, code).defaultChar;
        fields_[static_cast<std::size_t>(code)]->setText(c == '\0' ? QString() : QString(QLatin1Char(c)));
    }
    for (int field = 0; field < 4; ++field)
        sizes_[static_cast<std::size_t>(field)]->setValue(picture_.elementPixels(field));
    // After a load, the fields match the map, so there is nothing for SetKeyMap to apply.
    setButton_->setEnabled(false);
    problem_->clear();
}

KeyMap KeyMapWindow::fieldsMap() const {
    // Zero-initialised, so an empty field stays '\0' in the map.
    KeyMap map{};
    for (int code = 0; code < kKeyMapSize; ++code) {
        const QString text = fields_[static_cast<std::size_t>(code)]->text();
        // Only the first character counts; the fields accept a single one anyway.
        const char16_t u = text.isEmpty() ? 0 : text.at(0).unicode();
        // A character beyond Latin-1 cannot be typed into the map: kept as one the check refuses.
        map[static_cast<std::size_t>(code)] = u > 255 ? '\x7f' : static_cast<char>(u);
    }
    return map;
}

bool KeyMapWindow::setKeyMap() {
    // An empty string means the map was accepted and saved.
    const QString refused = picture_.saveKeyMap(fieldsMap());
    problem_->setText(refused);
    // The reason is also set as the label's accessible name, so assistive tools report it too.
    problem_->setAccessibleName(refused);
    if (!refused.isEmpty()) return false;
    load();  // shows the letters as the map took them
    return true;
}

}  // namespace torvane::shell
