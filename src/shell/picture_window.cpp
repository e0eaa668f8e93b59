#include "shell/picture_window.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <cmath>
#include <iostream>

#include "engine/settings_keys.h"
#include "face/desktop_keys.h"
#include "face/key_map_text.h"
#include "machinist/shop_functions.h"
#include "shell/about_box.h"
#include "shell/bench_window.h"
#include "shell/desktop_open.h"
#include "shell/face_painter.h"
#include "shell/picture_view.h"
#include "shell/shell_fonts.h"
#include "shell/support_window.h"

namespace torvane::shell {

// Hands the engine's display fields, outlines and waits to the window.
class ShellHost : public EngineHost {
  public:
    explicit ShellHost(PictureWindow& window) : window_(window) {}
    void DisplayFieldChanged(int field, const std::string& text) override {
        window_.displayFieldChanged(field, text);
    }
    void Wait(int milliseconds) override { window_.wait(milliseconds); }
    void ShowKeyOutline(int code, bool visible) override { window_.showKeyOutline(code, visible); }
    void KeyReported(int code) override { emit window_.keyReported(code); }
    void FaultReported(std::string_view description) override {
        std::cerr << "torvane: " << description << '\n';
        emit window_.faultReported(
            QString::fromUtf8(description.data(), static_cast<qsizetype>(description.size())));
    }
    void SettingsReported(std::string_view description) override {
        window_.settingsNotice(std::string(description));
    }

  private:
    PictureWindow& window_;
};

namespace {

QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

void WaitWithEvents(int milliseconds) {
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(milliseconds);
    loop.exec();
}

// The character cells of the label, main and fraction fields (the fraction one line of its stack), decimal
// points aside: the segment fonts draw a point between two cells.
constexpr std::array<int, 4> kFieldCells{5, 8, 2, 0};

bool IsSegmentFont(const QString& family) {
    return family == Latin1(kFontSevenSegment) || family == Latin1(kFontFourteenSegment);
}

// The digits of the segment fonts are wider than those of the display fonts they stand in for: the font is
// narrowed where the field's cells would not fit its element.
void FitSegmentFont(QFont& font, int cells, double elementWidth) {
    const double cellWidth = QFontMetricsF(font).horizontalAdvance(QLatin1Char('8'));
    if (cells > 0 && cells * cellWidth > elementWidth) {
        font.setStretch(static_cast<int>(std::floor(100.0 * elementWidth / (cells * cellWidth))));
    }
}

// The fields place their characters in fixed cells. The segment fonts draw a space far narrower than a
// digit and have "!" for a blank cell, so that is what they are given for a space.
QString SegmentCells(QString text) {
    return text.replace(QLatin1Char(' '), QLatin1Char('!'));
}

// The locale's decimal separator, or the point where it is more than one character.
char32_t DecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    return point.size() == 1 ? point.at(0).unicode() : U'.';
}

constexpr std::string_view kTrue = kSettingTrue;
constexpr std::string_view kFalse = kSettingFalse;

}  // namespace

QString FindPictureFolder(const QString& programFolder) {
    const QString probe = QString::fromStdString(PictureFileName("6141", FaceSize::Small));
    const QDir here(programFolder);
    for (const QString& folder :
         {here.path(), QDir::cleanPath(here.filePath(QStringLiteral("../share/torvane")))}) {
        if (QFileInfo::exists(QDir(folder).filePath(probe))) return folder;
    }
    return here.path();
}

QString MissingPictureMessage(const QString& folder) {
    return QStringLiteral(
               "One or more of the required .png files that accompany this program could not be opened.  "
               "They "
               "were looked for in this folder: %1")
        .arg(QDir::toNativeSeparators(folder));
}

QString MissingPictureTitle() {
    return QStringLiteral("Error locating file...");
}

