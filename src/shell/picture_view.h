// The calculator picture: the face image at the back, the four display elements on its display window,
// an invisible hot spot over every key (frontmost), a press outline per key, the hot-key marks and the
// reset spot. It draws and reports clicks; the window decides what a click does.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QWidget>
#include <array>

#include "face/face_layout.h"

namespace torvane::shell {

// An invisible rectangle that reports a mouse button released over it (any button, any shift state).
class HotSpot : public QWidget {
    Q_OBJECT
  public:
    HotSpot(int code, QWidget* parent);
    int code() const { return code_; }
    // Presses the key as a click would: an assistive technology's press action.
    void press() { emit clicked(code_); }
  signals:
    void clicked(int code);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    int code_;
};

// The "_" under a key's hot-key letter; a click on it presses the key.
class HotKeyMark : public HotSpot {
    Q_OBJECT
  public:
    HotKeyMark(int code, QWidget* parent);
    void setMarkFont(const QFont& font);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// The rounded outline shown around a key while it is pressed: white on a dark key, black on a light one.
class KeyOutline : public QWidget {
    Q_OBJECT
  public:
    explicit KeyOutline(QWidget* parent);

    // Picks the outline's colour against the key face under it.
    void contrastWith(const QImage& keyFace);
    QColor colour() const { return colour_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor colour_ = Qt::white;
};

// The display as one readable text for assistive technologies: what the four display elements show, read as a
// person reads it. It draws nothing and lies under the display elements; a change of the reading is
// announced.
class DisplayReadout : public QWidget {
    Q_OBJECT
  public:
    explicit DisplayReadout(QWidget* parent);
    QString reading() const { return reading_; }
    // A new reading; true when it differs from the one before (the window then announces it).
    bool setReading(const QString& reading);

  private:
    QString reading_;
};

class PictureView : public QWidget {
    Q_OBJECT
  public:
    explicit PictureView(QWidget* parent = nullptr);

    // Shows the picture at its natural size; the view takes the picture's size.
    void setPicture(const QPixmap& picture);
    // Shows, in place of the picture, the same face drawn for the screen's device pixel ratio, for which it
    // carries its own ratio; a null one shows the plain picture, enlarged by the screen.
    void setSharpPicture(const QPixmap& sharp, qreal screenRatio);
    // The screen's ratio the shown picture was chosen for.
    qreal pictureScreenRatio() const { return pictureRatio_; }
    // Places the display elements, hot spots, outlines and marks of a size.
    void placeFor(FaceSize size);

    // Display elements: 0 label, 1 main, 2 fraction, 3 indicator line.
    QLabel* element(int field) const { return elements_[static_cast<std::size_t>(field)]; }
    // Hot spot and outline of a key; null for codes without a place on the picture.
    HotSpot* hotSpot(int code) const;
    KeyOutline* outline(int code) const;
    HotKeyMark* mark(int code) const;
    HotSpot* resetSpot() const { return resetSpot_; }
    DisplayReadout* readout() const { return readout_; }

    void showOutline(int code, bool visible);
    void setMarksVisible(bool visible);

  signals:
    void keyClicked(int code);
    void resetClicked();
    // The view now lies on a screen of another device pixel ratio than its picture was chosen for.
    void pixelRatioChanged();

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void checkPixelRatio();

    QLabel* photo_;
    QPixmap picture_;  // the face at ratio 1: the press outline's colour is chosen from it
    qreal pictureRatio_ = 1;
    bool ratioCheckQueued_ = false;
    DisplayReadout* readout_;
    std::array<QLabel*, 4> elements_{};
    HotSpot* resetSpot_;
    std::array<HotSpot*, 43> hotSpots_{};
    std::array<KeyOutline*, 43> outlines_{};
    std::array<HotKeyMark*, 43> marks_{};
    bool marksVisible_ = false;
};

}  // namespace torvane::shell
