#pragma once

#include <QByteArray>
#include <QString>

namespace db {
class Dataset;
}

namespace search {

// The quick search of the component page: moves the component list to the first component whose name
// begins with the typed text, in the order and under the filter in which the list is shown.
class QuickSearch
{
public:
    explicit QuickSearch(db::Dataset& qBauteil) : qBauteil(qBauteil) {}

    void edSchnellsucheChange(const QString& text);

    // The first text.size() bytes of name equal text, ASCII letters compared without regard to case.
    static bool startsWith(const QByteArray& name, const QByteArray& text);

private:
    bool scanForPrefix(const QByteArray& text);

    db::Dataset& qBauteil;
};

} // namespace search
