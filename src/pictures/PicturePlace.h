#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QSize>

class QImage;
class QLabel;
class QWidget;

namespace pictures {

// One of the window's picture places: a picture control inside its area panel, below an optional button.
// The control stretches its picture to its own size; the fit rule sets that size.
class PicturePlace
{
public:
    PicturePlace(QWidget* panel, QWidget* buttonAbove, QLabel* picture);

    QWidget* panel() const { return FPanel; }
    QLabel* control() const { return FPicture; }
    // The panel's width and its height less the button above the picture.
    QSize area() const;

    // Shows stored picture data. Decodes it unless these very bytes are already shown (a resize or a field
    // change of the same record shows the same picture). Data that cannot be decoded is reported at once and
    // the control keeps what it showed: a damaged picture is no failure of the start, the move or the scan
    // that made its record current. False then.
    bool showStored(const QByteArray& data);
    // Shows a picture already decoded, remembering the stored data it stands for.
    void showDecoded(const QImage& image, const QByteArray& data);
    void clear();
    // Applies the fit rule to the picture the control holds (an empty one counts as 0 x 0).
    void fit();

    QPixmap picture() const;
    QSize pictureSize() const;
    // The control shows the picture smaller than its natural size in some direction.
    bool shownSmaller() const;

private:
    QWidget* FPanel;
    QWidget* FButtonAbove;
    QLabel* FPicture;
    QByteArray FShownData;
};

} // namespace pictures
