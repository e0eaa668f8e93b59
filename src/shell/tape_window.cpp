#include "shell/tape_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/settings_keys.h"
#include "journal/tape_text.h"
#include "shell/picture_window.h"

namespace torvane::shell {
namespace {

QString Utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The window's size in pixels (5500 by 8472 twips at 15 twips a pixel).
constexpr int kWindowWidth = 367;
constexpr int kWindowHeight = 565;
constexpr std::array<int, 4> kColumnPercent{20, 40, 20, 20};
constexpr std::array<Qt::Alignment::Int, 4> kColumnAlignment{
    Qt::AlignRight | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter,
    Qt::AlignLeft | Qt::AlignVCenter};
const QColor kPlaceholderGrey(0xB0, 0xB0, 0xB0);

}  // namespace

TapeModel::TapeModel(const ExpandedTape& tape, QObject* parent) : QAbstractTableModel(parent), tape_(tape) {
    shownRows_ = static_cast<int>(tape_.Rows().size());
}

int TapeModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shownRows_ + 1;
}

int TapeModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 4;
}

QVariant TapeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::TextAlignmentRole) return kColumnAlignment[static_cast<std::size_t>(index.column())];
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    return Utf8(TapeCell(tape_.Rows(), static_cast<std::size_t>(index.row()),
                         static_cast<std::size_t>(index.column())));
}

void TapeModel::rowsChanged(std::size_t first) {
    const int rows = static_cast<int>(tape_.Rows().size());
    if (rows < shownRows_) {
        beginResetModel();
        shownRows_ = rows;
        endResetModel();
        return;
    }
    if (rows > shownRows_) {
        // The empty receiving row takes the first new row's text; the rest are inserted after it.
        beginInsertRows({}, shownRows_ + 1, rows);
        const int before = shownRows_;
        shownRows_ = rows;
        endInsertRows();
        first = std::min(first, static_cast<std::size_t>(before));
    }
    const int from = std::min(static_cast<int>(first), shownRows_);
    emit dataChanged(index(from, 0), index(shownRows_, 3));
}

