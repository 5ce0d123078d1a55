#pragma once

#include <QString>
#include <vector>

namespace db {

// A statement cut into words and punctuation, enough to find its clauses; not a parser of SQL.
struct SqlToken
{
    QString text; // a word without its quotes, or one punctuation character; "'" for a whole string literal
    bool word = false;
    int depth = 0;                // parentheses around it
    qsizetype start = 0, end = 0; // where it stands in the statement, quotes included
    bool open = false;            // a quoted word or literal that the statement ends in before its closing quote
};

std::vector<SqlToken> sqlTokens(const QString& sql);

// The token is the keyword, ASCII case ignored.
bool isKeyword(const SqlToken& token, const char* keyword);

} // namespace db
