#pragma once

#include <QStyledItemDelegate>

namespace ui {

class DBGrid;

// Paints the cells of a DBGrid through its draw hook, with the painted row active in the dataset so that
// the hook and the display text read that row; without a hook Qt's own drawing is used. An editor that
// closes because another window took the focus commits without reporting an invalid number: the user has
// not left the cell.
class CellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CellDelegate(DBGrid& grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    DBGrid& FGrid;
    bool FWindowLeft = false; // the editor is closing because another window took the focus
};

} // namespace ui
