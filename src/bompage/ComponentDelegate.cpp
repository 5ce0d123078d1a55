#include "bompage/ComponentDelegate.h"

#include "db/Rows.h"

#include <QComboBox>
#include <QCompleter>
#include <QStringListModel>

namespace bompage {

ComponentDelegate::ComponentDelegate(db::Connection& DB, std::function<QList<int>(int row)> candidatesOf,
                                     QObject* parent)
    : QStyledItemDelegate(parent), DB(DB), FCandidatesOf(std::move(candidatesOf))
{}

QWidget* ComponentDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const QList<int> candidates = FCandidatesOf(index.row());
    QStringList first(candidates.size()), others;
    db::forEachRow(DB, QStringLiteral("SELECT ID, Bezeichnung FROM bauteil ORDER BY Bezeichnung"), {},
                   [&](const db::Row& row) {
                       if (const qsizetype at = candidates.indexOf(row[0].toInt()); at >= 0)
                           first[at] = row[1].toString();
                       else
                           others << row[1].toString();
                   });
    first.removeAll(QString()); // a candidate deleted since the check
    auto* editor = new QComboBox(parent);
    editor->setObjectName(QStringLiteral("edBomBauteil"));
    editor->setEditable(true);
    editor->setInsertPolicy(QComboBox::NoInsert);
    editor->setMaxVisibleItems(20);
    editor->setModel(new QStringListModel(first + others, editor));
    editor->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    editor->completer()->setFilterMode(Qt::MatchContains);
    editor->completer()->setCompletionMode(QCompleter::PopupCompletion);
    return editor;
}

} // namespace bompage
