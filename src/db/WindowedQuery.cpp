/*
 * Splits a simple SELECT into columns, table, condition and order, and puts new statements
 * together from those parts. parse() walks the tokens from left to right, clause by clause, and
 * returns nullopt at the first thing it cannot place, so a caller must be ready for no result. The
 * tokens only find the borders; the parts are cut from the original text, which select() then
 * reuses.
 */
#include "db/WindowedQuery.h"

#include "db/SqlTokens.h"

#include <vector>

namespace db {

namespace {

// Depth 0 keeps out the WHERE or ORDER of a subquery in parentheses.
bool isClauseEnd(const SqlToken& token)
{
    return token.depth == 0 && (isKeyword(token, "WHERE") || isKeyword(token, "ORDER"));
}

// What a window cannot be taken of: several rows made into one, a part of the rows, several statements.
bool refusesWindows(const SqlToken& token)
{
    static const char* const keywords[] = {"GROUP", "HAVING", "LIMIT", "OFFSET", "UNION",    "WINDOW",
                                           "FOR",   "JOIN",   "INTO",  "EXCEPT", "INTERSECT"};
    // What stands in parentheses belongs to its own expression, so the comma in "ID IN (1,2)" is
    // allowed.
    if (token.depth != 0)
        return false;
    for (const char* keyword : keywords)
        if (isKeyword(token, keyword))
            return true;
    return token.text == u";" || token.text == u",";
}

// Covers the tokens from `from` up to but not including `to`; the text between them stays as
// typed.
QString textBetween(const QString& sql, const std::vector<SqlToken>& tokens, std::size_t from, std::size_t to)
{
    if (from >= to)
        return {};
    return sql.mid(tokens[from].start, tokens[to - 1].end - tokens[from].start).trimmed();
}

// A comment could hide or add a clause that the tokens do not show.
bool holdsComment(const std::vector<SqlToken>& tokens)
{
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        // Only touching signs start a comment: "5 - -3" passes, "5 --3" does not.
        const bool touchesNext = i + 1 < tokens.size() && tokens[i + 1].start == tokens[i].end;
        if (tokens[i].text == u"#" || (touchesNext && tokens[i].text == u"-" && tokens[i + 1].text == u"-") ||
            (touchesNext && tokens[i].text == u"/" && tokens[i + 1].text == u"*"))
            return true;
    }
    return false;
}

// Parentheses that do not pair up, a quote left open: the clauses cannot be told apart.
bool isBroken(const std::vector<SqlToken>& tokens)
{
    int open = 0;
    for (const SqlToken& token : tokens) {
        // Catches a ")" before its "(": for ")(" the count alone would end at 0 and miss it.
        if (token.depth < 0)
            return true;
        open += token.text == u"(" && !token.word ? 1 : token.text == u")" && !token.word ? -1 : 0;
        if (token.open)
            return true;
    }
    return open != 0;
}

} // namespace

std::optional<WindowedQuery> WindowedQuery::parse(const QString& sql)
{
    const std::vector<SqlToken> tokens = sqlTokens(sql);
    if (holdsComment(tokens) || isBroken(tokens))
        return std::nullopt;
    // The shortest accepted query, "SELECT a FROM t", has four tokens; the size test also keeps
    // tokens[1] in range.
    if (tokens.size() < 4 || !isKeyword(tokens[0], "SELECT") || isKeyword(tokens[1], "DISTINCT") ||
        isKeyword(tokens[1], "ALL"))
        return std::nullopt;
    std::size_t from = 1;
    // The depth test skips a FROM within a column expression, as in "EXTRACT(YEAR FROM d)".
    while (from < tokens.size() && !(tokens[from].depth == 0 && isKeyword(tokens[from], "FROM")))
        ++from;
    if (from + 1 >= tokens.size() || !tokens[from + 1].word)
        return std::nullopt;
    std::size_t i = from + 1;
    while (i < tokens.size() && !isClauseEnd(tokens[i]))
        if (refusesWindows(tokens[i++]))
            return std::nullopt;
    WindowedQuery query;
    query.columns = textBetween(sql, tokens, 1, from);
    query.table = textBetween(sql, tokens, from + 1, i);
    // "parts p" is two tokens and passes; "parts AS p" is three and is refused.
    if (i == from + 1 || i - from - 1 > 2) // a table and at most its alias
        return std::nullopt;
    if (i < tokens.size() && isKeyword(tokens[i], "WHERE")) {
        const std::size_t start = ++i;
        while (i < tokens.size() && !(tokens[i].depth == 0 && isKeyword(tokens[i], "ORDER")))
            if (refusesWindows(tokens[i++]))
                return std::nullopt;
        query.condition = textBetween(sql, tokens, start, i);
        if (query.condition.isEmpty())
            return std::nullopt;
    }
    if (i < tokens.size()) { // ORDER
        if (++i >= tokens.size() || !isKeyword(tokens[i], "BY"))
            return std::nullopt;
        const std::size_t start = ++i;
        // Elsewhere a comma ends the parse, as in "FROM a, b"; here it separates the sort columns.
        for (; i < tokens.size(); ++i)
            if (refusesWindows(tokens[i]) && tokens[i].text != u",")
                return std::nullopt;
        query.order = textBetween(sql, tokens, start, i);
        if (query.order.isEmpty())
            return std::nullopt;
    }
    if (query.columns.isEmpty())
        return std::nullopt;
    return query;
}

QString WindowedQuery::select(const QString& what, const QStringList& more, const QString& order, int limit) const
{
    QStringList conditions;
    // The parentheses keep an OR together: "a OR b" with "ID > 5" becomes "(a OR b) AND ID > 5".
    // The entries of `more` are joined as they are, so one with an OR needs parentheses of its
    // own.
    if (!condition.isEmpty())
        conditions << u'(' + condition + u')';
    conditions << more;
    // Both texts go in with one arg() call, so a "%1" inside `what` is not taken as a place to
    // fill.
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(what, table);
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order;
    if (limit > 0)
        sql += QStringLiteral(" LIMIT %1").arg(limit);
    return sql;
}

} // namespace db