TapeWindow::TapeWindow(SettingsStore& settings, ExpandedTape& tape, TapeEnvironment environment,
                       QWidget* parent)
    : QWidget(parent, Qt::Window), settings_(settings), tape_(tape), env_(std::move(environment)) {
    setObjectName(QStringLiteral("frmTape"));
    setWindowTitle(QString::fromLatin1(kWindowTitle));
    if (!env_.confirm) {
        env_.confirm = [this](const QString& title, const QString& text) {
            return QMessageBox::question(this, title, text, QMessageBox::Ok | QMessageBox::Cancel) ==
                   QMessageBox::Ok;
        };
    }
    if (!env_.saveFileName) {
        env_.saveFileName = [this](const QString& title, const QString& folder, const QString& filter) {
            QFileDialog dialog(this, title, folder, filter);
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setDefaultSuffix(QStringLiteral("txt"));
            return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                       ? dialog.selectedFiles().front()
                       : QString();
        };
    }
    if (!env_.choosePrinter) {
        env_.choosePrinter = [this](QPrinter& printer) {
            QPrintDialog dialog(&printer, this);
            return dialog.exec() == QDialog::Accepted;
        };
    }
    if (!env_.warn) {
        env_.warn = [this](const QString& title, const QString& text) {
            QMessageBox::warning(this, title, text);
        };
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 8);
    auto* menus = new QMenuBar(this);
    layout->setMenuBar(menus);
    QMenu* file = menus->addMenu(QStringLiteral("&File"));
    auto add = [this](QMenu* menu, const QString& caption, const QString& name, auto slot) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(file, QStringLiteral("&Save"), QStringLiteral("mnuSave"), [this] { saveCommand(); });
    add(file, QStringLiteral("&Print"), QStringLiteral("mnuPrint"), [this] { printTape(); });
    actGridlines_ = add(file, QStringLiteral("View &Gridlines"), QStringLiteral("mnuGridlines"),
                        [this] { gridlinesCommand(); });
    actGridlines_->setCheckable(true);
    QMenu* edit = menus->addMenu(QStringLiteral("&Edit"));
    add(edit, QStringLiteral("&Copy"), QStringLiteral("mnuCopy"), [this] { copyCommand(); });
    add(edit, QStringLiteral("Select &All"), QStringLiteral("mnuSelectAll"), [this] { selectAllCommand(); });

    heading_ = new QPlainTextEdit(this);
    heading_->setObjectName(QStringLiteral("txtCompany"));
    heading_->setAccessibleName(QStringLiteral("Heading"));
    heading_->setFont(QFont(QStringLiteral("Arial"), 12));
    heading_->setFixedHeight(QFontMetrics(heading_->font()).lineSpacing() * 2 + 12);
    heading_->installEventFilter(this);
    connect(heading_, &QPlainTextEdit::textChanged, this, [this] { colourHeading(); });
    layout->addWidget(heading_);

    // The grid sits at the bottom of its space and grows upward with the tape.
    gridSpace_ = new QWidget(this);
    auto* space = new QVBoxLayout(gridSpace_);
    space->setContentsMargins(0, 0, 0, 0);
    space->addStretch(1);
    model_ = new TapeModel(tape_, this);
    grid_ = new QTableView(gridSpace_);
    grid_->setObjectName(QStringLiteral("grdRecord"));
    grid_->setAccessibleName(QStringLiteral("Tape"));
    grid_->setModel(model_);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setMinimumSectionSize(1);
    grid_->verticalHeader()->setDefaultSectionSize(QFontMetrics(grid_->font()).height() + 4);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setWordWrap(false);
    space->addWidget(grid_);
    layout->addWidget(gridSpace_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    clearButton_ = new QPushButton(QStringLiteral("Clear Tape"), this);
    clearButton_->setObjectName(QStringLiteral("cmdClear"));
    printButton_ = new QPushButton(QStringLiteral("Print"), this);
    printButton_->setObjectName(QStringLiteral("cmdPrint"));
    connect(clearButton_, &QPushButton::clicked, this, [this] { clearCommand(); });
    connect(printButton_, &QPushButton::clicked, this, [this] { printTape(); });
    buttons->addWidget(clearButton_);
    buttons->addSpacing(clearButton_->sizeHint().width() / 20);
    buttons->addWidget(printButton_);
    layout->addLayout(buttons);

    tape_.SetChangedHandler([this](std::size_t first) { rowsChanged(first); });
    resize(kWindowWidth, kWindowHeight);
    setFixedHeight(kWindowHeight);
    growGrid();
}

void TapeWindow::loadSettings() {
    heading_->setPlainText(QString::fromLatin1(setting(Setting::CompanyInfo)));
    colourHeading();
    applyGridlines(setting(Setting::GridView) == kSettingTrue);
}

std::string TapeWindow::setting(Setting key) const {
    try {
        return settings_.Get(kSettingsSection, SettingName(key));
    } catch (const std::exception&) {
        return std::string(SettingRow(key).value);
    }
}

void TapeWindow::putSetting(Setting key, std::string_view value) {
    try {
        settings_.Put(kSettingsSection, SettingName(key), value);
    } catch (const std::exception&) {
        // The store keeps the value and writes it with its next change; the picture window tells the user.
    }
}

std::string TapeWindow::headingText() const {
    return heading_->toPlainText().toStdString();
}

void TapeWindow::colourHeading() {
    const bool placeholder = heading_->toPlainText() == QString::fromLatin1(kTapeHeadingPlaceholder.data(),
                                                                            kTapeHeadingPlaceholder.size());
    QPalette palette = heading_->palette();
    palette.setColor(QPalette::Text, placeholder ? kPlaceholderGrey : QColor(Qt::black));
    heading_->setPalette(palette);
}

bool TapeWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == heading_) {
        if (event->type() == QEvent::FocusIn && !IsOwnHeading(headingText()) &&
            !heading_->toPlainText().isEmpty()) {
            // Typing replaces the placeholder.
            heading_->selectAll();
        } else if (event->type() == QEvent::KeyRelease) {
            putSetting(Setting::CompanyInfo, heading_->toPlainText().toLatin1().toStdString());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TapeWindow::rowsChanged(std::size_t first) {
    model_->rowsChanged(first);
    // A cell wider than its column widens the column.
    const QFontMetrics metrics(grid_->font());
    for (std::size_t row = first; row < tape_.Rows().size(); ++row) {
        for (int column = 0; column < 3; ++column) {
            const int wide = metrics.horizontalAdvance(
                                 Utf8(TapeCell(tape_.Rows(), row, static_cast<std::size_t>(column)))) +
                             8;
            if (wide > grid_->columnWidth(column)) grid_->setColumnWidth(column, wide);
        }
    }
    growGrid();
}

void TapeWindow::growGrid() {
    const int rows = model_->rowCount();
    const int wanted = grid_->verticalHeader()->defaultSectionSize() * rows + 2 * grid_->frameWidth();
    grid_->setFixedHeight(
        std::min(wanted, std::max(gridSpace_->height(), grid_->verticalHeader()->defaultSectionSize() + 2)));
    grid_->scrollToBottom();
}

void TapeWindow::setColumnWidths() {
    const int width = grid_->viewport()->width();
    for (int column = 0; column < 4; ++column) {
        grid_->setColumnWidth(column, width * kColumnPercent[static_cast<std::size_t>(column)] / 100);
    }
}

void TapeWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    setColumnWidths();
    growGrid();
}

void TapeWindow::clearCommand() {
    if (!env_.confirm(QString::fromLatin1(kWindowTitle), QStringLiteral("Clear tape?"))) return;
    tape_.Clear();
    resize(kWindowWidth, height());
    setColumnWidths();
}

bool TapeWindow::saveCommand() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString name = env_.saveFileName(QStringLiteral("Save Tape"), folder,
                                           QStringLiteral("Text Files (*.txt);;All files (*.*)"));
    if (name.isEmpty()) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::string text = TapeFileText(tape_.Rows(), headingText(), "\r\n");
    QFile file(name);
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    ok = ok && file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
    ok = file.flush() && ok;
    file.close();
    ok = ok && file.error() == QFileDevice::NoError;
    QApplication::restoreOverrideCursor();
    if (!ok)
        env_.warn(QStringLiteral("Error"), QStringLiteral("Cannot open file.") + QLatin1Char('\n') + name);
    return ok;
}

