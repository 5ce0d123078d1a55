#include "bompage/ComponentDelegate.h"

#include "db/Rows.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QScreen>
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
    // Wide enough to read the names, not as narrow as the grid's cell ("LED…elb").
    int widest = 0;
    for (const QString& name : first + others)
        widest = std::max(widest, editor->fontMetrics().horizontalAdvance(name));
    const int width = std::min(widest + 40, editor->screen() ? editor->screen()->availableSize().width() / 2 : 600);
    editor->view()->setMinimumWidth(width);
    editor->completer()->popup()->setMinimumWidth(width);
    return editor;
}

QString ComponentDelegate::completed(const QStringList& names, const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty() || names.contains(text))
        return text;
    for (const QString& name : names)
        if (name.compare(text, Qt::CaseInsensitive) == 0)
            return name;
    for (const QString& name : names)
        if (name.contains(text, Qt::CaseInsensitive))
            return name;
    return text;
}

void ComponentDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    const auto* names = qobject_cast<const QStringListModel*>(combo->model());
    model->setData(index, completed(names ? names->stringList() : QStringList(), combo->currentText()));
}

} // namespace bompage
