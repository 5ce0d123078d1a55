#pragma once

#include "pictures/PicturePlace.h"
#include "pictures/PictureRecord.h"
#include "pictures/StorageLimit.h"

#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;

namespace db {
class DataSource;
class Field;
} // namespace db

namespace pictures {

// What the window gives an owner's picture: the owner dataset, the picture's data source, the owner's table
// tag, the place's controls, and the suffix that tells the package's names from the component's ("1":
// popBild1, mnDelete1, ...).
struct OwnerPictureParts
{
    db::Dataset& owner;
    db::DataSource& pictureSource;
    QString tag;
    QString suffix;
    QWidget* panel;
    QPushButton* button;
    QLabel* picture;
    QStatusBar* statusBar;
};

// The picture of a component or a package: its menu of four commands behind the "Bild" button, the display
// of the stored picture in its place, and the viewer on a double-click. The component's and the package's
// handlers are the same procedure; each instance enters the routine trace under its own handler names.
class OwnerPicture : public QObject
{
    Q_OBJECT
public:
    OwnerPicture(const OwnerPictureParts& parts, QObject* parent = nullptr);
    ~OwnerPicture() override;

    void mnEinfuegenClipbrdClick();
    void mnEinfuegenFileClick();
    void mnCopyClipbrdClick();
    void mnDeleteClick();
    void dsFotoDataChange(db::Field* Field);
    void PanelResize();
    void btnBildClick();
    void imgDblClick();

    // Opens the viewer on a picture; the window provides it.
    std::function<void(const QPixmap& picture)> openViewer;

    PicturePlace& place() { return FPlace; }
    QMenu* popBild = nullptr;
    QAction* mnEinfuegenClipbrd = nullptr;
    QAction* mnEinfuegenFile = nullptr;
    QAction* mnCopyClipbrd = nullptr;
    QAction* mnDelete = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createMenu();
    QAction* addCommand(const QString& name, const QString& caption, void (OwnerPicture::*handler)());
    void enablePictureCommands(bool enabled);
    QByteArray encodeStorable(const QImage& image);
    void store(const QByteArray& png, const QString& type);

    OwnerPictureParts FParts;
    PictureRecord FRecord;
    PicturePlace FPlace;
    StorageLimit FLimit;
    bool FStoring = false;
};

} // namespace pictures
