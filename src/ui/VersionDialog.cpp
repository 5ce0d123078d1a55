/*
 * Shows two versions of a record's fields side by side and turns the clicked button into a
 * VersionChoice. versionTable builds the read-only table, choose puts it between the text and the
 * buttons and blocks until the dialog closes. Each button stores its value before it accepts the
 * dialog.
 */
#include "ui/VersionDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ui {

namespace {

QTableWidget* versionTable(const VersionComparison& comparison, QWidget* parent)
{
    auto* table = new QTableWidget(int(comparison.fields.size()), 3, parent);
    table->setObjectName(QStringLiteral("tblVersions"));
    table->setHorizontalHeaderLabels(
        {QStringLiteral("Feld"), QStringLiteral("Meine Version"), QStringLiteral("In der Datenbank")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < comparison.fields.size(); ++row) {
        const QString theirs = comparison.theirs.isEmpty() ? QString() : comparison.theirs.value(row);
        // With no other version at all, nothing counts as different and the third column stays
        // blank. Otherwise "10" against "12" makes all three cells of the row bold.
        const bool differs = !comparison.theirs.isEmpty() && theirs != comparison.mine.value(row);
        const QStringList cells{comparison.fields[row], comparison.mine.value(row), theirs};
        for (int column = 0; column < 3; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            QFont font = item->font();
            font.setBold(differs);
            item->setFont(font);
            // The table takes ownership of the item.
            table->setItem(row, column, item);
        }
    }
    // Has to follow the filling, since the widths are measured from the cells.
    table->resizeColumnsToContents();
    return table;
}

} // namespace

VersionChoice VersionDialog::choose(QWidget* parent, const VersionComparison& comparison)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(comparison.caption);
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QLabel(comparison.text, &dialog);
    text->setWordWrap(true);
    layout->addWidget(text);
    layout->addWidget(versionTable(comparison, &dialog));
    auto* buttons = new QDialogButtonBox(&dialog);
    VersionChoice choice = VersionChoice::Keep;
    const std::pair<QString, VersionChoice> offered[] = {{comparison.keepButton, VersionChoice::Keep},
                                                         {comparison.takeButton, VersionChoice::TakeTheirs},
                                                         {comparison.writeButton, VersionChoice::WriteMine}};
    for (const auto& [caption, value] : offered) {
        // An action button does not close the dialog by itself; the click handler below does.
        QPushButton* button = buttons->addButton(caption, QDialogButtonBox::ActionRole);
        // The references stay valid because exec() returns before dialog and choice go out of
        // scope; value is copied, as the loop variable is gone by the time of the click.
        QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, &choice, value = value] {
            choice = value;
            dialog.accept();
        });
    }
    layout->addWidget(buttons);
    dialog.resize(640, 420);
    dialog.exec();
    // Escape or closing the window does not accept the dialog and therefore counts as Keep.
    return dialog.result() == QDialog::Accepted ? choice : VersionChoice::Keep;
}

} // namespace ui
