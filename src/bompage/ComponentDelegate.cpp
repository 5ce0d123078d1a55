/*
 * Turns a grid row's candidate keys and database queries into an editable combo box, and the text
 * left in it into a component name for the model. createEditor() fills the drop-down once;
 * complete() then queries the database again on each edit that leaves some text and refills a
 * second list, the completer's. setModelData() reads both lists back from the editor's own models,
 * so the delegate keeps no state of an open editor.
 */
#include "bompage/ComponentDelegate.h"

#include "db/NameSearch.h"
#include "db/Rows.h"
#include "ui/Guard.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QScreen>
#include <QStringListModel>

namespace bompage {

namespace {

constexpr int Offered = 50; // components offered beside the candidates, and completions of typed text

// The names of the components `keys`, in that order; a component deleted since the check is left out.
QStringList namesOf(db::Connection& DB, const QList<int>& keys)
{
    // One slot per key, filled by position, since the rows need not arrive in the order of the
    // keys: for keys 7, 3 the name of 3 lands in slot 1. Slots left empty, by a deleted component
    // or a repeated key, are removed at the end.
    QStringList names(keys.size());
    QVariantList values;
    for (const int key : keys)
        values << key;
    db::forEachRowIn(DB, QStringLiteral("SELECT ID, Bezeichnung FROM bauteil WHERE ID IN (%1)"), values,
                     [&](const db::Row& row) { names[keys.indexOf(row[0].toInt())] = row[1].toString(); });
    names.removeAll(QString());
    return names;
}

// Wide enough to read the names, not as narrow as the grid's cell ("LED…elb"); never narrower than before.
void fitWidth(QWidget& list, const QWidget& editor, const QStringList& names)
{
    int widest = 0;
    for (const QString& name : names)
        widest = std::max(widest, editor.fontMetrics().horizontalAdvance(name));
    // Adds 40 pixels to the widest name but stops at half the screen: 300 gives 340, while 1200 on
    // a screen 1920 wide gives 960.
    const int width = std::min(widest + 40, editor.screen() ? editor.screen()->availableSize().width() / 2 : 600);
    list.setMinimumWidth(std::max(list.minimumWidth(), width));
}

QStringList namesIn(const QAbstractItemModel* model)
{
    const auto* names = qobject_cast<const QStringListModel*>(model);
    return names ? names->stringList() : QStringList();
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
    // The candidates already stand at the top, so they are skipped here and fewer than 50 names
    // may follow them.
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
    // The database has already filtered the names; the completer's own prefix match would drop
    // those that hold the text further in.
    completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setMaxVisibleItems(20);
    editor->lineEdit()->setCompleter(completer);
    fitWidth(*editor->view(), *editor, names);
    fitWidth(*completer->popup(), *editor, names);
    QObject::connect(editor->lineEdit(), &QLineEdit::textEdited, editor,
                     ui::guarded(editor, [this, editor, completer, completions](const QString& typed) {
                         complete(*editor, *completer, *completions, typed);
                     }));
    return editor;
}

// The first components whose names contain the typed text anywhere, as the database finds them.
void ComponentDelegate::complete(const QWidget& editor, QCompleter& completer, QStringListModel& completions,
                                 const QString& typed) const
{
    if (typed.isEmpty())
        return;
    QStringList names;
    db::forEachRow(DB,
                   db::firstComponentsSql(DB, QStringLiteral("WHERE Bezeichnung LIKE :pattern ESCAPE '!'"), Offered),
                   {{QStringLiteral("pattern"), u'%' + db::likeText(typed) + u'%'}},
                   [&](const db::Row& row) { names << row[1].toString(); });
    completions.setStringList(names);
    fitWidth(*completer.popup(), editor, names);
    completer.setCompletionPrefix(typed);
    completer.complete();
}

// Tries exact equality, then equality without regard to case, then containment, each over the
// whole list: for "LED" the names "LED rot", "led" give "led", although "LED rot" stands first.
// Text that matches nothing is returned trimmed.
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

// The completions of the typed text first: they are what the user saw at the top.
void ComponentDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    const QCompleter* completer = combo->lineEdit()->completer();
    // The drop-down's names are searched as well, so that a full name picked there is found
    // exactly and not replaced by a completion that merely contains it.
    const QStringList names = (completer ? namesIn(completer->model()) : QStringList()) + namesIn(combo->model());
    model->setData(index, completed(names, combo->currentText()));
}

} // namespace bompage
