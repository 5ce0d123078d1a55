#pragma once

#include <QString>
#include <stdexcept>

namespace bom {

// A file that cannot be read as a bill of materials: the German message names the file, the line where one
// applies, and what was expected. Nothing of the file is used.
class BomError : public std::runtime_error
{
public:
    explicit BomError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }

    static BomError inFile(const QString& file, const QString& what);
    static BomError atLine(const QString& file, int line, const QString& what);
};

} // namespace bom
