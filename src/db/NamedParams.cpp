/*
 * Rewrites ":name" parameters for binding by position and looks up their values. parse() scans the
 * text once, copies quoted parts and comments whole and records a name for each "?" it writes;
 * values() uses that list to put the caller's values in the same order. The lookup functions also
 * work without a parsed text, as SqliteDriver does with paramValue().
 */
#include "db/NamedParams.h"

namespace db {

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Index just past a quoted part that starts at i with the quote character q (doubled quotes and
// backslash escapes stay inside).
qsizetype skipQuoted(const QString& sql, qsizetype i, QChar q)
{
    // A doubled quote needs no case of its own: 'it''s' ends after 'it' and the next call takes
    // 's', with no plain text in between.
    for (++i; i < sql.size(); ++i) {
        if (sql[i] == u'\\' && q != u'`')
            ++i;
        else if (sql[i] == q)
            return i + 1;
    }
    return sql.size();
}

qsizetype skipComment(const QString& sql, qsizetype i)
{
    if (sql[i] == u'-' || sql[i] == u'#') {
        qsizetype end = sql.indexOf(u'\n', i);
        return end < 0 ? sql.size() : end;
    }
    qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
    return end < 0 ? sql.size() : end + 2;
}

bool startsComment(const QString& sql, qsizetype i)
{
    QChar next = i + 1 < sql.size() ? sql[i + 1] : QChar();
    return sql[i] == u'#' || (sql[i] == u'-' && next == u'-') || (sql[i] == u'/' && next == u'*');
}

} // namespace

NamedParams NamedParams::parse(const QString& sql)
{
    NamedParams result;
    QString out;
    out.reserve(sql.size());
    qsizetype i = 0;
    while (i < sql.size()) {
        QChar c = sql[i];
        qsizetype end = i + 1;
        if (c == u'\'' || c == u'"' || c == u'`')
            end = skipQuoted(sql, i, c);
        else if (startsComment(sql, i))
            end = skipComment(sql, i);
        else if (c == u':' && i + 1 < sql.size() && isNameChar(sql[i + 1]) && (i == 0 || sql[i - 1] != u':')) {
            // In "a::b" neither colon gets here: the first is followed by no name character, the
            // second has a colon before it.
            end = i + 1;
            while (end < sql.size() && isNameChar(sql[end]))
                ++end;
            result.names << sql.mid(i + 1, end - i - 1);
            out += u'?';
            i = end;
            continue;
        }
        out += QStringView(sql).mid(i, end - i);
        i = end;
    }
    result.sql = out.toUtf8();
    return result;
}

std::vector<QVariant> NamedParams::values(const Params& params) const
{
    return paramValues(names, params);
}

QVariant paramValue(const Params& params, const QString& name)
{
    for (const auto& [key, value] : params)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

std::vector<QVariant> paramValues(const QStringList& names, const Params& params)
{
    std::vector<QVariant> result;
    result.reserve(std::size_t(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i) {
        const std::size_t at = std::size_t(i);
        // A name used twice shifts the positions: for names a, b, a and params a, b the third lies
        // beyond the params and is searched for.
        const bool inPlace = at < params.size() && params[at].first.compare(names[i], Qt::CaseInsensitive) == 0;
        result.push_back(inPlace ? params[at].second : paramValue(params, names[i]));
    }
    return result;
}

} // namespace db
