#pragma once

#include <QString>

// The configuration file: the program file's name with the extension ".ini", in the program's folder.
QString configurationFileName();
