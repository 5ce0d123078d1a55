#include "app/ConfigurationFile.h"

#include "core/ProgramFile.h"

#include <QFileInfo>

QString configurationFileName()
{
    return core::ProgramFile::folder() + QFileInfo(core::ProgramFile::path()).completeBaseName() +
           QStringLiteral(".ini");
}
