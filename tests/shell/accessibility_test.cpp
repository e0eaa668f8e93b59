// The calculator as a screen reader sees it, through Qt's accessibility interfaces on the offscreen platform:
// the keys as named buttons that can be pressed, the display as one text whose changes are announced, and the
// tape window's rows and heading.
#include <QAccessible>
#include <QAccessibleEvent>
#include <QApplication>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/key_codes.h"
#include "engine/key_map.h"
#include "face/desktop_keys.h"
#include "face/display_text.h"
#include "face/face_layout.h"
#include "settings/memory_settings_store.h"
#include "shell/picture_view.h"
#include "shell/picture_window.h"

using namespace torvane;
using namespace torvane::shell;

namespace {

QString Latin1(const std::string& s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

// An event an assistive technology would be sent.
struct SeenEvent {
    QAccessible::Event type;
    QObject* object;
    QVariant value;
};

// Every interface under root, depth first, in child order.
void Walk(QAccessibleInterface* root, std::vector<QAccessibleInterface*>& out) {
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        if (child == nullptr) continue;
        out.push_back(child);
        Walk(child, out);
    }
}

std::vector<QAccessibleInterface*> Descendants(QObject* object) {
    std::vector<QAccessibleInterface*> all;
    Walk(QAccessible::queryAccessibleInterface(object), all);
    return all;
}

// What a screen reader offers: the interfaces that are not invisible, of a role.
std::vector<QAccessibleInterface*> Shown(QObject* root, QAccessible::Role role) {
    std::vector<QAccessibleInterface*> found;
    for (QAccessibleInterface* iface : Descendants(root)) {
        if (iface->role() == role && !iface->state().invisible) found.push_back(iface);
    }
    return found;
}

QAccessibleInterface* ButtonNamed(QObject* root, const QString& name) {
    QAccessibleInterface* found = nullptr;
    for (QAccessibleInterface* iface : Shown(root, QAccessible::Button)) {
        if (iface->text(QAccessible::Name) != name) continue;
        if (found != nullptr)
            return nullptr;  // two buttons of one name: a screen reader cannot tell them apart
        found = iface;
    }
    return found;
}

struct Window {
    Window() {
        ShellEnvironment env;
        env.pictureFolder = QStringLiteral(TORVANE_FACE_DIR);
        env.screenHeight = 1080;
        env.availableScreen = QSize(4000, 1080);
        env.critical = [](const QString&, const QString& text) { QFAIL(qPrintable(text)); };
        env.confirm = [](const QString&, const QString&) { return true; };
        env.wait = [](int) {};  // the press flash needs no time here
        // Qt hands the events to its update handler only while a screen reader listens, which the offscreen
        // platform never has: the window's hook records them.
        env.accessibilityUpdate = [this](QAccessibleEvent* event) {
            QVariant value;
            if (event->type() == QAccessible::ValueChanged)
                value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
            events.push_back({event->type(), event->object(), value});
        };
        window = std::make_unique<PictureWindow>(store, env);
    }
    bool start() {
        if (!window->startUp()) return false;
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }
    QAccessibleInterface* display() const {
        const std::vector<QAccessibleInterface*> texts = Shown(window.get(), QAccessible::StaticText);
        for (QAccessibleInterface* iface : texts) {
            if (iface->object() == window->view()->readout()) return iface;
        }
        return nullptr;
    }
    QString reading() const { return Latin1(DisplayReading(window->engine().DisplayFields())); }

    MemorySettingsStore store;
    std::vector<SeenEvent> events;
    std::unique_ptr<PictureWindow> window;
};

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
  private slots:
    void everyKeyIsANamedButton();
    void displayIsOneTextAndTheRestIsDrawing();
    void pressingThroughTheActionChangesTheDisplay_data();
    void pressingThroughTheActionChangesTheDisplay();
    void keyDescriptionsFollowTheKeyboardMap();
    void tapeRowsAndHeadingAreReadable();
};

