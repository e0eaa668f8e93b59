// The program's logo, drawn as vectors so that it is sharp at any scale: a gear round a bold "T".
#pragma once

#include <QWidget>

namespace torvane::shell {

class TorvaneLogo : public QWidget {
    Q_OBJECT
  public:
    explicit TorvaneLogo(QWidget* parent = nullptr);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace torvane::shell
