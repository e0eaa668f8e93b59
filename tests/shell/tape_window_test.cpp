// The tape window on the offscreen platform: the grid fed by the keys, Clear Tape, Save, Copy, Select All,
// gridlines, Print to a PDF file read back, and the window's place beside the picture.
#include "shell/tape_window.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "settings/memory_settings_store.h"
#include "shell/picture_window.h"
#include "shell/shell_fonts.h"

using namespace torvane;
using namespace torvane::shell;

namespace {

// One picture window with its tape window; the dialogs answer from the fields below.
struct Harness {
    Harness() {
        ShellEnvironment env;
        env.pictureFolder = QStringLiteral(TORVANE_FACE_DIR);
        env.screenHeight = 700;
        env.confirm = [this](const QString&, const QString& text) {
            questions.push_back(text);
            return confirmAnswer;
        };
        env.wait = [](int) {};
        env.tape.confirm = env.confirm;
        env.tape.saveFileName = [this](const QString& title, const QString& folder, const QString& filter) {
            dialogs.push_back(title + "|" + folder + "|" + filter);
            return saveAs;
        };
        env.tape.choosePrinter = [this](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printAs);
            return !printAs.isEmpty();
        };
        env.tape.warn = [this](const QString& title, const QString& text) {
            warnings.push_back(title + ": " + text);
        };
        window = std::make_unique<PictureWindow>(store, env);
    }
    bool start() { return window->startUp(); }
    void type(const std::string& keys) { window->typeText(keys, false); }
    TapeWindow* tape() const { return window->tapeWindow(); }
    QString cell(int row, int column) const {
        return tape()->grid()->model()->index(row, column).data().toString();
    }

