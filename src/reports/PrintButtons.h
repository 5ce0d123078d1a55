#pragma once

#include <QString>
#include <functional>

class QObject;

namespace db {
class Dataset;
}

namespace reports {

// The print button of every record page: writes the page's records as an HTML file into the print-out folder,
// named after the page's title, and opens it with the desktop's program for HTML files.
class PrintButtons
{
public:
    // The record buttons' mapping of a button to its page's dataset.
    using FindQuery = std::function<db::Dataset*(QObject* sender)>;
    explicit PrintButtons(FindQuery findQuery) : FFindQuery(std::move(findQuery)) {}

    void spPrintClick(QObject* sender);

    // The heading and file name of a print button's export; "Undefined!!!" for any button not in the table.
    static QString titleFor(const QString& buttonName);
    // The file of a title: the print-out folder (core::ProgramFolders), the title, ".htm"; made readable by its
    // owner only (an empty file when there is none yet), so the print written over it is private too.
    static QString fileFor(const QString& title);

private:
    FindQuery FFindQuery;
};

} // namespace reports
