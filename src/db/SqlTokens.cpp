/*
 * Cuts a statement into tokens in one pass from left to right, noting the depth and position of
 * each. White space yields no token. Quoted parts are taken whole, so a comma or parenthesis
 * inside them does not count as structure.
 */
#include "db/SqlTokens.h"

namespace db {

namespace {

// The dot keeps "b.ID" or "1.5" together as one word.
bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'.';
}

} // namespace

std::vector<SqlToken> sqlTokens(const QString& sql)
{
    std::vector<SqlToken> tokens;
    int depth = 0;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'\'') { // a string literal: kept as one token that is no word
            qsizetype end = i + 1;
            // Two quotes in a row stand for one inside the literal and are stepped over together,
            // so 'it''s' is a single token.
            while (end < sql.size() && !(sql[end] == u'\'' && (end + 1 >= sql.size() || sql[end + 1] != u'\'')))
                end += sql[end] == u'\'' ? 2 : 1;
            const bool open = end >= sql.size();
            end = std::min(end + 1, sql.size());
            tokens.push_back({QStringLiteral("'"), false, depth, i, end, open});
            i = end;
        } else if (c == u'`' || c == u'"') {
            qsizetype close = sql.indexOf(c, i + 1);
            const bool open = close < 0;
            if (open)
                close = sql.size();
            const qsizetype end = std::min(close + 1, sql.size());
            tokens.push_back({sql.mid(i + 1, close - i - 1), true, depth, i, end, open});
            i = end;
        } else if (isWordCharacter(c)) {
            qsizetype end = i;
            while (end < sql.size() && isWordCharacter(sql[end]))
                ++end;
            tokens.push_back({sql.mid(i, end - i), true, depth, i, end});
            i = end;
        } else {
            // The depth falls before a closing parenthesis is stored and rises after an opening
            // one, so both carry the depth outside them: in "f(a)" only a has depth 1.
            if (c == u')')
                --depth;
            tokens.push_back({QString(c), false, depth, i, i + 1});
            if (c == u'(')
                ++depth;
            ++i;
        }
    }
    return tokens;
}

bool isKeyword(const SqlToken& token, const char* keyword)
{
    return token.word && token.text.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

} // namespace db
