#include "bompage/ComponentDelegate.h"

#include "db/NameSearch.h"
#include "db/Rows.h"
#include "ui/Guard.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>

namespace bompage {

namespace {

constexpr int Offered = 50; // components offered beside the candidates, and completions of typed text

// The names of the components `keys`, in that order; a component deleted since the check is left out.
QStringList namesOf(db::Connection& DB, const QList<int>& keys)
{
    QStringList names(keys.size());
    QVariantList values;
    for (const int key : keys)
        values << key;
    db::forEachRowIn(DB, QStringLiteral("SELECT ID, Bezeichnung FROM bauteil WHERE ID IN (%1)"), values,
                     [&](const db::Row& row) { names[keys.indexOf(row[0].toInt())] = row[1].toString(); });
    names.removeAll(QString());
    return names;
}

} // namespace

ComponentDelegate::ComponentDelegate(db::Connection& DB, std::function<QList<int>(int row)> candidatesOf,
                                     QObject* parent)
    : QStyledItemDelegate(parent), DB(DB), FCandidatesOf(std::move(candidatesOf))
{}

QWidget* ComponentDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const QList<int> candidates = FCandidatesOf(index.row());
    QStringList names = namesOf(DB, candidates);
    db::forEachRow(DB, db::firstComponentsSql(DB, QString(), Offered), {}, [&](const db::Row& row) {
        if (!candidates.contains(row[0].toInt()))
            names << row[1].toString();
    });
    auto* editor = new QComboBox(parent);
    editor->setObjectName(QStringLiteral("edBomBauteil"));
    editor->setEditable(true);
    editor->setInsertPolicy(QComboBox::NoInsert);
    editor->setMaxVisibleItems(20);
    editor->setModel(new QStringListModel(names, editor));
    auto* completer = new QCompleter(editor);
    auto* completions = new QStringListModel(completer);
    completer->setModel(completions);
    completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setMaxVisibleItems(20);
    editor->lineEdit()->setCompleter(completer);
    QObject::connect(editor->lineEdit(), &QLineEdit::textEdited, editor,
                     ui::guarded(editor, [this, completer, completions](const QString& typed) {
                         complete(*completer, *completions, typed);
                     }));
    return editor;
}

// The first components whose names contain the typed text anywhere, as the database finds them.
void ComponentDelegate::complete(QCompleter& completer, QStringListModel& completions, const QString& typed) const
{
    if (typed.isEmpty())
        return;
    QStringList names;
    db::forEachRow(DB,
                   db::firstComponentsSql(DB, QStringLiteral("WHERE Bezeichnung LIKE :pattern ESCAPE '!'"), Offered),
                   {{QStringLiteral("pattern"), u'%' + db::likeText(typed) + u'%'}},
                   [&](const db::Row& row) { names << row[1].toString(); });
    completions.setStringList(names);
    completer.setCompletionPrefix(typed);
    completer.complete();
}

} // namespace bompage
