#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace bom {

// A BOM value may be any word of a component's name ("R 1k 0805" carries "1k"), which no index of the names finds.
// The table `bauteil_wort` holds, for every component, the keys under which the candidate lookup finds it, each
// with the component's name and the packages (`case` keys) of its stock entries, so that a check reads the rows of
// the BOM's keys through the table's key instead of every name and every stock entry. Triggers on `bauteil` and
// `bauteillager` note every write of a name, a stock entry's component or package in `bauteil_wort_neu`, in the
// writer's own transaction, whoever writes: the program, an older version of it, a script. A check first brings
// the words of the noted components up to date, all of them where the table is new.
namespace NameWordKeys {
constexpr char16_t Name = u'n';   // the whole name in lower case
constexpr char16_t Word = u'w';   // a word of the name in lower case
constexpr char16_t Normal = u'v'; // the normalised value of a word
} // namespace NameWordKeys

// The keys of a name, each once: the prefix of its kind and the text, as the candidate lookup compares them.
QStringList nameWordKeys(QStringView name);

// Where a check takes its candidates from.
enum class NameSource
{
    Words,             // the table, made where missing (with its triggers and the indexes the check reads through)
    WordsWhereCurrent, // the table where the program keeps it and no write is noted since: nothing is written
    EveryName          // a pass over every name and every stock entry
};

// Whether the table can be used for a check from `source`, after the words of the components written since the
// last check were brought up to date (all, on a new table) where `source` lets it write. False where there is no table
// to use or the database does not let the program keep it (no right to make triggers or to write): the check then reads
// every name.
bool useNameWords(db::Connection& DB, NameSource source);

// The order of the component names, which the lists of candidates keep on either way to them: that of the name
// index the engine reads them through, for the columns of a name and a component's key.
QString nameOrder(db::Connection& DB, const QString& name, const QString& key);

} // namespace bom