PictureWindow::PictureWindow(SettingsStore& settings, ShellEnvironment environment, QWidget* parent)
    : QMainWindow(parent), settings_(settings), env_(std::move(environment)) {
    if (env_.pictureFolder.isEmpty())
        env_.pictureFolder = FindPictureFolder(QCoreApplication::applicationDirPath());
    // The preference dialog's boxes stand over the dialog, which is above the picture: the hooks as given,
    // before this window's own defaults fill them.
    preferencesEnv_ = {env_.confirm, env_.message};
    if (!env_.critical) {
        env_.critical = [this](const QString& title, const QString& text) {
            QMessageBox::critical(this, title, text);
        };
    }
    if (!env_.confirm) {
        env_.confirm = [this](const QString& title, const QString& text) {
            return QMessageBox::question(this, title, text, QMessageBox::Ok | QMessageBox::Cancel) ==
                   QMessageBox::Ok;
        };
    }
    if (!env_.wait) env_.wait = WaitWithEvents;
    if (!env_.fontUsable) env_.fontUsable = FontUsable;
    if (!env_.accessibilityUpdate) env_.accessibilityUpdate = QAccessible::updateAccessibility;
    if (!env_.message) {
        env_.message = [this](const QString& title, const QString& text) {
            // Over whichever of the program's windows is in front (the support window stays on top).
            QWidget* front = QApplication::activeWindow();
            QMessageBox::warning(front ? front : this, title, text, QMessageBox::Ok);
        };
    }
    if (!env_.openUrl) env_.openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    if (!env_.handlerFor) env_.handlerFor = QueryDefaultHandler;

    host_ = std::make_unique<ShellHost>(*this);
    engine_ = std::make_unique<Engine>(settings_, host_.get(), &tape_);
    machinist::RegisterShopFunctions(*engine_);
    // The locale's decimal separator, when it is one Latin-1 character.
    const QString point = QLocale().decimalPoint();
    if (point.size() == 1 && point.at(0).unicode() < 256) {
        engine_->SetDecimalSeparator(static_cast<char>(point.at(0).unicode()));
    }

    view_ = new PictureView(this);
    setCentralWidget(view_);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connect(view_, &PictureView::keyClicked, this, [this](int code) { pressKey(code, true); });
    connect(view_, &PictureView::resetClicked, this, [this] { engine_->HardwareReset(); });
    connect(view_, &PictureView::pixelRatioChanged, this, [this] { loadSharpPicture(); });
    setWindowTitle(QString::fromLatin1(kWindowTitle));
    buildMenus();

    // The tape window stands beside the picture and follows it when it is dragged.
    tapeWindow_ = new TapeWindow(settings_, tape_, env_.tape, this);
    connect(tapeWindow_, &TapeWindow::closedByUser, this, [this] { actExpandedTape_->setChecked(false); });
    moveTimer_ = new QTimer(this);
    moveTimer_->setInterval(50);
    connect(moveTimer_, &QTimer::timeout, this, [this] {
        if (pos() != lastPlace_) follow();
    });

    // Typed characters reach the calculator even when the menu bar holds the keyboard without an open menu
    // (after Alt, or a menu closed with Escape): its mnemonics would otherwise take the calculator's letters.
    menuBar()->installEventFilter(this);
}

PictureWindow::~PictureWindow() {
    // The bench and the tape window read the engine and the tape, which go with this window's members.
    delete bench_;
    delete tapeWindow_;
}

