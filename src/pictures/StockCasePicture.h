#pragma once

#include "pictures/PicturePlace.h"

#include <QObject>
#include <functional>

class QLabel;

namespace db {
class Dataset;
class DataSource;
class Field;
} // namespace db

namespace pictures {

// The picture of the current stock entry's package on the stock sub-page. It is looked up when another stock
// entry becomes current, never when the entry's package is edited. The control's integer property "Tag" is 1
// while it shows that picture, 0 otherwise.
class StockCasePicture : public QObject
{
    Q_OBJECT
public:
    StockCasePicture(db::DataSource& dsBLager, QWidget* panel, QLabel* picture, QObject* parent = nullptr);
    ~StockCasePicture() override;

    void dsBLagerDataChange(db::Field* Field);
    void PanelResize();
    void imgCaseBauteilDblClick();

    // The stock entry whose package picture was last looked up; start-up sets it to 0.
    int LastBLagerID = 0;

    std::function<void(const QPixmap& picture)> openViewer;
    PicturePlace& place() { return FPlace; }
    int mark() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setMark(int mark);
    void clear();
    int caseFotoId(int caseId) const;
    void showFoto(int fotoId);

    db::DataSource& FSource;
    db::Dataset& FqBLager;
    PicturePlace FPlace;
};

} // namespace pictures
