#include "shell/support_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "shell/about_box.h"
#include "shell/torvane_logo.h"

namespace torvane::shell {

LinkButton::LinkButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Enter on a focused link follows it rather than pressing the window's OK.
    setAutoDefault(true);
    // Blue and underlined like a link; a dotted frame shows the keyboard focus.
    setStyleSheet(
        QStringLiteral("QPushButton { color: #0000ee; text-decoration: underline; border: 1px solid "
                       "transparent; padding: 0px; text-align: left; }"
                       "QPushButton:focus { border: 1px dotted #000000; }"));
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
}

namespace {

QLabel* Paragraph(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

SupportWindow::SupportWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTechSup"));
    setWindowTitle(QStringLiteral("Torvane Technical Support"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    SetInfoBackground(*this);

    auto* intro =
        Paragraph(QStringLiteral("Help with Torvane is at hand online. The help page answers most "
                                 "questions; for anything else, tell us what happened, with the keys "
                                 "you pressed and what the display showed."),
                  this);
    intro->setObjectName(QStringLiteral("lblSupport"));

    auto* visit = new QLabel(QStringLiteral("Visit"), this);
    pageLink_ = new LinkButton(QString(), this);
    pageLink_->setObjectName(QStringLiteral("lnkSupportPage"));
    auto* visitRow = new QHBoxLayout;
    visitRow->addWidget(visit);
    visitRow->addWidget(pageLink_);
    visitRow->addStretch();

    auto* email = new QLabel(QStringLiteral("or email "), this);
    mailLink_ = new LinkButton(QString(), this);
    mailLink_->setObjectName(QStringLiteral("lnkSupportMail"));
    auto* mailRow = new QHBoxLayout;
    mailRow->setSpacing(0);
    mailRow->addWidget(email);
    mailRow->addWidget(mailLink_);
    mailRow->addStretch();

    auto* hours =
        Paragraph(QStringLiteral("Support hours: messages are read and answered on working days."), this);
    hours->setObjectName(QStringLiteral("lblHours"));

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("cmdOK"));
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(pageLink_, &QPushButton::clicked, this, &SupportWindow::pageLinkActivated);
    connect(mailLink_, &QPushButton::clicked, this, &SupportWindow::mailLinkActivated);

    auto* text = new QVBoxLayout;
    text->addWidget(intro);
    text->addLayout(visitRow);
    text->addLayout(mailRow);
    text->addSpacing(8);
    text->addWidget(hours);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    text->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(new TorvaneLogo(this), 0, Qt::AlignTop);
    layout->addSpacing(12);
    layout->addLayout(text, 1);
    intro->setMinimumWidth(intro->fontMetrics().averageCharWidth() * 48);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(pageLink_, mailLink_);
    setTabOrder(mailLink_, ok_);
}

void SupportWindow::setLinkTexts(const QString& page, const QString& mail) {
    pageLink_->setText(page);
    pageLink_->setAccessibleName(QStringLiteral("Visit %1").arg(page));
    pageLink_->setAccessibleDescription(QStringLiteral("Link"));
    mailLink_->setText(mail);
    mailLink_->setAccessibleName(QStringLiteral("Email %1").arg(mail));
    mailLink_->setAccessibleDescription(QStringLiteral("Link"));
    // Long addresses widen the window.
    adjustSize();
}

}  // namespace torvane::shell