void PictureWindow::buildMenus() {
    auto add = [this](QMenu* menu, const QString& caption, const QString& name, auto slot) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    add(file, QStringLiteral("&Reset Calculator"), QStringLiteral("mnuReset"), [this] { resetCommand(); });
    add(file, QStringLiteral("&Print Expanded Tape"), QStringLiteral("mnuPrintTape"), [this] {
        tapeWindow_->printTape();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    add(file, QStringLiteral("E&xit"), QStringLiteral("mnuExit"), [this] { close(); });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    add(edit, QStringLiteral("&Copy"), QStringLiteral("mnuCopy"), [this] {
        copyCommand();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    add(edit, QStringLiteral("&Paste"), QStringLiteral("mnuPaste"), [this] {
        pasteCommand();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));

    QMenu* calc = menuBar()->addMenu(QStringLiteral("&Calculator"));
    actStandard_ = add(calc, QStringLiteral("&Torvane"), QStringLiteral("mnuTorvane"),
                       [this] { modelCommand(kModel6141); });
    actInternational_ = add(calc, QStringLiteral("Torvane &International"),
                            QStringLiteral("mnuInternational"), [this] { modelCommand(kModel6145); });
    actStandard_->setCheckable(true);
    actInternational_->setCheckable(true);

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    fontMenu_ = view->addMenu(QStringLiteral("&Font"));
    fontMenu_->menuAction()->setObjectName(QStringLiteral("mnuFont"));
    actFont_[0] = add(fontMenu_, QStringLiteral("&Calculator"), QStringLiteral("mnuFontCalculator"),
                      [this] { fontCommand(DisplayFont::Calculator); });
    actFont_[1] = add(fontMenu_, QStringLiteral("&Arial"), QStringLiteral("mnuFontArial"),
                      [this] { fontCommand(DisplayFont::Arial); });
    QMenu* sizes = view->addMenu(QStringLiteral("Si&ze"));
    actSize_[0] = add(sizes, QStringLiteral("&Small"), QStringLiteral("mnuMedium"),
                      [this] { sizeCommand(FaceSize::Small); });
    actSize_[1] = add(sizes, QStringLiteral("&Medium"), QStringLiteral("mnuLarge"),
                      [this] { sizeCommand(FaceSize::Medium); });
    actSize_[2] = add(sizes, QStringLiteral("&Large"), QStringLiteral("mnuHuge"),
                      [this] { sizeCommand(FaceSize::Large); });
    for (QAction* a : actFont_) a->setCheckable(true);
    for (QAction* a : actSize_) a->setCheckable(true);
    add(view, QStringLiteral("&Preferences"), QStringLiteral("mnuPreferences"),
        [this] { preferencesCommand(); });
    actExpandedTape_ = add(view, QStringLiteral("&Expanded Tape"), QStringLiteral("mnuExpandedTape"),
                           [this] { expandedTapeCommand(); });
    actExpandedTape_->setCheckable(true);
    actAlwaysOnTop_ = add(view, QStringLiteral("&Always on Top"), QStringLiteral("mnuAlwaysOnTop"),
                          [this] { alwaysOnTopCommand(); });
    actAlwaysOnTop_->setCheckable(true);
    actShowHotKeys_ = add(view, QStringLiteral("&Show Hot Keys"), QStringLiteral("mnuShowHotKeys"),
                          [this] { showHotKeysCommand(); });
    actShowHotKeys_->setCheckable(true);
    // The developer bench: a menu entry shown with --bench, and Ctrl+Shift+B on the picture at any time.
    actBench_ =
        add(view, QStringLiteral("Developer &Bench"), QStringLiteral("mnuBench"), [this] { openBench(); });
    actBench_->setVisible(false);
    auto* benchKey = new QAction(this);
    benchKey->setObjectName(QStringLiteral("actBenchShortcut"));
    benchKey->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B));
    connect(benchKey, &QAction::triggered, this, [this] { openBench(); });
    addAction(benchKey);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    add(help, QStringLiteral("&Technical Support"), QStringLiteral("mnuTechSupport"),
        [this] { technicalSupportCommand(); });
    actUserGuide_ = add(help, QStringLiteral("&User Guide"), QStringLiteral("mnuUserGuide"),
                        [this] { userGuideCommand(GuideLanguage::English); });
    userGuideMenu_ = help->addMenu(QStringLiteral("&User Guide"));
    userGuideMenu_->menuAction()->setObjectName(QStringLiteral("mnuUserGuideLanguages"));
    add(userGuideMenu_, QStringLiteral("&English"), QStringLiteral("mnuUserGuideEnglish"),
        [this] { userGuideCommand(GuideLanguage::English); });
    add(userGuideMenu_, QStringLiteral("&French"), QStringLiteral("mnuUserGuideFrench"),
        [this] { userGuideCommand(GuideLanguage::French); });
    add(userGuideMenu_, QStringLiteral("&German"), QStringLiteral("mnuUserGuideGerman"),
        [this] { userGuideCommand(GuideLanguage::German); });
    add(userGuideMenu_, QStringLiteral("&Spanish"), QStringLiteral("mnuUserGuideSpanish"),
        [this] { userGuideCommand(GuideLanguage::Spanish); });
    userGuideMenu_->menuAction()->setVisible(false);
    add(help, QStringLiteral("&Software Help"), QStringLiteral("mnuSoftwareHelp"),
        [this] { softwareHelpCommand(); });
    add(help, QStringLiteral("&Feedback"), QStringLiteral("mnuFeedback"), [this] { feedbackCommand(); });
    // Opens the help page's section on installing a PDF viewer from the distribution.
    add(help, QStringLiteral("A&dd a PDF Viewer"), QStringLiteral("mnuAddReader"),
        [this] { addViewerCommand(); });
    add(help, QStringLiteral("&About"), QStringLiteral("mnuAbout"), [this] { aboutCommand(); });
}

double PictureWindow::screenHeight() const {
    if (env_.screenHeight > 0) return env_.screenHeight;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 0;
}

QSize PictureWindow::availableScreen() const {
    if (!env_.availableScreen.isEmpty()) return env_.availableScreen;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize();
}

bool PictureWindow::modelPicturesReadable(std::string_view model) const {
    for (FaceSize s : kFaceSizes)
        if (!pictureReadable(model, s)) return false;
    return true;
}

bool PictureWindow::fontUsable(std::string_view family) const {
    return env_.fontUsable(Latin1(family));
}

void PictureWindow::reportSettingsFailure(const std::exception& e) {
    settingsNotice(e.what());
}

void PictureWindow::settingsNotice(const std::string& text) {
    ++settingsReports_;
    if (text == lastSettingsNotice_) return;
    lastSettingsNotice_ = text;
    std::cerr << "torvane: " << text << '\n';
    if (settingsNotice_ == nullptr) {
        settingsNotice_ = new QLabel(this);
        settingsNotice_->setObjectName(QStringLiteral("lblSettingsNotice"));
        settingsNotice_->setWordWrap(true);
        settingsNotice_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        statusBar()->addWidget(settingsNotice_, 1);
    }
    settingsNotice_->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    settingsNotice_->setAccessibleName(settingsNotice_->text());
    statusBar()->show();
    emit settingsNoticeShown(settingsNotice_->text());
}

QString PictureWindow::settingsNoticeText() const {
    return settingsNotice_ ? settingsNotice_->text() : QString();
}

std::string PictureWindow::getSetting(Setting key) const {
    return settings_.Get(kSettingsSection, SettingName(key));
}

void PictureWindow::putSetting(Setting key, std::string_view value) {
    try {
        settings_.Put(kSettingsSection, SettingName(key), value);
    } catch (const std::exception& e) {
        // The store keeps the value and writes it with its next change.
        reportSettingsFailure(e);
    }
}

bool PictureWindow::startUp() {
    // The picture window's own load: hot-key marks, the size menu, the keyboard map, the first picture.
    hotKeys_ = getSetting(Setting::Hotkeys) == kTrue;
    actShowHotKeys_->setChecked(hotKeys_);
    view_->setMarksVisible(hotKeys_);
    for (FaceSize s : kFaceSizes) {
        actSize_[static_cast<std::size_t>(static_cast<int>(s) - 1)]->setEnabled(
            SizeOffered(s, screenHeight()));
    }
    // The keyboard map saved from the key-map window; a damaged one is told and the default map used.
    KeyMap startMap = DefaultKeyMap();
    if (const std::string saved = getSetting(Setting::KeyMap); !saved.empty()) {
        std::string problem;
        if (const auto map = ParseKeyMapText(saved, &problem)) {
            startMap = *map;
        } else {
            settingsNotice(
                "The saved keyboard map (KeyMap) is not used, so the keys answer their default "
                "characters. " +
                problem);
        }
    }
    setKeyMap(startMap);
    // The pictures must be there: the first one's header is read (decoding a picture that is replaced at once
    // would cost the start-up several milliseconds). A picture that fails later ends the program the same
    // way.
    if (!pictureReadable(kModel6141, FaceSize::Medium)) {
        pictureMissing();
        return false;
    }

    // The engine's start: saved state, the saved model (standard first), On/C when the display is blank.
    engine_->StartUp();
    tapeWindow_->loadSettings();
    const std::string savedSize = getSetting(Setting::Size);
    const DisplayFont savedFont = FontFromSetting(getSetting(Setting::Font));
    std::string_view model = engine_->CalculatorModel() == kModel6145 ? kModel6145 : kModel6141;
    // A saved model whose pictures cannot be read gives way to the other model, so that a start never fails
    // on it for good.
    const std::string_view other = model == kModel6145 ? kModel6141 : kModel6145;
    if (!modelPicturesReadable(model) && modelPicturesReadable(other)) {
        const QString text =
            QStringLiteral(
                "The pictures of the %1 could not be opened (looked for in %2); the "
                "%3 is shown.")
                .arg(Latin1(model), QDir::toNativeSeparators(env_.pictureFolder), Latin1(other));
        statusMessage(text);
        std::cerr << "torvane: " << text.toStdString() << '\n';
        engine_->SelectCalculatorModel(other);
        model = other;
    }
    if (!applyModelToShell(model)) return false;

    if (!sizeCommand(FaceSize::Small)) return false;
    fontCommand(savedFont);
    // The saved size only where it fits the screen's free area, else the largest that does.
    const QSize area = availableScreen();
    const double chrome = menuBar()->sizeHint().height() + style()->pixelMetric(QStyle::PM_TitleBarHeight);
    FaceSize size = SizeFromSetting(savedSize, screenHeight());
    if (area.isValid()) size = LargestFittingSize(size, area.width(), area.height(), chrome);
    if (!sizeCommand(size)) return false;

    // Centred across the screen, 20 pixels below its top.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        adjustSize();
        move(area.left() + (area.width() - frameGeometry().width()) / 2, area.top() + 20);
    }
    return true;
}

bool PictureWindow::modelCommand(std::string_view model) {
    // The model is saved only once its pictures are known to be there.
    if (!modelPicturesReadable(model)) {
        pictureMissing();
        return false;
    }
    engine_->SelectCalculatorModel(model);
    return applyModelToShell(model);
}

bool PictureWindow::applyModelToShell(std::string_view model) {
    const bool international = model == kModel6145;
    actUserGuide_->setVisible(!international);
    userGuideMenu_->menuAction()->setVisible(international);
    actShowHotKeys_->setEnabled(!international);
    view_->setMarksVisible(!international && hotKeys_);

    model_ = std::string(model);
    actStandard_->setChecked(!international);
    actInternational_->setChecked(international);
    if (!loadPicture(model_, size_)) return false;
    setWindowTitle(QString::fromLatin1(kWindowTitle));

    // The saved shell preferences end in their saved state.
    const bool onTop = getSetting(Setting::AlwaysOnTop) == kTrue;
    if (onTop != alwaysOnTop_) alwaysOnTopCommand();
    actExpandedTape_->setChecked(getSetting(Setting::ViewTape) == kTrue);
    setTapeShown(actExpandedTape_->isChecked());
    tapeWindow_->setWindowTitle(QString::fromLatin1(kWindowTitle));
    return true;
}

bool PictureWindow::sizeCommand(FaceSize size) {
    size_ = size;
    for (FaceSize s : kFaceSizes)
        actSize_[static_cast<std::size_t>(static_cast<int>(s) - 1)]->setChecked(s == size);
    fontResize(size);
    if (!loadPicture(model_, size)) return false;
    view_->placeFor(size);
    putSetting(Setting::Size, SizeSettingText(size));
    adjustSize();
    return true;
}

QString PictureWindow::pictureFile(std::string_view model, FaceSize size, int pixelRatio) const {
    return QDir(env_.pictureFolder)
        .filePath(QString::fromStdString(PictureFileName(model, size, pixelRatio)));
}

bool PictureWindow::pictureReadable(std::string_view model, FaceSize size) const {
    QImageReader reader(pictureFile(model, size));
    return reader.canRead() && reader.size().isValid();
}

bool PictureWindow::loadPicture(std::string_view model, FaceSize size) {
    const QString file = pictureFile(model, size);
    QPixmap picture;
    if (!picture.load(file)) {
        pictureMissing();
        return false;
    }
    view_->setPicture(picture);
    loadSharpPicture();
    return true;
}

void PictureWindow::loadSharpPicture() {
    const qreal screenRatio = view_->devicePixelRatioF();
    const int wanted = FacePixelRatioFor(screenRatio);
    if (wanted <= 1) {
        view_->setSharpPicture({}, screenRatio);
        return;
    }
    // A ratio between whole numbers (1.25, 1.5) has no picture of its own: the face is drawn for it now, from
    // the same layout and painter as the pictures.
    if (!qFuzzyCompare(screenRatio, static_cast<qreal>(wanted))) {
        view_->setSharpPicture(QPixmap::fromImage(PaintFace(model_, size_, screenRatio)), screenRatio);
        return;
    }
    // The picture drawn for the ratio, else for a lower one.
    for (int ratio = wanted; ratio > 1; --ratio) {
        QImage image(pictureFile(model_, size_, ratio));
        if (image.isNull()) continue;
        image.setDevicePixelRatio(ratio);
        view_->setSharpPicture(QPixmap::fromImage(image), screenRatio);
        return;
    }
    std::cerr << "torvane: no picture drawn for a device pixel ratio of " << screenRatio
              << " was found; the plain one is enlarged\n";
    view_->setSharpPicture({}, screenRatio);
}

void PictureWindow::pictureMissing() {
    failed_ = true;
    env_.critical(MissingPictureTitle(), MissingPictureMessage(env_.pictureFolder));
    close();
    // While the program runs its event loop, end it; before that the caller of startUp ends the program
    // (exit without a running loop would make every later wait return at once).
    if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(1);
}

void PictureWindow::fontResize(FaceSize size) {
    for (int field = 0; field < 4; ++field) {
        elementPixels_[static_cast<std::size_t>(field)] =
            static_cast<int>(std::lround(DisplayFontPixels(size, field)));
        applyElementFont(field);
    }
}

void PictureWindow::applyElementFont(int field) {
    const auto i = static_cast<std::size_t>(field);
    QFont font(elementFamily_[i].isEmpty() ? Latin1(kFontArial) : elementFamily_[i]);
    font.setPixelSize(std::max(1, elementPixels_[i]));
    const ElementStyle& style = elementStyle_[i];
    font.setBold(style.chosen ? style.bold : field == 1);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    font.setStrikeOut(style.strikeOut);
    if (IsSegmentFont(elementFamily_[i])) {
        const FaceRect r = DisplayElementRect(size_, field);  // as the view rounds it to pixels
        FitSegmentFont(font, kFieldCells[i],
                       static_cast<double>(std::lround(r.right()) - std::lround(r.left)));
    }
    view_->element(field)->setFont(font);
    showElementText(field);
}

void PictureWindow::showElementText(int field) {
    const auto i = static_cast<std::size_t>(field);
    QLabel* element = view_->element(field);
    element->setText(IsSegmentFont(elementFamily_[i]) ? SegmentCells(elementText_[i]) : elementText_[i]);
    element->setAccessibleName(elementText_[i]);
}

void PictureWindow::fontCommand(DisplayFont font) {
    font_ = font;
    actFont_[0]->setChecked(font == DisplayFont::Calculator);
    actFont_[1]->setChecked(font == DisplayFont::Arial);
    putSetting(Setting::Font, FontSettingText(font));

    const DisplayFontChoice choice =
        ChooseDisplayFonts(font, fontUsable(kFontSevenSegment), fontUsable(kFontFourteenSegment));
    elementFamily_[0] = Latin1(choice.label);
    elementFamily_[1] = Latin1(choice.main);
    elementFamily_[2] = Latin1(choice.fraction);
    elementFamily_[3] = Latin1(kFontArial);
    if (choice.hideFontMenu) {
        fontMenuHidden_ = true;
        fontMenu_->menuAction()->setVisible(false);
    }
    for (int field = 0; field < 4; ++field) applyElementFont(field);
    elementText_[1] = Latin1(MainTextAfterFontChange(shown_[1], font));
    showElementText(1);
    fixFont();
}

void PictureWindow::fixFont() {
    const QByteArray shown = elementText_[2].toLatin1();
    const DisplayFontChoice choice =
        ChooseFractionFont(font_, std::string_view(shown.constData(), static_cast<std::size_t>(shown.size())),
                           fontUsable(kFontSevenSegment));
    if (choice.hideFontMenu) {
        fontMenuHidden_ = true;
        fontMenu_->menuAction()->setVisible(false);
    }
    elementFamily_[2] = Latin1(choice.fraction);
    applyElementFont(2);
}

void PictureWindow::displayFieldChanged(int field, const std::string& text) {
    if (field < 0 || field > 3) return;
    shown_[static_cast<std::size_t>(field)] = text;
    setElementText(field, text);
    emit displayChanged();
}

QString PictureWindow::saveKeyMap(const KeyMap& map) {
    if (const auto problem = KeyMapProblem(map)) return QString::fromStdString(*problem);
    KeyMap folded = map;
    for (char& c : folded) c = c == '\0' ? c : FoldTypedCharacter(c);
    setKeyMap(folded);
    putSetting(Setting::KeyMap, KeyMapText(keyMap_));
    return {};
}

BenchWindow* PictureWindow::openBench() {
    if (bench_ == nullptr) bench_ = new BenchWindow(*this);
    bench_->show();
    bench_->raise();
    bench_->activateWindow();
    return bench_;
}

void PictureWindow::setBenchEntryVisible(bool visible) {
    actBench_->setVisible(visible);
}

void PictureWindow::setElementPixels(int field, int pixels) {
    if (field < 0 || field > 3) return;
    elementPixels_[static_cast<std::size_t>(field)] = pixels;
    applyElementFont(field);
}

void PictureWindow::setElementFont(int field, const QFont& font) {
    if (field < 0 || field > 3) return;
    const auto i = static_cast<std::size_t>(field);
    elementFamily_[i] = font.family();
    elementStyle_[i] = {true, font.bold(), font.italic(), font.underline(), font.strikeOut()};
    if (font.pixelSize() > 0) {
        elementPixels_[i] = font.pixelSize();
    } else {
        elementPixels_[i] = static_cast<int>(std::lround(font.pointSizeF() * logicalDpiY() / 72.0));
    }
    applyElementFont(field);
}

QFont PictureWindow::elementFont(int field) const {
    return view_->element(field)->font();
}

bool PictureWindow::sizeEnabled(FaceSize size) const {
    return actSize_[static_cast<std::size_t>(static_cast<int>(size) - 1)]->isEnabled();
}

void PictureWindow::setElementText(int field, const std::string& text) {
    elementText_[static_cast<std::size_t>(field)] = Latin1(field == 2 ? StackedFraction(text) : text);
    showElementText(field);
    queueReading();
    // Paint now: a key's display must show during its press flash and the reset message. A paste paints once,
    // at its end.
    if (!pasting_) view_->element(field)->repaint();
}

void PictureWindow::queueReading() {
    // A display update writes every field twice (empty, then its text): the reading is taken once they are
    // all written, so that a screen reader hears the display once a key, not its blank steps.
    if (readingQueued_) return;
    readingQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        readingQueued_ = false;
        if (!pasting_) showReading();  // else the paste's end shows it
    });
}

