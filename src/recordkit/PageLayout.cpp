/*
 * Creates the widgets of a record page in a uniform size and ties the data-aware ones to a source
 * and field. Widgets are made with the caller's parent, which then owns them, and all but the
 * labels of addLabel are handed back unplaced. A page makes its grid first, then a control, then
 * the label for it, because addLabel takes the parent from the grid and the name from the control.
 */
#include "recordkit/PageLayout.h"

#include "ui/DBEdit.h"
#include "ui/DBLookupComboBox.h"
#include "ui/DBMemo.h"
#include "ui/Glyphs.h"
#include "ui/SpeedButton.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace recordkit {

namespace {
// Shared by edits, combos and buttons so that they line up in a row; memos take their height from
// the layout.
constexpr int RowHeight = 21;
}

QGridLayout* fieldGrid(QWidget* parent)
{
    auto* grid = new QGridLayout(parent);
    grid->setContentsMargins(0, 2, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    return grid;
}

QLabel* addLabel(QGridLayout* grid, int row, int column, const QString& caption, QWidget* buddy)
{
    auto* label = new QLabel(caption, grid->parentWidget());
    // The buddy must have its object name by now: a control "edtName" gives "lbledtName", an
    // unnamed one just "lbl".
    label->setObjectName(QStringLiteral("lbl") + buddy->objectName());
    // An "&" in the caption then makes a shortcut that moves the focus to the control.
    label->setBuddy(buddy);
    grid->addWidget(label, row, column);
    return label;
}

ui::DBEdit* boundEdit(const QString& name, db::DataSource& source, const QString& field, QWidget* parent)
{
    auto* edit = new ui::DBEdit(parent);
    edit->setObjectName(name);
    edit->setFixedHeight(RowHeight);
    edit->setDataSource(&source);
    edit->setDataField(field);
    return edit;
}

ui::DBMemo* boundMemo(const QString& name, db::DataSource& source, const QString& field, QWidget* parent)
{
    auto* memo = new ui::DBMemo(parent);
    memo->setObjectName(name);
    memo->setDataSource(&source);
    memo->setDataField(field);
    return memo;
}

ui::DBLookupComboBox* lookupCombo(const QString& name, db::DataSource& source, const QString& field, QWidget* parent)
{
    auto* combo = new ui::DBLookupComboBox(parent);
    combo->setObjectName(name);
    combo->setFixedHeight(RowHeight);
    combo->setDataSource(&source);
    combo->setDataField(field);
    return combo;
}

ui::SpeedButton* textButton(const QString& name, const QString& text, const QString& hint, QWidget* parent)
{
    auto* button = new ui::SpeedButton(name, hint, parent);
    button->setText(text);
    button->setFixedSize(23, RowHeight);
    return button;
}

QPushButton* orderButton(const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setIcon(ui::Glyphs::cart());
    button->setIconSize(QSize(16, 16));
    button->setFixedSize(27, RowHeight);
    return button;
}

QLabel* pictureLabel(const QString& name, QWidget* parent)
{
    auto* picture = new QLabel(parent);
    picture->setObjectName(name);
    picture->setScaledContents(true); // no frame: a picture at its natural size shows pixel for pixel
    // Lets the layout shrink the label below its picture's size; otherwise a large picture would
    // set the least size of the page.
    picture->setMinimumSize(1, 1);
    return picture;
}

} // namespace recordkit
