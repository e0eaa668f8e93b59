// The technical-support window: the logo, how to get help, a link to the support page and one to the support
// mail, the support hours, and OK. Modeless; above other windows while open.
#pragma once

#include <QDialog>
#include <QPushButton>

namespace torvane::shell {

// A link in a line of text: blue and underlined, reached with Tab and followed with Enter, Space or a click.
class LinkButton : public QPushButton {
    Q_OBJECT
  public:
    LinkButton(const QString& text, QWidget* parent = nullptr);
};

class SupportWindow : public QDialog {
    Q_OBJECT
  public:
    explicit SupportWindow(QWidget* parent = nullptr);

    // The link texts: the addresses set, or what opens in their stead.
    void setLinkTexts(const QString& page, const QString& mail);
    LinkButton* pageLink() const { return pageLink_; }
    LinkButton* mailLink() const { return mailLink_; }
    QPushButton* okButton() const { return ok_; }

  signals:
    void pageLinkActivated();
    void mailLinkActivated();

  private:
    LinkButton* pageLink_ = nullptr;
    LinkButton* mailLink_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace torvane::shell