void PictureWindow::showReading() {
    DisplayReadout* readout = view_->readout();
    if (!readout->setReading(Latin1(DisplayReading(shown_)))) return;
    // A screen reader speaks the display's new reading.
    QAccessibleEvent nameChanged(readout, QAccessible::NameChanged);
    env_.accessibilityUpdate(&nameChanged);
    QAccessibleValueChangeEvent valueChanged(readout, readout->reading());
    env_.accessibilityUpdate(&valueChanged);
}

void PictureWindow::setKeyMap(const KeyMap& map) {
    keyMap_ = map;
    describeKeys();
}

void PictureWindow::describeKeys() {
    for (int code : FaceKeyCodes()) {
        view_->hotSpot(code)->setAccessibleDescription(
            Latin1(KeyDescription(keyMap_, code, DecimalSeparator())));
    }
}

void PictureWindow::showKeyOutline(int code, bool visible) {
    view_->showOutline(code, visible);
}

void PictureWindow::wait(int milliseconds) {
    env_.wait(milliseconds);
}

void PictureWindow::pressKey(int code, bool animate) {
    engine_->PressKey(code, animate);
}

void PictureWindow::typeCharacter(char c, bool animate) {
    for (int code : KeysForCharacter(keyMap_, c)) engine_->PressKey(code, animate);
}

