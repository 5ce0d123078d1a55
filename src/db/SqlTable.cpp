/*
 * Finds the table a query reads without parsing the SQL in full, and checks table lists against a
 * set of changed ones. tokenize() reduces the text to words and punctuation, each with its
 * parenthesis depth; updatableTable() then searches at depth 0, so sub-selects in the column list
 * or in a condition do not count.
 */
#include "db/SqlTable.h"

#include <QStringList>
#include <vector>

namespace db {

namespace {

struct Token
{
    QString text; // a word without its quotes, or one punctuation character
    bool word = false;
    int depth = 0; // parentheses around it
};

std::vector<Token> tokenize(const QString& sql)
{
    std::vector<Token> tokens;
    int depth = 0;
    qsizetype i = 0;
    while (i < sql.size()) {
        QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'\'') { // a string literal: kept as one token that is no word
            qsizetype end = i + 1;
            // A doubled quote is passed as a pair: in 'it''s' the quotes at 3 and 4 are skipped
            // and the scan stops at 6.
            while (end < sql.size() && !(sql[end] == u'\'' && (end + 1 >= sql.size() || sql[end + 1] != u'\'')))
                end += sql[end] == u'\'' ? 2 : 1;
            tokens.push_back({QStringLiteral("'"), false, depth});
            i = end + 1;
        } else if (c == u'`' || c == u'"') {
            qsizetype end = sql.indexOf(c, i + 1);
            if (end < 0)
                end = sql.size();
            tokens.push_back({sql.mid(i + 1, end - i - 1), true, depth});
            i = end + 1;
        } else if (c.isLetterOrNumber() || c == u'_' || c == u'.') {
            qsizetype end = i;
            while (end < sql.size() && (sql[end].isLetterOrNumber() || sql[end] == u'_' || sql[end] == u'.'))
                ++end;
            tokens.push_back({sql.mid(i, end - i), true, depth});
            i = end;
        } else {
            // In "(a)" both parentheses get depth 0 and a gets 1, so the closing one lowers the
            // depth before it is stored.
            if (c == u')')
                --depth;
            tokens.push_back({QString(c), false, depth});
            if (c == u'(')
                ++depth;
            ++i;
        }
    }
    return tokens;
}

bool is(const Token& token, const char* keyword)
{
    return token.word && token.text.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

bool endsFromList(const Token& token)
{
    static const char* const keywords[] = {"WHERE", "ORDER", "GROUP", "HAVING", "LIMIT", "UNION", "WINDOW", "FOR"};
    for (const char* keyword : keywords)
        if (is(token, keyword))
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
    std::vector<Token> tokens = tokenize(sql);
    std::size_t i = 0;
    // In "SELECT (SELECT MAX(x) FROM b) FROM a" the first FROM has depth 1 and is passed over, so
    // the table is a.
    while (i < tokens.size() && !(tokens[i].depth == 0 && is(tokens[i], "FROM")))
        ++i;
    // Covers a text without FROM, where i is already at the end, and a FROM with nothing after it.
    if (++i >= tokens.size())
        return refuse("it reads no table");
    if (!tokens[i].word)
        return refuse("it reads a sub-select");
    QString table = tokens[i].text;
    // An alias is passed over. The list ends at a keyword such as ORDER, so the comma in "ORDER BY
    // a, b" is not taken for a second table.
    for (++i; i < tokens.size() && !(tokens[i].depth == 0 && endsFromList(tokens[i])); ++i)
        if (tokens[i].depth == 0 && (tokens[i].text == u"," || is(tokens[i], "JOIN")))
            return refuse("it reads several tables");
    return table;
}

bool readsAnyOf(const QStringList& read, const std::set<QString>& changed)
{
    if (changed.empty())
        return true;
    // Names are compared exactly, case included.
    for (const QString& table : read)
        if (changed.count(table))
            return true;
    return false;
}

} // namespace db
