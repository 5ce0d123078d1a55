#pragma once

#include <QString>

namespace core {

// Where the program keeps the files it writes. Beside the program file while the user can write to its folder
// (a program folder of its own: the build folder, an installation into a home folder); otherwise, installed for
// everyone (under /usr), in the user's own folders by the XDG base directory rules, so that two users of one
// computer never share settings or passwords:
//   configuration  $XDG_CONFIG_HOME/teilvorrat/  (~/.config)
//   log            $XDG_STATE_HOME/teilvorrat/   (~/.local/state)
//   print-outs     $XDG_CACHE_HOME/teilvorrat/   (~/.cache)
//   SQLite files   $XDG_DATA_HOME/teilvorrat/    (~/.local/share)
// A variable that is unset, empty or not an absolute path counts as unset. Those folders, and the log folder
// beside the program, are made private (0700, and so are the missing folders above them) when first needed.
class ProgramFolders
{
public:
    enum class Kind
    {
        Configuration,
        Log,
        PrintOuts,
        Database
    };

    // The user may write to the program's folder and its mode lets anyone write there: a folder made read-only
    // (chmod a-w) counts as read-only for root as well.
    static bool besideProgram();
    // The folder, with a trailing '/'. Beside the program the log is its folder "Log" and a relative database
    // is taken from the working directory.
    static QString path(Kind kind);
    // path(kind), created when missing. A folder that cannot be made is still returned: writing there then
    // fails where the file is written.
    static QString made(Kind kind);
    // The name the SQLite engine gets for the configured database file: a relative name is placed in the
    // database folder when the program keeps its files in the user's folders, and left as it is beside the
    // program.
    static QString databaseFile(const QString& name);
};

} // namespace core