void PictureWindow::typeText(std::string_view text, bool animate) {
    for (char c : text) typeCharacter(c, animate);
}

void PictureWindow::copyCommand() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(Latin1(engine_->CopyText()));
}

void PictureWindow::pasteCommand() {
    pasteText(QGuiApplication::clipboard()->text());
}

void PictureWindow::pasteText(const QString& text) {
    // The first kPasteLimit characters, a surrogate pair kept whole.
    qsizetype end = 0;
    int characters = 0;
    while (end < text.size() && characters < kPasteLimit) {
        end += text.at(end).isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
        ++characters;
    }
    const QByteArray utf8 = text.left(end).toUtf8();
    pasting_ = true;
    engine_->Paste(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    pasting_ = false;
    view_->update();
    showReading();
    if (end < text.size()) {
        statusMessage(QStringLiteral("Only the first %1 characters of the clipboard were pasted.")
                          .arg(QLocale().toString(kPasteLimit)));
    }
}

void PictureWindow::statusMessage(const QString& text) {
    statusBar()->show();
    statusBar()->showMessage(text, 15000);
}

void PictureWindow::resetCommand() {
    if (env_.confirm(QString::fromLatin1(kWindowTitle), QStringLiteral("Reset calculator?"))) {
        engine_->HardwareReset();
        elementText_[2].clear();
        showElementText(2);
        tape_.AddSeparatorRow();
    }
    engine_->SaveMemories();
}

void PictureWindow::alwaysOnTopCommand() {
    alwaysOnTop_ = !alwaysOnTop_;
    actAlwaysOnTop_->setChecked(alwaysOnTop_);
    // The technical-support window stays above the picture while it is open.
    setTopmost(alwaysOnTop_ && !supportShown());
    putSetting(Setting::AlwaysOnTop, alwaysOnTop_ ? kTrue : kFalse);
}

void PictureWindow::setTopmost(bool topmost) {
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == topmost) return;
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    if (visible) show();
}

