#pragma once

#include <QString>

namespace core {

// The program file and its folder: the configuration file, the log folder and the HTML files live beside it
// where the folder can be written (core::ProgramFolders). Tests point it at a temporary folder so nothing is
// written beside the test binary.
class ProgramFile
{
public:
    static QString path();                    // absolute path of the program file
    static QString folder();                  // its folder, with a trailing '/'
    static void setPath(const QString& path); // empty: the running executable
};

} // namespace core
