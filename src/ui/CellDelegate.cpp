/*
 * Draws each grid cell after the page's hook has had a chance to recolour it, and hands the text
 * of a closing editor to the model. Without a hook, a field or a readable row, Qt draws the cell.
 * The event filter and setModelData work together through FWindowLeft, which is set only while the
 * base class handles the focus loss that makes it commit the editor.
 */
#include "ui/CellDelegate.h"

#include "db/Dataset.h"
#include "db/Field.h"
#include "ui/CellPaint.h"
#include "ui/DBGrid.h"
#include "ui/DatasetModel.h"
#include "ui/Guard.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScopedValueRollback>

namespace ui {

namespace {
constexpr int TextMargin = 3; // pixels between the cell's border and its text
}

CellDelegate::CellDelegate(DBGrid& grid) : QStyledItemDelegate(&grid), FGrid(grid) {}

void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    DatasetModel& model = FGrid.datasetModel();
    db::Field* field = model.fieldAt(index.column());
    if (!FGrid.onDrawColumnCell || !field || !model.rowReadable(index.row())) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    CellPaint cell;
    cell.row = index.row();
    cell.column = index.column();
    cell.field = field;
    cell.rect = option.rect;
    cell.selected = option.state & QStyle::State_Selected;
    cell.focused = option.state & QStyle::State_HasFocus;
    cell.brush = option.palette.color(cell.selected ? QPalette::Highlight : QPalette::Base);
    cell.fontColor = option.palette.color(cell.selected ? QPalette::HighlightedText : QPalette::Text);
    QString text;
    // If the hook or the display text throws, text stays empty and the cell is still filled below
    // with the colours set so far.
    guard(&FGrid, [&] {
        // The view's row number can differ from the dataset's while an insertion or removal is
        // being announced, so it is mapped first.
        db::Dataset::RowScope scope(field->dataset(), model.sourceRow(index.row()));
        FGrid.onDrawColumnCell(FGrid, cell);
        text = field->displayText();
    });

    painter->save();
    painter->fillRect(option.rect, cell.brush);
    painter->setPen(cell.fontColor);
    painter->setFont(option.font);
    const QRect textRect = option.rect.adjusted(TextMargin, 0, -TextMargin, 0);
    const auto alignment = Qt::Alignment(model.data(index, Qt::TextAlignmentRole).toInt());
    painter->drawText(textRect, int(alignment), option.fontMetrics.elidedText(text, Qt::ElideRight, textRect.width()));
    painter->restore();
}

bool CellDelegate::eventFilter(QObject* editor, QEvent* event)
{
    const bool windowLeft =
        event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason;
    // The base call commits synchronously, so setModelData runs while the flag is set; the
    // rollback then restores it on every way out.
    QScopedValueRollback leaving(FWindowLeft, windowLeft);
    return QStyledItemDelegate::eventFilter(editor, event);
}

void CellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || model != &FGrid.datasetModel()) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // False for leaving keeps an unfinished number held in the model instead of scheduling its
    // write.
    FGrid.datasetModel().commitText(index, line->text(), !FWindowLeft);
}

} // namespace ui