void PictureWindow::preferencesCommand() {
    if (preferences_) {
        preferences_->raise();
        preferences_->activateWindow();
        return;
    }
    preferences_ = new PreferencesDialog(*engine_, preferencesEnv_, this);
    preferences_->setAttribute(Qt::WA_DeleteOnClose);
    preferences_->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setTopmost(false);
    connect(preferences_, &QDialog::finished, this, [this] {
        if (alwaysOnTop_) setTopmost(true);
    });
    preferences_->move(pos());
    preferences_->show();
}

void PictureWindow::showHotKeysCommand() {
    if (model_ == kModel6145) {
        hotKeys_ = false;
        actShowHotKeys_->setChecked(false);
        view_->setMarksVisible(false);
        return;
    }
    hotKeys_ = !hotKeys_;
    actShowHotKeys_->setChecked(hotKeys_);
    view_->setMarksVisible(hotKeys_);
    putSetting(Setting::Hotkeys, hotKeys_ ? kTrue : kFalse);
}

QImage PictureWindow::grabPicture() const {
    return view_->grab().toImage();
}

std::vector<int> PictureWindow::keysFor(const QKeyEvent& event) const {
    DesktopKeyPress press;
    switch (event.key()) {
        case Qt::Key_Backspace:
            press.named = NamedKey::Backspace;
            break;
        case Qt::Key_Delete:
            press.named = NamedKey::Delete;
            break;
        case Qt::Key_Escape:
            press.named = NamedKey::Escape;
            break;
        case Qt::Key_Return:
            press.named = NamedKey::Return;
            break;
        case Qt::Key_Enter:
            press.named = NamedKey::Enter;
            break;
        default:
            break;
    }
    press.keypad = (event.modifiers() & Qt::KeypadModifier) != 0;
    const QString text = event.text();
    const QList<uint> characters = text.toUcs4();
    if (characters.size() == 1) press.character = characters.front();
    return DesktopKeys(keyMap_, press, DecimalSeparator());
}