bool TapeWindow::printTape() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Tape"));
    if (!env_.choosePrinter(printer)) return false;
    return printTo(printer);
}

bool TapeWindow::printTo(QPrinter& printer) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QPainter painter;
    bool ok = painter.begin(&printer);
    if (ok) {
        const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
        const QRectF area(0, 0, page.width(), page.height());
        QFont headingFont(QStringLiteral("Arial"), 13);
        QFont rowFont(QStringLiteral("Arial"), 9);
        const QFontMetricsF headingMetrics(headingFont, &printer);
        const QFontMetricsF rowMetrics(rowFont, &printer);
        const double line = rowMetrics.lineSpacing();

        // The heading is wrapped to about 7.6 inches, or the page when it is narrower.
        std::vector<std::string> heading;
        if (IsOwnHeading(headingText())) {
            const double limit = std::min(area.width(), 730.0 * printer.resolution() / 96.0);
            heading = WrapWords(headingText(), limit, [&](std::string_view s) {
                return headingMetrics.horizontalAdvance(Utf8(std::string(s)));
            });
        }
        const std::string header = setting(Setting::TapePrintingHeader);
        const std::string footer = setting(Setting::TapePrintingFooter);
        const double top = header.empty() ? 0 : line * 2;
        const double bottom = footer.empty() ? 0 : line * 2;
        const auto perPage = static_cast<std::size_t>(std::max(1.0, (area.height() - top - bottom) / line));
        const double headingHeight =
            heading.empty() ? 0 : headingMetrics.lineSpacing() * (heading.size() + 1);
        const auto perFirstPage =
            static_cast<std::size_t>(std::max(1.0, (area.height() - top - bottom - headingHeight) / line));
        const auto pages = PrintedPages(tape_.Rows(), heading, header, footer, perFirstPage, perPage);

        // Columns like the grid's: value and operator right-aligned, label and note left.
        const double w = area.width() * 0.8;
        const std::array<QRectF, 4> columns{QRectF(0, 0, w * 0.2, line), QRectF(w * 0.23, 0, w * 0.37, line),
                                            QRectF(w * 0.6, 0, w * 0.17, line),
                                            QRectF(w * 0.8, 0, w * 0.2, line)};
        for (std::size_t p = 0; p < pages.size() && ok; ++p) {
            if (p > 0) ok = printer.newPage();
            const PrintedPage& sheet = pages[p];
            double y = 0;
            painter.setFont(rowFont);
            if (!sheet.header.empty())
                painter.drawText(QPointF(0, rowMetrics.ascent()), QString::fromLatin1(sheet.header));
            y = top;
            painter.setFont(headingFont);
            for (const std::string& text : sheet.headingLines) {
                painter.drawText(QPointF(0, y + headingMetrics.ascent()), Utf8(text));
                y += headingMetrics.lineSpacing();
            }
            painter.setFont(rowFont);
            for (const auto& cells : sheet.rows) {
                for (std::size_t c = 0; c < 4; ++c) {
                    painter.drawText(columns[c].translated(0, y), static_cast<int>(kColumnAlignment[c]),
                                     Utf8(cells[c]));
                }
                y += line;
            }
            if (!sheet.footer.empty()) {
                painter.drawText(QPointF(0, area.height() - line + rowMetrics.ascent()),
                                 QString::fromLatin1(sheet.footer));
            }
        }
        ok = painter.end() && ok;
    }
    QApplication::restoreOverrideCursor();
    if (!ok) env_.warn(QStringLiteral("Error"), QStringLiteral("The tape could not be printed."));
    return ok;
}

void TapeWindow::copyCommand() {
    const QItemSelection selection = grid_->selectionModel()->selection();
    if (selection.isEmpty()) return;
    const QItemSelectionRange& range = selection.front();
    const std::string text = TapeCopyText(
        tape_.Rows(), static_cast<std::size_t>(range.top()), static_cast<std::size_t>(range.left()),
        static_cast<std::size_t>(range.bottom()), static_cast<std::size_t>(range.right()));
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(Utf8(text));
}

void TapeWindow::selectAllCommand() {
    grid_->setUpdatesEnabled(false);
    grid_->selectAll();
    grid_->scrollToTop();
    grid_->setUpdatesEnabled(true);
}

void TapeWindow::gridlinesCommand() {
    applyGridlines(!gridlines_);
}

void TapeWindow::applyGridlines(bool on) {
    gridlines_ = on;
    grid_->setShowGrid(on);
    actGridlines_->setChecked(on);
    putSetting(Setting::GridView, on ? kSettingTrue : kSettingFalse);
}

void TapeWindow::closeEvent(QCloseEvent* event) {
    if (!exiting_) {
        putSetting(Setting::ViewTape, kSettingFalse);
        emit closedByUser();
    }
    event->accept();
}

}  // namespace torvane::shell
