#pragma once

#include <QString>

class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace db {
class DataSource;
}

namespace ui {
class DBEdit;
class DBLookupComboBox;
class DBMemo;
class SpeedButton;
} // namespace ui

namespace recordkit {

// Builders for the controls of the component page and its sub-pages: every control gets its name as
// object name and its binding, so the pages only say what goes where.

// A grid of field rows with the labels at the left of each column, packed tight.
QGridLayout* fieldGrid(QWidget* parent);
// A label for `buddy` at row, column.
QLabel* addLabel(QGridLayout* grid, int row, int column, const QString& caption, QWidget* buddy);

ui::DBEdit* boundEdit(const QString& name, db::DataSource& source, const QString& field, QWidget* parent);
ui::DBMemo* boundMemo(const QString& name, db::DataSource& source, const QString& field, QWidget* parent);
ui::DBLookupComboBox* lookupCombo(const QString& name, db::DataSource& source, const QString& field, QWidget* parent);
// A small speed button with a text instead of a glyph ("...", "Y", ">>"), sized to a field row.
ui::SpeedButton* textButton(const QString& name, const QString& text, const QString& hint, QWidget* parent);
// An order button: a bitmap button without caption or hint, 27 by 21 pixels.
QPushButton* orderButton(const QString& name, QWidget* parent);
// An empty picture place (framed), which stretches what it will show to its own size.
QLabel* pictureLabel(const QString& name, QWidget* parent);

} // namespace recordkit
