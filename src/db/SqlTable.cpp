/*
 * Judges from a statement's tokens which table it reads. updatableTable looks for clauses only at
 * depth 0, so a FROM or a comma inside parentheses does not mislead it. readsAnyOf compares table
 * names exactly, case included.
 */
#include "db/SqlTable.h"

#include "db/SqlTokens.h"

#include <QStringList>
#include <vector>

namespace db {

namespace {

// Ends the search for further tables: without ORDER here, the comma in "FROM a ORDER BY x, y"
// would make the query look like one over two tables.
bool endsFromList(const SqlToken& token)
{
    static const char* const keywords[] = {"WHERE", "ORDER", "GROUP", "HAVING", "LIMIT", "UNION", "WINDOW", "FOR"};
    for (const char* keyword : keywords)
        if (isKeyword(token, keyword))
            return true;
    return token.text == u";";
}

} // namespace

QString updatableTable(const QString& sql, QString* why)
{
    auto refuse = [why](const char* reason) {
        if (why)
            *why = QString::fromLatin1(reason);
        return QString();
    };
    std::vector<SqlToken> tokens = sqlTokens(sql);
    std::size_t i = 0;
    while (i < tokens.size() && !(tokens[i].depth == 0 && isKeyword(tokens[i], "FROM")))
        ++i;
    // Without a FROM, i already equals the size, so this covers both a missing FROM and one that
    // ends the statement.
    if (++i >= tokens.size())
        return refuse("it reads no table");
    if (!tokens[i].word)
        return refuse("it reads a sub-select");
    QString table = tokens[i].text;
    for (++i; i < tokens.size() && !(tokens[i].depth == 0 && endsFromList(tokens[i])); ++i)
        if (tokens[i].depth == 0 && (tokens[i].text == u"," || isKeyword(tokens[i], "JOIN")))
            return refuse("it reads several tables");
    return table;
}

bool readsAnyOf(const QStringList& read, const std::set<QString>& changed)
{
    if (changed.empty())
        return true;
    for (const QString& table : read)
        if (changed.count(table))
            return true;
    return false;
}

} // namespace db
