/*
 * Builds the about box, a dialog on the information background with the logo beside a selectable
 * plain-text label of the about text for the running version, laid out at a fixed size;
 * SetInfoBackground is shared with other information windows.
 */
#include "shell/about_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <string>

#include "face/display_text.h"
#include "face/help_documents.h"
#include "shell/torvane_logo.h"
#include "version/version.h"

namespace torvane::shell {

void SetInfoBackground(QWidget& window) {
    QPalette palette = window.palette();
    // The colour goes on the palette's Window role, which setAutoFillBackground(true) below makes
    // the widget paint itself.
    palette.setColor(QPalette::Window, QColor(kInfoWindowBackground));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
}

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Torvane"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    SetInfoBackground(*this);

    auto* logo = new TorvaneLogo(this);
    const std::string text = AboutText(Version().text);
    // Taken as Latin-1 bytes with an explicit length, so each byte becomes one character and no
    // terminating zero is needed.
    text_ = new QLabel(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())), this);
    text_->setObjectName(QStringLiteral("lblAbout"));
    // PlainText keeps any '<' or '&' in the about text from being read as markup.
    text_->setTextFormat(Qt::PlainText);
    QFont font(QString::fromLatin1(kFontArial.data(), static_cast<qsizetype>(kFontArial.size())));
    font.setPointSizeF(9.75);
    text_->setFont(font);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(logo, 0, Qt::AlignTop);
    layout->addSpacing(12);
    layout->addWidget(text_, 0, Qt::AlignTop);
    // A fixed border: the box takes the size of what it shows.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace torvane::shell
