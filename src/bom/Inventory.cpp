#include "bom/Inventory.h"

#include "bom/BomTables.h"
#include "bom/PartValue.h"
#include "bom/Rows.h"
#include "db/Connection.h"

namespace bom {

namespace {

// Bound parameters per statement for the order numbers: well below SQLite's oldest limit of 999.
constexpr int NumbersPerStatement = 400;

QString normalisedKey(const QString& value)
{
    const QString normal = normalisedValue(value);
    return normal.isEmpty() ? QString() : QStringLiteral("#") + normal;
}

Candidate candidateOf(const QString& name)
{
    Candidate candidate{name, {}, {}, {}};
    const QStringList words = name.split(u' ', Qt::SkipEmptyParts);
    candidate.firstWord = words.value(0);
    for (const QString& word : words)
        candidate.wordKeys << packageKey(word);
    return candidate;
}

} // namespace

Inventory::Inventory(db::Connection& DB, const std::vector<BomLine>& lines)
{
    loadComponents(DB, lines);
    loadPackages(DB);
    loadOrderNumbers(DB, lines);
    loadAssignments(DB);
}

QString Inventory::assignmentKey(const QString& value, const QString& footprint, const QString& mpn)
{
    return (value.trimmed() + u'\x1f' + footprint.trimmed() + u'\x1f' + mpn.trimmed()).toLower();
}

void Inventory::loadComponents(db::Connection& DB, const std::vector<BomLine>& lines)
{
    QSet<QString> names, words;
    for (const BomLine& line : lines) {
        for (const QString& name : {line.value, line.teilvorrat, line.mpn})
            if (!name.trimmed().isEmpty())
                names.insert(name.trimmed().toLower());
        if (!line.value.trimmed().isEmpty())
            words.insert(line.value.trimmed().toLower());
        if (const QString key = normalisedKey(line.value); !key.isEmpty())
            words.insert(key);
    }
    forEachRow(DB, QStringLiteral("SELECT ID, Bezeichnung FROM bauteil"), {}, [&](const Row& row) {
        const int id = row[0].toInt();
        const QString name = row[1].toString();
        bool wanted = false;
        if (const QString lower = name.toLower(); names.contains(lower)) {
            FByName[lower] << id;
            wanted = true;
        }
        // Both spellings: "100n" is found by a line that writes 100n and by one that writes 0,1µF.
        for (const QString& word : name.split(u' ', Qt::SkipEmptyParts)) {
            if (const QString lower = word.toLower(); words.contains(lower)) {
                FByWord[lower] << id;
                wanted = true;
            }
            if (const QString key = word[0].isDigit() ? normalisedKey(word) : QString();
                !key.isEmpty() && words.contains(key)) {
                FByWord[key] << id;
                wanted = true;
            }
        }
        if (wanted)
            FCandidates.insert(id, candidateOf(name));
    });
}

void Inventory::loadPackages(db::Connection& DB)
{
    QHash<int, QStringList> caseKeys;
    forEachRow(DB, QStringLiteral("SELECT ID, Bezeichnung FROM `case`"), {},
               [&](const Row& row) { caseKeys.insert(row[0].toInt(), stockPackageKeys(row[1].toString())); });
    forEachRow(DB, QStringLiteral("SELECT Bauteil_ID, Case_ID FROM bauteillager"), {}, [&](const Row& row) {
        if (const auto found = FCandidates.find(row[0].toInt()); found != FCandidates.end())
            found->stockKeys << caseKeys.value(row[1].toInt());
    });
}

void Inventory::loadOrderNumbers(db::Connection& DB, const std::vector<BomLine>& lines)
{
    QStringList numbers;
    for (const BomLine& line : lines)
        if (!line.orderNumber.trimmed().isEmpty() && !numbers.contains(line.orderNumber.trimmed()))
            numbers << line.orderNumber.trimmed();
    for (qsizetype start = 0; start < numbers.size(); start += NumbersPerStatement) {
        db::Params params;
        QStringList marks;
        for (const QString& number : numbers.mid(start, NumbersPerStatement)) {
            marks << QStringLiteral(":n%1").arg(params.size());
            params.emplace_back(QStringLiteral("n%1").arg(params.size()), number);
        }
        forEachRow(DB,
                   QStringLiteral("SELECT BestellNr, Bauteil_ID FROM bauteiladr WHERE BestellNr IN (%1)")
                       .arg(marks.join(QStringLiteral(", "))),
                   params, [&](const Row& row) {
                       QList<int>& found = FByOrderNumber[row[0].toString().trimmed().toLower()];
                       if (!found.contains(row[1].toInt()))
                           found << row[1].toInt();
                   });
    }
}

void Inventory::loadAssignments(db::Connection& DB)
{
    if (!tableExists(DB, QStringLiteral("bom_zuordnung")))
        return;
    forEachRow(DB, QStringLiteral("SELECT Wert, Footprint, MPN, Bauteil_ID FROM bom_zuordnung ORDER BY ID"), {},
               [&](const Row& row) {
                   FRemembered.insert(assignmentKey(row[0].toString(), row[1].toString(), row[2].toString()),
                                      row[3].toInt());
               });
}

QList<int> Inventory::byName(const QString& name) const
{
    return FByName.value(name.trimmed().toLower());
}

QList<int> Inventory::byValueWord(const QString& value) const
{
    const QList<int> literal = FByWord.value(value.trimmed().toLower());
    const QList<int> normal = FByWord.value(normalisedKey(value));
    if (normal.isEmpty() || literal.isEmpty())
        return normal.isEmpty() ? literal : normal;
    // A value has hundreds of components among numbered variants: merged through a set, not by searching.
    QList<int> found = literal;
    QSet<int> seen(literal.begin(), literal.end());
    for (int id : normal)
        if (!seen.contains(id))
            found << id;
    return found;
}

QList<int> Inventory::byOrderNumber(const QString& number) const
{
    return FByOrderNumber.value(number.trimmed().toLower());
}

int Inventory::remembered(const BomLine& line) const
{
    return FRemembered.value(assignmentKey(line.value, line.footprint, line.mpn));
}

const Candidate* Inventory::candidate(int component) const
{
    const auto found = FCandidates.constFind(component);
    return found == FCandidates.constEnd() ? nullptr : &*found;
}

} // namespace bom
