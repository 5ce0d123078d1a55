#pragma once

#include <QStringList>

#include <cstdio>
#include <exception>
#include <functional>

namespace tools {

// What every command-line program beside the window does around its work: "-h"/"--help" prints its usage (exit
// 0); a wrong call (std::invalid_argument) is told with the usage after it (exit 2); any other failure is told
// and ends with the exit code `exitCodeOf` gives it (without one, 2: bad input, a database or file that cannot be
// read). Messages go to `err` after the program's name, with control characters replaced. Otherwise the work's
// own exit code.
int runCommand(const char* name, const char* usage, const QStringList& arguments, std::FILE* out, std::FILE* err,
               const std::function<int()>& work, const std::function<int(const std::exception&)>& exitCodeOf = {});

// A wrong call: runCommand tells `message` with the usage after it and ends with 2.
[[noreturn]] void wrongCall(const QString& message);

// The value after the option at `i` ("--database ADRESSE"), moving `i` onto it; a missing one is a wrong call.
QString optionValue(const QStringList& arguments, int& i);

} // namespace tools