    MemorySettingsStore store;
    std::unique_ptr<PictureWindow> window;
    std::vector<QString> questions;
    std::vector<QString> dialogs;
    std::vector<QString> warnings;
    bool confirmAnswer = true;
    QString saveAs;
    QString printAs;
};

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The text of a PDF file as pdftotext reads it, keeping the columns.
QString PdfText(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return QStringLiteral("(pdftotext failed)");
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList Words(const QString& text) {
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

}  // namespace

class TapeWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { LoadShellFonts(); }

    void menuEntriesOfTheTapeAreEnabled() {
        Harness h;
        QVERIFY(h.start());
        for (const char* name : {"mnuPrintTape", "mnuExpandedTape"}) {
            QAction* action = h.window->findChild<QAction*>(QString::fromLatin1(name));
            QVERIFY2(action && action->isEnabled(), name);
        }
        QVERIFY(h.window->expandedTapeChecked());  // first run: "ViewTape" is "True"
    }

    void gridShowsTheRowsAndGrowsFromTheBottom() {
        Harness h;
        QVERIFY(h.start());
        h.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
        QVERIFY(QTest::qWaitForWindowExposed(h.tape()));
        QCoreApplication::processEvents();
        QTableView* grid = h.tape()->grid();
        const int bottom = grid->geometry().bottom();
        const int height = grid->height();
        h.type("2*3=");
        QCoreApplication::processEvents();
        QCOMPARE(grid->model()->rowCount(), 4);
        QCOMPARE(h.cell(0, 0), QStringLiteral("2."));
        QCOMPARE(h.cell(0, 2), QString::fromUtf8("\xC3\x97"));
        QCOMPARE(h.cell(2, 0), QStringLiteral("6."));
        QCOMPARE(h.cell(3, 0), QString());
        QCOMPARE(grid->model()->index(0, 0).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
                 Qt::AlignRight);
        QCOMPARE(grid->model()->index(0, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignLeft,
                 Qt::AlignLeft);
        QVERIFY(grid->height() > height);
        QCOMPARE(grid->geometry().bottom(), bottom);

        // Clear Tape asks; Cancel keeps the rows, OK clears them and the grid is one row again.
        h.confirmAnswer = false;
        h.tape()->clearCommand();
        QCOMPARE(grid->model()->rowCount(), 4);
        h.confirmAnswer = true;
        h.tape()->clearCommand();
        QCoreApplication::processEvents();
        QCOMPARE(h.questions.back(), QStringLiteral("Clear tape?"));
        QCOMPARE(grid->model()->rowCount(), 1);
        QCOMPARE(grid->height(), height);
        h.type("5=");
        QCoreApplication::processEvents();
        QCOMPARE(h.cell(0, 0), QStringLiteral("5."));
        QCOMPARE(grid->geometry().bottom(), bottom);
    }

    void resetCommandWritesAnEmptyRow() {
        Harness h;
        QVERIFY(h.start());
        h.type("4+");
        h.window->resetCommand();
        QCOMPARE(h.questions.back(), QStringLiteral("Reset calculator?"));
        QCOMPARE(h.window->tape().Rows().size(), 2U);
        QCOMPARE(h.window->tape().Rows().back(), TapeRow{});
    }

    void saveWritesTheFileByteForByte() {
        Harness h;
        QVERIFY(h.start());
        QTemporaryDir dir;
        h.saveAs = dir.filePath(QStringLiteral("job.txt"));
        h.type("2*3=");
        // The placeholder is no heading of the user's.
        QVERIFY(h.tape()->saveCommand());
        QCOMPARE(ReadFile(h.saveAs),
                 QByteArray("2.\t\t\xC3\x97\t\t\r\n3.\t\t=\t\t\r\n6.\t\t\t\t\r\n\t\t\t\t\r\n"));
        QVERIFY(h.dialogs.back().startsWith(QStringLiteral("Save Tape|")));
        QVERIFY(h.dialogs.back().endsWith(QStringLiteral("|Text Files (*.txt);;All files (*.*)")));
        QVERIFY(!h.dialogs.back().contains(QCoreApplication::applicationDirPath() + "|"));

        h.tape()->heading()->setPlainText(QStringLiteral("Shop 4"));
        QVERIFY(h.tape()->saveCommand());
        QVERIFY(ReadFile(h.saveAs).startsWith("Shop 4\r\n\r\n2.\t"));

        // Cancel writes nothing; a file that cannot be written is told to the user.
        h.saveAs.clear();
        QVERIFY(!h.tape()->saveCommand());
        QVERIFY(h.warnings.empty());
        h.saveAs = dir.path();  // a folder, not a file
        QVERIFY(!h.tape()->saveCommand());
        QCOMPARE(h.warnings.size(), 1U);
        QVERIFY(h.warnings.back().startsWith(QStringLiteral("Error: Cannot open file.")));
    }

    void headingIsSavedAsTypedAndGreyWhilePlaceholder() {
        Harness h;
        QVERIFY(h.start());
        QPlainTextEdit* heading = h.tape()->heading();
        QCOMPARE(heading->toPlainText(), QStringLiteral("Company name or project name (optional)"));
        QCOMPARE(heading->palette().color(QPalette::Text), QColor(0xB0, 0xB0, 0xB0));
        h.tape()->show();
        heading->setFocus();
        heading->selectAll();
        QTest::keyClicks(heading, QStringLiteral("Acme"));
        QCOMPARE(h.store.Get("Settings", "CompanyInfo"), std::string("Acme"));
        QCOMPARE(heading->palette().color(QPalette::Text), QColor(Qt::black));
    }

    void copyAndSelectAll() {
        Harness h;
        QVERIFY(h.start());
        h.type("2+3=");
        h.tape()->selectAllCommand();
        h.tape()->copyCommand();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("2.\t\t+\t\r3.\t\t=\t\r5.\t\t\t\r\t\t\t"));
    }

    void gridlinesAndViewTapeAreSaved() {
        Harness h;
        QVERIFY(h.start());
        QCOMPARE(h.store.Get("Settings", "GridView"), std::string("False"));
        h.tape()->gridlinesCommand();
        QVERIFY(h.tape()->grid()->showGrid());
        QCOMPARE(h.store.Get("Settings", "GridView"), std::string("True"));

        h.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
        h.tape()->close();  // the close box
        QVERIFY(!h.window->expandedTapeChecked());
        QCOMPARE(h.store.Get("Settings", "ViewTape"), std::string("False"));
        h.window->findChild<QAction*>(QStringLiteral("mnuExpandedTape"))->trigger();
        QVERIFY(h.tape()->isVisible());
        QCOMPARE(h.store.Get("Settings", "ViewTape"), std::string("True"));
        // Leaving the program keeps "ViewTape".
        h.window->close();
        QCOMPARE(h.store.Get("Settings", "ViewTape"), std::string("True"));
    }

    void tapeWindowStandsBesideThePicture() {
        QCOMPARE(TapeWindowLeft(100, 300, 370, 1920), 400);
        QCOMPARE(TapeWindowLeft(1500, 300, 370, 1920), 1130);  // the right edge is too near
        QCOMPARE(TapeWindowLeft(1250, 300, 370, 1920), 1550);  // exactly fits
    }

    void printedPdfHoldsHeadingRowsHeaderAndFooter() {
        Harness h;
        h.store.Put("Settings", "TapePrintingHeader", "Top of tape");
        h.store.Put("Settings", "TapePrintingFooter", "End of page");
        QVERIFY(h.start());
        QTemporaryDir dir;
        h.printAs = dir.filePath(QStringLiteral("tape.pdf"));
        h.tape()->heading()->setPlainText(QStringLiteral("Acme tool works"));
        h.type("2*3=");
        QVERIFY(h.tape()->printTape());
        const QStringList words = Words(PdfText(h.printAs));
        QCOMPARE(words, QStringList({"Top", "of", "tape", "Acme", "tool", "works", "2.",
                                     QString::fromUtf8("\xC3\x97"), "3.", "=", "6.", "End", "of", "page"}));

        // Cancel prints nothing; a printer that fails is told to the user.
        h.printAs.clear();
        QVERIFY(!h.tape()->printTape());
        QVERIFY(h.warnings.empty());
        h.printAs = QStringLiteral("/nonexistent-folder/tape.pdf");
        QVERIFY(!h.tape()->printTape());
        QCOMPARE(h.warnings.size(), 1U);
    }

    void tenThousandRowsSavedCopiedAndPrintedWhole() {
        Harness h;
        QVERIFY(h.start());
        std::string keys;
        for (int i = 0; i < 10000; ++i) keys += std::to_string(1 + i % 9) + "+";
        h.type(keys);
        QCOMPARE(h.window->tape().Rows().size(), 10000U);
        QCOMPARE(h.tape()->grid()->model()->rowCount(), 10001);

        QTemporaryDir dir;
        h.saveAs = dir.filePath(QStringLiteral("long.txt"));
        QVERIFY(h.tape()->saveCommand());
        const QByteArray saved = ReadFile(h.saveAs);
        QCOMPARE(saved.count("\r\n"), 10001);

        h.tape()->selectAllCommand();
        h.tape()->copyCommand();
        QCOMPARE(QGuiApplication::clipboard()->text().count(QLatin1Char('\r')), 10000);

        h.printAs = dir.filePath(QStringLiteral("long.pdf"));
        QVERIFY(h.tape()->printTape());
        const QStringList words = Words(PdfText(h.printAs));
        QStringList expected;
        for (int i = 0; i < 10000; ++i) expected << QString::number(1 + i % 9) + "." << QStringLiteral("+");
        QCOMPARE(words.size(), expected.size());
        QCOMPARE(words, expected);
    }
};

QTEST_MAIN(TapeWindowTest)
#include "tape_window_test.moc"
