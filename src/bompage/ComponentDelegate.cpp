#include "bompage/ComponentDelegate.h"

#include "bom/Rows.h"

#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>

namespace bompage {

ComponentDelegate::ComponentDelegate(db::Connection& DB, QObject* parent) : QStyledItemDelegate(parent), DB(DB) {}

QWidget* ComponentDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("edBomBauteil"));
    QStringList names;
    bom::forEachRow(DB, QStringLiteral("SELECT Bezeichnung FROM bauteil ORDER BY Bezeichnung"), {},
                    [&names](const bom::Row& row) { names << row[0].toString(); });
    auto* completer = new QCompleter(new QStringListModel(names, editor), editor);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    editor->setCompleter(completer);
    return editor;
}

} // namespace bompage
