#pragma once

#include <QString>

namespace db {
class Dataset;
}

namespace stockpage {

// "Drucken": the list as an HTML file in the print-out folder, named after its title, opened with the desktop's
// program for HTML files, as the record pages print theirs.
void printList(db::Dataset& list, const QString& title);

} // namespace stockpage
