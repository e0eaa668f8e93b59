#include "shell/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include "shell/picture_view.h"

namespace torvane::shell {
namespace {

constexpr const char* kDecoration = "torvaneDecoration";

// A key's hot spot: a button named by its legend, described by its second function and keyboard character,
// pressed by the press action as by a click.
class KeyAccessible : public QAccessibleWidget {
  public:
    explicit KeyAccessible(HotSpot* spot) : QAccessibleWidget(spot, QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction() && widget()->isEnabled()) static_cast<HotSpot*>(widget())->press();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// The display: a read-only text whose name and value are its reading.
class DisplayAccessible : public QAccessibleWidget {
  public:
    explicit DisplayAccessible(DisplayReadout* readout)
        : QAccessibleWidget(readout, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
            case QAccessible::Value:
                return static_cast<DisplayReadout*>(widget())->reading();
            case QAccessible::Description:
                return QStringLiteral("Calculator display");
            default:
                return QAccessibleWidget::text(t);
        }
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }
};

// A drawing: present in the tree as its parent's child, but invisible, with no name and nothing to do.
class DecorationAccessible : public QAccessibleWidget {
  public:
    explicit DecorationAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}

    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        return s;
    }
    QStringList actionNames() const override { return {}; }
    void doAction(const QString&) override {}
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) return nullptr;
    if (widget->property(kDecoration).toBool()) return new DecorationAccessible(widget);
    if (auto* readout = qobject_cast<DisplayReadout*>(widget)) return new DisplayAccessible(readout);
    if (auto* spot = qobject_cast<HotSpot*>(widget)) return new KeyAccessible(spot);
    return nullptr;
}

}  // namespace

void InstallAccessibility() {
    QAccessible::installFactory(Factory);
}

void MarkAsDecoration(QWidget* widget) {
    widget->setProperty(kDecoration, true);
}

}  // namespace torvane::shell