void AccessibilityTest::everyKeyIsANamedButton() {
    Window w;
    QVERIFY(w.start());
    // With the hot-key marks shown, each key is still one button: the marks are drawings.
    w.window->showHotKeysCommand();
    QVERIFY(w.window->hotKeysChecked());
    for (int code : FaceKeyCodes()) {
        const QString name = Latin1(KeyName(code));
        QAccessibleInterface* key = ButtonNamed(w.window.get(), name);
        QVERIFY2(key, qPrintable(name));
        QCOMPARE(key->object(), static_cast<QObject*>(w.window->view()->hotSpot(code)));
        QCOMPARE(key->text(QAccessible::Description), Latin1(KeyDescription(w.window->keyMap(), code, U'.')));
        QVERIFY(key->actionInterface());
        QVERIFY(key->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // Where the key is drawn, in screen coordinates.
        const HotSpot* spot = w.window->view()->hotSpot(code);
        QCOMPARE(key->rect(), QRect(spot->mapToGlobal(QPoint(0, 0)), spot->size()));
    }
    // The keys and the reset spot, nothing more.
    QCOMPARE(Shown(w.window->view(), QAccessible::Button).size(), FaceKeyCodes().size() + 1);
    QVERIFY(ButtonNamed(w.window.get(), QStringLiteral("Reset")));
    // A screen reader walks the keys row by row: Off and On/C first, then Cut Speed .. Thread Size.
    const std::vector<QAccessibleInterface*> buttons = Shown(w.window->view(), QAccessible::Button);
    QStringList order;
    for (QAccessibleInterface* b : buttons) order << b->text(QAccessible::Name);
    QCOMPARE(order.mid(1, 4), (QStringList{QStringLiteral("Off"), QStringLiteral("On/C"),
                                           QStringLiteral("Cut Speed"), QStringLiteral("RPM")}));
    QCOMPARE(order.back(), QStringLiteral("Plus"));
}

void AccessibilityTest::displayIsOneTextAndTheRestIsDrawing() {
    Window w;
    QVERIFY(w.start());
    w.window->typeText("12.5", false);
    QTRY_COMPARE(w.window->view()->readout()->reading(), QStringLiteral("12.5"));
    // The display is the view's one readable text; the picture and the four display elements are hidden.
    const std::vector<QAccessibleInterface*> texts = Shown(w.window->view(), QAccessible::StaticText);
    QCOMPARE(texts.size(), std::size_t{1});
    QAccessibleInterface* display = w.display();
    QVERIFY(display);
    QCOMPARE(display->text(QAccessible::Name), QStringLiteral("12.5"));
    QCOMPARE(display->text(QAccessible::Value), QStringLiteral("12.5"));
    QVERIFY(display->state().readOnly);
    for (int field = 0; field < 4; ++field) {
        QAccessibleInterface* element =
            QAccessible::queryAccessibleInterface(w.window->view()->element(field));
        QVERIFY(element->state().invisible);
        QVERIFY(element->text(QAccessible::Name).isEmpty());
    }
    // With a press outline and the hot-key marks on the picture, a screen reader still finds only the display
    // and the buttons.
    w.window->showHotKeysCommand();
    w.window->view()->showOutline(keys::kKey7, true);
    QVERIFY(w.window->view()->outline(keys::kKey7)->isVisible());
    for (QAccessibleInterface* iface : Descendants(w.window->view())) {
        if (iface->state().invisible) continue;
        QVERIFY2(iface->role() == QAccessible::Button || iface->object() == w.window->view()->readout(),
                 qPrintable(iface->object()->objectName()));
    }
}

void AccessibilityTest::pressingThroughTheActionChangesTheDisplay_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("reading");
    auto names = [](std::initializer_list<int> codes) {
        QStringList list;
        for (int code : codes) list << Latin1(KeyName(code));
        return list;
    };
    using namespace keys;
    QTest::newRow("sum") << names({kKey1, kKey2, kKeyPlus, kKey3, kKeyEquals}) << QStringLiteral("15.");
    QTest::newRow("negative") << names({kKey2, kKeyMinus, kKey5, kKeyEquals}) << QStringLiteral("-3.");
    QTest::newRow("mixed fraction") << names({kKey3, kKeyInch, kKey3, kKeyFractionBar, kKey4, kKeyEquals})
                                    << QStringLiteral("3. 3/4, INCH");
    QTest::newRow("error") << names({kKey5, kKeyPlus, kKey1, kKey0, kKeyInch, kKeyPercent})
                           << QStringLiteral("DIM, Error");
}

