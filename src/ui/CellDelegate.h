#pragma once

#include <QStyledItemDelegate>

namespace ui {

class DBGrid;

// Paints the cells of a DBGrid through its draw hook, with the painted row active in the dataset so that
// the hook and the display text read that row; without a hook Qt's own drawing is used.
class CellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CellDelegate(DBGrid& grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    DBGrid& FGrid;
};

} // namespace ui
