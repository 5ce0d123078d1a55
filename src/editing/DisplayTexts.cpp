#include "editing/DisplayTexts.h"

#include "core/uErrMessages.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/Rows.h"
#include "ui/IntComboBox.h"

#include <QSet>

namespace editing {

namespace {

// A bound key keeps the statement text constant, so the connection's cached prepared statement serves
// every level of every painted cell.
const QString TypeRowSql = QStringLiteral("SELECT ID_ID, BEZEICHNUNG FROM tree_typ WHERE ID=:id");

} // namespace

QString TypePath(db::Connection& DB, int key)
{
    QString text;
    if (key <= 0)
        return text;
    // A parent chain that loops back (only possible by editing the table outside the program) would walk
    // forever: each type is walked at most once, so the walk stops after at most as many steps as there are types.
    QSet<int> walked;
    while (key != 0 && !walked.contains(key)) {
        walked.insert(key);
        // The type's row, its parent key and its name; a missing row reads 0 and "".
        const db::QueryRows row(DB, TypeRowSql, db::keyParam(key));
        if (!text.isEmpty())
            text.prepend(QLatin1Char('/'));
        text.prepend(row.asString(0, 1));
        key = row.asInteger(0, 0);
    }
    return text;
}

QString NameByKey(db::Dataset& lookup, int key)
{
    if (key <= 0 || !lookup.active())
        return {};
    if (!lookup.locate(QStringLiteral("ID"), key))
        return {};
    return lookup.fieldByName(QStringLiteral("Bezeichnung")).asString();
}

DisplayTexts::DisplayTexts(db::Dataset& qRCase, db::Dataset& qRKiste, db::Dataset& qRAdr)
    : FqRCase(qRCase), FqRKiste(qRKiste), FqRAdr(qRAdr)
{}

void DisplayTexts::install(db::Dataset& qBauteil, db::Dataset& qBLager, db::Dataset& qBAdr)
{
    using namespace std::placeholders;
    qBauteil.fieldByName(QStringLiteral("tree_typ_ID")).onGetText =
        std::bind(&DisplayTexts::qBauteiltree_typ_IDGetText, this, _1, _2, _3);
    qBLager.fieldByName(QStringLiteral("Case_ID")).onGetText =
        std::bind(&DisplayTexts::qBLagerCase_IDGetText, this, _1, _2, _3);
    qBLager.fieldByName(QStringLiteral("Kiste_ID")).onGetText =
        std::bind(&DisplayTexts::qBLagerKiste_IDGetText, this, _1, _2, _3);
    qBAdr.fieldByName(QStringLiteral("Adr_ID")).onGetText =
        std::bind(&DisplayTexts::qBAdrAdr_IDGetText, this, _1, _2, _3);
    qBAdr.fieldByName(QStringLiteral("BauteilLager_ID")).onGetText =
        std::bind(&DisplayTexts::qBAdrBauteilLager_IDGetText, this, _1, _2, _3);
}

void DisplayTexts::qBauteiltree_typ_IDGetText(db::Field& Sender, QString& Text, bool) const
{
    Text.clear();
    if (Sender.asInteger() <= 0)
        return;
    uErrMessages::Enter(QStringLiteral("qBauteiltree_typ_IDGetText"));
    Text = TypePath(Sender.dataset().connection(), Sender.asInteger());
    uErrMessages::Leave();
}

void DisplayTexts::qBLagerCase_IDGetText(db::Field& Sender, QString& Text, bool) const
{
    Text.clear();
    if (Sender.asInteger() <= 0)
        return;
    uErrMessages::Enter(QStringLiteral("qBLagerCase_IDGetText"));
    Text = NameByKey(FqRCase, Sender.asInteger());
    uErrMessages::Leave();
}

void DisplayTexts::qBLagerKiste_IDGetText(db::Field& Sender, QString& Text, bool) const
{
    Text.clear();
    if (Sender.asInteger() <= 0)
        return;
    uErrMessages::Enter(QStringLiteral("qBLagerKiste_IDGetText"));
    Text = NameByKey(FqRKiste, Sender.asInteger());
    uErrMessages::Leave();
}

void DisplayTexts::qBAdrAdr_IDGetText(db::Field& Sender, QString& Text, bool) const
{
    Text.clear();
    if (Sender.asInteger() <= 0)
        return;
    uErrMessages::Enter(QStringLiteral("qBAdrAdr_IDGetText"));
    Text = NameByKey(FqRAdr, Sender.asInteger());
    uErrMessages::Leave();
}

void DisplayTexts::qBAdrBauteilLager_IDGetText(db::Field& Sender, QString& Text, bool) const
{
    Text.clear();
    const int key = Sender.asInteger();
    if (key <= 0 || FcboLagerCase == nullptr)
        return;
    uErrMessages::Enter(QStringLiteral("qBAdrBauteilLager_IDGetText"));
    for (int i = 0; i < FcboLagerCase->count(); ++i)
        if (FcboLagerCase->itemInt(i) == key)
            Text = FcboLagerCase->itemText(i); // the last match wins
    uErrMessages::Leave();
}

} // namespace editing