bool PictureWindow::typeKey(const QKeyEvent& event) {
    // Shortcuts with Ctrl, Alt or Meta belong to the menus.
    if ((event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0) return false;
    const std::vector<int> codes = keysFor(event);
    for (int code : codes) engine_->PressKey(code, true);
    return !codes.empty();
}

void PictureWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::NoModifier &&
        !menuBar()->actions().isEmpty()) {
        // F10 opens the menus, as on other desktops.
        menuBar()->setActiveAction(menuBar()->actions().front());
        return;
    }
    // While a menu is open, the keys it leaves unused are not the calculator's.
    if (QApplication::activePopupWidget() != nullptr || !typeKey(*event)) QMainWindow::keyPressEvent(event);
}

bool PictureWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == menuBar() && event->type() == QEvent::KeyPress &&
        QApplication::activePopupWidget() == nullptr) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        // Escape, Return and the arrows stay the menu bar's own; characters the calculator takes are its.
        const bool menuKey = key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return ||
                             key->key() == Qt::Key_Enter || key->key() == Qt::Key_F10;
        if (!menuKey && typeKey(*key)) {
            menuBar()->setActiveAction(nullptr);
            setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void PictureWindow::closeEvent(QCloseEvent* event) {
    if (!failed_ && !exiting_) {
        // A save that cannot be made is told in the window before it closes.
        const int before = settingsReports_;
        engine_->SaveMemories();
        if (settingsReports_ != before) {
            env_.critical(QString::fromLatin1(kWindowTitle),
                          QStringLiteral("The memory could not be saved: %1").arg(settingsNoticeText()));
        }
    }
    exiting_ = true;
    if (aboutBox_) aboutBox_->close();
    if (supportWindow_) supportWindow_->close();
    if (bench_ != nullptr) bench_->close();
    // The program ends: closing the tape window leaves "ViewTape" as it is.
    tapeWindow_->setExiting();
    tapeWindow_->close();
    moveTimer_->stop();
    event->accept();
}

bool PictureWindow::expandedTapeChecked() const {
    return actExpandedTape_->isChecked();
}

void PictureWindow::expandedTapeCommand() {
    // The action has toggled its own tick.
    const bool shown = actExpandedTape_->isChecked();
    putSetting(Setting::ViewTape, shown ? kTrue : kFalse);
    setTapeShown(shown);
}

void PictureWindow::setTapeShown(bool shown) {
    if (!shown) {
        tapeWindow_->hide();
        return;
    }
    // The tape window appears with the picture.
    if (!isVisible()) return;
    follow();
    tapeWindow_->show();
}

void PictureWindow::follow() {
    lastPlace_ = pos();
    if (tapeWindow_->isMinimized()) return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().right() + 1 : 1 << 20;
    const QRect picture = frameGeometry();
    tapeWindow_->move(
        TapeWindowLeft(picture.left(), picture.width(), tapeWindow_->frameGeometry().width(), screenWidth),
        picture.top());
}

void PictureWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    setTapeShown(actExpandedTape_->isChecked());
    moveTimer_->start();
}

void PictureWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !actExpandedTape_->isChecked()) return;
    // Minimising the picture minimises the tape with it.
    if (isMinimized()) {
        tapeWindow_->showMinimized();
    } else if (tapeWindow_->isMinimized()) {
        tapeWindow_->showNormal();
        follow();
    }
}

QString PictureWindow::documentFolder() const {
    return env_.documentFolder.isEmpty() ? env_.pictureFolder : env_.documentFolder;
}

bool PictureWindow::openHelp(HelpEntry entry, const HelpTarget& target) {
    const QString title = QStringLiteral("Error");
    const QUrl url = HelpTargetUrl(documentFolder(), target);
    if (!target.document.empty()) {
        // The open action reports success whenever it starts a program, so a missing document and a file type
        // without a program are found out before.
        const std::string_view mimeType = DocumentMimeType(target.document);
        const HandlerAnswer handler =
            mimeType.empty() ? HandlerAnswer::Unknown : env_.handlerFor(Latin1(mimeType));
        const QFileInfo file(url.toLocalFile());
        const std::string_view stop =
            MessageBeforeOpening(entry, mimeType, handler, file.isFile() && file.isReadable());
        if (!stop.empty()) {
            env_.message(title, Latin1(stop));
            return false;
        }
    }
    if (!url.isValid() || !env_.openUrl(url)) {
        env_.message(title, Latin1(FailureMessage(entry)));
        return false;
    }
    return true;
}

void PictureWindow::userGuideCommand(GuideLanguage language) {
    openHelp(HelpEntry::UserGuide, DocumentTarget(UserGuideFile(model_, language)));
}

void PictureWindow::softwareHelpCommand() {
    openHelp(HelpEntry::SoftwareHelp, DocumentTarget(kHelpPageFile));
}

void PictureWindow::feedbackCommand() {
    openHelp(HelpEntry::Feedback, FeedbackTarget(getSetting(Setting::FeedbackPage)));
}

void PictureWindow::addViewerCommand() {
    openHelp(HelpEntry::AddViewer, DocumentTarget(kHelpPageFile, kInstallViewerSection));
}

void PictureWindow::aboutCommand() {
    if (aboutBox_ == nullptr) aboutBox_ = new AboutBox(this);
    aboutBox_->move(frameGeometry().topLeft());
    aboutBox_->show();
    aboutBox_->raise();
    aboutBox_->activateWindow();
}

bool PictureWindow::supportShown() const {
    return supportWindow_ != nullptr && supportWindow_->isVisible();
}

void PictureWindow::technicalSupportCommand() {
    if (supportWindow_ == nullptr) {
        supportWindow_ = new SupportWindow(this);
        connect(supportWindow_, &SupportWindow::pageLinkActivated, this, [this] {
            openHelp(HelpEntry::SupportPage, SupportPageTarget(getSetting(Setting::SupportPage)));
        });
        connect(supportWindow_, &SupportWindow::mailLinkActivated, this, [this] {
            openHelp(HelpEntry::SupportMail, SupportMailTarget(getSetting(Setting::SupportMail)));
        });
        // Closed by OK, Escape or its close box: the picture is topmost again when "Always on Top" is ticked.
        connect(supportWindow_, &QDialog::finished, this, [this] {
            if (!exiting_) setTopmost(alwaysOnTop_);
        });
    }
    // The addresses set, or the help page that opens in their stead.
    const std::string page = getSetting(Setting::SupportPage);
    const std::string mail = getSetting(Setting::SupportMail);
    supportWindow_->setLinkTexts(
        page.empty() ? QStringLiteral("the help page on reporting a problem") : Latin1(page),
        mail.empty() ? QStringLiteral("the address given in the help page") : Latin1(mail));
    setTopmost(false);
    supportWindow_->move(frameGeometry().topLeft());
    supportWindow_->show();
    supportWindow_->raise();
    supportWindow_->activateWindow();
}

}  // namespace torvane::shell
