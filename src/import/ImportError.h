#pragma once

#include <QString>
#include <stdexcept>

namespace import {

// A file that cannot be read as a table at all (not there, not a spreadsheet, broken): the German message names the
// file and what was expected. Nothing of it is imported.
class ImportError : public std::runtime_error
{
public:
    explicit ImportError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }

    static ImportError inFile(const QString& file, const QString& what);
};

// The records changed between the dry run the user confirmed and the import (another workstation booked or edited):
// the import would do something else than it said, so it is refused as a whole, never written over their change.
class ImportOutdated : public std::runtime_error
{
public:
    ImportOutdated();
};

} // namespace import