void AccessibilityTest::pressingThroughTheActionChangesTheDisplay() {
    QFETCH(QStringList, keys);
    QFETCH(QString, reading);
    Window w;
    QVERIFY(w.start());
    QAccessibleInterface* display = w.display();
    QVERIFY(display);
    QObject* readout = w.window->view()->readout();
    QTRY_COMPARE(display->text(QAccessible::Value), w.reading());
    for (const QString& name : keys) {
        QAccessibleInterface* key = ButtonNamed(w.window.get(), name);
        QVERIFY2(key, qPrintable(name));
        const QString before = display->text(QAccessible::Value);
        QSignalSpy reported(w.window.get(), &PictureWindow::keyReported);
        w.events.clear();
        key->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The key goes through the window's press, as a click does.
        QTRY_COMPARE(reported.count(), 1);
        QTRY_COMPARE(display->text(QAccessible::Value), w.reading());
        QCoreApplication::processEvents();
        // A changed display is announced once, with its new reading; the blank steps of its update are not.
        int valueChanges = 0;
        int nameChanges = 0;
        for (const SeenEvent& e : w.events) {
            if (e.object != readout) continue;
            if (e.type == QAccessible::NameChanged) ++nameChanges;
            if (e.type != QAccessible::ValueChanged) continue;
            ++valueChanges;
            QCOMPARE(e.value.toString(), w.reading());
        }
        const int expected = w.reading() == before ? 0 : 1;
        QCOMPARE(valueChanges, expected);
        QCOMPARE(nameChanges, expected);
    }
    QCOMPARE(display->text(QAccessible::Value), reading);
}

void AccessibilityTest::keyDescriptionsFollowTheKeyboardMap() {
    Window w;
    QVERIFY(w.start());
    QAccessibleInterface* seven = ButtonNamed(w.window.get(), QStringLiteral("7"));
    QVERIFY(seven);
    QCOMPARE(seven->text(QAccessible::Description), QStringLiteral("Second function: Feet. Keyboard: 7."));
    KeyMap map = w.window->keyMap();
    map[keys::kKey7] = 'q';
    w.window->setKeyMap(map);
    QCOMPARE(seven->text(QAccessible::Description), QStringLiteral("Second function: Feet. Keyboard: q."));
}

void AccessibilityTest::tapeRowsAndHeadingAreReadable() {
    Window w;
    w.store.Put("Settings", "ViewTape", "True");
    QVERIFY(w.start());
    w.window->typeText("12+3=", false);
    TapeWindow* tape = w.window->tapeWindow();
    auto* heading = tape->findChild<QPlainTextEdit*>(QStringLiteral("txtCompany"));
    QVERIFY(heading);
    QCOMPARE(QAccessible::queryAccessibleInterface(heading)->text(QAccessible::Name),
             QStringLiteral("Heading"));

    auto* grid = tape->findChild<QTableView*>(QStringLiteral("grdRecord"));
    QVERIFY(grid);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Tape"));
    QAccessibleTableInterface* cells = table->tableInterface();
    QVERIFY(cells);
    QCOMPARE(cells->rowCount(), grid->model()->rowCount());
    QVERIFY(cells->rowCount() >= 3);
    // Every cell reads as the grid shows it; the rows hold the operands and the total.
    QStringList values;
    for (int row = 0; row < cells->rowCount(); ++row) {
        for (int column = 0; column < cells->columnCount(); ++column) {
            QAccessibleInterface* cell = cells->cellAt(row, column);
            QVERIFY(cell);
            const QString shown = grid->model()->index(row, column).data().toString();
            QCOMPARE(cell->text(QAccessible::Name), shown);
            if (column == 0) values << shown.trimmed();
        }
    }
    QVERIFY2(values.contains(QStringLiteral("12.")) && values.contains(QStringLiteral("3.")) &&
                 values.contains(QStringLiteral("15.")),
             qPrintable(values.join(QLatin1Char('|'))));
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
